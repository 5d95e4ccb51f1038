/*
 * A QTableView over a fixed grid of text cells, where row 0 and column 0 hold captions and the
 * rest is the body. TableGridModel stores each cell's text and optional number, and the Delegate
 * paints every cell from that store with colours chosen by TableGrid. The view keeps the selection
 * inside the body, frames it in paintEvent, and keeps its own marked cell (current_) apart from
 * Qt's current index. copyData turns the selection, or the whole body when nothing is selected,
 * into tab-separated text and an HTML table, always with the caption row and column. The hidden
 * headers only hold the section sizes, and nothing ever scrolls.
 */
#include "platform/widgets/TableGrid.h"

#include "platform/widgets/Looks.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVector>

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// Each header section is the cell size plus kLine, and colWidth and cellRect take it back off: a
// default width of 64 makes sections 65 pixels wide.
constexpr int kLine = 1; // grid line between cells, right of and below each cell
} // namespace

// Every cell of the table, headers included, as texts and the numbers they show.
class TableGridModel : public QAbstractTableModel {
public:
    // The product is formed in qsizetype, so a large grid does not overflow int; every cell starts
    // with empty text and an invalid value.
    TableGridModel(int cols, int rows, QObject* parent)
        : QAbstractTableModel(parent), cols_(cols), rows_(rows),
          cells_(static_cast<qsizetype>(cols) * rows) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // The table is flat: no index has children.
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // This rejects indexes from another model and indexes out of range before the cell is
        // read.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const Cell& cell = at(index.column(), index.row());
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::AccessibleTextRole:
            // Display text may carry padding spaces; the text given to screen readers drops them.
            return cell.text.trimmed();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        // The value is invalid for a cell that shows no number.
        case TableGrid::ValueRole:
            return cell.value;
        default:
            return {};
        }
    }

    // A body cell's headers are the texts of the header row and column.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const bool across = orientation == Qt::Horizontal;
        // The other dimension must be non-zero because at(section, 0) needs row 0 to exist. For
        // example, with 3 columns and 0 rows, section 1 across returns nothing instead of reading
        // past the cells.
        if (section < 0 || section >= (across ? cols_ : rows_) || (across ? rows_ : cols_) == 0)
            return {};
        return (across ? at(section, 0) : at(0, section)).text.trimmed();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags always = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        // Captions can be clicked but never selected, so the selection model only ever holds body
        // cells.
        return index.row() == 0 || index.column() == 0 ? always : always | Qt::ItemIsSelectable;
    }

    // These read without a bounds check; callers test contains first.
    const QString& text(int col, int row) const { return at(col, row).text; }
    const QVariant& value(int col, int row) const { return at(col, row).value; }
    bool contains(int col, int row) const {
        return col >= 0 && col < cols_ && row >= 0 && row < rows_;
    }

    void setCell(int col, int row, const QString& text, const QVariant& value) {
        if (!contains(col, row))
            return;
        Cell& cell = cells_[offset(col, row)];
        // An unchanged cell sends no signals, so the view does not repaint it.
        if (cell.text == text && cell.value == value)
            return;
        cell.text = text;
        cell.value = value;
        const QModelIndex changed = index(row, col);
        emit dataChanged(changed, changed);
        // Cells of row 0 and column 0 are the header texts, so their changes are also announced as
        // header changes.
        if (row == 0)
            emit headerDataChanged(Qt::Horizontal, col, col);
        if (col == 0)
            emit headerDataChanged(Qt::Vertical, row, row);
    }

    void clear() {
        // A grid that is already empty sends nothing.
        const bool any = std::any_of(cells_.cbegin(), cells_.cend(), [](const Cell& c) {
            return !c.text.isEmpty() || c.value.isValid();
        });
        if (!any)
            return;
        std::fill(cells_.begin(), cells_.end(), Cell{});
        // One signal covers the whole table rather than one per cell.
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }

    void setRows(int rows) {
        // A negative count becomes zero. The cells are stored row by row, so resizing adds or
        // drops whole rows at the end. For example, 4 columns going from 3 to 5 rows grows the
        // store from 12 to 20 cells, and rows 3 and 4 are announced as inserted.
        rows = std::max(rows, 0);
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            cells_.resize(static_cast<qsizetype>(cols_) * rows);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows({}, rows, rows_ - 1);
            cells_.resize(static_cast<qsizetype>(cols_) * rows);
            rows_ = rows;
            endRemoveRows();
        }
    }

