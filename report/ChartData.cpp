#include "report/ChartData.h"

#include "platform/core/EngineText.h"

namespace report {

ChartData BuildChartData(const calc::LoanInputs& inputs, const calc::FilledTable& table,
                         const calc::FeeItems& fees, double feesTotal) {
    const calc::LoanFigures& f = table.figures;
    ChartData d;
    static_cast<calc::FeeItems&>(d) = fees;
    d.purchasePrice = inputs.price;
    d.downPaymentPercent = inputs.downPercent;
    d.downPayment = f.downPayment;
    d.loan = f.loan;
    d.termYears = inputs.termYears;
    d.interestRate = inputs.ratePercent;
    d.payment = f.payment;
    d.totalFixedFees = f.fees;
    d.apr = f.apr;
    d.feesTotal = feesTotal;
    // The engine's own texts: the chart shows its captions in the user's language.
    for (const auto& cells : table.cells) {
        QStringList row;
        for (const std::string& cell : cells)
            row << platform::EngineText(cell);
        d.rows << row;
    }
    return d;
}

} // namespace report
