// The table's commands as a user meets them: copy by keys and menus, export to a file, and the
// table's place in the Tab order.

#include "tests/app/WindowDriver.h"

#include "platform/widgets/Application.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>

class TableCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ctrlCInTheTableCopiesItWithItsHeaders_data();
    void ctrlCInTheTableCopiesItWithItsHeaders();
    void ctrlCInAFieldCopiesTheFieldsSelection();
    void ctrlCOnAnIncrementGroupCopiesTheTable();
    void popUpMenuCopiesTheTable_data();
    void popUpMenuCopiesTheTable();
    void editMenuFollowsFileAndCopies();
    void exportWritesTheTableOfItsRunNotTheNewerFields();
    void exportIsWhatTheLocalesSpreadsheetReads_data();
    void exportIsWhatTheLocalesSpreadsheetReads();
    void exportNamesTheFile_data();
    void exportNamesTheFile();
    void exportProposesAFolder_data();
    void exportProposesAFolder();
    void failedExportSaysWhyAndLeavesNoFile();
    void exportNeedsAWholeTable();
    void tabReachesTheTableAfterTheIncrementGroups();

private:
    platform::TableGrid* grid() const { return ui->grid(); }
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    // What a person sees in the table, as a copy of the body columns and rows given gives it:
    // the header row and column with them, the texts trimmed.
    QString shownTable(int firstCol, int lastCol, int firstRow, int lastRow) const;
    QString wholeTable() const {
        return shownTable(1, calc::kTableCols - 1, 1, calc::kTableRows - 1);
    }
    void calculate() {
        ui->click("btnCalculate");
        QCOMPARE(grid()->cell(7, 1), QStringLiteral(" 9.953%"));
    }
    void selectCells(int col, int row, int toCol, int toRow) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, ui->cellCentre(col, row));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          ui->cellCentre(toCol, toRow));
    }
    // Answers the save dialog with `typed` in the file type `filter` (0: CSV, 1: all files).
    void answerSave(const QString& typed, int filter = 0) {
        platform::SetSaveAsker([this, typed, filter](const platform::SaveRequest& r) {
            saveRequests << r;
            return platform::SaveAnswer{typed, filter};
        });
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WindowDriver> ui;
    QList<platform::SaveRequest> saveRequests;
};

void TableCommandsTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    ui = std::make_unique<WindowDriver>();
    ui->open(folder());
    saveRequests.clear();
    QGuiApplication::clipboard()->clear();
}

void TableCommandsTest::cleanup() {
    ui.reset();
    platform::SetSaveAsker({});
    platform::SetQuestionAnswerer({});
}

QString TableCommandsTest::shownTable(int firstCol, int lastCol, int firstRow, int lastRow) const {
    QStringList lines;
    auto line = [&](int row) {
        QStringList fields{grid()->cell(0, row).trimmed()};
        for (int c = firstCol; c <= lastCol; ++c)
            fields << grid()->cell(c, row).trimmed();
        lines << fields.join(QLatin1Char('\t'));
    };
    line(0);
    for (int r = firstRow; r <= lastRow; ++r)
        line(r);
    return lines.join(QLatin1Char('\n'));
}

void TableCommandsTest::ctrlCInTheTableCopiesItWithItsHeaders_data() {
    QTest::addColumn<QRect>("selected"); // columns x, rows y; null for none
    QTest::newRow("nothing selected: the whole table") << QRect();
    QTest::newRow("a range dragged out by shift-click") << QRect(QPoint(2, 3), QPoint(4, 5));
    QTest::newRow("one cell") << QRect(QPoint(7, 11), QPoint(7, 11));
}

