#include "calc/AprTable.h"

#include "calc/MathError.h"

#include <limits>

namespace calc {

double IncrementStep(int index) {
    if (index < 0 || index >= static_cast<int>(kIncrementSteps.size()))
        return 0;
    return kIncrementSteps[static_cast<std::size_t>(index)];
}

namespace {

double DownPayment(const LoanInputs& in) {
    return in.downPercent / 100 * in.price;
}

} // namespace

double TableRowLoan(const LoanInputs& in, int row) {
    return in.price - DownPayment(in) + (row - kEnteredLoanRow) * in.loanStep;
}

double TableColumnFees(const LoanInputs& in, int index) {
    return in.fees + index * in.feeStep;
}

LoanFigures ComputeAprTable(const LoanInputs& in, bool fillTable, AprTableSink& sink,
                            const NumberConventions& nc, const Yield& yield) {
    LoanFigures fig;
    fig.fees = in.fees;
    fig.downPayment = DownPayment(in);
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

    auto rowLoan = [&](int r) { return TableRowLoan(in, r); };
    auto colFees = [&](int c) { return TableColumnFees(in, c - kFirstFeeCol); };

    auto amount = [&](int col, int row, double value) {
        sink.cellKnown(col, row, AmountText(value, nc), value);
    };
    auto rate = [&](int col, int row, double value) {
        sink.cellKnown(col, row, RateText(value, nc), value);
    };

    sink.tableStarts();
    sink.cellKnown(kRateCol, 0, kRateHeaderText, std::nullopt);
    for (int c = kFirstFeeCol; c < kTableCols; ++c)
        amount(c, 0, colFees(c));
    sink.cellKnown(0, 0, kCornerText, std::nullopt);
    for (int r = 1; r < kTableRows; ++r)
        amount(0, r, rowLoan(r));
    for (int r = 1; r < kTableRows; ++r)
        rate(kRateCol, r, CalcCheckedIR(fig.months, rowLoan(r), fig.payment, yield));
    for (int c = kFirstFeeCol; c < kTableCols; ++c)
        for (int r = 1; r < kTableRows; ++r)
            rate(c, r, CalcSimpleAPR(fig.months, rowLoan(r) - colFees(c), fig.payment, yield));
    return fig;
}

LoanFigures ComputeLoanFigures(const LoanInputs& in, const Yield& yield) {
    struct Discard : AprTableSink {
        void cellKnown(int, int, const std::string&, std::optional<double>) override {}
    } discard;
    return ComputeAprTable(in, false, discard, {}, yield);
}

FilledTable ComputeFilledTable(const LoanInputs& in, const NumberConventions& nc,
                               const Yield& yield) {
    struct Collect : AprTableSink {
        FilledTable& out;
        explicit Collect(FilledTable& table) : out(table) {}
        void cellKnown(int col, int row, const std::string& text,
                       std::optional<double> value) override {
            const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
            out.cells[r][c] = text;
            out.values[r][c] = value;
        }
    };
    FilledTable out;
    Collect collect(out);
    out.figures = ComputeAprTable(in, true, collect, nc, yield);
    return out;
}

} // namespace calc
