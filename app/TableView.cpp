#include "app/TableView.h"

#include "calc/AprTable.h"
#include "calc/TextForms.h"
#include "platform/core/EngineText.h"
#include "platform/core/Translations.h"
#include "platform/widgets/Looks.h"

namespace app {

TableView::TableView(QWidget* parent)
    : platform::TableGrid(calc::kTableCols, calc::kTableRows, parent) {
    setObjectName(QStringLiteral("grdAPR"));
    setFont(platform::ArialPixels(11));
    setDefaultColWidth(75);
    setDefaultRowHeight(18);
    // The marked cell's red is deep enough to read on the yellow (6:1).
    setSelectedColors(Qt::yellow, QColor(0xC0, 0, 0));
    // Tab reaches the table after the increment groups, where it stands in the window.
    setFocusPolicy(Qt::StrongFocus);
}

void TableView::showPlaceholder() {
    setDefaultColWidth(75);
    setCell(0, 0, platform::TableCellText(QLatin1String(calc::kCornerText)));
    // The loans and fees of the default inputs, as a run lays them out ("$95,000" to
    // "$105,000" down the side), with one more fee column where the rate column stands ("$0" to
    // "$6,000" across the top).
    const calc::LoanInputs defaults;
    for (int r = 1; r < calc::kTableRows; ++r)
        setCell(0, r, platform::EngineText(calc::AmountText(calc::TableRowLoan(defaults, r))));
    for (int c = 1; c < calc::kTableCols; ++c)
        setCell(c, 0,
                platform::EngineText(calc::AmountText(calc::TableColumnFees(defaults, c - 1))));
    highlight();
}

void TableView::highlight() {
    setCurrentCell(calc::kRateCol, calc::kEnteredLoanRow);
    setColumnColor(calc::kRateCol, Qt::yellow);
    setRowColor(calc::kEnteredLoanRow, Qt::yellow);
}

void TableView::clear() {
    setRowCount(calc::kTableRows);
    clearCells();
}

void TableView::setEngineCell(int col, int row, const std::string& text,
                              std::optional<double> value) {
    setCell(col, row, platform::TableCellText(platform::EngineText(text)), value);
}

} // namespace app