void TableCommandsTest::ctrlCInTheTableCopiesItWithItsHeaders() {
    QFETCH(QRect, selected);
    calculate();
    if (selected.isNull()) {
        ui->pick("rgFixed", 3); // then into the table by Tab, which selects nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        selectCells(selected.left(), selected.top(), selected.right(), selected.bottom());
    }
    QVERIFY(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    const QString expected = selected.isNull() ? wholeTable()
                                               : shownTable(selected.left(), selected.right(),
                                                            selected.top(), selected.bottom());
    QCOMPARE(clipboard(), expected);
    QVERIFY(clipboard().startsWith(QStringLiteral("Loan / Fees\t")));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
}

void TableCommandsTest::ctrlCInAFieldCopiesTheFieldsSelection() {
    calculate();
    platform::PictureField* price = ui->field("edtPurchasePrice");
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, ui->cellCentre(3, 3));
    // Back into the field by keys: Tab from the table wraps to the price, its text selected.
    QTest::keyClick(grid(), Qt::Key_Tab);
    QVERIFY(price->hasFocus());
    QVERIFY(price->hasSelectedText());
    QTest::keyClick(price, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard(), QStringLiteral("$100,000.00"));

    // Part of the text: only that part.
    price->setSelection(1, 3);
    QTest::keyClick(price, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard(), QStringLiteral("100"));
}

void TableCommandsTest::ctrlCOnAnIncrementGroupCopiesTheTable() {
    calculate();
    ui->pick("rgLoan", 2); // the focus on the group's checked item
    QVERIFY(QApplication::focusWidget()->parentWidget() ==
            ui->child<platform::RadioGroup>("rgLoan"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard(), wholeTable());
}

void TableCommandsTest::popUpMenuCopiesTheTable_data() {
    QTest::addColumn<QPoint>("clicked"); // the cell right-clicked
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QRect>("copied"); // columns x, rows y
    QTest::newRow("on a header, nothing selected: all")
        << QPoint(3, 0) << false << QRect(QPoint(1, 1), QPoint(7, 11));
    QTest::newRow("inside the selection: the selection")
        << QPoint(3, 4) << true << QRect(QPoint(2, 3), QPoint(4, 5));
}

void TableCommandsTest::popUpMenuCopiesTheTable() {
    QFETCH(QPoint, clicked);
    QFETCH(bool, selectFirst);
    QFETCH(QRect, copied);
    calculate();
    if (selectFirst)
        selectCells(copied.left(), copied.top(), copied.right(), copied.bottom());
    auto* menu = ui->child<QMenu>("mnuPop");
    // Through the window, as the window system delivers it: the press, then the menu.
    QTest::mouseClick(
        ui->window->windowHandle(), Qt::RightButton, {},
        grid()->viewport()->mapTo(ui->window.get(), ui->cellCentre(clicked.x(), clicked.y())));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_C);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(clipboard(), shownTable(copied.left(), copied.right(), copied.top(), copied.bottom()));
}

void TableCommandsTest::editMenuFollowsFileAndCopies() {
    QStringList titles;
    for (QAction* a : ui->window->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles.indexOf("&Edit"), titles.indexOf("&File") + 1);

    calculate();
    ui->field("edtInterest")->setFocus(Qt::TabFocusReason);
    ui->menu(Qt::Key_E, Qt::Key_C);
    QCOMPARE(clipboard(), wholeTable());
}

namespace {

// The lines of a CSV file as written: UTF-8 after a byte order mark, CRLF line ends.
QStringList CsvLines(const QByteArray& bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringLiteral("(no byte order mark)")};
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A line as a spreadsheet of the user's locale reads it, fields split at `separator`: a quoted
// field is its text, any other a number in the locale's form (without grouping); a field that is
// neither reads as "?" and its text.
QVariantList SpreadsheetFields(const QString& line, QChar separator) {
    QLocale spreadsheet = QLocale::system();
    spreadsheet.setNumberOptions(QLocale::RejectGroupSeparator);
    QVariantList fields;
    for (const QString& field : line.split(separator)) {
        bool number = false;
        const double value = spreadsheet.toDouble(field, &number);
        if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
            fields << field.mid(1, field.size() - 2);
        else if (number)
            fields << value;
        else
            fields << QVariant(QStringLiteral("?") + field);
    }
    return fields;
}

} // namespace

