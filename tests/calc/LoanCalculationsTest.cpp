#include "calc/LoanCalculations.h"
#include "calc/MathError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using namespace calc;

namespace {

// An amortization of its own, in whole cents: integer balances, comparisons and sums. Only
// the loan, the payment and each month's interest come from doubles, in the one expression
// each that defines them; the payment from the closed form rather than the engine's formula.
struct CentsRow {
    std::int64_t payment, interest, principal, balance;
};

struct CentsLoan {
    std::int64_t loan = 0, fees = 0, payment = 0;
    std::vector<CentsRow> rows;

    explicit CentsLoan(const LoanInputs& in) {
        const double l = in.price - in.downPercent / 100 * in.price;
        const int n = 12 * in.termYears;
        const double r = in.ratePercent / 1200;
        const double m = r == 0 ? l / n : l * r / (1 - std::pow(1 + r, -n));
        loan = std::llround(l * 100);
        fees = std::llround(in.fees * 100);
        payment = std::llround(m * 100);
        std::int64_t balance = loan;
        for (int k = 1; k <= n && balance != 0; ++k) {
            const std::int64_t interest = std::llround(balance / 100.0 * r * 100);
            const std::int64_t principal =
                k == n || balance + interest <= payment ? balance : payment - interest;
            balance -= principal;
            rows.push_back({principal + interest, interest, principal, balance});
        }
    }
    std::int64_t sum(std::int64_t CentsRow::*field, std::size_t months) const {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < rows.size() && i < months; ++i)
            total += rows[i].*field;
        return total;
    }
    std::int64_t sum(std::int64_t CentsRow::*field) const { return sum(field, rows.size()); }
};