private:
    struct Cell {
        QString text;
        QVariant value; // a double, or invalid
    };

    // Row-major: column 2 of row 3 with 5 columns is at 3 * 5 + 2 = 17.
    qsizetype offset(int col, int row) const { return static_cast<qsizetype>(row) * cols_ + col; }
    const Cell& at(int col, int row) const { return cells_[offset(col, row)]; }

    int cols_;
    int rows_;
    QVector<Cell> cells_; // row by row
};

// Paints a cell and its grid lines (right and below) in the grid's colours: raised header
// cells, the body in its column, row or marked-cell colours, the text centred on one line. The
// user's selection is not painted here; the grid frames it.
class TableGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TableGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        const QPalette& palette = grid_->palette();
        // The whole rect is filled with the line colour, and the inner rect is painted over it,
        // leaving a kLine strip on the right and bottom as the grid line.
        p->fillRect(option.rect, palette.color(QPalette::Mid)); // the grid lines
        const QRect rect = option.rect.adjusted(0, 0, -kLine, -kLine);
        p->fillRect(rect, grid_->cellBackground(col, row));
        // Light top and left edges with dark bottom and right edges give captions their raised
        // look.
        if (col == 0 || row == 0) {
            p->setPen(palette.color(QPalette::Light));
            p->drawLine(rect.topLeft(), rect.topRight());
            p->drawLine(rect.topLeft(), rect.bottomLeft());
            p->setPen(palette.color(QPalette::Dark));
            p->drawLine(rect.bottomLeft(), rect.bottomRight());
            p->drawLine(rect.topRight(), rect.bottomRight());
        }
        // The text is read straight from the model rather than through the display role.
        const QString text = grid_->model_->text(col, row);
        if (!text.isEmpty()) {
            p->setPen(grid_->cellForeground(col, row));
            p->setFont(option.font);
            p->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    }

private:
    TableGrid* grid_;
};

TableGrid::TableGrid(int colCount, int rowCount, QWidget* parent)
    : QTableView(parent), model_(new TableGridModel(colCount, rowCount, this)) {
    setModel(model_);
    setItemDelegate(new Delegate(this));
    // The headers stay hidden but still decide each column's width and each row's height.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        // A section may shrink to the line alone, so setDefaultColWidth(0) leaves a one-pixel
        // column.
        header->setMinimumSectionSize(kLine);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setDefaultColWidth(64);
    setDefaultRowHeight(18);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::NoFrame);
    // Without scroll bars or auto-scroll the table shows whole, at the size that sizeHint gives.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    setShowGrid(false); // the cells draw their own lines, in the palette's colour
    setWordWrap(false);
    setEditTriggers(NoEditTriggers);
    // Selections are single contiguous ranges, which selectedRect frames as one rectangle.
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false); // Tab leaves the table for the next control
    // A click gives the table the focus; a window that wants it in its tab chain says so.
    setFocusPolicy(Qt::ClickFocus);
    // The viewport shows the window colour wherever there is no cell.
    viewport()->setBackgroundRole(QPalette::Window);
}

TableGrid::~TableGrid() = default;

int TableGrid::colCount() const {
    return model_->columnCount();
}

int TableGrid::rowCount() const {
    return model_->rowCount();
}

void TableGrid::setRowCount(int rows) {
    model_->setRows(rows);
    // The size hint depends on the row count, so the layout is told to ask again.
    updateGeometry();
}

void TableGrid::setDefaultColWidth(int width) {
    QHeaderView* header = horizontalHeader();
    header->setDefaultSectionSize(width + kLine);
    // The default size only applies to sections created later, so existing columns are resized as
    // well.
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, width + kLine);
    updateGeometry();
}

void TableGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height + kLine);
    for (int r = 0; r < verticalHeader()->count(); ++r)
        verticalHeader()->resizeSection(r, height + kLine);
    updateGeometry();
}

int TableGrid::colWidth(int col) const {
    // This returns the width inside the grid line, and 0 for a column out of range.
    return col >= 0 && col < colCount() ? columnWidth(col) - kLine : 0;
}

QString TableGrid::cell(int col, int row) const {
    return model_->contains(col, row) ? model_->text(col, row) : QString();
}

std::optional<double> TableGrid::cellValue(int col, int row) const {
    if (!model_->contains(col, row) || !model_->value(col, row).isValid())
        return std::nullopt;
    return model_->value(col, row).toDouble();
}

void TableGrid::setCell(int col, int row, const QString& text, std::optional<double> value) {
    model_->setCell(col, row, text, value ? QVariant(*value) : QVariant());
}

void TableGrid::clearCells() {
    model_->clear();
}

