#pragma once

// One loan's table, its Loan Calculations and its Loan Estimate figures as the JSON the table
// tool prints, for the tool and for scripts that call the engine directly.

#include "calc/AprTable.h"
#include "calc/Disclosure.h"
#include "calc/LoanCalculations.h"
#include "calc/TextForms.h"

#include <optional>
#include <string>

namespace calc {

// Everything the JSON tells of one loan.
struct TableResult {
    FilledTable table;
    LoanCalculations calculations;
    std::optional<AprTolerance> tolerance; // when a disclosed APR was given and an APR exists
    bool disclosedAprGiven = false;
};

// The table, its disclosure figures and the tolerance of the disclosed APR. A math error in
// any of them propagates, and so does what `yield` throws.
TableResult ComputeTableResult(const LoanInputs& in, std::optional<double> disclosedApr,
                               const NumberConventions& nc, const Yield& yield = {});

// The result as one line of JSON without its line end: {"down_payment", "loan", "payment",
// "apr", "grid", "grid_values", "loan_calculations"}, led by "row" when one is given. The grid
// holds the cells' texts, "grid_values" the unrounded numbers behind them (null for a caption).
std::string TableResultJson(const TableResult& result, std::optional<long long> row = std::nullopt);

// The disclosure figures of a plain table, with none of the disclosure's own inputs: the
// table's fees as Other Fees, DefaultFeeTreatments, no mortgage insurance, escrow or dates.
// None when the loan admits no figures (DisclosureError, FlowsError or a math error).
std::optional<DisclosureFigures> ComputePlainDisclosure(const LoanInputs& in);

// {"projected_payments": [{"years", "principal_interest", "mortgage_insurance", "escrow",
// "total"}], "in_5_years_paid", "in_5_years_principal", "apr", "tip", "finance_charge",
// "amount_financed", "total_of_payments", "cash_to_close", "mi_last_month"}: every amount in
// dollars and cents, the APR and TIP unrounded.
std::string DisclosureJson(const DisclosureFigures& figures);

// `object`, one JSON object, with "disclosure" added as its last member: the figures, or null.
std::string WithDisclosureJson(std::string object, const std::optional<DisclosureFigures>& figures);

} // namespace calc
