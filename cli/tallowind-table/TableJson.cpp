#include "cli/tallowind-table/TableJson.h"

#include "calc/Json.h"
#include "cli/tallowind-table/ToolTexts.h"
#include "product/Product.h"

#include <string_view>

namespace tool {

std::string NumberText(double value) {
    return calc::json::NumberText(value);
}

std::string JsonString(const std::string& text) {
    return calc::json::StringText(text);
}

TableResult ComputeTableResult(const TableRequest& request, const calc::NumberConventions& nc,
                               const calc::Yield& yield) {
    TableResult result;
    result.table = calc::ComputeFilledTable(request.inputs, nc, yield);
    result.calculations = calc::ComputeLoanCalculations(result.table.figures);
    result.disclosedAprGiven = request.disclosedApr.has_value();
    // Fees that reach the loan leave no APR, so a disclosed one has nothing to be checked against.
    if (request.disclosedApr && result.calculations.aprExists)
        result.tolerance = calc::CheckAprTolerance(*request.disclosedApr, result.table.figures.apr);
    return result;
}

std::string TableJson(const TableResult& result, std::optional<long long> row) {
    const calc::LoanFigures& fig = result.table.figures;
    const calc::LoanCalculations& lc = result.calculations;
    std::string out = "{";
    if (row)
        out += "\"row\": " + std::to_string(*row) + ", ";
    out += "\"down_payment\": " + NumberText(fig.downPayment) +
           ", \"loan\": " + NumberText(fig.loan) + ", \"payment\": " + NumberText(fig.payment) +
           ", \"apr\": " + NumberText(fig.apr) + ", \"grid\": [";
    for (int r = 0; r < calc::kTableRows; ++r) {
        out += r ? ", [" : "[";
        for (int c = 0; c < calc::kTableCols; ++c)
            out += (c ? ", " : "") + JsonString(result.table.cells[r][c]);
        out += "]";
    }
    out += "], \"grid_values\": [";
    for (int r = 0; r < calc::kTableRows; ++r) {
        out += r ? ", [" : "[";
        for (int c = 0; c < calc::kTableCols; ++c) {
            const std::optional<double>& value = result.table.values[r][c];
            out += (c ? ", " : "") + (value ? NumberText(*value) : std::string("null"));
        }
        out += "]";
    }
    out += "], \"loan_calculations\": {\"amount_financed\": " + NumberText(lc.amountFinanced) +
           ", \"finance_charge\": " + NumberText(lc.financeCharge) +
           ", \"total_of_payments\": " + NumberText(lc.totalOfPayments) +
           ", \"total_interest_percentage\": " + NumberText(lc.totalInterestPercentage) +
           ", \"in_5_years_paid\": " + NumberText(lc.in5YearsPaid) +
           ", \"in_5_years_principal\": " + NumberText(lc.in5YearsPrincipal) +
           ", \"payment\": " + NumberText(lc.payment) +
           ", \"final_payment\": " + NumberText(lc.finalPayment) +
           ", \"payments\": " + std::to_string(lc.payments) +
           ", \"apr_exists\": " + (lc.aprExists ? "true" : "false");
    if (result.tolerance)
        out += std::string(", \"apr_within_tolerance\": ") +
               (result.tolerance->within ? "true" : "false");
    else if (result.disclosedAprGiven)
        out += ", \"apr_within_tolerance\": null";
    return out + "}}";
}

std::string ErrorJson(long long row, const std::string& message) {
    return "{\"row\": " + std::to_string(row) + ", \"error\": " + JsonString(message) + "}";
}

std::string MathErrorLine() {
    // Its first paragraph, each line break as a blank.
    const std::string message = texts::Tr(product::kMathErrorText, product::kTextContext);
    const std::string_view text = message;
    std::string line;
    for (std::size_t at = 0; at < text.size() && !text.substr(at).starts_with("\n\r\n\r");) {
        const bool lineBreak = text.substr(at).starts_with("\n\r");
        line += lineBreak ? ' ' : text[at];
        at += lineBreak ? 2 : 1;
    }
    return line;
}

} // namespace tool
