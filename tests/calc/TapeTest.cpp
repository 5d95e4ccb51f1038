#include "calc/Tape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace calc;

namespace {

template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

CivilDate Date(const char* iso) {
    const auto d = ParseIsoDate(iso);
    EXPECT_TRUE(d.has_value()) << iso;
    return d.value_or(CivilDate{});
}

double Cents(double x) {
    return std::round(x * 100) / 100;
}

// The loan's payments worked out here: the level payment of the annuity formula to the cent,
// each month's interest to the cent, the balance paid off in the last month.
std::vector<double> Payments(double amount, int years, double ratePercent) {
    const int n = 12 * years;
    const double r = ratePercent / 1200;
    const double level = Cents(r == 0 ? amount / n : amount * r / (1 - std::pow(1 + r, -n)));
    std::vector<double> payments;
    double balance = amount;
    for (int k = 1; k <= n && balance > 0; ++k) {
        const double interest = Cents(balance * r);
        const double principal =
            k == n || balance + interest <= level ? balance : Cents(level - interest);
        payments.push_back(Cents(principal + interest));
        balance = Cents(balance - principal);
    }
    return payments;
}

// App. J (b)(8) for one advance at t = 0 and payment k at t = k with the fraction f of a month
// before each: advance = sum P_k / ((1 + f i)(1 + i)^k), by bisection on the monthly rate.
double Apr(double advance, const std::vector<double>& payments, double f = 0) {
    const auto excess = [&](double i) {
        double sum = -advance;
        for (std::size_t k = 0; k < payments.size(); ++k)
            sum += payments[k] / ((1 + f * i) * std::pow(1 + i, static_cast<double>(k + 1)));
        return sum;
    };
    double lo = 0, hi = 0.05; // 0 to 60 % a year; the excess falls as the rate rises
    for (int step = 0; step < 200; ++step) {
        const double mid = (lo + hi) / 2;
        (excess(mid) > 0 ? lo : hi) = mid;
    }
    return 1200 * (lo + hi) / 2;
}

double Sum(const std::vector<double>& xs) {
    double s = 0;
    for (double x : xs)
        s += x;
    return Cents(s);
}

struct Good {
    const char* name;
    double amount;
    int years;
    double rate;
    double fees;
    const char* closing;      // nullptr: no dates
    const char* firstPayment; // a whole month after the closing, or with `days` more
    double oddDays;           // days of the first period beyond a whole month
};

class TapeLoanGood : public ::testing::TestWithParam<Good> {};

TEST_P(TapeLoanGood, MatchesTheEquationSolvedHere) {
    const Good& c = GetParam();
    TapeLoan loan;
    loan.amount = c.amount;
    loan.termYears = c.years;
    loan.ratePercent = c.rate;
    loan.fees = c.fees;
    if (c.closing) {
        loan.closingDate = Date(c.closing);
        loan.firstPaymentDate = Date(c.firstPayment);
    }
    const TapeResult r = CheckTapeLoan(loan);
    ASSERT_EQ(r.error, "");
    const std::vector<double> payments = Payments(c.amount, c.years, c.rate);
    const double advance = Cents(c.amount - c.fees);
    EXPECT_NEAR(r.apr, Apr(advance, payments, c.oddDays / 30), 1e-9);
    EXPECT_EQ(r.amountFinanced, advance);
    EXPECT_EQ(r.totalOfPayments, Sum(payments));
    EXPECT_EQ(r.financeCharge, Cents(Sum(payments) - advance));
    EXPECT_TRUE(r.regular);
    EXPECT_FALSE(r.aprVerdict || r.financeChargeVerdict || r.totalOfPaymentsVerdict);
}

INSTANTIATE_TEST_SUITE_P(
    Tape, TapeLoanGood,
    ::testing::Values(
        Good{"ThirtyYearsNoDates", 200000, 30, 6.5, 3000, nullptr, nullptr, 0},
        Good{"FifteenYearsNoFees", 150000, 15, 5.25, 0, nullptr, nullptr, 0},
        Good{"ZeroRateWithFees", 12000, 1, 0, 250, nullptr, nullptr, 0},
        Good{"DatedWholeFirstMonth", 200000, 30, 6.5, 3000, "2025-03-01", "2025-04-01", 0},
        // 1 month and 18 days from March 14th to May 1st, counted back from every payment.
        Good{"DatedOddFirstPeriod", 200000, 30, 6.5, 3000, "2025-03-14", "2025-05-01", 18},
        Good{"DatedMonthEndSeries", 90000, 10, 7.125, 1800, "2025-01-31", "2025-02-28", 0},
        Good{"FinalPaymentSmaller", 100000.37, 20, 8.875, 999.99, nullptr, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapeLoan, DisclosedFiguresGetVerdicts) {
    TapeLoan loan;
    loan.amount = 200000;
    loan.termYears = 30;
    loan.ratePercent = 6.5;
    loan.fees = 3000;
    const std::vector<double> payments = Payments(200000, 30, 6.5);
    const double apr = Apr(197000, payments);
    const double financeCharge = Cents(Sum(payments) - 197000);
    loan.disclosed.apr = apr + 0.125; // at the edge of §1026.22(a)(2)'s tolerance
    loan.disclosed.financeCharge = financeCharge - 200; // beyond $100 understated
    loan.disclosed.totalOfPayments = Sum(payments);
    const TapeResult r = CheckTapeLoan(loan);
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.aprVerdict && r.financeChargeVerdict && r.totalOfPaymentsVerdict);
    EXPECT_TRUE(r.aprVerdict->accurate);
    EXPECT_EQ(r.aprVerdict->rule, "1026.22(a)(2)");
    EXPECT_FALSE(r.financeChargeVerdict->accurate);
    EXPECT_EQ(r.financeChargeVerdict->rule, "1026.18(d)(1)");
    EXPECT_TRUE(r.totalOfPaymentsVerdict->accurate);

    const auto texts = TapeResultTexts(r);
    EXPECT_EQ(texts[4], "true");
    EXPECT_EQ(texts[5], "true");
    EXPECT_EQ(texts[6], "1026.22(a)(2)");
    EXPECT_EQ(texts[7], "false");
    EXPECT_EQ(texts[11], "");
    EXPECT_EQ(std::stod(texts[0]), r.apr); // reads back to the same double
    EXPECT_EQ(texts[1], "197000");
}

struct Bad {
    const char* name;
    TapeLoan loan;
    const char* error;
};

TapeLoan Loan(double amount, int years, double rate, double fees) {
    TapeLoan loan;
    loan.amount = amount;
    loan.termYears = years;
    loan.ratePercent = rate;
    loan.fees = fees;
    return loan;
}

TapeLoan WithDates(TapeLoan loan, std::optional<CivilDate> closing,
                   std::optional<CivilDate> first) {
    loan.closingDate = closing;
    loan.firstPaymentDate = first;
    return loan;
}

TapeLoan WithDisclosedApr(TapeLoan loan, double apr) {
    loan.disclosed.apr = apr;
    return loan;
}

class TapeLoanBad : public ::testing::TestWithParam<Bad> {};

TEST_P(TapeLoanBad, GetsItsErrorAndNoFigures) {
    const Bad& c = GetParam();
    TapeResult r;
    ASSERT_NO_THROW(r = CheckTapeLoan(c.loan));
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.apr, 0);
    const auto texts = TapeResultTexts(r);
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        EXPECT_EQ(texts[i], "") << kTapeResultColumns[i];
    EXPECT_EQ(texts.back(), c.error);
}

const double kNaN = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    Tape, TapeLoanBad,
    ::testing::Values(
        Bad{"NegativeAmount", Loan(-5, 30, 6, 0),
            "amount: not an amount above 0 up to "
            "100000000000: -5"},
        Bad{"NaNAmount", Loan(kNaN, 30, 6, 0),
            "amount: not an amount above 0 up to 100000000000: NaN"},
        Bad{"AmountTooLarge", Loan(2e11, 30, 6, 0),
            "amount: not an amount above 0 up to 100000000000: 200000000000"},
        Bad{"NegativeFees", Loan(1000, 30, 6, -1),
            "fees: not an amount from 0 to 100000000000: -1"},
        Bad{"FeesEatTheLoan", Loan(1000, 30, 6, 1000),
            "fees: the fees reach or exceed the loan: nothing is financed"},
        Bad{"RateTooHigh", Loan(1000, 30, 101, 0), "rate: outside 0 to 100 percent: 101"},
        Bad{"NegativeRate", Loan(1000, 30, -0.5, 0), "rate: outside 0 to 100 percent: -0.5"},
        Bad{"ZeroTerm", Loan(1000, 0, 6, 0), "term: outside 1 to 100 years: 0"},
        Bad{"TermTooLong", Loan(1000, 101, 6, 0), "term: outside 1 to 100 years: 101"},
        Bad{"ClosingOnly", WithDates(Loan(1000, 1, 6, 0), Date("2025-01-01"), std::nullopt),
            "first_payment_date: missing, while closing_date is given"},
        Bad{"FirstPaymentOnly", WithDates(Loan(1000, 1, 6, 0), std::nullopt, Date("2025-01-01")),
            "closing_date: missing, while first_payment_date is given"},
        Bad{"PaymentBeforeClosing",
            WithDates(Loan(1000, 1, 6, 0), Date("2025-02-01"), Date("2025-01-01")),
            "first_payment_date: not after the closing date 2025-02-01"},
        Bad{"NotADate", WithDates(Loan(1000, 1, 6, 0), CivilDate{2025, 2, 30}, Date("2025-04-01")),
            "closing_date: not a date \"2025-02-30\""},
        Bad{"PastTheLastDate",
            WithDates(Loan(1000, 30, 6, 0), Date("2290-01-01"), Date("2290-02-01")),
            "payments[0].count: the series runs past 2299-12-31"},
        Bad{"DisclosedAprNaN", WithDisclosedApr(Loan(1000, 1, 6, 0), kNaN),
            "disclosed.apr: not a number: nan"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
