#include "calc/AprTable.h"

#include "calc/MathError.h"

#include <limits>

namespace calc {

double IncrementStep(int index) {
    if (index < 0 || index >= static_cast<int>(kIncrementSteps.size()))
        return 0;
    return kIncrementSteps[static_cast<std::size_t>(index)];
}

LoanFigures ComputeAprTable(const LoanInputs& in, bool fillTable, AprTableSink& sink,
                            const NumberConventions& nc, const Yield& yield) {
    LoanFigures fig;
    fig.fees = in.fees;
    fig.downPayment = in.downPercent / 100 * in.price;
    sink.downPaymentKnown(fig.downPayment);

    fig.loan = in.price - fig.downPayment;
    const long long months = 12LL * in.termYears;
    if (months > std::numeric_limits<int>::max() || months < std::numeric_limits<int>::min())
        throw EOverflow();
    fig.months = static_cast<int>(months);
    fig.monthlyRate = in.ratePercent / 1200;
    fig.payment = CalcPayment(fig.months, fig.loan, fig.monthlyRate);
    fig.apr = CalcSimpleAPR(fig.months, fig.loan - in.fees, fig.payment, yield);
    sink.figuresKnown(fig);
    if (!fillTable)
        return fig;

    auto rowLoan = [&](int r) { return fig.loan + (r - kEnteredLoanRow) * in.loanStep; };
    auto colFees = [&](int c) { return in.fees + (c - 2) * in.feeStep; };

    sink.tableStarts();
    sink.cellKnown(kRateCol, 0, kRateHeaderText);
    for (int c = 2; c < kTableCols; ++c)
        sink.cellKnown(c, 0, AmountText(colFees(c), nc));
    sink.cellKnown(0, 0, kCornerText);
    for (int r = 1; r < kTableRows; ++r)
        sink.cellKnown(0, r, AmountText(rowLoan(r), nc));
    for (int r = 1; r < kTableRows; ++r)
        sink.cellKnown(kRateCol, r, RateText(CalcIR(fig.months, rowLoan(r), fig.payment), nc));
    for (int c = 2; c < kTableCols; ++c)
        for (int r = 1; r < kTableRows; ++r)
            sink.cellKnown(
                c, r,
                RateText(CalcSimpleAPR(fig.months, rowLoan(r) - colFees(c), fig.payment, yield),
                         nc));
    return fig;
}

LoanFigures ComputeLoanFigures(const LoanInputs& in, const Yield& yield) {
    struct Discard : AprTableSink {
        void cellKnown(int, int, const std::string&) override {}
    } discard;
    return ComputeAprTable(in, false, discard, {}, yield);
}

FilledTable ComputeFilledTable(const LoanInputs& in, const NumberConventions& nc,
                               const Yield& yield) {
    struct Collect : AprTableSink {
        TableTexts cells;
        void cellKnown(int col, int row, const std::string& text) override {
            cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
        }
    } collect;
    FilledTable out;
    out.figures = ComputeAprTable(in, true, collect, nc, yield);
    out.cells = std::move(collect.cells);
    return out;
}

} // namespace calc
