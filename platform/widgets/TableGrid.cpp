#include "platform/widgets/TableGrid.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kLine = 1; // grid line width between cells
}

TableGrid::TableGrid(int colCount, int rowCount, QWidget* parent)
    : QWidget(parent), colCount_(colCount), rowCount_(rowCount), colWidths_(colCount, 64) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void TableGrid::setRowCount(int rows) {
    if (rows == rowCount_)
        return;
    rowCount_ = rows;
    for (auto it = cells_.begin(); it != cells_.end();)
        it = it->first.first >= rows ? cells_.erase(it) : std::next(it);
    update();
}

void TableGrid::setDefaultColWidth(int width) {
    colWidths_.fill(width);
    updateGeometry();
    update();
}

void TableGrid::setDefaultRowHeight(int height) {
    rowHeight_ = height;
    updateGeometry();
    update();
}

QString TableGrid::cell(int col, int row) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? QString() : it->second;
}

void TableGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    QString& slot = cells_[{row, col}];
    if (slot == text)
        return;
    slot = text;
    update(cellRect(col, row));
}

void TableGrid::clearCells() {
    cells_.clear();
    update();
}

void TableGrid::setCurrentCell(int col, int row) {
    const QPoint old = current_;
    current_ = QPoint(col, row);
    update(cellRect(old.x(), old.y()));
    update(cellRect(col, row));
}

void TableGrid::setColumnColor(int col, const QColor& color) {
    if (color.isValid())
        colColors_[col] = color;
    else
        colColors_.erase(col);
    update();
}

void TableGrid::setRowColor(int row, const QColor& color) {
    if (color.isValid())
        rowColors_[row] = color;
    else
        rowColors_.erase(row);
    update();
}

void TableGrid::setSelectedColors(const QColor& background, const QColor& text) {
    selectedBack_ = background;
    selectedText_ = text;
    update();
}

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
    if (col > 0 && row > 0 && QPoint(col, row) == current_)
        return selectedText_;
    return Qt::black;
}

QRect TableGrid::cellRect(int col, int row) const {
    int x = 0;
    for (int c = 0; c < col && c < colCount_; ++c)
        x += colWidths_[c] + kLine;
    return QRect(x, row * (rowHeight_ + kLine), colWidths_.value(col), rowHeight_);
}

QSize TableGrid::sizeHint() const {
    const QRect last = cellRect(colCount_ - 1, rowCount_ - 1);
    return {last.right() + 1 + kLine, last.bottom() + 1 + kLine};
}

void TableGrid::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    const QColor line = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    p.setFont(font());
    for (int r = 0; r < rowCount_; ++r)
        for (int c = 0; c < colCount_; ++c) {
            const QRect rect = cellRect(c, r);
            const QRect withLines = rect.adjusted(0, 0, kLine, kLine);
            if (!withLines.intersects(event->rect()))
                continue;
            p.fillRect(withLines, line);
            p.fillRect(rect, cellBackground(c, r));
            if (c == 0 || r == 0) { // raised header cells
                p.setPen(light);
                p.drawLine(rect.topLeft(), rect.topRight());
                p.drawLine(rect.topLeft(), rect.bottomLeft());
                p.setPen(dark);
                p.drawLine(rect.bottomLeft(), rect.bottomRight());
                p.drawLine(rect.topRight(), rect.bottomRight());
            }
            const QString text = cell(c, r);
            if (!text.isEmpty()) {
                p.setPen(cellForeground(c, r));
                p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
            }
        }
}

} // namespace platform
