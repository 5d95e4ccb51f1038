/*
 * Checks the loan formulas (payment, present value of one, simple APR and the IR search) against
 * known answers, and checks which math-error exception each failing calculation throws. Each
 * parameterized case holds its calculation in a lambda, so the lambda runs inside the test body
 * and a throw fails only that case. kPayment80k is computed when the namespace is initialized and
 * then reused as the payment for the APR and IR cases. The search cases also compare CalcIR with
 * CalcIRSearch and count the calls made to the yield callback.
 */
#include "calc/Loan.h"
#include "calc/Checked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace calc;

namespace {

// The expected value is compared by EXPECT_NEAR against tolerance, so a tolerance of 0 demands
// exact equality.
struct FormulaCase {
    const char* name;
    std::function<double()> compute;
    double expected;
    double tolerance;
};

// GoogleTest finds this PrintTo by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const FormulaCase& c, std::ostream* os) {
    *os << c.name;
}

class Formula : public testing::TestWithParam<FormulaCase> {};

TEST_P(Formula, MatchesKnownAnswer) {
    const FormulaCase& c = GetParam();
    EXPECT_NEAR(c.compute(), c.expected, c.tolerance);
}

// The payment of 80,000 over 30 years at 8 %, at full precision, for the APR cases.
const double kPayment80k = CalcPayment(360, 80000, 8.0 / 1200);

// Worked answers: 1200 at zero rate over 12 months gives 100 a month, and 360 zero-rate payments
// of 1 are worth 360. With 0 months the payment is expected to be 0 even at rate -1, which
// elsewhere throws EZeroDivide. Total payments of 12 × 100 = 1200, below the amount of 1300, are
// expected to give a negative APR. A zero, negative or NaN amount is expected to give an APR of 0.
INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, Formula,
    testing::Values(
        FormulaCase{"Payment_80000_8pct_30y", [] { return CalcPayment(360, 80000, 8.0 / 1200); },
                    587.011659, 5e-7},
        FormulaCase{"Payment_100000_9pct_30y", [] { return CalcPayment(360, 100000, 9.0 / 1200); },
                    804.622617, 5e-7},
        FormulaCase{"Payment_ZeroRateDividesEvenly", [] { return CalcPayment(12, 1200, 0); }, 100,
                    0},
        FormulaCase{"Payment_NoMonthsIsZeroBeforeAnyTest", [] { return CalcPayment(0, 5000, -1); },
                    0, 0},
        FormulaCase{"PVofOne_ZeroRateCountsPayments", [] { return CalcPVofOne(360, 0); }, 360, 0},
        FormulaCase{"PVofOne_12_OnePercent", [] { return CalcPVofOne(12, 0.01); }, 11.367628, 5e-7},
        FormulaCase{"PVofOne_TwoPayments", [] { return CalcPVofOne(2, 0.05); }, 1 + 1 / 1.05,
                    1e-15},
        FormulaCase{"SimpleAPR_AmountEqualsPrincipal",
                    [] { return CalcSimpleAPR(360, 80000, kPayment80k); }, 8.0, 5e-7},
        FormulaCase{"SimpleAPR_Fees2000", [] { return CalcSimpleAPR(360, 78000, kPayment80k); },
                    8.268663, 5e-7},
        FormulaCase{"SimpleAPR_Fees7000", [] { return CalcSimpleAPR(360, 73000, kPayment80k); },
                    8.993091, 5e-7},
        FormulaCase{"SimpleAPR_ZeroAmount", [] { return CalcSimpleAPR(360, 0, 500); }, 0, 0},
        FormulaCase{"SimpleAPR_NegativeAmount", [] { return CalcSimpleAPR(360, -10, 0); }, 0, 0},
        FormulaCase{"SimpleAPR_NaNAmount", [] { return CalcSimpleAPR(360, std::nan(""), 0); }, 0,
                    0},
        FormulaCase{"SimpleAPR_AmountAbovePaymentsIsNegative",
                    [] { return CalcSimpleAPR(12, 1300, 100); }, -14.525375, 5e-7},
        FormulaCase{"SimpleAPR_Payment1000", [] { return CalcSimpleAPR(360, 80000, 1000); },
                    14.819223, 5e-7},
        FormulaCase{"IR_NoMonths", [] { return CalcIR(0, 1000, 100); }, 0, 0},
        FormulaCase{"IR_NoAmount", [] { return CalcIR(360, 0, 100); }, 0, 0}));

struct IRCase {
    const char* name;
    int months;
    double amount;
    double payment;
    double rate;
    double tolerance;
    // A nonzero value must equal the pass count that CalcIRSearch reports.
    int passes; // 0: not pinned
};

void PrintTo(const IRCase& c, std::ostream* os) {
    *os << c.name;
}

class IRIteration : public testing::TestWithParam<IRCase> {};

TEST_P(IRIteration, StopsOnToleranceOrPassLimit) {
    const IRCase& c = GetParam();
    const IRSearch s = CalcIRSearch(c.months, c.amount, c.payment);
    EXPECT_NEAR(s.rate, c.rate, c.tolerance);
    if (c.passes) {
        EXPECT_EQ(s.passes, c.passes);
    }
    // CalcIR must return exactly the rate that the search reports, so the two calls agree for
    // every case.
    EXPECT_DOUBLE_EQ(CalcIR(c.months, c.amount, c.payment), s.rate);
}

