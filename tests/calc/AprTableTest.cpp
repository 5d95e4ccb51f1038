/*
 * Tests for the APR table engine, run through a recording sink and checked against fixed expected
 * texts and against oracles computed here. Each test builds LoanInputs, calls ComputeAprTable (or
 * ComputeLoanFigures or ComputeFilledTable), and then inspects what the Recorder captured. The
 * Recorder captures the callbacks it receives and the order in which the cells arrived. The checks
 * cover the default figures, each cell's number against its text, the order cells are handed out,
 * runs without fill, the zero-division paths and a parameterized rate-column suite. A
 * hostile-input suite requires every run to end in figures or an EMathError.
 */
#include "calc/AprTable.h"
#include "calc/MathError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace calc;

namespace {

// Records everything the engine hands out, in order.
struct Recorder : AprTableSink {
    // Keeps every (col,row) in arrival order, duplicates included, while cells and values keep
    // only the last write for each position.
    std::vector<std::pair<int, int>> order;
    std::map<std::pair<int, int>, std::string> cells;
    std::map<std::pair<int, int>, std::optional<double>> values;
    // These flags show how far a run got before it threw, since each sink callback sets one.
    bool downShown = false;
    bool figuresShown = false;
    // A fill run is expected to call tableStarts exactly once and a run without fill never.
    int starts = 0;
    void downPaymentKnown(double) override { downShown = true; }
    void figuresKnown(const LoanFigures&) override { figuresShown = true; }
    void tableStarts() override { ++starts; }
    void cellKnown(int col, int row, const std::string& text,
                   std::optional<double> value) override {
        order.emplace_back(col, row);
        cells[{col, row}] = text;
        values[{col, row}] = value;
    }
    // map::at throws for a cell that was never written, so a missing cell fails the test instead
    // of reading as an empty string.
    const std::string& at(int col, int row) { return cells.at({col, row}); }
    std::optional<double> valueAt(int col, int row) { return values.at({col, row}); }
};

// An independent oracle for a fee cell: the annual rate at which `months` payments repay
// `amount`, by bisection on the closed-form annuity.
double ExactRate(int months, double amount, double payment) {
    // The bracket is in percent a year; the low end avoids i1 = 0, where the annuity formula
    // divides by zero, and 200 halvings narrow it far below double precision.
    double lo = 1e-9, hi = 200;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2, i1 = mid / 1200;
        const double pv = payment * (1 - std::pow(1 + i1, -months)) / i1;
        (pv > amount ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(AprTable, DefaultInputsGiveTheKnownFiguresAndCells) {
    Recorder rec;
    const LoanFigures f = ComputeAprTable(LoanInputs{}, true, rec);
    EXPECT_EQ(f.downPayment, 0);
    EXPECT_EQ(f.loan, 100000);
    // A 100000 loan over 360 months at 8.75% gives a payment of about 786.70.
    EXPECT_NEAR(f.payment, 786.70, 0.005);
    EXPECT_NEAR(f.apr, 8.75, 1e-9);
    EXPECT_EQ(f.months, 360);

    EXPECT_EQ(rec.at(0, 0), "Loan / Fees");
    EXPECT_EQ(rec.at(1, 0), "  IR %  ");
    // Row r labels a loan of 94000 + 1000r, so row 6 is the entered 100000 and rows 1 and 11 are
    // 5000 either side.
    for (int r = 1; r < kTableRows; ++r)
        EXPECT_EQ(rec.at(0, r), AmountText(94000 + 1000 * r)) << "row " << r;
    // Column c labels a fee total of 1000(c-2): column 2 has no fees and column 7 has 5000.
    for (int c = 2; c < kTableCols; ++c)
        EXPECT_EQ(rec.at(c, 0), AmountText(1000 * (c - 2))) << "column " << c;
    EXPECT_EQ(rec.at(0, 1), "$95,000");
    EXPECT_EQ(rec.at(0, 11), "$105,000");
    EXPECT_EQ(rec.at(7, 0), "$5,000");
    // Each of these finances 100000 on the entered payment: the rate column at row 6, zero fees at
    // row 6, and 105000 less 5000 fees at (7,11).
    for (auto [c, r] : {std::pair{1, 6}, {2, 6}, {7, 11}})
        EXPECT_EQ(rec.at(c, r), " 8.750%") << c << "," << r;
    // (7,1) finances 95000 - 5000 = 90000 on a payment sized for 100000, so the rate rises above
    // 8.75.
    EXPECT_EQ(rec.at(7, 1), " 9.953%");
    EXPECT_EQ(rec.at(2, 11), " 8.221%");
    EXPECT_EQ(rec.at(2, 6), RateText(f.apr)) << "cell (2,6) repeats the APR field";

    for (int c = 2; c < kTableCols; ++c)
        for (int r = 1; r < kTableRows; ++r) {
            // Amount financed is the row's loan less the column's fees; for example (2,11) is
            // 105000 - 0, which gives 8.221%.
            const double amount = 94000 + 1000 * r - 1000 * (c - 2);
            EXPECT_EQ(rec.at(c, r), RateText(ExactRate(360, amount, f.payment))) << c << "," << r;
        }
}

TEST(AprTable, EachCellCarriesTheNumberItsTextShows) {
    LoanInputs in;
    // Uneven price, fees and steps keep the header values from being round numbers.
    in.price = 123456.78;
    in.fees = 2645.5;
    in.loanStep = 2500;
    in.feeStep = 250;
    Recorder rec;
    const LoanFigures f = ComputeAprTable(in, true, rec);
    EXPECT_EQ(rec.valueAt(0, 0), std::nullopt) << "the corner caption";
    EXPECT_EQ(rec.valueAt(1, 0), std::nullopt) << "the rate column's caption";
    for (int c = 2; c < kTableCols; ++c)
        EXPECT_EQ(rec.valueAt(c, 0), 2645.5 + 250 * (c - 2)) << "fee total of column " << c;
    for (int r = 1; r < kTableRows; ++r)
        EXPECT_EQ(rec.valueAt(0, r), f.loan + 2500 * (r - 6)) << "loan amount of row " << r;
    // Exact equality: the cell carries the same number as the APR field, not a recomputation of
    // it.
    EXPECT_EQ(rec.valueAt(2, 6), f.apr) << "the APR field's search";
    for (int c = 1; c < kTableCols; ++c)
        for (int r = 1; r < kTableRows; ++r) {
            ASSERT_TRUE(rec.valueAt(c, r)) << c << "," << r;
            EXPECT_EQ(rec.at(c, r), RateText(*rec.valueAt(c, r))) << c << "," << r;
        }
}

TEST(AprTable, FilledTableHoldsTheTextsAndNumbersOfARun) {
    LoanInputs in;
    in.fees = 1800;
    Recorder rec;
    ComputeAprTable(in, true, rec);
    // The filled table is indexed [row][col], the reverse of the sink's (col,row) order.
    const FilledTable table = ComputeFilledTable(in);
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < kTableCols; ++c) {
            EXPECT_EQ(table.cells[r][c], rec.at(c, r)) << c << "," << r;
            EXPECT_EQ(table.values[r][c], rec.valueAt(c, r)) << c << "," << r;
        }
}

TEST(AprTable, CellsComeInFillOrderAfterOneTableStart) {
    Recorder rec;
    ComputeAprTable(LoanInputs{}, true, rec);
    // The rate column's caption comes first, then the fee headers across row 0; after that the
    // cells go column by column, top to bottom. Column 0 starts at row 0 with the corner caption,
    // while the other columns start at row 1 because their headers were already sent.
    std::vector<std::pair<int, int>> expected = {{1, 0}};
    for (int c = 2; c < kTableCols; ++c)
        expected.emplace_back(c, 0);
    for (int c = 0; c < kTableCols; ++c)
        for (int r = c == 0 ? 0 : 1; r < kTableRows; ++r)
            expected.emplace_back(c, r);
    EXPECT_EQ(rec.order, expected);
    EXPECT_EQ(rec.starts, 1);
}

TEST(AprTable, WithoutFillOnlyTheFiguresAreHandedOut) {
    Recorder rec;
    int turns = 0;
    // Fill is off, the fourth argument is default-constructed, and the callback counts the
    // engine's calls to it.
    ComputeAprTable(LoanInputs{}, false, rec, {}, [&] { ++turns; });
    EXPECT_TRUE(rec.figuresShown);
    EXPECT_EQ(rec.starts, 0);
    EXPECT_TRUE(rec.cells.empty());
    EXPECT_EQ(turns, 30) << "one APR search for the field";
}

TEST(AprTable, FiguresAloneAreThoseOfARunWithoutFill) {
    LoanInputs in;
    in.fees = 2500;
    in.ratePercent = 7.5;
    Recorder rec;
    const LoanFigures run = ComputeAprTable(in, false, rec);
    int turns = 0;
    // ComputeLoanFigures takes no sink, only the same kind of callback.
    const LoanFigures alone = ComputeLoanFigures(in, [&] { ++turns; });
    EXPECT_EQ(turns, 30);
    EXPECT_EQ(alone.apr, run.apr);
    EXPECT_EQ(alone.payment, run.payment);
    EXPECT_EQ(alone.loan, run.loan);
    EXPECT_EQ(alone.months, 360);
    // monthlyRate is exactly ratePercent / 1200, here 0.00625.
    EXPECT_EQ(alone.monthlyRate, 7.5 / 1200) << "the rate the payment was computed with";
    // The fees leave the payment unchanged: it comes from the full 100000 loan.
    EXPECT_EQ(alone.payment, CalcPayment(360, 100000, alone.monthlyRate));
}

TEST(AprTable, EqualStepsGiveEqualDiagonals) {
    LoanInputs in;
    // One row down and one column right adds 2500 to the loan and 2500 to the fees, so the amount
    // financed, and with it the rate, stays the same along each diagonal.
    in.loanStep = in.feeStep = 2500;
    in.fees = 1800;
    Recorder rec;
    const LoanFigures f = ComputeAprTable(in, true, rec);
    for (int c = 2; c + 1 < kTableCols; ++c)
        for (int r = 1; r + 1 < kTableRows; ++r)
            EXPECT_EQ(rec.at(c, r), rec.at(c + 1, r + 1)) << c << "," << r;
    // (7,11) lies five steps down that diagonal from (2,6).
    EXPECT_EQ(rec.at(7, 11), RateText(f.apr)) << "the diagonal through (2,6)";
}

TEST(AprTable, FeesAboveEveryRowsLoanGiveZeroInEveryBodyCell) {
    LoanInputs in;
    // 105001 exceeds row 11's 105000 loan, so even column 2 finances -1 and every other body cell
    // finances less.
    in.fees = 100000 + 5 * 1000 + 1;
    Recorder rec;
    ComputeAprTable(in, true, rec);
    for (int c = 2; c < kTableCols; ++c)
        for (int r = 1; r < kTableRows; ++r)
            EXPECT_EQ(rec.at(c, r), " 0.000%");
    EXPECT_EQ(rec.at(1, 6), " 8.750%") << "the rate column ignores fees";
    EXPECT_EQ(rec.at(2, 0), "$105,001");
}

TEST(AprTable, NegativeAmountsShowInTheNegativeCurrencyForm) {
    LoanInputs in;
    // With price 2000 and a step of 1000, row 1's loan is 2000 - 5 × 1000 = -3000.
    in.price = 2000;
    in.loanStep = 1000;
    Recorder rec;
    ComputeAprTable(in, true, rec);
    EXPECT_EQ(rec.at(0, 1), "($3,000)");
    EXPECT_EQ(rec.at(2, 1), " 0.000%");
}

TEST(AprTable, TermOfZeroYearsDividesByZeroAfterTheDownPayment) {
    LoanInputs in;
    // Zero years means zero months; the throw comes after downPaymentKnown and before figuresKnown
    // or any cell.
    in.termYears = 0;
    Recorder rec;
    EXPECT_THROW(ComputeAprTable(in, true, rec), EZeroDivide);
    EXPECT_TRUE(rec.downShown);
    EXPECT_FALSE(rec.figuresShown);
    EXPECT_TRUE(rec.cells.empty());
}

TEST(AprTable, PriceOfZeroStopsAtTheFirstPositiveAmountFinanced) {
    LoanInputs in;
    // With a zero loan, rows 1 to 6 of column 2 finance zero or less and show 0.000%. Row 7
    // finances 1000, the first positive amount, and the throw comes before that cell is handed
    // out.
    in.price = 0;
    Recorder rec;
    EXPECT_THROW(ComputeAprTable(in, true, rec), EZeroDivide);
    EXPECT_TRUE(rec.figuresShown);
    ASSERT_FALSE(rec.order.empty());
    // Column 1 was written in full before column 2 began, because fill goes column by column.
    EXPECT_EQ(rec.order.back(), std::make_pair(2, 6)) << "last cell written before (2,7)";
    EXPECT_EQ(rec.cells.count({2, 7}), 0u);
    EXPECT_EQ(rec.at(2, 1), " 0.000%");
    // Rows with a loan but no payment: the true rate's search divides by zero, so the
    // iteration's value stands.
    EXPECT_EQ(rec.at(kRateCol, 11), " 0.000%");
}

// Independent oracles for the rate column. The fixed-point iteration on the monthly rate,
// i = (M / A) (1 - (1 + i)^-N), from 10/12 until a pass changes it by no more than 0.000001 or
// 99 passes are made, in percent a year.
double IteratedRate(int months, double amount, double payment) {
    // d keeps the last pass's value, which is the one returned.
    double f = 10.0 / 12, d = 0;
    for (int pass = 1; pass < 100; ++pass) {
        d = (1 - std::pow(1 + f, -months)) * payment / amount;
        // Settlement is judged before f is replaced, so the returned d is the pass that met the
        // tolerance.
        const bool settled = std::fabs(d - f) <= 0.000001;
        f = d;
        if (settled)
            break;
    }
    // A monthly fraction becomes percent a year through × 12 × 100.
    return d * 1200;
}

// The true annual rate, negative ones included, by bisection on the annuity's present value,
// which falls as the rate rises.
double TrueRate(int months, double amount, double payment) {
    // The low end keeps 1 + i above zero, so pow stays finite.
    double lo = -1199, hi = 2000;
    for (int step = 0; step < 200; ++step) {
        const double mid = (lo + hi) / 2, i = mid / 1200;
        // At i = 0 the annuity formula is 0/0, so its limit, payment × months, is used instead.
        const double pv = i == 0 ? payment * months : payment * (1 - std::pow(1 + i, -months)) / i;
        (pv > amount ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

struct RateColumnCase {
    const char* name;
    LoanInputs in;
    int row;           // a row whose text is known
    const char* shows; // its text
};

// Lets gtest print the case name in failure messages instead of the struct's bytes.
void PrintTo(const RateColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class RateColumn : public testing::TestWithParam<RateColumnCase> {};

// Every cell holds the iteration's rate where that lies within 0.0012 of the true rate, and
// the true rate where it does not.
TEST_P(RateColumn, ShowsTheTrueRateWhereTheIterationMissesIt) {
    const RateColumnCase& c = GetParam();
    Recorder rec;
    const LoanFigures f = ComputeAprTable(c.in, true, rec);
    EXPECT_EQ(rec.at(kRateCol, c.row), c.shows);
    for (int r = 1; r < kTableRows; ++r) {
        // The rate column prices the row's loan with no fees; kEnteredLoanRow is the row that
        // holds f.loan.
        const double amount = f.loan + (r - kEnteredLoanRow) * c.in.loanStep;
        const double iterated = IteratedRate(f.months, amount, f.payment);
        const double truth = TrueRate(f.months, amount, f.payment);
        // The 0.0012 threshold decides between the two oracles: the iteration's value is kept when
        // it lies within 0.0012 of the truth.
        const double expected = std::fabs(iterated - truth) > 0.0012 ? truth : iterated;
        ASSERT_TRUE(rec.valueAt(kRateCol, r)) << "row " << r;
        // The 1e-6 slack allows for last-bit differences between these oracles and the engine.
        EXPECT_NEAR(*rec.valueAt(kRateCol, r), expected, 1e-6) << "row " << r;
        EXPECT_EQ(rec.at(kRateCol, r), RateText(expected)) << "row " << r;
    }
}

// Down payment, fees and feeStep stay at their LoanInputs defaults.
LoanInputs Loan(double price, int years, double rate, double loanStep = 1000) {
    LoanInputs in;
    in.price = price;
    in.termYears = years;
    in.ratePercent = rate;
    in.loanStep = loanStep;
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RateColumn,
    testing::Values(
        // The iteration stops on its pass limit at 4.506.
        RateColumnCase{"OneYearAtFourPercentShowsFourPercent", Loan(10000, 1, 4), 6, " 4.000%"},
        // The iteration uses its 99 passes and stops at 1.828.
        RateColumnCase{"OneYearAtZeroShowsZero", Loan(12000, 1, 0), 6, " 0.000%"},
        RateColumnCase{"ThirtyYearsAtZeroShowsZero", Loan(100000, 30, 0), 6, " 0.000%"},
        // Loans above the payments' total: the iteration falls to its root at zero.
        RateColumnCase{"NegativeTrueRateShowsNegative", Loan(12000, 1, 0), 7, " -14.525%"},
        RateColumnCase{"NegativeTrueRateOverThirtyYears", Loan(100000, 30, 0), 11, " -0.322%"},
        // 7.539468 from the iteration, 0.0013 above the true 7.538143.
        RateColumnCase{"JustBeyondTheToleranceShowsTheTrueRate", Loan(200000, 15, 6.5, 2500), 1,
                       " 7.538%"},
        // 8.533594 from the iteration, 0.0003 above the true 8.533303: within its tolerance.
        RateColumnCase{"LongTermKeepsTheIteration", Loan(100000, 30, 8.75), 8, " 8.534%"}),
    [](const auto& info) { return info.param.name; });

// No input makes the engine crash or hang: each ends in figures or in a math error.
struct HostileCase {
    const char* name;
    LoanInputs in;
    // When fill is false only the figures are checked, since no cells are expected.
    bool fill;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileInputs : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputs, EndInFiguresOrAMathError) {
    Recorder rec;
    bool mathError = false;
    try {
        ComputeAprTable(GetParam().in, GetParam().fill, rec);
    } catch (const EMathError&) {
        mathError = true;
    }
    // A run that did not throw must have reached figuresKnown.
    EXPECT_TRUE(mathError || rec.figuresShown);
    if (!mathError && GetParam().fill) {
        // size counts distinct positions, so this requires that every one of the kTableCols ×
        // kTableRows cells was written.
        EXPECT_EQ(rec.cells.size(), std::size_t(kTableCols * kTableRows));
    }
    // This also holds after a throw: any cell written before the error has non-empty text.
    for (const auto& [at, text] : rec.cells)
        EXPECT_FALSE(text.empty()) << at.first << "," << at.second;
}

// The captureless lambdas convert to this function pointer, and each sets one field of the default
// inputs.
LoanInputs With(void (*set)(LoanInputs&)) {
    LoanInputs in;
    set(in);
    return in;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    EachInput, HostileInputs,
    testing::Values(
        HostileCase{"PriceNegative", With([](LoanInputs& i) { i.price = -250000; }), true},
        HostileCase{"PriceHuge", With([](LoanInputs& i) { i.price = 1e300; }), true},
        HostileCase{"PriceNaN", With([](LoanInputs& i) { i.price = kNaN; }), true},
        HostileCase{"DownNegative", With([](LoanInputs& i) { i.downPercent = -999; }), true},
        HostileCase{"DownHuge", With([](LoanInputs& i) { i.downPercent = 1e308; }), true},
        HostileCase{"DownNaN", With([](LoanInputs& i) { i.downPercent = kNaN; }), true},
        HostileCase{"DownAll", With([](LoanInputs& i) { i.downPercent = 100; }), true},
        HostileCase{"TermNegative", With([](LoanInputs& i) { i.termYears = -30; }), true},
        HostileCase{"TermLongest", With([](LoanInputs& i) { i.termYears = 32767; }), false},
        HostileCase{"TermBeyondMonths",
                    With([](LoanInputs& i) { i.termYears = std::numeric_limits<int>::max(); }),
                    true},
        HostileCase{"RateZero", With([](LoanInputs& i) { i.ratePercent = 0; }), true},
        HostileCase{"RateNegative", With([](LoanInputs& i) { i.ratePercent = -999.9999; }), true},
        HostileCase{"RateMinus1200", With([](LoanInputs& i) { i.ratePercent = -1200; }), true},
        HostileCase{"RateHuge", With([](LoanInputs& i) { i.ratePercent = 1e300; }), true},
        HostileCase{"RateNaN", With([](LoanInputs& i) { i.ratePercent = kNaN; }), true},
        HostileCase{"FeesNegative", With([](LoanInputs& i) { i.fees = -50000; }), true},
        HostileCase{"FeesHuge", With([](LoanInputs& i) { i.fees = 1e300; }), true},
        HostileCase{"FeesNaN", With([](LoanInputs& i) { i.fees = kNaN; }), true},
        HostileCase{"StepsZero", With([](LoanInputs& i) { i.loanStep = i.feeStep = 0; }), true},
        HostileCase{"StepsNegative", With([](LoanInputs& i) { i.loanStep = i.feeStep = -7500; }),
                    true},
        HostileCase{"StepsHuge", With([](LoanInputs& i) { i.loanStep = i.feeStep = 1e307; }), true},
        HostileCase{"StepsNaN", With([](LoanInputs& i) { i.loanStep = i.feeStep = kNaN; }), true},
        HostileCase{"AllZero", LoanInputs{0, 0, 0, 0, 0, 0, 0}, true}),
    [](const auto& info) { return info.param.name; });

TEST(IncrementSteps, IndexMapsThroughTheFixedTable) {
    // Index 0 gives 100, 3 gives 1000 and 9 gives 7500, while -1 and 10, just outside, give 0.
    EXPECT_EQ(IncrementStep(0), 100);
    EXPECT_EQ(IncrementStep(3), 1000);
    EXPECT_EQ(IncrementStep(9), 7500);
    EXPECT_EQ(IncrementStep(-1), 0) << "no item selected";
    EXPECT_EQ(IncrementStep(10), 0);
}

} // namespace
