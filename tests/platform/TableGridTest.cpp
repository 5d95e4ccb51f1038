/*
 * Tests a table grid widget filled with a loan engine's APR table. The tests cover mouse and key
 * selection and the tab-separated and HTML text that copying yields, the table never scrolling,
 * highlight colours surviving a selection, CSV export and save failures through SaveFile, the
 * accessibility interface, and the numbers stored beside the cell texts. initTestCase computes the
 * engine's table once. init builds a fresh window and grid for every test function and feeds it
 * every cell through GridFiller, and cleanup destroys both. ExpectedTsv and CsvFields build the
 * expected clipboard text and parse exported lines.
 */
#include "platform/widgets/TableGrid.h"

#include "calc/AprTable.h"
#include "calc/TableCsv.h"
#include "platform/core/SaveFile.h"
#include "platform/widgets/Looks.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <memory>

namespace {

using calc::kTableCols;
using calc::kTableRows;

// Writes the engine's cells into a grid as the main window does: text and number together.
class GridFiller : public calc::AprTableSink {
public:
    explicit GridFiller(platform::TableGrid& grid) : grid_(grid) {}
    // Clears every cell first, so cells from an earlier run cannot remain when a new table
    // arrives.
    void tableStarts() override { grid_.clearCells(); }
    void cellKnown(int col, int row, const std::string& text,
                   std::optional<double> value) override {
        // Text and value go in one call; an absent value leaves the cell with text only, as
        // numbersTravelWithTheirCells checks for setCell without a value.
        grid_.setCell(col, row, QString::fromStdString(text), value);
    }

private:
    // Only a reference: the grid must outlive the filler, which is why cleanup resets the filler
    // before the window that owns the grid.
    platform::TableGrid& grid_;
};

// The inputs of the screenshot in the documentation: a loan of $228,000 at 6.875 %.
calc::LoanInputs Inputs() {
    calc::LoanInputs in;
    // With 20 % down, the loan is 285000 × 0.8 = 228000, the "$228,000" row header the tests
    // expect; the fees of 2300 appear as the "$2,300" column header.
    in.price = 285000;
    in.downPercent = 20;
    in.ratePercent = 6.875;
    in.fees = 2300;
    return in;
}

// Lines of tab-separated fields for the body rectangle `body` (in cells: x columns, y rows)
// with the header row and column, from the engine's own texts.
QString ExpectedTsv(const calc::TableTexts& cells, const QRect& body) {
    // Engine texts carry padding (a rate reads " 6.975%" in the grid), so both sides are trimmed
    // before comparing; the engine's tables are indexed [row][col].
    auto text = [&](int col, int row) { return QString::fromStdString(cells[row][col]).trimmed(); };
    QStringList lines;
    // The header row 0 always comes first, then every body row of the rectangle.
    QList<int> rows{0};
    for (int r = body.top(); r <= body.bottom(); ++r)
        rows << r;
    for (int r : rows) {
        // Each line starts with the row header in column 0. For example, body QRect(2, 6, 2, 1)
        // gives "Loan / Fees", "$2,300", "$3,300" and then "$228,000" with columns 2 and 3 of row
        // 6.
        QStringList fields{text(0, r)};
        for (int c = body.left(); c <= body.right(); ++c)
            fields << text(c, r);
        lines << fields.join('\t');
    }
    // Lines are joined with "\n" and no trailing line end, which is what the copied text must
    // match.
    return lines.join('\n');
}

// Fields of one CSV line (RFC 4180 quoting).
QStringList CsvFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        // Inside a quoted field, a doubled quote stands for one literal quote and both characters
        // are consumed.
        if (quoted && ch == '"' && i + 1 < line.size() && line.at(i + 1) == '"') {
            field += '"';
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field is always appended, so "a," yields two fields and an empty line yields one
    // empty field.
    return fields << field;
}

} // namespace

class TableGridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void userSelectsAndCopiesWithHeaders_data();
    void userSelectsAndCopiesWithHeaders();
    void copyCarriesAnHtmlTable();
    void controlCInTheTableFillsTheClipboard();
    void tableNeverScrolls();
    void filledTableKeepsItsColoursUnderTheSelection();
    void exportOfAFilledTableReadsBackAsNumbers();
    void failedSaveSaysWhyAndKeepsTheOldFile_data();
    void failedSaveSaysWhyAndKeepsTheOldFile();
    void accessibleTableReadsCellsWithTheirHeaders();
    void numbersTravelWithTheirCells();

private:
    // Centre of a cell's rectangle, used as the click point on the grid's viewport.
    QPoint centre(int col, int row) const { return grid->cellRect(col, row).center(); }

    // The window owns the grid as its Qt child; grid is a plain pointer that dies with the window.
    std::unique_ptr<QWidget> window;
    platform::TableGrid* grid = nullptr;
    std::unique_ptr<GridFiller> filler;
    // Holds cells[row][col] texts, values[row][col] optional numbers and figures, shared read-only
    // by all tests.
    calc::FilledTable engine;
};

void TableGridTest::initTestCase() {
    // The inputs are fixed, so one computation serves every test function.
    engine = calc::ComputeFilledTable(Inputs());
}

void TableGridTest::init() {
    // The grid as the main window sets it up.
    window = std::make_unique<QWidget>();
    // Parented to the window, so window.reset() in cleanup destroys the grid as well.
    grid = new platform::TableGrid(kTableCols, kTableRows, window.get());
    grid->setFont(platform::ArialPixels(11));
    grid->setDefaultColWidth(75);
    grid->setDefaultRowHeight(18);
    grid->setSelectedColors(Qt::yellow, Qt::red);
    // 8 columns of 75 px make 600 px and 12 rows of 18 px make 216 px, both within 612 × 231, so
    // the whole table fits.
    grid->setGeometry(0, 0, 612, 231);
    grid->setAccessibleName(QStringLiteral("APR table"));
    // The marked cell; userSelectsAndCopiesWithHeaders expects it at column 1, row 6 after every
    // selection.
    grid->setCurrentCell(calc::kRateCol, calc::kEnteredLoanRow);
    grid->setColumnColor(calc::kRateCol, Qt::yellow);
    // Yellow column and row cross at the marked cell; filledTableKeepsItsColoursUnderTheSelection
    // checks these colours.
    grid->setRowColor(calc::kEnteredLoanRow, Qt::yellow);
    // The engine's results, handed over as its run hands them out.
    filler = std::make_unique<GridFiller>(*grid);
    filler->tableStarts();
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < kTableCols; ++c)
            filler->cellKnown(c, r, engine.cells[r][c], engine.values[r][c]);
    window->resize(612, 231);
    window->show();
    // A failing check here aborts the current test, since clicks and grabs need a visible window.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The active window receives the key events and shortcuts the tests send.
    QApplication::setActiveWindow(window.get());
}

void TableGridTest::cleanup() {
    // The filler goes first because it holds a reference to the grid owned by the window.
    filler.reset();
    window.reset();
}

