#pragma once

#include "calc/AmortizationSchedule.h"
#include "calc/AprTable.h"
#include "calc/TextForms.h"

#include <string>

namespace calc {

// The figures a mortgage disclosure shows beside the APR, in dollars unless stated.
struct LoanCalculations {
    double amountFinanced = 0;          // round2(L - F)
    double financeCharge = 0;           // round2(total interest + F)
    double totalOfPayments = 0;         // all payments of the schedule
    double totalInterest = 0;           // all interest of the schedule
    double totalPrincipal = 0;          // all principal of the schedule, for its totals line
    double totalInterestPercentage = 0; // TIP: total interest / round2(L) * 100, 0 for no loan
    double in5YearsPaid = 0;            // payments of the first 60 months + F
    double in5YearsPrincipal = 0;       // principal of the first 60 months
    double payment = 0;                 // the level payment, round2(M)
    double finalPayment = 0;            // the last row's payment, 0 without rows
    int payments = 0;                   // rows of the schedule
    double apr = 0;                     // the table's APR, percent
    // No rate repays a loan whose fees reach or exceed it: nothing is financed, and the 0 in
    // `apr` is the table's text for that, not a rate to disclose or check.
    bool aprExists = true;
};

// The disclosure figures of the loan that `figures` describes, handing its schedule to `rows`
// month by month when given. The APR is the one `figures` carries, so a window that has just
// computed the table pays only for the schedule. A math error propagates; rows handed out
// before it stay handed out.
LoanCalculations ComputeLoanCalculations(const LoanFigures& figures, ScheduleSink* rows = nullptr);

// The tolerance of a disclosed APR for a regular transaction, in percentage points.
inline constexpr double kAprTolerance = 0.125;

struct AprTolerance {
    bool within = true;
    double difference = 0; // disclosed APR - APR, percentage points
};

// Whether a disclosed APR is within an eighth of a point of the APR, both in percent. The
// difference is compared in whole billionths of a point: entered and computed rates carry
// binary noise far below that (8.875 less a computed 8.749999999999982 is 0.125000000000018),
// and a billionth is far below any rate anyone discloses. So exactly an eighth is within and
// 0.125000001 is not. A disclosed APR that is not a number is an invalid operation.
AprTolerance CheckAprTolerance(double disclosedApr, double apr);

// The difference with its sign and three decimals: "+0.125", "-0.250", "0.000". A difference
// outside the tolerance gets the decimals it takes not to read as an eighth: "+0.1254".
std::string AprDifferenceText(const AprTolerance& tolerance, const NumberConventions& nc = {});

} // namespace calc
