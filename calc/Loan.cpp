#include "calc/Loan.h"

#include "calc/Checked.h"

#include <cmath>

namespace calc {

namespace ck = checked;

double CalcPayment(int months, double principal, double monthlyRate) {
    if (months == 0)
        return 0.0;
    if (monthlyRate == 0.0)
        return ck::div(principal, months);
    const double v = ck::exp(ck::finite(-months * ck::ln(1.0 + monthlyRate)));
    return ck::div(ck::finite(principal * monthlyRate), 1.0 - v);
}

double CalcPVofOne(int months, double monthlyRate) {
    const double a = 1.0 + monthlyRate;
    const double lnA = ck::ln(a);
    const double head = ck::finite(ck::div(1.0, a) + 1.0);
    // Every term from its own power, not by repeated division: this keeps each term as
    // exact as the exponential, however long the loan. The terms are positive, so a fault in
    // any of them (a power that underflows to zero, a reciprocal or a sum beyond range) leaves
    // the sum infinite; only then is the sum replayed with every step checked, to raise the
    // fault that comes first. This keeps the checks out of the hottest loop of the program.
    double sum = head;
    for (int k = 2; k < months; ++k)
        sum += 1.0 / std::exp(k * lnA);
    if (std::isinf(sum)) {
        sum = head;
        for (int k = 2; k < months; ++k)
            sum = ck::finite(sum + ck::div(1.0, ck::exp(k * lnA)));
    }
    return sum;
}

namespace {

// Present value, at monthly rate g, of `months` end-of-month payments.
double PresentValue(int months, double g, double payment) {
    return ck::div(ck::finite(CalcPVofOne(months, g) * payment), 1.0 + g);
}

} // namespace

double CalcSimpleAPR(int months, double amount, double payment, const Yield& yield) {
    if (!(amount > 0.0))
        return 0.0;
    double x = 12.5;
    for (int step = 0; step < 30; ++step) {
        const double f1 = PresentValue(months, x / 1200.0, payment);
        const double x2 = x + 0.1;
        const double f2 = PresentValue(months, x2 / 1200.0, payment);
        x = ck::finite(x + ck::div(ck::finite(0.1 * (amount - f1)), f2 - f1));
        if (yield)
            yield();
    }
    return x;
}

IRSearch CalcIRSearch(int months, double amount, double payment) {
    double d = 0.0;
    if (months == 0 || amount == 0.0)
        return {0.0, 0};
    double f = 10.0 / 12.0;
    double e = 1.0;
    int pass = 1;
    while (e > 0.000001 && pass < 100) {
        const double v = ck::exp(ck::finite(-months * ck::ln(1.0 + f)));
        d = ck::div(ck::finite((1.0 - v) * payment), amount);
        e = std::fabs(d - f);
        f = d;
        ++pass;
    }
    return {ck::finite(d * 1200.0), pass - 1};
}

namespace {

// Whether the root of CalcSimpleAPR's present value lies within kIRTolerance of `rate`: the
// present value falls as the rate rises, so the amount then lies between its values at the
// two ends. Two sums instead of the search's sixty, so that a table whose iteration kept to
// its tolerance (every long-term one) pays almost nothing for the check. Where there is no
// falling present value to bracket, or it meets a math error, the search decides.
bool WithinIRTolerance(int months, double amount, double payment, double rate) {
    if (months < 2 || !(payment > 0.0))
        return false;
    try {
        const double below = PresentValue(months, (rate - kIRTolerance) / 1200.0, payment);
        const double above = PresentValue(months, (rate + kIRTolerance) / 1200.0, payment);
        return above <= amount && amount <= below;
    } catch (const EMathError&) {
        return false;
    }
}

} // namespace

double CalcCheckedIR(int months, double amount, double payment, const Yield& yield) {
    const double iterated = CalcIR(months, amount, payment);
    if (!(amount > 0.0) || WithinIRTolerance(months, amount, payment, iterated))
        return iterated;
    double exact = 0.0;
    try {
        exact = CalcSimpleAPR(months, amount, payment, yield);
    } catch (const EMathError&) {
        return iterated; // no exact rate to correct the iteration with
    }
    return std::fabs(iterated - exact) > kIRTolerance ? exact : iterated;
}

} // namespace calc