void TableGridTest::userSelectsAndCopiesWithHeaders_data() {
    // Steps: "click C R", "shift+click C R", "drag C R C R", or a key with modifiers.
    QTest::addColumn<QStringList>("steps");
    // A null QRect has width and height 0, so for it the selected-cell count must be 0 while
    // copying covers the whole body.
    QTest::addColumn<QRect>("body"); // selected cells, x columns and y rows; null: whole table
    QTest::newRow("nothing selected copies the whole table") << QStringList{} << QRect();
    QTest::newRow("one cell") << QStringList{"click 4 3"} << QRect(4, 3, 1, 1);
    QTest::newRow("shift+click spans a range")
        << QStringList{"click 3 3", "shift+click 5 8"} << QRect(3, 3, 3, 6);
    QTest::newRow("shift+click upwards and leftwards")
        << QStringList{"click 6 9", "shift+click 2 4"} << QRect(2, 4, 5, 6);
    QTest::newRow("shift+arrows extend from the clicked cell")
        << QStringList{"click 2 2", "shift+right", "shift+right", "shift+down"}
        << QRect(2, 2, 3, 2);
    QTest::newRow("arrows move, then shift+arrows extend")
        << QStringList{"click 2 2", "down", "right", "shift+down"} << QRect(3, 3, 1, 2);
    QTest::newRow("the cursor starts on the marked cell")
        << QStringList{"focus", "shift+left", "shift+up"} << QRect(1, 5, 1, 2);
    QTest::newRow("arrows stop at the headers")
        << QStringList{"click 1 1", "up", "left", "shift+up", "shift+left"} << QRect(1, 1, 1, 1);
    QTest::newRow("arrows stop at the last row and column")
        << QStringList{"click 7 11", "shift+right", "shift+down"} << QRect(7, 11, 1, 1);
    QTest::newRow("dragging selects a range") << QStringList{"drag 2 7 4 9"} << QRect(2, 7, 3, 3);
    // A row header click selects that row's 7 body cells in columns 1 to 7, not the header itself.
    QTest::newRow("a row header selects its row") << QStringList{"click 0 4"} << QRect(1, 4, 7, 1);
    QTest::newRow("a column header selects its column")
        << QStringList{"click 5 0"} << QRect(5, 1, 1, 11);
    QTest::newRow("shift+arrows extend from the header's first cell")
        << QStringList{"click 3 3", "click 5 0", "shift+down"} << QRect(5, 1, 1, 2);
    QTest::newRow("Ctrl+A selects the body")
        << QStringList{"click 3 3", "ctrl+a"} << QRect(1, 1, 7, 11);
    QTest::newRow("Escape selects nothing") << QStringList{"click 3 3", "escape"} << QRect();
}

void TableGridTest::userSelectsAndCopiesWithHeaders() {
    QFETCH(QStringList, steps);
    QFETCH(QRect, body);
    QWidget* view = grid->viewport();
    for (const QString& step : steps) {
        const QStringList w = step.split(' ');
        // Reads a column and a row from the words at positions at and at + 1 of the step.
        auto cell = [&](int at) { return centre(w.at(at).toInt(), w.at(at + 1).toInt()); };
        if (w[0] == "click")
            QTest::mouseClick(view, Qt::LeftButton, {}, cell(1));
        else if (w[0] == "shift+click")
            QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, cell(1));
        else if (w[0] == "drag") {
            QTest::mousePress(view, Qt::LeftButton, {}, cell(1));
            // A move halfway between the start and end cells, so the drag passes over the cells
            // between them.
            QTest::mouseMove(view, (cell(1) + cell(3)) / 2);
            QTest::mouseMove(view, cell(3));
            QTest::mouseRelease(view, Qt::LeftButton, {}, cell(3));
        } else if (w[0] == "focus")
            grid->setFocus(Qt::TabFocusReason);
        else {
            // Any other step is read as a key sequence such as "shift+right", "ctrl+a" or
            // "escape"; an unknown word gives an empty sequence and fails with the step's text.
            const QKeySequence key = QKeySequence::fromString(w[0]);
            QVERIFY2(!key.isEmpty(), qPrintable(step));
            QTest::keySequence(grid, key);
        }
    }
    // The body excludes header row 0 and header column 0.
    const QRect whole(1, 1, kTableCols - 1, kTableRows - 1);
    const std::unique_ptr<QMimeData> copied = grid->copyData();
    QCOMPARE(copied->text(), ExpectedTsv(engine.cells, body.isNull() ? whole : body));
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), body.width() * body.height());
    // Clicks, drags and arrow keys move the selection, but this check expects the grid's current
    // cell to stay on the marked cell.
    QCOMPARE(grid->currentCell(), QPoint(1, 6)); // the marked cell stays where it was
}

