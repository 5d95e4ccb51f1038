#pragma once

#include "calc/AprTable.h"
#include "calc/LoanCalculations.h"
#include "calc/TableJson.h"
#include "calc/TextForms.h"
#include "cli/tallowind-table/TableRequest.h"

#include <optional>
#include <string>

namespace tool {

// Shortest text that reads back as the same double; whole numbers without a point; null for
// what JSON cannot write (calc::json::NumberText).
std::string NumberText(double value);

// `text` as a JSON string; control characters escaped, other bytes passed through
// (calc::json::StringText).
std::string JsonString(const std::string& text);

// Everything --format json prints for one loan.
using TableResult = calc::TableResult;

// The table, its disclosure figures and the tolerance of the disclosed APR. A math error in
// any of them propagates, and so does what `yield` throws.
TableResult ComputeTableResult(const TableRequest& request, const calc::NumberConventions& nc,
                               const calc::Yield& yield = {});

// The result as one line of JSON without its line end (calc::TableResultJson).
std::string TableJson(const TableResult& result, std::optional<long long> row = std::nullopt);

// A batch row that gave no table: {"row": n, "error": message}.
std::string ErrorJson(long long row, const std::string& message);

// The table's fixed message for a math error, as one line.
std::string MathErrorLine();

} // namespace tool
