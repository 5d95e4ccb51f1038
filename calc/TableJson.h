#pragma once

// One loan's table and disclosure figures as the JSON the table tool prints, for the tool and
// for scripts that call the engine directly.

#include "calc/AprTable.h"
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

} // namespace calc
