#include "cli/tallowind-table/DisclosureOutput.h"

#include "calc/MathError.h"
#include "cli/tallowind-table/ScheduleOutput.h"
#include "cli/tallowind-table/TableJson.h"
#include "cli/tallowind-table/ToolTexts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tool {

namespace {

using texts::Text;
using texts::Tr;

// §1026.37(o)(4)(ii): a whole dollar amount for the figures the Loan Estimate rounds.
std::string Dollars(double value, const calc::NumberConventions& nc) {
    return calc::CurrencyText(value, 0, nc);
}

std::string Cents(double value, const calc::NumberConventions& nc) {
    return calc::CurrencyText(value, 2, nc);
}

// §1026.37(o)(4)(iii): a percentage to three decimals, trailing zeros dropped.
std::string Percent(double value, const calc::NumberConventions& nc) {
    std::string text = calc::FixedText(value, 3, nc);
    if (text.find(nc.decimalSeparator) != std::string::npos) {
        while (text.ends_with('0'))
            text.pop_back();
        if (text.ends_with(nc.decimalSeparator))
            text.erase(text.size() - nc.decimalSeparator.size());
    }
    return text + "%";
}

// One figure or a range of two.
std::string Range(const std::string& low, const std::string& high) {
    return low == high ? low : Text(texts::kRangeValue, {low, high});
}

// Captions and values in two aligned columns.
std::string Aligned(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::size_t width = 0;
    for (const auto& [caption, value] : lines)
        width = std::max(width, DisplayWidth(caption));
    std::string out;
    for (const auto& [caption, value] : lines)
        out += caption + std::string(width + 1 - DisplayWidth(caption), ' ') + value + "\n";
    return out;
}

} // namespace

DisclosureOutcome ComputeRequestDisclosure(const TableRequest& request) {
    DisclosureOutcome outcome;
    if (!request.disclosure.any()) { // the table's own loan, with nothing asked of its disclosure
        outcome.figures = calc::ComputePlainDisclosure(request.inputs);
        return outcome;
    }
    const DisclosureSetup setup = ResolveDisclosure(request);
    try {
        outcome.figures = calc::ComputeDisclosure(request.inputs, setup.fees, setup.inputs);
    } catch (const calc::DisclosureError& e) {
        outcome.failure = e.what();
        outcome.badInput = true;
    } catch (const calc::FlowsError& e) {
        outcome.failure = e.what();
    } catch (const calc::EMathError&) {
        outcome.failure = MathErrorLine();
    }
    return outcome;
}

std::string DisclosureText(const calc::DisclosureFigures& f, const calc::NumberConventions& nc) {
    // The Projected Payments table (§1026.37(c)): a caption column, then one column each.
    std::vector<std::vector<std::string>> rows = {
        {Tr(texts::kProjectedPaymentsCaption)}, {Tr(texts::kPrincipalInterestCaption)},
        {Tr(texts::kMortgageInsuranceCaption)}, {Tr(texts::kEstimatedEscrowCaption)},
        {Tr(texts::kEstimatedTotalCaption)},
    };
    for (const calc::ProjectedPaymentsColumn& c : f.projectedPayments) {
        rows[0].push_back(c.fromYear == c.toYear
                              ? Text(texts::kYearCaption, {std::to_string(c.fromYear)})
                              : Text(texts::kYearsCaption,
                                     {std::to_string(c.fromYear), std::to_string(c.toYear)}));
        rows[1].push_back(
            Range(Cents(c.principalInterestMin, nc), Cents(c.principalInterestMax, nc)));
        // §1026.37(c)(2)(ii): no mortgage insurance shows as a dash.
        rows[2].push_back(c.mortgageInsurance > 0 ? Dollars(c.mortgageInsurance, nc)
                                                  : std::string("\u2014"));
        rows[3].push_back(Dollars(c.escrow, nc));
        rows[4].push_back(Range(Dollars(c.totalMin, nc), Dollars(c.totalMax, nc)));
    }
    std::vector<std::size_t> width(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            width[i] = std::max(width[i], DisplayWidth(row[i]));
    std::string out = Tr(texts::kLoanEstimateHeading) + "\n";
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string pad(width[i] - DisplayWidth(row[i]), ' ');
            // Captions to the left, figures to the right.
            out += i ? "  " + pad + row[i] : row[i] + pad;
        }
        out += "\n";
    }
    std::vector<std::pair<std::string, std::string>> lines = {
        {Tr(texts::kTaxesInsuranceCaption),
         Text(texts::kAMonthValue, {Dollars(f.monthlyTaxesInsurance, nc)})}};
    if (f.mortgageInsuranceLastMonth > 0)
        lines.emplace_back(Tr(texts::kMortgageInsuranceEndsCaption),
                           Text(texts::kMortgageInsuranceEndsValue,
                                {std::to_string(f.mortgageInsuranceLastMonth)}));
    lines.insert(lines.end(),
                 {
                     {Tr(texts::kIn5YearsCaption),
                      Text(texts::kIn5YearsValue,
                           {Dollars(f.in5YearsPaid, nc), Dollars(f.in5YearsPrincipal, nc)})},
                     {Tr(texts::kAprCaption), Percent(f.apr, nc)},
                     {Tr(texts::kTipCaption), Percent(f.tip, nc)},
                     {Tr(texts::kFinanceChargeCaption), Cents(f.financeCharge, nc)},
                     {Tr(texts::kAmountFinancedCaption), Cents(f.amountFinanced, nc)},
                     {Tr(texts::kTotalOfPaymentsCaption), Cents(f.totalOfPayments, nc)},
                     {Tr(texts::kClosingCostsCaption), Dollars(f.totalClosingCosts, nc)},
                     {Tr(texts::kCashToCloseCaption), Dollars(f.cashToClose, nc)},
                 });
    return out + Aligned(lines);
}

} // namespace tool