void TableGridTest::copyCarriesAnHtmlTable() {
    // Characters that HTML must escape, so the copied table has to show them literally.
    grid->setCell(3, 4, QStringLiteral("A&B <c>"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 3));
    // Columns 2 to 3 and rows 3 to 4 are selected; with the header row and column added, the HTML
    // table is 3 × 3.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(3, 4));
    const std::unique_ptr<QMimeData> copied = grid->copyData();
    QVERIFY(copied->hasHtml());

    QTextDocument doc;
    doc.setHtml(copied->html());
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    QCOMPARE(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames.first());
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    // The header row holds the corner text and the fee headers of columns 2 and 3; each later row
    // starts with its loan header.
    const QStringList expected[] = {
        {"Loan / Fees", "$2,300", "$3,300"},
        {"$225,000", QString::fromStdString(engine.cells[3][2]).trimmed(),
         QString::fromStdString(engine.cells[3][3]).trimmed()},
        {"$226,000", QString::fromStdString(engine.cells[4][2]).trimmed(), "A&B <c>"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextCursor text = cell.firstCursorPosition();
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QCOMPARE(text.selectedText(), expected[r][c]);
        }
    // Header cells are table headers, body cells data.
    QCOMPARE(copied->html().count("<th>"), 3 + 2);
    QCOMPARE(copied->html().count("<td>"), 4);
}

void TableGridTest::controlCInTheTableFillsTheClipboard() {
    // Cleared first, so a clipboard left over from an earlier test cannot satisfy the checks.
    QApplication::clipboard()->clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 6));
    // From (2, 6), shift+right selects columns 2 and 3 of row 6.
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keySequence(grid, QKeySequence::Copy);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    QVERIFY(clip);
    QCOMPARE(clip->text(), ExpectedTsv(engine.cells, QRect(2, 6, 2, 1)));
    QCOMPARE(clip->text(), QStringLiteral("Loan / Fees\t$2,300\t$3,300\n$228,000\t6.975%\t7.019%"));
    // The clipboard carries the HTML form along with the text, with body cells trimmed.
    QVERIFY(clip->html().contains("<td>7.019%</td>"));
}

void TableGridTest::tableNeverScrolls() {
    // At 100 px, the 12 rows of 18 px no longer fit, yet no scrolling may happen.
    grid->resize(grid->width(), 100); // as short as the window lets it be
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 2));
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // An angle delta of -480 is four wheel notches downwards at 120 per notch.
    QWheelEvent wheel(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), {}, {0, -480},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    // Ctrl+End still moves the current index to the last row and column, without scrolling.
    QCOMPARE(grid->currentIndex(), grid->model()->index(kTableRows - 1, kTableCols - 1));
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    QCOMPARE(grid->cellRect(0, 0).topLeft(), QPoint(0, 0)); // the header row stays in place
    QVERIFY(!grid->verticalScrollBar()->isVisible());
}