// The column and row are clamped into the body, from 1 to the last. With 5 columns and 4 rows, (0,
// 0) gives (1, 1). A grid with only a caption row clamps to row 1, which does not exist, so the
// index comes back invalid.
QModelIndex TableGrid::bodyIndex(int col, int row) const {
    return model_->index(std::clamp(row, 1, std::max(rowCount() - 1, 1)),
                         std::clamp(col, 1, std::max(colCount() - 1, 1)));
}

bool TableGrid::isHeader(const QModelIndex& index) const {
    return index.isValid() && (index.row() == 0 || index.column() == 0);
}

// current_ is the marked cell painted in the selected colours. Its old and new rectangles are
// repainted, and an out-of-range cell gives an empty rectangle.
void TableGrid::setCurrentCell(int col, int row) {
    const QPoint old = current_;
    current_ = QPoint(col, row);
    viewport()->update(cellRect(old.x(), old.y()));
    viewport()->update(cellRect(col, row));
    const QModelIndex marked = model_->index(row, col);
    // The view's current index is set only if it has none yet. NoUpdate leaves the selection
    // untouched, and a caption never becomes current.
    if (!currentIndex().isValid() && marked.isValid() && !isHeader(marked))
        selectionModel()->setCurrentIndex(marked, QItemSelectionModel::NoUpdate);
}

void TableGrid::setColumnColor(int col, const QColor& color) {
    // An invalid colour removes the column's colour instead of storing it.
    if (color.isValid())
        colColors_[col] = color;
    else
        colColors_.erase(col);
    viewport()->update();
}

void TableGrid::setRowColor(int row, const QColor& color) {
    if (color.isValid())
        rowColors_[row] = color;
    else
        rowColors_.erase(row);
    viewport()->update();
}

void TableGrid::setSelectedColors(const QColor& background, const QColor& text) {
    selectedBack_ = background;
    selectedText_ = text;
    viewport()->update();
}

// The colours are chosen in order: caption, marked cell, row colour, column colour, then base. A
// cell whose row and column are both coloured takes the row's colour.
QColor TableGrid::cellBackground(int col, int row) const {
    if (col == 0 || row == 0)
        return palette().color(QPalette::Button);
    if (QPoint(col, row) == current_)
        return selectedBack_;
    if (const auto it = rowColors_.find(row); it != rowColors_.end())
        return it->second;
    if (const auto it = colColors_.find(col); it != colColors_.end())
        return it->second;
    return palette().color(QPalette::Base);
}

QColor TableGrid::cellForeground(int col, int row) const {
    if (col == 0 || row == 0)
        return palette().color(QPalette::ButtonText);
    if (QPoint(col, row) == current_)
        return selectedText_;
    // Text on a row or column colour takes the colour that TextColourOn picks for that background.
    if (const auto it = rowColors_.find(row); it != rowColors_.end())
        return TextColourOn(it->second);
    if (const auto it = colColors_.find(col); it != colColors_.end())
        return TextColourOn(it->second);
    return palette().color(QPalette::Text);
}

QRect TableGrid::cellRect(int col, int row) const {
    if (!model_->contains(col, row))
        return {};
    // visualRect includes the grid line to the right and below, so it is trimmed off.
    return visualRect(model_->index(row, col)).adjusted(0, 0, -kLine, -kLine);
}

QSize TableGrid::sizeHint() const {
    // This is the summed section sizes; there is no frame or scroll bar to add.
    return {horizontalHeader()->length(), verticalHeader()->length()};
}

// This is the bounding rectangle of the selected cells, null when nothing is selected.
QRect TableGrid::selectedRect() const {
    QRect rect;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rect |= cellRect(index.column(), index.row());
    return rect;
}

