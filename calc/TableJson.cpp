#include "calc/TableJson.h"

#include "calc/Json.h"

namespace calc {

TableResult ComputeTableResult(const LoanInputs& in, std::optional<double> disclosedApr,
                               const NumberConventions& nc, const Yield& yield) {
    TableResult result;
    result.table = ComputeFilledTable(in, nc, yield);
    result.calculations = ComputeLoanCalculations(result.table.figures);
    result.disclosedAprGiven = disclosedApr.has_value();
    // Fees that reach the loan leave no APR, so a disclosed one has nothing to be checked against.
    if (disclosedApr && result.calculations.aprExists)
        result.tolerance = CheckAprTolerance(*disclosedApr, result.table.figures.apr);
    return result;
}

std::string TableResultJson(const TableResult& result, std::optional<long long> row) {
    using json::NumberText;
    using json::StringText;
    const LoanFigures& fig = result.table.figures;
    const LoanCalculations& lc = result.calculations;
    std::string out = "{";
    if (row)
        out += "\"row\": " + std::to_string(*row) + ", ";
    out += "\"down_payment\": " + NumberText(fig.downPayment) +
           ", \"loan\": " + NumberText(fig.loan) + ", \"payment\": " + NumberText(fig.payment) +
           ", \"apr\": " + NumberText(fig.apr) + ", \"grid\": [";
    for (int r = 0; r < kTableRows; ++r) {
        out += r ? ", [" : "[";
        for (int c = 0; c < kTableCols; ++c)
            out += (c ? ", " : "") + StringText(result.table.cells[r][c]);
        out += "]";
    }
    out += "], \"grid_values\": [";
    for (int r = 0; r < kTableRows; ++r) {
        out += r ? ", [" : "[";
        for (int c = 0; c < kTableCols; ++c) {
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

} // namespace calc
