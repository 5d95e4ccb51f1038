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

} // namespace

double Round2(double x) {
    return std::round(checked::number(x * 100)) / 100;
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

    CentSum paid, interest, principal, paid5, principal5;
    for (int month = 1; month <= months && balance != 0; ++month) {
        ScheduleRow row;
        row.interest = Round2(balance * rate);
        row.principal =
            month == months || balance + row.interest <= pay ? balance : Round2(pay - row.interest);
        row.payment = Round2(row.principal + row.interest);
        row.balance = balance = Round2(balance - row.principal);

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