void TableCommandsTest::exportIsWhatTheLocalesSpreadsheetReads_data() {
    QTest::addColumn<QString>("locale"); // the program's LC_ALL
    QTest::addColumn<QChar>("separator");
    QTest::newRow("United States, commas and decimal points") << "en_US.UTF-8" << QChar(',');
    QTest::newRow("Germany, semicolons and decimal commas") << "de_DE.UTF-8" << QChar(';');
    QTest::newRow("France, semicolons and decimal commas") << "fr_FR.UTF-8" << QChar(';');
}

void TableCommandsTest::exportIsWhatTheLocalesSpreadsheetReads() {
    QFETCH(QString, locale);
    QFETCH(QChar, separator);
    if (qEnvironmentVariable("LC_ALL") != locale) {
        // The window takes its number forms from the locale it starts in: the row runs in a
        // process of this program started in that locale.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), locale);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("%1:%2").arg(QLatin1String(QTest::currentTestFunction()),
                                                 QLatin1String(QTest::currentDataTag()))});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray report = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 report.constData());
        const QByteArray passed = QByteArray("PASS   : TableCommandsTest::") +
                                  QTest::currentTestFunction() + '(' + QTest::currentDataTag() +
                                  ')';
        QVERIFY2(report.contains(passed), report.constData());
        return;
    }
    ui->click("btnCalculate");
    QTRY_VERIFY(ui->child<QAction>("actExportTable")->isEnabled());
    answerSave(folder() + "rates.csv");
    ui->menu(Qt::Key_F, Qt::Key_E);
    QVERIFY(ui->messages.isEmpty());

    const QStringList lines = CsvLines(ReadFile(folder() + "rates.csv"));
    QCOMPARE(lines.size(), 9 + 1 + calc::kTableRows);
    // The default loan: $100,000 at 8.75 % over 30 years pays $786.70 a month; no fees, so its
    // APR is its rate.
    const QList<QVariantList> figures = {
        {"Purchase Price", 100000.0}, {"Percent Down", 0.0},     {"Term in Years", 30.0},
        {"Interest Rate", 8.75},      {"Down Payment", 0.0},     {"Loan Amount", 100000.0},
        {"Payment (P&I)", 786.70},    {"Total Fixed Fees", 0.0}, {"APR", 8.75}};
    for (int i = 0; i < figures.size(); ++i)
        QCOMPARE(SpreadsheetFields(lines[i], separator), figures[i]);
    QCOMPARE(lines[9], QString());

    QVariantList header{"Loan / Fees", "IR %"};
    for (int c = 2; c < calc::kTableCols; ++c)
        header << 1000.0 * (c - 2);
    QCOMPARE(SpreadsheetFields(lines[10], separator), header);
    // Every body row: its loan, and its rates as the table shows them in the user's locale.
    for (int r = 1; r < calc::kTableRows; ++r) {
        QVariantList expected{94000.0 + 1000 * r};
        for (int c = 1; c < calc::kTableCols; ++c)
            expected << QLocale::system().toDouble(grid()->cell(c, r).trimmed().chopped(1));
        QCOMPARE(SpreadsheetFields(lines[10 + r], separator), expected);
    }
    QCOMPARE(SpreadsheetFields(lines[11], separator).last().toDouble(), 9.953);
}

