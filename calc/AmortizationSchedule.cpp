#include "calc/AmortizationSchedule.h"

#include "calc/Checked.h"
#include "calc/TextForms.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

// Neumaier's compensated sum. A plain running sum drifts: over the longest term at the largest
// price the window takes, the interest comes out 27 cents short. This one stays exact in cents.
class CentSum {
public:
    void add(double x) {
        const double t = sum_ + x;
        compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
        sum_ = t;
    }
    double rounded() const {
        // The amounts are finite, so only an overflow leaves the sum without a value.
        if (!std::isfinite(sum_))
            throw EOverflow();
        return Round2(sum_ + compensation_);
    }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

constexpr int kMonthsIn5Years = 60;

// Cents below 2^44 (a loan of $175 billion) are held as whole numbers. There a double in
// dollars is within 2^-8 of a cent of its cents, so every sum, difference and comparison of
// whole-cent amounts below rounds to the same cents as the whole numbers give exactly.
constexpr double kWholeCents = 0x1p44;

bool WholeCents(double cents) {
    return std::fabs(cents) < kWholeCents;
}

// std::round for |x| < 2^44, which that range keeps exact.
long long RoundCents(double x) {
    auto whole = static_cast<long long>(x);
    const double rest = x - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}

double Dollars(long long cents) {
    return static_cast<double>(cents) / 100;
}

} // namespace

double Round2(double x) {
    const double cents = x * 100;
    // Below 2^52 in size, std::round inline: the whole part by conversion and the fraction
    // exactly (both are exact there), halves away from zero, the sign kept for a -0. A schedule
    // rounds four times a month, and the library call was a fifth of a tape row's time.
    if (std::fabs(cents) < 0x1p52) {
        const double whole = static_cast<double>(static_cast<long long>(cents));
        const double rest = std::fabs(cents - whole);
        return std::copysign(std::fabs(whole) + (rest >= 0.5 ? 1 : 0), cents) / 100;
    }
    // Whole already, or not a number.
    return std::round(checked::number(cents)) / 100;
}

ScheduleTotals ComputeSchedule(const LoanFigures& figures, ScheduleSink* rows) {
    ScheduleTotals totals;
    totals.payment = Round2(figures.payment);
    const double pay = totals.payment;
    const double rate = figures.monthlyRate;
    const int months = figures.months;
    double balance = Round2(figures.loan);
    if (rows)
        rows->scheduleStarts(std::max(months, 0));

    // The month by month chain of roundings in whole cents while the amounts allow: the
    // balance and the payment are Round2's doubles of `balanceCents` and `payCents`, and each
    // month's figures are the doubles Round2 gives below. A rate or an amount outside the range
    // (or negative, where a signed zero could differ) takes the doubles all the way.
    long long balanceCents = 0, payCents = 0;
    bool whole =
        rate >= 0 && balance >= 0 && pay >= 0 && WholeCents(balance * 100) && WholeCents(pay * 100);
    if (whole) {
        balanceCents = RoundCents(balance * 100);
        payCents = RoundCents(pay * 100);
    }

    CentSum paid, interest, principal, paid5, principal5;
    for (int month = 1; month <= months && balance != 0; ++month) {
        ScheduleRow row;
        // Round2(balance * rate), whose x * 100 this is.
        const double interestCents = balance * rate * 100;
        whole = whole && WholeCents(interestCents) && WholeCents(static_cast<double>(balanceCents));
        if (whole) {
            const long long i = RoundCents(interestCents);
            // balance + interest <= pay in doubles agrees with the whole cents except when
            // they are equal, where either branch gives the balance's cents.
            const long long p =
                month == months || balanceCents + i <= payCents ? balanceCents : payCents - i;
            row.interest = Dollars(i);
            row.principal = Dollars(p);
            row.payment = Dollars(p + i);
            balanceCents -= p;
            row.balance = balance = Dollars(balanceCents);
        } else {
            row.interest = Round2(balance * rate);
            row.principal = month == months || balance + row.interest <= pay
                                ? balance
                                : Round2(pay - row.interest);
            row.payment = Round2(row.principal + row.interest);
            row.balance = balance = Round2(balance - row.principal);
        }

        paid.add(row.payment);
        interest.add(row.interest);
        principal.add(row.principal);
        if (month <= kMonthsIn5Years) {
            paid5.add(row.payment);
            principal5.add(row.principal);
        }
        totals.payments = month;
        totals.finalPayment = row.payment;
        if (rows)
            rows->rowKnown(month, row);
    }
    totals.totalPayments = paid.rounded();
    totals.totalInterest = interest.rounded();
    totals.totalPrincipal = principal.rounded();
    totals.in5YearsPayments = paid5.rounded();
    totals.in5YearsPrincipal = principal5.rounded();
    return totals;
}

void AmortizationSchedule::scheduleStarts(int months) {
    rows_.clear();
    // A caller outside the accepted terms still gets its rows, just without the head start.
    rows_.reserve(static_cast<std::size_t>(std::clamp(months, 0, kLongestScheduleMonths)));
}

void AmortizationSchedule::rowKnown(int /*month*/, const ScheduleRow& row) {
    rows_.push_back(row);
}

std::string ScheduleCsvLine(int month, const ScheduleRow& row) {
    NumberConventions plain;
    plain.decimalSeparator = ".";
    return std::to_string(month) + ',' + FixedText(row.payment, 2, plain) + ',' +
           FixedText(row.interest, 2, plain) + ',' + FixedText(row.principal, 2, plain) + ',' +
           FixedText(row.balance, 2, plain);
}

} // namespace calc
