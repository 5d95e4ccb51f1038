#pragma once

#include <functional>

namespace calc {

// Called after every step of the APR search so that the caller's event loop can run while
// a table fills. It may throw to abandon the search; the exception passes through untouched.
using Yield = std::function<void()>;

// Level monthly payment that repays `principal` over `months` at `monthlyRate` (a fraction).
double CalcPayment(int months, double principal, double monthlyRate);

// Sum of (1 + r)^-k for k = 0 .. months - 1: the value, at the first payment, of `months`
// payments of 1. Meaningful for months >= 2.
double CalcPVofOne(int months, double monthlyRate);

// Annual percentage rate at which `months` payments of `payment` repay `amount`: a Newton
// search of exactly 30 steps from 12.5 %, with a slope from a 0.1-point forward difference.
// Returns 0 when the amount is not above 0 (a NaN amount included).
double CalcSimpleAPR(int months, double amount, double payment, const Yield& yield = {});

struct IRSearch {
    double rate; // annual percent
    int passes;  // iterations made, at most 99
};

// The same rate as CalcSimpleAPR, by a fixed-point iteration on the monthly rate that stops
// when a pass changes it by no more than 0.000001 or after 99 passes.
IRSearch CalcIRSearch(int months, double amount, double payment);

inline double CalcIR(int months, double amount, double payment) {
    return CalcIRSearch(months, amount, payment).rate;
}

// CalcIR's tolerance of 0.000001 a month, in percentage points a year.
inline constexpr double kIRTolerance = 0.0012;

// The rate column's value: CalcIR, unless it stopped further than kIRTolerance from the exact
// rate (CalcSimpleAPR of the same arguments), which is then shown. The iteration stops on
// its pass limit for short terms and zero rates, and falls to its spurious root at zero where
// the true rate is negative, far outside its tolerance in both. For an amount not above 0, or
// where the exact rate meets a math error, CalcIR's value stands; CalcIR's own math errors
// propagate. `yield` runs as in CalcSimpleAPR.
double CalcCheckedIR(int months, double amount, double payment, const Yield& yield = {});

} // namespace calc