void TableCommandsTest::exportWritesTheTableOfItsRunNotTheNewerFields() {
    calculate();
    // With AutoCalc off, leaving a field changes the figures, not the table.
    ui->type("edtInterest", "7");
    QCOMPARE(ui->text("edtPayment"), QStringLiteral("$665.30"));
    QCOMPARE(grid()->cell(7, 1), QStringLiteral(" 9.953%"));

    answerSave(folder() + "rates.csv");
    ui->menu(Qt::Key_F, Qt::Key_E);
    QCOMPARE(saveRequests.size(), 1);
    QCOMPARE(saveRequests[0].filters.first(), QStringLiteral("CSV files (*.csv)"));
    QVERIFY(saveRequests[0].proposedPath.endsWith(QStringLiteral(".csv")));

    const QStringList lines = CsvLines(ReadFile(folder() + "rates.csv"));
    QCOMPARE(lines.size(), 9 + 1 + calc::kTableRows);
    QCOMPARE(lines.mid(0, 10), (QStringList{"\"Purchase Price\",100000.00",
                                            "\"Percent Down\",0.0000", "\"Term in Years\",30",
                                            "\"Interest Rate\",8.7500", "\"Down Payment\",0.00",
                                            "\"Loan Amount\",100000.00", "\"Payment (P&I)\",786.70",
                                            "\"Total Fixed Fees\",0.00", "\"APR\",8.7500", ""}));
    QCOMPARE(lines[10], QStringLiteral("\"Loan / Fees\",\"IR %\",0.00,1000.00,2000.00,3000.00,"
                                       "4000.00,5000.00"));
    // Every body row: its loan and its rates as plain numbers, as the table shows them.
    for (int r = 1; r < calc::kTableRows; ++r) {
        QStringList expected{QString::number(94000 + 1000 * r) + QStringLiteral(".00")};
        for (int c = 1; c < calc::kTableCols; ++c)
            expected << grid()->cell(c, r).trimmed().chopped(1); // without the "%"
        QCOMPARE(lines[10 + r], expected.join(QLatin1Char(',')));
    }
    QVERIFY(lines[11].endsWith(QStringLiteral(",9.953")));
    QVERIFY(ui->messages.isEmpty());
}

void TableCommandsTest::exportNamesTheFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("existing"); // in "rates.csv" before the export; empty: none
    QTest::addColumn<bool>("replace");        // the answer to the question, if asked
    QTest::addColumn<QString>("written");     // the file that holds the table afterwards
    QTest::addColumn<bool>("asked");

    QTest::newRow("CSV type, no suffix: .csv added")
        << "rates" << 0 << QByteArray() << false << "rates.csv" << false;
    QTest::newRow("CSV type, .CSV in capitals: kept")
        << "rates.CSV" << 0 << QByteArray() << false << "rates.CSV" << false;
    QTest::newRow("CSV type, another suffix: .csv added")
        << "rates.2024" << 0 << QByteArray() << false << "rates.2024.csv" << false;
    QTest::newRow("all files: the name as typed")
        << "rates.txt" << 1 << QByteArray() << false << "rates.txt" << false;
    QTest::newRow("added name exists, replace confirmed")
        << "rates" << 0 << QByteArray("old") << true << "rates.csv" << true;
    QTest::newRow("added name exists, replace refused")
        << "rates" << 0 << QByteArray("old") << false << QString() << true;
}

void TableCommandsTest::exportNamesTheFile() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QByteArray, existing);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    QFETCH(bool, asked);
    if (!existing.isEmpty())
        WriteFile(folder() + "rates.csv", existing);
    QStringList questions;
    platform::SetQuestionAnswerer([&](const platform::MessageRequest& r) {
        questions << r.text;
        return replace;
    });
    calculate();
    answerSave(folder() + typed, filter);
    ui->menu(Qt::Key_F, Qt::Key_E);

    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(questions[0].contains(QDir::toNativeSeparators(folder() + "rates.csv")));
    QStringList files = QDir(folder()).entryList({"rates*"}, QDir::Files);
    if (written.isEmpty()) {
        QCOMPARE(files, QStringList{"rates.csv"});
        QCOMPARE(ReadFile(folder() + "rates.csv"), existing); // untouched
    } else {
        QCOMPARE(files, QStringList{written});
        QVERIFY(ReadFile(folder() + written).contains("\"Loan / Fees\",\"IR %\""));
    }
    QVERIFY(ui->messages.isEmpty());
}

