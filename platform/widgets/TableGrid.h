#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

#include <map>

namespace platform {

// A read-only text grid with one fixed header row and column, centred cell texts, grid lines,
// column and row background colours and a current cell drawn in the selected-cell colours.
// It takes no mouse or keyboard input and has no scroll bars.
class TableGrid : public QWidget {
    Q_OBJECT
public:
    TableGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    void setRowCount(int rows);

    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    int colWidth(int col) const { return colWidths_.value(col); }

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void clearCells();

    QPoint currentCell() const { return current_; }
    void setCurrentCell(int col, int row);

    // Background of the body cells of a column or a row; an invalid colour removes it.
    void setColumnColor(int col, const QColor& color);
    void setRowColor(int row, const QColor& color);
    QColor cellBackground(int col, int row) const;
    QColor cellForeground(int col, int row) const;

    void setSelectedColors(const QColor& background, const QColor& text);

    QRect cellRect(int col, int row) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int colCount_;
    int rowCount_;
    int rowHeight_ = 18;
    QVector<int> colWidths_;
    std::map<std::pair<int, int>, QString> cells_; // (row, col) -> text; absent = empty
    std::map<int, QColor> colColors_;
    std::map<int, QColor> rowColors_;
    QPoint current_{1, 1};
    QColor selectedBack_ = Qt::yellow;
    QColor selectedText_ = Qt::red;
};

} // namespace platform
