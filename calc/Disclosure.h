#pragma once

#include "calc/AmortizationSchedule.h"
#include "calc/AppendixJ.h"
#include "calc/AprTable.h"
#include "calc/CivilDate.h"
#include "calc/FeeItems.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The figures of the Loan Estimate (§1026.37) and the Closing Disclosure's Loan Calculations
// (§1026.38(o)), from the loan, its fee items by kind, mortgage insurance, escrow and a rate
// plan.
namespace calc {

// Inputs that cannot make a disclosure; the message names the input and says what is wrong.
class DisclosureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The eight fee items, in the fee panel's order.
enum class FeeItem {
    OriginationFees,
    Points,
    PrepaidInterest,
    InsurancePremiums, // upfront mortgage insurance
    BuydownFunds,
    FloodCheckFee,
    TaxServicingFee,
    OtherFees,
};
inline constexpr int kFeeItemCount = 8;
inline constexpr std::array<FeeItem, kFeeItemCount> kFeeItems = {
    FeeItem::OriginationFees,   FeeItem::Points,       FeeItem::PrepaidInterest,
    FeeItem::InsurancePremiums, FeeItem::BuydownFunds, FeeItem::FloodCheckFee,
    FeeItem::TaxServicingFee,   FeeItem::OtherFees,
};

// "origination", "points", "prepaid_interest", "insurance_premiums", "buydown_funds",
// "flood_check", "tax_servicing", "other"; and back.
std::string_view FeeItemName(FeeItem item);
std::optional<FeeItem> FeeItemFromName(std::string_view name);

double FeeAmount(const FeeItems& fees, FeeItem item);
void SetFeeAmount(FeeItems& fees, FeeItem item, double amount);

// The Loan Estimate's sections a fee can stand in (§1026.37(f), (g)).
enum class FeeSection { A, B, C, E, F, H };

// 'A', 'B', 'C', 'E', 'F', 'H'; and back (upper or lower case).
char FeeSectionLetter(FeeSection section);
std::optional<FeeSection> FeeSectionFromLetter(char letter);
// Loan costs are sections A, B and C (§1026.37(f)); E, F and H are other costs (§1026.37(g)).
bool IsLoanCost(FeeSection section);

struct FeeTreatment {
    FeeSection section = FeeSection::A;
    bool financeCharge = true; // a prepaid finance charge (§1026.4)

    bool operator==(const FeeTreatment&) const = default;
};
using FeeTreatments = std::array<FeeTreatment, kFeeItemCount>; // by FeeItem

// Origination Fees A, Points A, Prepaid Interest F, Insurance Premiums F, Buydown Funds A,
// Flood Check Fee B not a finance charge (§1026.4(c)(7)(iv)), Tax Servicing Fee B, Other Fees
// C; every other item a finance charge.
FeeTreatments DefaultFeeTreatments();

// Monthly mortgage insurance: none, an amount a month, or an annual rate in percent of the
// loan amount (a month's premium is round2(L * rate / 1200)).
struct MortgageInsurance {
    enum class Kind { None, Monthly, AnnualRate };
    Kind kind = Kind::None;
    double value = 0; // dollars a month, or percent a year

    bool operator==(const MortgageInsurance&) const = default;
};

// Yearly amounts paid into escrow; each month holds round2(yearly / 12) of each.
struct Escrow {
    double yearlyTaxes = 0;
    double yearlyInsurance = 0;

    bool operator==(const Escrow&) const = default;
};

// A rate for `months` months; the last step of a plan holds for the rest of the term and
// has months 0.
struct RateStep {
    int months = 0;
    double ratePercent = 0;

    bool operator==(const RateStep&) const = default;
};

// A discounted adjustable rate. Comment 17(c)(1)-10: the index at consummation is assumed
// not to change, so after the initial months the rate moves toward the fully indexed rate
// every `adjustEvery` months, by at most `firstCap` points at the first adjustment and
// `periodicCap` at each later one, and never more than `lifetimeCap` points from the initial
// rate. A cap of 0 is no cap (Example A of 17(c)(1)-10(v) has none).
struct AdjustableRate {
    double initialRate = 0; // percent
    int initialMonths = 0;
    double fullyIndexedRate = 0; // index + margin at consummation, percent
    int adjustEvery = 12;        // months
    double firstCap = 0;         // percentage points
    double periodicCap = 0;
    double lifetimeCap = 0;

    bool operator==(const AdjustableRate&) const = default;
};

struct RatePlan {
    enum class Kind { Fixed, Steps, Arm };
    Kind kind = Kind::Fixed; // the loan's own note rate throughout
    std::vector<RateStep> steps;
    AdjustableRate arm;