void TableCommandsTest::exportProposesAFolder_data() {
    QTest::addColumn<bool>("documents"); // the home folder has a Documents folder
    QTest::newRow("Documents in the home folder") << true;
    QTest::newRow("no Documents folder: the home folder") << false;
}

void TableCommandsTest::exportProposesAFolder() {
    QFETCH(bool, documents);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    if (documents)
        QVERIFY(QDir(home.path()).mkdir("Documents"));
    calculate();
    answerSave(folder() + "rates.csv");
    ui->menu(Qt::Key_F, Qt::Key_E);
    QCOMPARE(saveRequests.size(), 1);
    const QString proposed = documents ? home.path() + "/Documents" : home.path();
    QCOMPARE(QFileInfo(saveRequests[0].proposedPath).absolutePath(), proposed);

    // The next export starts where the last one went.
    ui->menu(Qt::Key_F, Qt::Key_E);
    QCOMPARE(saveRequests.size(), 2);
    QCOMPARE(QFileInfo(saveRequests[1].proposedPath).absolutePath(), dir->path());

    // An export that failed is not where the next one starts.
    answerSave(folder() + "no/such/folder/rates.csv");
    ui->menu(Qt::Key_F, Qt::Key_E);
    QCOMPARE(ui->messages.size(), 1);
    ui->menu(Qt::Key_F, Qt::Key_E);
    QCOMPARE(saveRequests.size(), 4);
    QCOMPARE(QFileInfo(saveRequests[3].proposedPath).absolutePath(), dir->path());
}

void TableCommandsTest::failedExportSaysWhyAndLeavesNoFile() {
    calculate();
    const QString path = folder() + "gone/rates.csv"; // a folder that does not exist
    answerSave(path);
    ui->menu(Qt::Key_F, Qt::Key_E);
    QCOMPARE(ui->messages.size(), 1);
    QVERIFY(ui->messages[0].startsWith(QStringLiteral("Information|")));
    QVERIFY2(ui->messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(ui->messages[0]));
    QVERIFY(!QFileInfo::exists(folder() + "gone"));
}

void TableCommandsTest::exportNeedsAWholeTable() {
    QAction* exportTable = ui->child<QAction>("actExportTable");
    QVERIFY(!exportTable->isEnabled()); // the placeholder captions are no table
    calculate();
    QVERIFY(exportTable->isEnabled());
    ui->type("edtInterest", "7"); // the fields move on; the table stays whole
    QVERIFY(exportTable->isEnabled());
    ui->click("btnReset");
    QVERIFY(!exportTable->isEnabled());
    ui->click("btnAutoCalcStatus"); // fills at once
    QVERIFY(exportTable->isEnabled());
    ui->menu(Qt::Key_F, Qt::Key_R); // Reset from the menu
    QVERIFY(!exportTable->isEnabled());

    // A disabled entry does nothing when picked.
    answerSave(folder() + "rates.csv");
    ui->menu(Qt::Key_F, Qt::Key_E);
    if (QWidget* open = QApplication::activePopupWidget())
        QTest::keyClick(open, Qt::Key_Escape);
    QVERIFY(saveRequests.isEmpty());
    QVERIFY(!QFile::exists(folder() + "rates.csv"));
}

void TableCommandsTest::tabReachesTheTableAfterTheIncrementGroups() {
    ui->field("edtInterest")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        visited << (w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName());
    }
    QCOMPARE(visited, (QStringList{"rgLoan", "rgFixed", "grdAPR", "edtPurchasePrice"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), grid());
    QTest::keyClick(grid(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->parentWidget(), ui->child<QWidget>("rgFixed"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    TableCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TableCommandsTest.moc"
