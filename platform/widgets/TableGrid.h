#pragma once

#include <QColor>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QTableView>

#include <map>
#include <memory>
#include <optional>

namespace platform {

class TableGridModel;

// A read-only text table on Qt's model/view with one fixed header row and column, centred cell
// texts, grid lines, column and row background colours and a marked cell drawn in the
// selected-cell colours. Everything else follows the colour scheme: header cells in its button
// colours, body cells in its base and text colours; a cell in a column or row colour takes black
// or white text, whichever reads on it. The model holds every cell, headers included, and gives
// each body cell's row and column header texts as its header data, so screen readers read a cell
// with its headers.
//
// The user moves a cursor over the body with the mouse and the arrow keys and selects one
// rectangle of body cells (shift with arrows or click, dragging, a click on a header cell for
// its row or column, Ctrl+A for all). The selection shows as a frame around the rectangle and
// the cursor as a dotted frame while the table has the focus, so that the cell colours always
// stay as set. The table never scrolls and has no scroll bars. It takes the focus on a click; a
// window that wants it in its tab chain gives it Qt::StrongFocus.
class TableGrid : public QTableView {
    Q_OBJECT
public:
    // The number a cell's text shows (a double), where it has one.
    static constexpr int ValueRole = Qt::UserRole;

    TableGrid(int colCount, int rowCount, QWidget* parent = nullptr);
    ~TableGrid() override;

    int colCount() const;
    int rowCount() const;
    void setRowCount(int rows);

    // Widths and heights of the cells' own area; the grid line comes on top.
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    int colWidth(int col) const;

    QString cell(int col, int row) const;
    std::optional<double> cellValue(int col, int row) const;
    // `value` is the number `text` shows, which copies and exports can use as it is.
    void setCell(int col, int row, const QString& text, std::optional<double> value = std::nullopt);
    void clearCells();

    // The marked cell, drawn in the selected-cell colours whatever the user selects. It is also
    // where the user's cursor starts.
    QPoint currentCell() const { return current_; }
    void setCurrentCell(int col, int row);

    // Background of the body cells of a column or a row, with black or white text, whichever
    // reads on it; an invalid colour removes it.
    void setColumnColor(int col, const QColor& color);
    void setRowColor(int row, const QColor& color);
    QColor cellBackground(int col, int row) const;
    QColor cellForeground(int col, int row) const;

    void setSelectedColors(const QColor& background, const QColor& text);

    QRect cellRect(int col, int row) const;
    QSize sizeHint() const override;

    // The selected rectangle, or the whole table when nothing is selected, with the header row
    // and column of its cells: tab-separated lines of the trimmed texts (text/plain) and an
    // HTML table (text/html).
    std::unique_ptr<QMimeData> copyData() const;
    // Puts copyData() on the clipboard; Ctrl+C in the table does the same.
    void copy() const;

    // The table never scrolls, and typing finds nothing.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString& search) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    class Delegate;

    bool isHeader(const QModelIndex& index) const;
    QRect selectedRect() const;
    QModelIndex bodyIndex(int col, int row) const;

    TableGridModel* model_;
    std::map<int, QColor> colColors_;
    std::map<int, QColor> rowColors_;
    QPoint current_{1, 1};
    QColor selectedBack_ = Qt::yellow;
    QColor selectedText_ = QColor(0xC0, 0, 0); // a red that reads on the yellow
    bool headerPressed_ = false; // a press on a header cell selected its row or column
};

} // namespace platform
