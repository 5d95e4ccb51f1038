#include "calc/TableJson.h"

#include "calc/Json.h"
#include "calc/MathError.h"

namespace calc {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
std::string Pair(double first, double second) {
    std::string out(1, '[');
    out += json::NumberText(first);
    out += ", ";
    out += json::NumberText(second);
    return out += ']';
}

} // namespace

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

std::optional<DisclosureFigures> ComputePlainDisclosure(const LoanInputs& in) {
    FeeItems fees;
    fees.otherFees = in.fees;
    try {
        return ComputeDisclosure(in, fees, DisclosureInputs{});
    } catch (const DisclosureError&) {
    } catch (const FlowsError&) {
    } catch (const EMathError&) {
    }
    return std::nullopt;
}

std::string DisclosureJson(const DisclosureFigures& f) {
    using json::NumberText;
    std::string out = "{\"projected_payments\": [";
    for (std::size_t i = 0; i < f.projectedPayments.size(); ++i) {
        const ProjectedPaymentsColumn& c = f.projectedPayments[i];
        out += std::string(i ? ", " : "") + "{\"years\": [" + std::to_string(c.fromYear) + ", " +
               std::to_string(c.toYear) + "], \"principal_interest\": " +
               Pair(c.principalInterestMin, c.principalInterestMax) +
               ", \"mortgage_insurance\": " + NumberText(c.mortgageInsurance) +
               ", \"escrow\": " + NumberText(c.escrow) +
               ", \"total\": " + Pair(c.totalMin, c.totalMax) + "}";
    }
    return out + "], \"in_5_years_paid\": " + NumberText(f.in5YearsPaid) +
           ", \"in_5_years_principal\": " + NumberText(f.in5YearsPrincipal) +
           ", \"apr\": " + NumberText(f.apr) + ", \"tip\": " + NumberText(f.tip) +
           ", \"finance_charge\": " + NumberText(f.financeCharge) +
           ", \"amount_financed\": " + NumberText(f.amountFinanced) +
           ", \"total_of_payments\": " + NumberText(f.totalOfPayments) +
           ", \"cash_to_close\": " + NumberText(f.cashToClose) +
           ", \"mi_last_month\": " + std::to_string(f.mortgageInsuranceLastMonth) + "}";
}

std::string WithDisclosureJson(std::string object,
                               const std::optional<DisclosureFigures>& figures) {
    const std::size_t end = object.rfind('}');
    if (end == std::string::npos)
        return object;
    object.insert(end, ", \"disclosure\": " +
                           (figures ? DisclosureJson(*figures) : std::string("null")));
    return object;
}

} // namespace calc