// At the note payment, the search is expected to stop just above 8 after 7 passes. When the 12
// payments add up exactly to the amount, it is expected to run all 99 passes. When no positive
// rate fits, it drifts toward 0 and only the rate is checked, within 5e-5.
INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, IRIteration,
    testing::Values(IRCase{"NoteRateStopsAbove8", 360, 80000, kPayment80k, 8.000132, 5e-7, 7},
                    IRCase{"Payment1000", 360, 80000, 1000, 14.819250, 5e-7, 4},
                    IRCase{"PaymentsEqualAmountUseAllPasses", 12, 1200, 100, 1.827918, 5e-7, 99},
                    IRCase{"NoPositiveRateDriftsToZero", 12, 1300, 100, 0.0133, 5e-5, 0}),
    [](const auto& info) { return info.param.name; });

// The callback runs once per step of the search. With an amount not above 0, CalcSimpleAPR returns
// before its first step, so the counter stays at 30.
TEST(SimpleAPR, YieldsAfterEveryOneOfThirtySteps) {
    int turns = 0;
    CalcSimpleAPR(360, 78000, kPayment80k, [&] { ++turns; });
    EXPECT_EQ(turns, 30);
    CalcSimpleAPR(360, 0, kPayment80k, [&] { ++turns; });
    EXPECT_EQ(turns, 30) << "an amount not above 0 computes nothing";
}

TEST(SimpleAPR, ExceptionFromYieldAbandonsTheSearch) {
    struct Stop {};
    int turns = 0;
    // The exception thrown on the third call must leave CalcSimpleAPR unchanged, and no further
    // steps may call back.
    EXPECT_THROW(CalcSimpleAPR(360, 78000, kPayment80k,
                               [&] {
                                   if (++turns == 3)
                                       throw Stop{};
                               }),
                 Stop);
    EXPECT_EQ(turns, 3);
}

// Every fault the formulas can meet ends as a member of the math-error family.
TEST(MathErrors, ZeroPaymentWithPositiveAmountDividesByZero) {
    // With 0 months, 0 payment and a positive amount, the expected fault is a division by zero
    // rather than an early return of 0.
    EXPECT_THROW(CalcSimpleAPR(0, 1000, 0), EZeroDivide);
}

TEST(MathErrors, MonthlyRateOfMinusOneDividesByZero) {
    // A monthly rate of -1 makes 1 + rate zero.
    EXPECT_THROW(CalcPVofOne(12, -1.0), EZeroDivide);
    EXPECT_THROW(CalcPayment(12, 1000, -1.0), EZeroDivide);
}

TEST(MathErrors, MonthlyRateBelowMinusOneIsInvalid) {
    EXPECT_THROW(CalcPVofOne(12, -2.0), EInvalidOp);
}

TEST(MathErrors, ReciprocalOfATinyPowerOverflows) {
    // With a rate of -0.9999, the base 1 + rate is 0.0001, and its 1000th power lies far outside
    // the range of a double.
    EXPECT_THROW(CalcPVofOne(1000, -0.9999), EOverflow);
}

struct CheckedCase {
    const char* name;
    std::function<double()> op;
    // The outcome names the one exception type expected; Value means nothing may be thrown.
    enum { Value, ZeroDivide, InvalidOp, Overflow } outcome;
};

void PrintTo(const CheckedCase& c, std::ostream* os) {
    *os << c.name;
}

class Checked : public testing::TestWithParam<CheckedCase> {};

TEST_P(Checked, RaisesExactlyTheNamedFaults) {
    const CheckedCase& c = GetParam();
    switch (c.outcome) {
    case CheckedCase::Value:
        EXPECT_NO_THROW(c.op());
        break;
    case CheckedCase::ZeroDivide:
        EXPECT_THROW(c.op(), EZeroDivide);
        break;
    case CheckedCase::InvalidOp:
        EXPECT_THROW(c.op(), EInvalidOp);
        break;
    case CheckedCase::Overflow:
        EXPECT_THROW(c.op(), EOverflow);
        break;
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// These cases follow IEEE 754 exceptions: 1/0 is a division by zero and 0/0 is invalid, while a
// NaN operand stays quiet. 1e300/1e-300 = 1e600 and e^710 both exceed the largest double, about
// 1.8e308. e^-800 only underflows and must not throw.
INSTANTIATE_TEST_SUITE_P(
    Operations, Checked,
    testing::Values(
        CheckedCase{"NonZeroByZero", [] { return checked::div(1, 0); }, CheckedCase::ZeroDivide},
        CheckedCase{"ZeroByZero", [] { return checked::div(0, 0); }, CheckedCase::InvalidOp},
        CheckedCase{"NaNByZeroStaysQuiet", [] { return checked::div(kNaN, 0); },
                    CheckedCase::Value},
        CheckedCase{"QuotientBeyondRange", [] { return checked::div(1e300, 1e-300); },
                    CheckedCase::Overflow},
        CheckedCase{"LogOfZero", [] { return checked::ln(0); }, CheckedCase::ZeroDivide},
        CheckedCase{"LogOfNegative", [] { return checked::ln(-1); }, CheckedCase::InvalidOp},
        CheckedCase{"LogOfNaNStaysQuiet", [] { return checked::ln(kNaN); }, CheckedCase::Value},
        CheckedCase{"ExpBeyondRange", [] { return checked::exp(710); }, CheckedCase::Overflow},
        CheckedCase{"ExpUnderflowIsQuiet", [] { return checked::exp(-800); }, CheckedCase::Value}),
    [](const auto& info) { return info.param.name; });

} // namespace
