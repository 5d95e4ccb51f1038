#pragma once

#include "calc/AmortizationSchedule.h"
#include "calc/AprTable.h"
#include "calc/CivilDate.h"
#include "calc/Disclosure.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Loan offers side by side (what each costs by the month, which is cheapest, when paying more
// upfront pays for itself, whether a refinance does) and a loan's schedule with extra
// principal: a monthly extra, one-time amounts, biweekly payments.
namespace calc {

// Inputs that cannot be compared or scheduled; the message names the offer or input and says
// what is wrong: `offer 2: term: outside 1 to 100 years: 0`.
class CompareError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kFewestOffers = 2;
inline constexpr int kMostOffers = 4;
inline constexpr int kLongestOfferYears = 100;
inline constexpr std::size_t kLongestOfferName = 80; // bytes

// One loan offer. Without a rate plan or mortgage insurance its schedule is ComputeSchedule's;
// with either, the disclosure's schedule under the plan, with its premium paid in months
// 1 … K (ComputeDisclosure's rule: 78 % of `homeValue`, at most N / 2).
struct Offer {
    std::string name;
    double amount = 100000; // L, dollars
    int termYears = 30;
    double ratePercent = 8.75; // the note rate; a rate plan's own rates replace it
    RatePlan ratePlan;         // fixed unless given
    MortgageInsurance mortgageInsurance;
    double homeValue = 0; // what mortgage insurance's 78 % is of; 0 takes the amount
    double costs = 0;     // upfront: points and fees, paid at closing

    bool operator==(const Offer&) const = default;
};

// An offer's schedule and what it costs by the month.
struct OfferSchedule {
    int months = 0;      // N, the term
    double payment = 0;  // the first month's principal and interest, round2 of the level payment
    double apr = 0;      // percent; see OfferApr
    double upfront = 0;  // costs counted at month 0
    double premium = 0;  // monthly mortgage insurance while it is paid
    int miLastMonth = 0; // K: the premium is paid with payments 1 … K
    std::vector<ScheduleRow> rows; // month m is rows[m - 1]; at most N rows
    // cost at month h for h = 0 … N: upfront + payments and premiums of months 1 … h + the
    // balance after month h. cost[0] is upfront + L; past the last payment the cost stays.
    std::vector<double> cost;
    double in5YearsPaid = 0; // upfront + payments and premiums of months 1 … 60 (all if fewer)
    double in5YearsPrincipal = 0;

    // Cost at month h >= 0; past the term the cost at the term.
    double costAt(int month) const;
};

// The offer's APR, in percent. A plain offer (fixed rate, no mortgage insurance): the table's
// APR, ComputeLoanFigures with price = amount, down 0, fees = costs. With a rate plan or
// mortgage insurance: the disclosure's Appendix J APR, the costs a prepaid finance charge.
double OfferApr(const Offer& offer);

// Checks the offer (amount above 0 and at most 1e11, term 1 to kLongestOfferYears, rates 0 to
// 100, costs and mortgage insurance not negative, a name of at most kLongestOfferName bytes)
// and builds its schedule. `which` names the offer in messages ("offer 2"); empty for none.
OfferSchedule ScheduleOffer(const Offer& offer, const std::string& which = {});

// The offer of lowest cost at month h (ties: the earlier offer). `offers` not empty.
int CheapestAt(const std::vector<OfferSchedule>& offers, int month);

// Break-even of b against a: the first month h in 1 … the longer term with
// cost_h(b) <= cost_h(a); none when there is no such month.
std::optional<int> BreakEvenMonth(const OfferSchedule& a, const OfferSchedule& b);

struct OfferResult {
    OfferSchedule schedule;
    double costAtHorizon = 0;
    std::optional<int> breakEvenMonth; // against the first offer; none for the first
};

struct Comparison {
    int horizonYears = 0;
    std::vector<OfferResult> offers;
    int cheapestAtHorizon = 0;       // offer index
    std::vector<int> cheapestByYear; // offer index at month 12y, y = 1 … the longest term
    int longestMonths = 0;           // the longest term, for a chart of cost against time
};

// Two to four offers at a horizon of 1 to kLongestOfferYears years. Throws CompareError.
Comparison CompareOffers(const std::vector<Offer>& offers, int horizonYears);

// ---------------------------------------------------------------------------------------
// Refinance

// The loan being paid today: what is owed, its rate and the payments left.
struct CurrentLoan {
    double balance = 0;
    double ratePercent = 0;
    int remainingMonths = 0; // 1 to 12 * kLongestOfferYears

    bool operator==(const CurrentLoan&) const = default;
};

struct RefinanceComparison {
    OfferSchedule current;  // A: the remaining schedule, payment round2(CalcPayment(n, bal, r)),
                            // no upfront costs
    OfferSchedule proposed; // B: amount balance + financed costs, upfront the cash costs
    std::optional<int> breakEvenMonth;
};

// `newLoan.amount` is replaced by current.balance + financedCosts; `newLoan.costs` are the
// costs paid in cash, counted upfront for the new loan. Throws CompareError.
RefinanceComparison CompareRefinance(const CurrentLoan& current, const Offer& newLoan,
                                     double financedCosts);

// ---------------------------------------------------------------------------------------
// Extra payments

inline constexpr std::size_t kMostOneTimePayments = 1200;

struct OneTimePayment {
    int month = 1; // 1 to the term
    double amount = 0;

    bool operator==(const OneTimePayment&) const = default;
};

// Half the monthly payment, round2(payment / 2), every 14 days from `start`. Loan month k is
// the calendar month of the k-th monthly due date, AddMonths(firstPaymentDate, k - 1): a
// biweekly payment falls in the month whose calendar month holds its date. A month's extra
// principal is what its biweekly payments add beyond the monthly payment; a month they fall
// short of it (the start's month may hold one) adds nothing: the monthly payment stands.
struct Biweekly {
    CivilDate firstPaymentDate; // the loan's first monthly due date
    CivilDate start;            // the first biweekly payment; not before the first due month

    bool operator==(const Biweekly&) const = default;
};

// Every amount is taken to whole cents (round2); several amounts in one month add up.
struct ExtraPayments {
    double monthly = 0; // extra principal every month from `fromMonth`
    int fromMonth = 1;  // 1 to the term
    std::vector<OneTimePayment> oneTime;
    std::optional<Biweekly> biweekly;
    // "Keep the term": after each month with a one-time amount the payment is recast over the
    // months left, round2(CalcPayment(N - k, bal, r)).
    bool keepTerm = false;

    bool any() const;
    bool operator==(const ExtraPayments&) const = default;
};

struct ExtraResult {
    int months = 0; // to payoff
    double totalInterest = 0;
    double totalPayments = 0;
    int monthsSaved = 0; // against ComputeSchedule's schedule without extras
    double interestSaved = 0;
};

// The schedule of `figures` (as ComputeSchedule takes them: round2(L), round2(M), r, N) with
// extra principal e_k in month k: i = round2(bal * r); prin = min(bal, round2(pay - i) + e_k),
// the whole balance in month N; payment = round2(prin + i); bal = round2(bal - prin); until
// bal is 0. Rows go to `rows` as they are known. Throws CompareError for a negative or
// non-finite amount, a month outside the term, more than kMostOneTimePayments one-time
// amounts, a biweekly start before the first due month or after the term; a math error
// propagates.
ExtraResult ScheduleWithExtras(const LoanFigures& figures, const ExtraPayments& extras,
                               ScheduleSink* rows = nullptr);

} // namespace calc
