#pragma once

// The annual percentage rate of 12 CFR 1026 Appendix J for any stream of dated or positional
// advances and payments, and the accuracy verdicts of §§1026.18(d), 1026.22, 1026.23 and
// 1026.38(o) on disclosed figures.

#include "calc/AprTable.h"
#include "calc/CivilDate.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The standard unit-periods of App. J (b)(4), also the steps of a series.
enum class PeriodUnit {
    Day,
    Week,
    TwoWeeks,
    FourWeeks,
    Semimonth,
    Month,
    TwoMonths,
    Quarter,
    SixMonths,
    Year
};

// "day", "week", "2weeks", "4weeks", "semimonth", "month", "2months", "quarter", "6months",
// "year"; and back, with no value for any other text.
std::string_view PeriodUnitName(PeriodUnit unit);
std::optional<PeriodUnit> PeriodUnitFromName(std::string_view name);
// Month, 2 months, quarter, 6 months and year: series that keep a day of the month.
bool IsMonthlyType(PeriodUnit unit);
// Unit-periods in a year: 365, 52, 26, 13, 24, 12, 6, 4, 2, 1.
double UnitsPerYear(PeriodUnit unit);

// The unit-period of a calculation: a standard unit, or, for a single advance repaid by a single
// payment, the term itself in whole months or in days (App. J (b)(4)(iii)).
struct UnitPeriod {
    enum class Kind { Standard, Months, Days };
    Kind kind = Kind::Standard;
    PeriodUnit unit = PeriodUnit::Month; // for Standard
    int length = 0;                      // months or days, for the others

    static UnitPeriod standard(PeriodUnit u) { return {Kind::Standard, u, 0}; }
    static UnitPeriod months(int n) { return {Kind::Months, PeriodUnit::Month, n}; }
    static UnitPeriod days(int n) { return {Kind::Days, PeriodUnit::Day, n}; }

    // w of the general equation: 12 / months, 365 / days, or the standard unit's count.
    double perYear() const;
    // The unit's name, or "9months", "255days" for a term.
    std::string name() const;

    bool operator==(const UnitPeriod&) const = default;
};

// A series' day of the month that stands for the last day of every month.
inline constexpr int kMonthEnd = -1;

// One entry of a request: a single advance or payment, or a series of `count` equal ones
// `every` unit apart. Dated when `date` is given, positional (t whole unit-periods and the
// fraction f after the first advance) otherwise; a request is all one or the other.
struct FlowEntry {
    std::optional<CivilDate> date;
    int t = 0;
    double f = 0;
    double amount = 0;
    long long count = 1;
    std::optional<PeriodUnit> every; // required when count > 1
    // Monthly-type dated series: 1 to 31, kMonthEnd, or 0 for the first date's own day. A
    // single entry with a monthly `every` may name it too, so that a final payment on a short
    // month's last day counts as its series' 29th, 30th or 31st. Semimonthly: kMonthEnd for
    // the 15th and the month's end.
    int day = 0;
};

struct DisclosedFigures {
    std::optional<double> apr; // percent
    std::optional<double> financeCharge;
    std::optional<double> totalOfPayments;
};

// Which tolerance of the finance charge applies.
enum class VerdictContext {
    Disclosure,          // §1026.18(d)(1), §1026.38(o)(2)
    Rescission,          // §1026.23(g)(1)
    RefinanceRescission, // §1026.23(g)(2)
    Foreclosure          // §1026.23(h)(2)
};

// "disclosure", "rescission", "refinance_rescission", "foreclosure"; and back.
std::string_view VerdictContextName(VerdictContext context);
std::optional<VerdictContext> VerdictContextFromName(std::string_view name);

struct FlowsRequest {
    std::optional<PeriodUnit> unitPeriod; // chosen by App. J (b)(4) when absent
    std::vector<FlowEntry> advances;
    std::vector<FlowEntry> payments;
    DisclosedFigures disclosed;
    VerdictContext context = VerdictContext::Disclosure;
    bool dwelling = true;             // whether a dwelling secures the loan
    std::optional<double> noteAmount; // face amount for §1026.23(g); the advances' sum if absent
    std::string id;                   // carried for the caller, not used
};

enum class FlowKind { Advance, Payment };

// One flow after expansion, in time order (advances before payments on the same instant).
struct Flow {
    FlowKind kind = FlowKind::Payment;
    std::optional<CivilDate> date; // dated requests
    int t = 0;                     // whole unit-periods after the first advance
    // and the fraction of one: days / 30 of a part month by App. J (b)(5)(ii), which reaches
    // 30/30 for the 30 days from a 1st to a 31st; below 1 otherwise.
    double f = 0;
    double amount = 0;
};

struct Verdict {
    bool accurate = false;
    std::string rule;      // as the regulation cites it: "1026.22(a)(2)", "1026.18(d)(1)", ...
    double tolerance = 0;  // percentage points for an APR, dollars otherwise
    double difference = 0; // disclosed - actual
    double actual = 0;     // the figure computed from the flows
    // The tolerance as words: "1/8 point", "1/4 point", "$100", "$35", "1/2 of 1% of the note",
    // or for §1026.22(a)(4)/(a)(5) what made the APR accurate.
    std::string toleranceText;
    // §1026.22(a)(4)/(a)(5): the APR that results from the disclosed finance charge.
    std::optional<double> financeChargeApr;
};

struct FlowsResult {
    double apr = 0;           // percent, unrounded
    double ratePerPeriod = 0; // i of the general equation, a fraction
    UnitPeriod unitPeriod;
    double periodsPerYear = 12;
    double amountFinanced = 0; // cents exact
    double financeCharge = 0;
    double totalOfPayments = 0;
    bool regular = true; // §1026.22(a)(2); irregular per (a)(3) otherwise
    std::vector<Flow> flows;
    std::optional<Verdict> aprVerdict;
    std::optional<Verdict> financeChargeVerdict;
    std::optional<Verdict> totalOfPaymentsVerdict;
};

// A request that cannot be computed; the message names the entry and the field:
// `payments[2].date: not a date "2025-02-30"`.
class FlowsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No rate solves the general equation for these flows.
class NoRateError : public FlowsError {
public:
    NoRateError() : FlowsError("No rate makes these payments repay these advances.") {}
};

// Limits on outside input.
inline constexpr long long kMaxFlows = 100000;
inline constexpr double kMaxAmount = 1e11;
inline constexpr int kMaxPositionalT = 100000;
inline constexpr CivilDate kFirstDate{1900, 1, 1};
inline constexpr CivilDate kLastDate{2299, 12, 31};

// Expands the entries, chooses the unit-period, places every flow and solves the general
// equation of App. J (b)(8); then gives a verdict on each disclosed figure. Throws FlowsError
// (NoRateError when no rate exists).
FlowsResult ComputeFlowsApr(const FlowsRequest& request);

// A loan's own flows: one advance of the loan less the fees on `closing`, and the payments of
// its amortization schedule (level payments, then the final one) monthly from `firstPayment`.
// With `ignoreOddPeriod`, §1026.17(c)(4) treats the first period as regular: the advance is
// placed one month before the first payment. Throws FlowsError saying why when the dates are
// out of order or the first period is outside §1026.17(c)(4)'s limits for the term.
FlowsRequest LoanFlows(const LoanInputs& in, CivilDate closing, CivilDate firstPayment,
                       bool ignoreOddPeriod);

} // namespace calc