std::unique_ptr<QMimeData> TableGrid::copyData() const {
    // The body columns and rows to copy: the selected rectangle's, or all.
    int firstCol = 1, lastCol = colCount() - 1, firstRow = 1, lastRow = rowCount() - 1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        // The bounds start at their extremes, so min and max end on the selection's bounding
        // range.
        firstCol = firstRow = std::numeric_limits<int>::max();
        lastCol = lastRow = 0;
        for (const QModelIndex& index : selected) {
            firstCol = std::min(firstCol, index.column());
            lastCol = std::max(lastCol, index.column());
            firstRow = std::min(firstRow, index.row());
            lastRow = std::max(lastRow, index.row());
        }
    }
    // Tabs and line breaks become spaces, so each cell stays one field on one line of the text.
    auto plain = [this](int col, int row) {
        QString text = cell(col, row).trimmed();
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text;
    };
    // Each cell's text is escaped, so markup characters in it show as text in the HTML table.
    auto htmlCell = [this](const char* tag, int col, int row) {
        return QStringLiteral("<%1>%2</%1>")
            .arg(QLatin1String(tag), cell(col, row).trimmed().toHtmlEscaped());
    };

    QStringList lines;
    QString rows;
    // Every row starts with its column-0 caption, followed by the chosen columns. For example,
    // selecting columns 2 to 3 of rows 4 to 5 gives three lines (row 0, row 4 and row 5), each
    // holding columns 0, 2 and 3.
    auto addRow = [&](int row, const char* tag) {
        QStringList fields{plain(0, row)};
        QString html = QStringLiteral("<tr>") + htmlCell("th", 0, row);
        for (int c = firstCol; c <= lastCol; ++c) {
            fields << plain(c, row);
            html += htmlCell(tag, c, row);
        }
        lines << fields.join(QLatin1Char('\t'));
        rows += html + QStringLiteral("</tr>\n");
    };
    // An empty grid yields empty text and an empty table.
    if (rowCount() > 0 && colCount() > 0) {
        addRow(0, "th");
        for (int r = firstRow; r <= lastRow; ++r)
            addRow(r, "td");
    }

    auto data = std::make_unique<QMimeData>();
    data->setText(lines.join(QLatin1Char('\n')));
    data->setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n"
                                 "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n") +
                  rows + QStringLiteral("</table>\n</body></html>"));
    return data;
}

void TableGrid::copy() const {
    // The clipboard takes ownership of the data, so the pointer is released to it.
    QGuiApplication::clipboard()->setMimeData(copyData().release());
}

// Scrolling is disabled: the whole table is always in view.
void TableGrid::scrollTo(const QModelIndex&, ScrollHint) {}

// Typing letters does not move the cursor to a matching cell.
void TableGrid::keyboardSearch(const QString&) {}

bool TableGrid::event(QEvent* event) {
    // Ctrl+C in the table copies here, before any shortcut of the window takes it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt deliver Ctrl+C to keyPressEvent as a key press.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TableGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    // Escape clears a selection only when there is one; otherwise it passes on, for example to a
    // dialog.
    if (event->key() == Qt::Key_Escape && selectionModel()->hasSelection()) {
        clearSelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex TableGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The cursor stays in the body; the header cells are captions.
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    return to.isValid() ? bodyIndex(to.column(), to.row()) : to;
}

void TableGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    // The press is remembered so that the move and release that follow are swallowed too.
    // QTableView then never starts a drag selection from a caption.
    headerPressed_ = isHeader(at);
    if (!headerPressed_) {
        QTableView::mousePressEvent(event);
        return;
    }
    event->accept();
    // Other buttons on a caption are accepted but do nothing.
    if (event->button() != Qt::LeftButton)
        return;
    // A header cell selects its row or column of the body; the corner selects all of it.
    setFocus(Qt::MouseFocusReason);
    const QModelIndex first = bodyIndex(at.column(), at.row());
    // A click on the caption of column 3 selects (3, 1) down to (3, last row). The corner cell (0,
    // 0) selects from (1, 1) to the last body cell.
    const QModelIndex last = bodyIndex(at.column() == 0 ? colCount() - 1 : at.column(),
                                       at.row() == 0 ? rowCount() - 1 : at.row());
    setCurrentIndex(first); // where shift with the arrows extends from
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void TableGrid::mouseMoveEvent(QMouseEvent* event) {
    if (headerPressed_) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void TableGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (headerPressed_) {
        headerPressed_ = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TableGrid::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent widget.
    event->ignore(); // nothing to scroll
}

void TableGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The frame's colour group and the dotted cursor depend on focus, so the whole viewport is
    // repainted.
    viewport()->update();
}

void TableGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void TableGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    viewport()->update(); // the frame's old edges may lie outside the changed cells
}

void TableGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QRect selection = selectedRect();
    // The dotted cursor is drawn only while the table has the focus.
    const QModelIndex cursor = hasFocus() ? currentIndex() : QModelIndex();
    if (selection.isNull() && !cursor.isValid())
        return;
    QPainter p(viewport());
    if (!selection.isNull()) {
        // A frame two pixels wide just inside the selected cells.
        constexpr int w = 2;
        const QColor frame = palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                             QPalette::Highlight);
        const QRect& r = selection;
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), frame);
        // QRect's bottom and right are inclusive, so bottom() - w + 1 starts the last two pixel
        // rows inside the cells.
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), frame);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), frame);
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), frame);
    }
    if (cursor.isValid()) {
        // In the cell's own text colour, which reads on its background.
        p.setPen(QPen(cellForeground(cursor.column(), cursor.row()), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The inset keeps the dotted rectangle clear of the selection frame and the grid line.
        p.drawRect(cellRect(cursor.column(), cursor.row()).adjusted(3, 3, -4, -4));
    }
}

} // namespace platform
