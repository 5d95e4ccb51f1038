#pragma once

// The Loan Estimate and Closing Disclosure figures of the table tool: computed from a request,
// and written as JSON for programs and as a short block for reading.

#include "calc/Disclosure.h"
#include "calc/TableJson.h"
#include "calc/TextForms.h"
#include "cli/tallowind-table/TableRequest.h"

#include <optional>
#include <string>

namespace tool {

// A request's disclosure figures, or why it has none.
struct DisclosureOutcome {
    std::optional<calc::DisclosureFigures> figures;
    // Set when the figures were asked for (some disclosure input given) and cannot be made:
    // the message, and whether the inputs are at fault (calc::DisclosureError) rather than a
    // loan that admits no APR or a math error.
    std::optional<std::string> failure;
    bool badInput = false;
};

// The figures of `request`. When none of the disclosure's inputs is given, they are
// calc::ComputePlainDisclosure's: a loan that admits no figures (no APR, a term the flows
// cannot hold) gives none and no failure, and the table's JSON then says null.
DisclosureOutcome ComputeRequestDisclosure(const TableRequest& request);

// `object`, one JSON object, with "disclosure" added as its last member: the figures, or null
// (the Python module's table adds the same).
using calc::WithDisclosureJson;

// The figures for reading, rounded as the Loan Estimate and the Closing Disclosure print them
// (§1026.37(o)(4), §1026.38(t)(4)): the Projected Payments table, In 5 Years, APR, TIP, the
// Loan Calculations and cash to close, in the user's conventions.
std::string DisclosureText(const calc::DisclosureFigures& figures,
                           const calc::NumberConventions& nc);

} // namespace tool
