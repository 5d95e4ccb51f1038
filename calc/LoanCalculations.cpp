#include "calc/LoanCalculations.h"

#include "calc/Checked.h"

#include <cmath>

namespace calc {

namespace ck = checked;

LoanCalculations ComputeLoanCalculations(const LoanFigures& figures, ScheduleSink* rows) {
    LoanCalculations out;
    out.amountFinanced = Round2(figures.loan - figures.fees);
    const ScheduleTotals schedule = ComputeSchedule(figures, rows);
    out.totalOfPayments = schedule.totalPayments;
    out.totalInterest = schedule.totalInterest;
    out.totalPrincipal = schedule.totalPrincipal;
    out.financeCharge = Round2(schedule.totalInterest + figures.fees);
    const double loan = Round2(figures.loan);
    out.totalInterestPercentage =
        loan == 0 ? 0 : ck::finite(ck::div(schedule.totalInterest, loan) * 100);
    out.in5YearsPaid = Round2(schedule.in5YearsPayments + figures.fees);
    out.in5YearsPrincipal = schedule.in5YearsPrincipal;
    out.payment = schedule.payment;
    out.finalPayment = schedule.finalPayment;
    out.payments = schedule.payments;
    out.apr = figures.apr;
    out.aprExists = figures.loan - figures.fees > 0; // as the APR search itself decides
    return out;
}

AprTolerance CheckAprTolerance(double disclosedApr, double apr) {
    constexpr double kBillionthsInTolerance = kAprTolerance * 1e9;
    AprTolerance out;
    out.difference = ck::number(disclosedApr - apr);
    out.within = std::round(std::fabs(out.difference) * 1e9) <= kBillionthsInTolerance;
    return out;
}

namespace {

// Whether a rounded magnitude reads as no more than the tolerance.
bool ReadsAsWithin(const RoundedDecimal& r) {
    std::string limit = "125";
    limit.resize(r.fraction.size(), '0');
    return r.whole == "0" && r.fraction <= limit; // digit strings of one length
}

} // namespace

std::string AprDifferenceText(const AprTolerance& tolerance, const NumberConventions& nc) {
    constexpr int kBillionths = 9; // the finest the comparison looks
    RoundedDecimal r = RoundDecimal(tolerance.difference, 3);
    for (int decimals = 4; !tolerance.within && decimals <= kBillionths && ReadsAsWithin(r);
         ++decimals)
        r = RoundDecimal(tolerance.difference, decimals);
    const bool zero = r.whole == "0" && r.fraction.find_first_not_of('0') == std::string::npos;
    const char* sign = r.negative ? "-" : zero ? "" : "+";
    return sign + r.whole + nc.decimalSeparator + r.fraction;
}

} // namespace calc