double Dollars(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

// TIP to three decimals by integer division, halves up (no case here has negative interest).
std::string TipText(std::int64_t interest, std::int64_t loan) {
    const long long thousandths = loan == 0 ? 0 : (interest * 200000 / loan + 1) / 2;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld%%", thousandths / 1000, thousandths % 1000);
    return text;
}

// Rows as the engine hands them out.
struct Rows : ScheduleSink {
    std::vector<int> starts;
    std::vector<int> months;
    std::vector<ScheduleRow> rows;
    void scheduleStarts(int n) override { starts.push_back(n); }
    void rowKnown(int month, const ScheduleRow& row) override {
        months.push_back(month);
        rows.push_back(row);
    }
};

struct LoanCase {
    const char* name;
    LoanInputs in;
    // Worked out apart from both amortizations above, from the definitions.
    int payments;
    double finalPayment;
    double totalInterest;
};

void PrintTo(const LoanCase& c, std::ostream* os) {
    *os << c.name;
}

class KnownLoans : public testing::TestWithParam<LoanCase> {};

TEST_P(KnownLoans, ScheduleAndFiguresMatchACentsAmortization) {
    const LoanCase& c = GetParam();
    const CentsLoan cents(c.in);
    const LoanFigures figures = ComputeLoanFigures(c.in);
    AmortizationSchedule schedule;
    const LoanCalculations lc = ComputeLoanCalculations(figures, &schedule);

    ASSERT_EQ(schedule.rowCount(), static_cast<int>(cents.rows.size()));
    for (int i = 0; i < schedule.rowCount(); ++i) {
        const ScheduleRow& got = schedule.row(i);
        const CentsRow& want = cents.rows[static_cast<std::size_t>(i)];
        ASSERT_EQ(got.payment, Dollars(want.payment)) << "month " << i + 1;
        ASSERT_EQ(got.interest, Dollars(want.interest)) << "month " << i + 1;
        ASSERT_EQ(got.principal, Dollars(want.principal)) << "month " << i + 1;
        ASSERT_EQ(got.balance, Dollars(want.balance)) << "month " << i + 1;
    }

    const std::int64_t interest = cents.sum(&CentsRow::interest);
    EXPECT_EQ(lc.payments, static_cast<int>(cents.rows.size()));
    EXPECT_EQ(lc.payment, Dollars(cents.payment));
    EXPECT_EQ(lc.finalPayment, cents.rows.empty() ? 0 : Dollars(cents.rows.back().payment));
    EXPECT_EQ(lc.amountFinanced, Dollars(std::llround((figures.loan - c.in.fees) * 100)));
    EXPECT_EQ(lc.totalInterest, Dollars(interest));
    EXPECT_EQ(lc.financeCharge, Dollars(interest + cents.fees));
    EXPECT_EQ(lc.totalOfPayments, Dollars(cents.sum(&CentsRow::payment)));
    EXPECT_EQ(lc.totalPrincipal, Dollars(cents.sum(&CentsRow::principal)));
    EXPECT_EQ(lc.in5YearsPaid, Dollars(cents.sum(&CentsRow::payment, 60) + cents.fees));
    EXPECT_EQ(lc.in5YearsPrincipal, Dollars(cents.sum(&CentsRow::principal, 60)));
    EXPECT_EQ(PercentText(lc.totalInterestPercentage), TipText(interest, cents.loan));
    EXPECT_EQ(lc.apr, figures.apr);

    EXPECT_EQ(lc.payments, c.payments);
    EXPECT_EQ(lc.finalPayment, c.finalPayment);
    EXPECT_EQ(lc.totalInterest, c.totalInterest);
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, KnownLoans,
    testing::Values(
        LoanCase{"Default_100000_At8_75_30Years", LoanInputs{100000, 0, 30, 8.75, 0}, 360, 787.67,
                 183212.97},
        LoanCase{"ZeroRateLeavesTheRemainderToTheLastMonth", LoanInputs{100000, 0, 30, 0, 0}, 360,
                 276.98, 0},
        LoanCase{"OneYearTerm", LoanInputs{10000, 0, 1, 6.5, 250}, 12, 863.01, 355.57},
        LoanCase{"TinyLoanFinishesEarly", LoanInputs{10, 0, 30, 8.75, 0}, 337, 0.04, 16.92},
        LoanCase{"FeesAboveTheLoan", LoanInputs{50000, 0, 15, 7, 60000}, 180, 450.65, 30895.04},
        LoanCase{"FortyYearTermWithDownPayment", LoanInputs{350000, 20, 40, 6.875, 4321}, 480,
                 1723.59, 543036.15},
        LoanCase{"CentsInLoanAndFees", LoanInputs{187500, 3.5, 30, 6.125, 5123.45}, 360, 1094.64,
                 214841.74},
        LoanCase{"HalfCentInterestRoundsAwayFromZero", LoanInputs{1000.5, 0, 1, 12, 0}, 12, 88.92,
                 66.21},
        LoanCase{"NoLoanHasNoRows", LoanInputs{0, 0, 30, 8.75, 1000}, 0, 0, 0},
        LoanCase{"LongestTermInFull", LoanInputs{100000, 0, 32767, 8.75, 0}, 393204, 100729.17,
                 286712560.68},
        LoanCase{"LongestTermAtTheLargestPrice", LoanInputs{9999999.99, 0, 32767, 8.75, 0}, 393204,
                 10072916.66, 28671126310.68},
        LoanCase{"LongestTermWithDownPaymentAndFees", LoanInputs{250000, 10, 32767, 6.5, 3000},
                 393204, 226218.75, 479217375.00}),
    [](const auto& info) { return info.param.name; });

TEST(LoanCalculations, DefaultLoanWithFeesShowsTheDisclosureFigures) {
    LoanInputs in;
    in.fees = 2500;
    const LoanFigures figures = ComputeFilledTable(in).figures;
    const LoanCalculations lc = ComputeLoanCalculations(figures);
    EXPECT_EQ(lc.amountFinanced, 97500);
    EXPECT_EQ(lc.financeCharge, 185712.97);
    EXPECT_EQ(lc.totalOfPayments, 283212.97);
    EXPECT_EQ(PercentText(lc.totalInterestPercentage), "183.213%");
    EXPECT_EQ(lc.in5YearsPaid, 49702);
    EXPECT_EQ(lc.in5YearsPrincipal, 4311.01);
    EXPECT_EQ(lc.payment, 786.70);
    EXPECT_EQ(lc.apr, figures.apr) << "the APR field of the table";
    EXPECT_EQ(RateText(lc.apr), " 9.031%") << "9.0312505 by bisection on the annuity";
}

struct AprExistsCase {
    const char* name;
    double fees;
    bool exists;
};

void PrintTo(const AprExistsCase& c, std::ostream* os) {
    *os << c.name;
}

class AprExists : public testing::TestWithParam<AprExistsCase> {};

// Only fees below the loan leave something financed for a rate to repay.
TEST_P(AprExists, OnlyWhileTheFeesAreBelowTheLoan) {
    LoanInputs in;
    in.price = 50000;
    in.termYears = 15;
    in.ratePercent = 7;
    in.fees = GetParam().fees;
    const LoanCalculations lc = ComputeLoanCalculations(ComputeLoanFigures(in));
    EXPECT_EQ(lc.aprExists, GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(Fees, AprExists,
                         testing::Values(AprExistsCase{"None", 0, true},
                                         AprExistsCase{"ACentBelowTheLoan", 49999.99, true},
                                         AprExistsCase{"EqualToTheLoan", 50000, false},
                                         AprExistsCase{"AboveTheLoan", 60000, false}),
                         [](const auto& info) { return info.param.name; });

TEST(Schedule, RowsComeInMonthOrderAfterOneStart) {
    Rows rows;
    const LoanCalculations lc =
        ComputeLoanCalculations(ComputeLoanFigures(LoanInputs{10, 0, 30, 8.75, 0}), &rows);
    ASSERT_EQ(rows.starts, std::vector<int>{360}) << "the term bounds the rows to come";
    ASSERT_EQ(rows.months.size(), 337u);
    for (std::size_t i = 0; i < rows.months.size(); ++i)
        ASSERT_EQ(rows.months[i], static_cast<int>(i) + 1);
    EXPECT_EQ(rows.rows.back().balance, 0);
    EXPECT_EQ(lc.payments, 337);
}

TEST(Schedule, ContainerStartsAfreshForEachSchedule) {
    AmortizationSchedule schedule;
    ComputeLoanCalculations(ComputeLoanFigures(LoanInputs{100000, 0, 30, 8.75, 0}), &schedule);
    ComputeLoanCalculations(ComputeLoanFigures(LoanInputs{10000, 0, 1, 6.5, 0}), &schedule);
    ASSERT_EQ(schedule.rowCount(), 12);
    EXPECT_EQ(schedule.row(0).interest, 54.17);
}

// Math errors end the figures like the table's; the case says how far the rows got.
struct MathErrorCase {
    const char* name;
    LoanFigures figures;
    enum { InvalidOp, Overflow } error;
    std::size_t rowsBefore;
};

void PrintTo(const MathErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ScheduleMathErrors : public testing::TestWithParam<MathErrorCase> {};

TEST_P(ScheduleMathErrors, RaiseTheFamilyMember) {
    const MathErrorCase& c = GetParam();
    Rows rows;
    auto compute = [&] { ComputeLoanCalculations(c.figures, &rows); };
    switch (c.error) {
    case MathErrorCase::InvalidOp:
        EXPECT_THROW(compute(), EInvalidOp);
        break;
    case MathErrorCase::Overflow:
        EXPECT_THROW(compute(), EOverflow);
        break;
    }
    EXPECT_EQ(rows.rows.size(), c.rowsBefore);
}

LoanFigures Figures(double loan, double payment, int months, double monthlyRate, double fees = 0) {
    LoanFigures f;
    f.loan = loan;
    f.payment = payment;
    f.months = months;
    f.monthlyRate = monthlyRate;
    f.fees = fees;
    return f;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleMathErrors,
    testing::Values(MathErrorCase{"LoanBeyondCents", Figures(1e307, 1e305, 12, 0.01),
                                  MathErrorCase::Overflow, 0},
                    MathErrorCase{"FeesNotANumber", Figures(1000, 100, 12, 0.01, kNaN),
                                  MathErrorCase::InvalidOp, 0},
                    MathErrorCase{"PaymentNotANumber", Figures(1000, kNaN, 12, 0.01),
                                  MathErrorCase::InvalidOp, 0},
                    MathErrorCase{"RateNotANumber", Figures(1000, 100, 12, kNaN),
                                  MathErrorCase::InvalidOp, 0},
                    MathErrorCase{"InterestBeyondRange", Figures(1e300, 1e300, 12, 1e10),
                                  MathErrorCase::Overflow, 0},
                    MathErrorCase{"LastPaymentBeyondCents", Figures(1e306, 1e306, 12, 1),
                                  MathErrorCase::Overflow, 11},
                    MathErrorCase{"SumsBeyondRangeAfterEveryRow", Figures(5e305, 5e305, 720, 1),
                                  MathErrorCase::Overflow, 720}),
    [](const auto& info) { return info.param.name; });

TEST(LoanCalculations, LoanBelowHalfACentHasNoRowsAndNoTip) {
    const LoanCalculations lc = ComputeLoanCalculations(Figures(0.004, 1, 12, 0.01, 100));
    EXPECT_EQ(lc.payments, 0);
    EXPECT_EQ(lc.totalInterestPercentage, 0);
    EXPECT_EQ(lc.financeCharge, 100);
    EXPECT_EQ(lc.amountFinanced, -100);
}

TEST(LoanCalculations, TermOfZeroYearsEndsInTheTablesMathError) {
    LoanInputs in;
    in.termYears = 0;
    EXPECT_THROW(ComputeLoanCalculations(ComputeLoanFigures(in)), EZeroDivide);
}

// The tolerance of a disclosed APR, at and around an eighth of a point.
struct ToleranceCase {
    const char* name;
    double disclosed;
    double apr;
    bool within;
    const char* difference;
};

void PrintTo(const ToleranceCase& c, std::ostream* os) {
    *os << c.name;
}

class DisclosedApr : public testing::TestWithParam<ToleranceCase> {};

TEST_P(DisclosedApr, IsWithinAnEighthOfAPoint) {
    const ToleranceCase& c = GetParam();
    const AprTolerance t = CheckAprTolerance(c.disclosed, c.apr);
    EXPECT_EQ(t.within, c.within);
    EXPECT_EQ(AprDifferenceText(t), c.difference);
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, DisclosedApr,
    testing::Values(
        ToleranceCase{"Equal", 8.75, 8.75, true, "0.000"},
        ToleranceCase{"ExactlyAnEighthAbove", 8.875, 8.75, true, "+0.125"},
        ToleranceCase{"ExactlyAnEighthBelow", 8.625, 8.75, true, "-0.125"},
        ToleranceCase{"AnEighthAboveAComputedAprWithBinaryNoise", 8.875, 8.749999999999982, true,
                      "+0.125"},
        ToleranceCase{"AnEighthBetweenRatesInexactInBinary", 7.1, 6.975, true, "+0.125"},
        ToleranceCase{"AnEighthBelowRatesInexactInBinary", 6.975, 7.1, true, "-0.125"},
        ToleranceCase{"ABillionthAboveIsOutside", 8.875000001, 8.75, false, "+0.125000001"},
        ToleranceCase{"JustAboveShowsTheDecimalsThatMatter", 8.8754, 8.75, false, "+0.1254"},
        ToleranceCase{"JustBelowShowsTheDecimalsThatMatter", 8.6246, 8.75, false, "-0.1254"},
        ToleranceCase{"AThousandthAbove", 8.876, 8.75, false, "+0.126"},
        ToleranceCase{"FarBelow", 5, 8.75, false, "-3.750"}),
    [](const auto& info) { return info.param.name; });

TEST(DisclosedApr, TheDefaultLoansAprIsNotExactlyEightSevenFive) {
    // The row with binary noise above is the APR the default loan really gets.
    const double apr = ComputeLoanFigures(LoanInputs{}).apr;
    EXPECT_NE(apr, 8.75);
    EXPECT_TRUE(CheckAprTolerance(8.875, apr).within);
    EXPECT_TRUE(CheckAprTolerance(8.625, apr).within);
}

TEST(DisclosedApr, NotANumberIsAMathError) {
    EXPECT_THROW(CheckAprTolerance(kNaN, 8.75), EInvalidOp);
}

TEST(DisclosedApr, DifferenceUsesTheLocalesDecimalSeparator) {
    NumberConventions nc;
    nc.decimalSeparator = ",";
    EXPECT_EQ(AprDifferenceText(CheckAprTolerance(8.5, 8.75), nc), "-0,250");
}

TEST(ScheduleCsv, PlainNumbersWithTwoDecimalsInEveryLocale) {
    EXPECT_STREQ(kScheduleCsvHeader, "month,payment,interest,principal,balance");
    EXPECT_EQ(ScheduleCsvLine(1, {786.7, 729.17, 57.53, 99942.47}),
              "1,786.70,729.17,57.53,99942.47");
    EXPECT_EQ(ScheduleCsvLine(393204, {100729.17, 729.17, 1234567.5, 0}),
              "393204,100729.17,729.17,1234567.50,0.00");
    EXPECT_EQ(ScheduleCsvLine(2, {-1010, -10, -1000, 0}), "2,-1010.00,-10.00,-1000.00,0.00");
}

} // namespace