    bool operator==(const RatePlan&) const = default;
};

// Limits on a rate plan: rates and caps 0 to 100 percent, at most 360 steps, and a text of at
// most 8192 characters.
inline constexpr double kMaxPlanRate = 100;
inline constexpr int kMaxRateSteps = 360;
inline constexpr std::size_t kMaxRatePlanText = 8192;

// The text form: "fixed", "steps:12@5.75,12@6.75,7.75" (months@rate, the last rate for the
// rest of the term), "arm:60@5.5,fi=7.25,every=12,caps=2/2/5" (initial months@rate, fully
// indexed rate, adjustment interval (12 when left out), first/periodic/lifetime caps (none
// when left out)). Keywords in any case, blanks around parts ignored. Throws DisclosureError
// naming the part that is wrong: `rate plan "steps:12@x": "x" is not a rate`.
RatePlan ParseRatePlan(std::string_view text);
std::string RatePlanText(const RatePlan& plan);

// The annual rate in percent of month `month` (1 to the term) under `plan`; the fixed plan's
// rate is `noteRatePercent`.
double PlanRatePercent(const RatePlan& plan, double noteRatePercent, int month);

// Everything a disclosure needs beyond the main window's loan and its fee items.
struct DisclosureInputs {
    FeeTreatments treatments = DefaultFeeTreatments();
    MortgageInsurance mortgageInsurance;
    Escrow escrow;
    RatePlan ratePlan;
    std::optional<CivilDate> closingDate; // both or neither
    std::optional<CivilDate> firstPaymentDate;
    double deposit = 0;
    double sellerCredits = 0;

    bool operator==(const DisclosureInputs&) const = default;
};

// One column of the Projected Payments table (§1026.37(c)).
struct ProjectedPaymentsColumn {
    int fromYear = 1;
    int toYear = 1;
    double principalInterestMin = 0;
    double principalInterestMax = 0;
    double mortgageInsurance = 0; // the column's largest monthly premium; 0 shows as "—"
    double escrow = 0;            // monthly taxes and insurance
    double totalMin = 0;          // principal and interest + mortgage insurance + escrow
    double totalMax = 0;

    bool operator==(const ProjectedPaymentsColumn&) const = default;
};

// Every figure in dollars and cents, unrounded to whole dollars; the caller rounds for
// display as §1026.37(o)(4) and §1026.38(t)(4) show them.
struct DisclosureFigures {
    std::vector<ProjectedPaymentsColumn> projectedPayments; // one to four columns
    double monthlyTaxesInsurance = 0;    // estimated taxes, insurance and assessments a month
    double monthlyMortgageInsurance = 0; // the premium while it is paid; 0 without
    int mortgageInsuranceLastMonth = 0;  // K: paid with payments 1 to K; 0 for none
    double in5YearsPaid = 0;
    double in5YearsPrincipal = 0;
    double apr = 0; // percent, unrounded; the Appendix J APR of the payment stream
    double tip = 0; // percent
    double financeCharge = 0;
    double amountFinanced = 0;
    double totalOfPayments = 0;
    double totalInterest = 0;
    double totalMortgageInsurance = 0;
    double prepaidFinanceCharges = 0;
    double loanCosts = 0;         // sections A, B and C
    double totalClosingCosts = 0; // the eight items
    double cashToClose = 0;
    std::vector<FeeItem> notFinanceCharges; // items with an amount that are not finance charges
};

// The flows whose Appendix J APR a disclosure shows: one advance of L less the prepaid
// finance charges, then each month's payment plus its mortgage insurance; dated from the
// closing when both dates are given, whole months otherwise. `rows`, when given, receives
// the schedule under the rate plan.
FlowsRequest DisclosureFlows(const LoanInputs& loan, const FeeItems& fees,
                             const DisclosureInputs& inputs, ScheduleSink* rows = nullptr);

// The disclosure figures. Mortgage insurance is paid with payments 1 to K: K is the first
// month whose balance after its payment is at most 78 % of the price, and at most N / 2; 0
// when the loan starts at or below 78 % or there is no premium. The Projected Payments leave
// out the last month (its cent adjustment). The Insurance Premiums item counts once in the
// Total of Payments and In 5 Years: as a loan cost when it stands in section A, B or C, as
// upfront mortgage insurance otherwise. Throws DisclosureError for inputs that cannot make
// one (a negative amount, a rate plan longer than the term, dates out of order), FlowsError
// when the flows have no APR; a math error propagates.
DisclosureFigures ComputeDisclosure(const LoanInputs& loan, const FeeItems& fees,
                                    const DisclosureInputs& inputs, ScheduleSink* rows = nullptr);

} // namespace calc
