#pragma once

#include "calc/AprTable.h"

#include <string>
#include <vector>

namespace calc {

// The longest term the window and the tool accept, 32767 years, in months.
inline constexpr int kLongestScheduleMonths = 12 * 32767;

// To whole cents, halves away from zero: std::round(x * 100) / 100. A NaN has no cents
// (invalid operation); a value too large to scale by 100 overflows.
double Round2(double x);

// One month of a schedule; every amount is whole cents.
struct ScheduleRow {
    double payment = 0;
    double interest = 0;
    double principal = 0;
    double balance = 0; // left after this month
};

// Receives a schedule's rows in month order as each is known, so that the tool can print a
// long schedule without holding it.
class ScheduleSink {
public:
    virtual ~ScheduleSink() = default;
    // Called once before the first row; no more than `months` rows follow.
    virtual void scheduleStarts(int /*months*/) {}
    virtual void rowKnown(int month, const ScheduleRow& row) = 0;
};

// Sums over a whole schedule, each rounded to cents.
struct ScheduleTotals {
    double payment = 0; // the level payment, round2(M)
    int payments = 0;   // rows
    double finalPayment = 0;
    double totalPayments = 0;
    double totalInterest = 0;
    double totalPrincipal = 0;
    double in5YearsPayments = 0; // the first 60 months, or all when fewer
    double in5YearsPrincipal = 0;
};

// Amortizes round2(L) with the level payment round2(M) at the monthly rate r of `figures`:
// each month's interest is round2(balance * r); the principal is the whole balance in the
// last month, or when balance and interest fit in the payment, and round2(payment - interest)
// otherwise. The schedule ends after `figures.months` months or as soon as the balance is 0,
// so a loan of 0 has no rows. A math error propagates from the failing month; the rows before
// it have been handed out.
ScheduleTotals ComputeSchedule(const LoanFigures& figures, ScheduleSink* rows = nullptr);

// Every row of a schedule, for a view that shows any row at any time. Month m is row m - 1.
// The longest term's 393,204 rows take 12.6 MB.
class AmortizationSchedule : public ScheduleSink {
public:
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const ScheduleRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    void scheduleStarts(int months) override;
    void rowKnown(int month, const ScheduleRow& row) override;

private:
    std::vector<ScheduleRow> rows_;
};

// A schedule as comma-separated values: plain numbers with two decimals and a point, the same
// in every locale.
inline constexpr const char* kScheduleCsvHeader = "month,payment,interest,principal,balance";
std::string ScheduleCsvLine(int month, const ScheduleRow& row);

} // namespace calc