void TableGridTest::filledTableKeepsItsColoursUnderTheSelection() {
    const QColor button = grid->palette().color(QPalette::Button);
    const QColor base = grid->palette().color(QPalette::Base);
    const QColor line = grid->palette().color(QPalette::Mid);
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // A precondition: a yellow pixel can then only come from the grid's own highlights, not from
    // the palette.
    QVERIFY(base != Qt::yellow && button != Qt::yellow && highlight != Qt::yellow);

    // Background at a cell's inner corner, and whether its text shows in a colour.
    auto background = [&](const QImage& image, int col, int row) {
        // Samples 4 px inside the cell's top-left corner, clear of the grid lines.
        return image.pixelColor(grid->cellRect(col, row).topLeft() + QPoint(4, 4));
    };
    // Text is smoothed: its strokes come near the ink's colour.
    auto hasInk = [&](const QImage& image, int col, int row, const QColor& ink) {
        const QRect r = grid->cellRect(col, row);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A tolerance of 80 per channel accepts anti-aliased text pixels that only come
                // near the ink.
                if (qAbs(c.red() - ink.red()) < 80 && qAbs(c.green() - ink.green()) < 80 &&
                    qAbs(c.blue() - ink.blue()) < 80)
                    return true;
            }
        return false;
    };
    auto check = [&](const QImage& image) {
        QCOMPARE(grid->cellRect(1, 6).size(), QSize(75, 18));
        QCOMPARE(background(image, 1, 6), QColor(Qt::yellow)); // the marked cell
        // setSelectedColors gave the marked cell a yellow background with red text instead of
        // black.
        QVERIFY(hasInk(image, 1, 6, Qt::red));
        QVERIFY(!hasInk(image, 1, 6, Qt::black));
        QCOMPARE(background(image, 4, 6), QColor(Qt::yellow)); // the entered loan's row
        QVERIFY(hasInk(image, 4, 6, Qt::black));
        QVERIFY(!hasInk(image, 4, 6, Qt::red));
        QCOMPARE(background(image, 1, 9), QColor(Qt::yellow)); // the rate column
        QVERIFY(hasInk(image, 1, 9, Qt::black));
        QCOMPARE(background(image, 5, 3), base); // an ordinary body cell
        QVERIFY(hasInk(image, 5, 3, Qt::black));
        QCOMPARE(background(image, 0, 4), button); // header cells
        QCOMPARE(background(image, 3, 0), button);
        QVERIFY(hasInk(image, 0, 4, Qt::black));
        const QRect r = grid->cellRect(5, 3); // grid lines right of and below each cell
        // The pixel just past the cell's right and bottom edges must be the palette's Mid colour,
        // the grid line.
        QCOMPARE(image.pixel(r.right() + 1, r.center().y()), line.rgb());
        QCOMPARE(image.pixel(r.center().x(), r.bottom() + 1), line.rgb());
    };
    check(grid->grab().toImage());

    // The user's selection around the highlights shows as a frame; the colours stay.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(1, 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(4, 7));
    const QImage selected = grid->grab().toImage();
    check(selected);
    const QRect frame = grid->cellRect(1, 5).united(grid->cellRect(4, 7));
    // 20 px along the top edge, 20 px up the right edge and mid-height of row 6 on the left edge,
    // the frame is drawn in the Highlight colour.
    QCOMPARE(selected.pixel(frame.topLeft() + QPoint(20, 0)), highlight.rgb());
    QCOMPARE(selected.pixel(frame.bottomRight() - QPoint(1, 20)), highlight.rgb());
    QCOMPARE(selected.pixel(frame.left(), grid->cellRect(1, 6).center().y()), highlight.rgb());
    // Column 5 lies outside the frame, yet its row highlight is still yellow.
    QCOMPARE(background(selected, 5, 6), QColor(Qt::yellow)); // outside the frame
}

void TableGridTest::exportOfAFilledTableReadsBackAsNumbers() {
    calc::TableTexts texts;
    calc::TableValues values;
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < kTableCols; ++c) {
            // The export is built from what the grid holds, so it tests that texts and values
            // survived the hand-over.
            texts[r][c] = grid->cell(c, r).toStdString();
            values[r][c] = grid->cellValue(c, r);
        }
    const std::string csv = calc::AprTableCsv(Inputs(), engine.figures, texts, values);
    QTemporaryDir dir;
    const QString path = dir.filePath("APR table.csv");
    // SaveFile returns an empty message on success.
    QCOMPARE(platform::SaveFile(path, QByteArray::fromStdString(csv)), QString());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark, which is skipped before the lines are split
    // on CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    QCOMPARE(lines.size(), 9 + 1 + kTableRows + 1); // and the last line's end
    // Money is written as a plain number with two decimals, without "$" or thousands separators.
    QCOMPARE(CsvFields(lines[5]), (QStringList{"Loan Amount", "228000.00"}));
    QCOMPARE(CsvFields(lines[10]).mid(0, 3), (QStringList{"Loan / Fees", "IR %", "2300.00"}));
    QVERIFY(!bytes.contains('$'));
    for (int r = 1; r < kTableRows; ++r) {
        const QStringList fields = CsvFields(lines[10 + r]);
        QCOMPARE(fields.size(), kTableCols);
        bool number = false;
        // The row header exports as the engine's loan value, e.g. 228000 for row 6.
        QCOMPARE(fields[0].toDouble(&number), *engine.values[r][0]);
        QVERIFY(number);
        for (int c = 1; c < kTableCols; ++c) {
            const double rate = fields[c].toDouble(&number);
            QVERIFY2(number, qPrintable(fields[c]));
            // What the grid shows, as a number.
            QCOMPARE(grid->cell(c, r), QStringLiteral(" %1%").arg(rate, 0, 'f', 3));
        }
    }
}

void TableGridTest::failedSaveSaysWhyAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("target"); // under a temporary folder holding "old.csv"
    // The parent folder does not exist.
    QTest::newRow("missing folder") << "no such folder/table.csv";
    // The target names an existing directory.
    QTest::newRow("a folder of that name") << "folder";
    // A regular file stands in the path where a folder should be.
    QTest::newRow("a file in place of the folder") << "old.csv/table.csv";
}

void TableGridTest::failedSaveSaysWhyAndKeepsTheOldFile() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QFile old(dir.filePath("old.csv"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();

    const QString path = dir.filePath(target);
    const QString message = platform::SaveFile(path, "new");
    QVERIFY2(message.startsWith(QDir::toNativeSeparators(path) + " cannot be written: "),
             qPrintable(message));
    // The prefix " cannot be written: " is 20 characters long, so this requires a reason of at
    // least 4 characters after it.
    QVERIFY(message.size() > path.size() + 23); // the reason follows
    QVERIFY(QFile::exists(dir.filePath("old.csv")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept"));
    // Only the two entries made above remain, so a failed save must leave no temporary or partial
    // file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{"folder", "old.csv"}));
}

void TableGridTest::accessibleTableReadsCellsWithTheirHeaders() {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("APR table"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    // The counts include the header row and column, matching the grid's 12 × 8 cells.
    QCOMPARE(cells->rowCount(), 12);
    QCOMPARE(cells->columnCount(), 8);

    // The accessible interface takes row first, then column.
    QAccessibleInterface* cell = cells->cellAt(6, 3); // row, column
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QString::fromStdString(engine.cells[6][3]).trimmed());
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("7.019%"));
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), 6);
    QCOMPARE(place->columnIndex(), 3);
    const QList<QAccessibleInterface*> rowHeaders = place->rowHeaderCells();
    const QList<QAccessibleInterface*> colHeaders = place->columnHeaderCells();
    QCOMPARE(rowHeaders.size(), 1);
    QCOMPARE(colHeaders.size(), 1);
    // The row header is column 0 of row 6 and the column header is row 0 of column 3.
    QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("$228,000"));
    QCOMPARE(colHeaders.first()->text(QAccessible::Name), QStringLiteral("$3,300"));
    // Header cells are reachable as ordinary cells too, here row 0, column 1.
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("IR %"));

    // The user's selection is what the table reports as selected.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 2));
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    // From (2, 2), shift+down selects column 2 of rows 2 and 3, so exactly two cells count as
    // selected.
    QCOMPARE(cells->selectedCellCount(), 2);
    QVERIFY(cells->cellAt(3, 2)->tableCellInterface()->isSelected());
}

void TableGridTest::numbersTravelWithTheirCells() {
    // The loan row header carries its amount as a number, while the corner header has none.
    QCOMPARE(grid->cellValue(0, 6), std::optional<double>(228000));
    QCOMPARE(grid->cellValue(0, 0), std::nullopt);
    const QModelIndex at = grid->model()->index(6, 2);
    // The same value is exposed on the model under ValueRole, indexed by row and then column.
    QCOMPARE(grid->model()->data(at, platform::TableGrid::ValueRole).toDouble(),
             *engine.values[6][2]);
    // Setting text without a value drops the cell's number, so the role's QVariant becomes
    // invalid.
    grid->setCell(2, 6, QStringLiteral("text alone"));
    QCOMPARE(grid->cellValue(2, 6), std::nullopt);
    QVERIFY(!grid->model()->data(at, platform::TableGrid::ValueRole).isValid());
    // clearCells empties both the texts and the values.
    grid->clearCells();
    QCOMPARE(grid->cellValue(0, 6), std::nullopt);
    QCOMPARE(grid->cell(0, 6), QString());
}

QTEST_MAIN(TableGridTest)
#include "TableGridTest.moc"
