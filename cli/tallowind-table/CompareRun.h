#pragma once

// The table tool's comparison of offers (--compare FILE) and its extra payments on a loan
// (--extra-monthly, --extra-from, --extra-once, --keep-term, --biweekly, --biweekly-from).

#include "calc/CivilDate.h"
#include "calc/Compare.h"
#include "calc/TextForms.h"
#include "cli/tallowind-table/BatchRun.h"
#include "cli/tallowind-table/OutputSink.h"

#include <optional>
#include <string>
#include <string_view>

namespace tool {

// The extra-payment options as given.
struct ExtraOptions {
    calc::ExtraPayments extras; // the biweekly dates are set by ResolveExtras
    bool extraMonthly = false;  // --extra-monthly given, 0 included
    bool extraFrom = false;     // --extra-from given
    bool biweekly = false;
    std::optional<calc::CivilDate> biweeklyFrom;
    std::string firstOption; // the first of these options given, for messages; empty for none

    bool any() const { return !firstOption.empty(); }
};

// --extra-monthly, --extra-from, --extra-once, --biweekly-from.
bool IsExtraValueOption(std::string_view option);
// --keep-term, --biweekly.
bool IsExtraFlag(std::string_view option);
// Sets the option from its value (none for a flag). Returns the complaint, naming the option
// and the value, when the value is not one the option takes.
std::optional<std::string> SetExtraOption(ExtraOptions& options, std::string_view option,
                                          std::optional<std::string_view> value);
// The complaint when an option is given without what it modifies: --extra-from without
// --extra-monthly, --keep-term without --extra-once, --biweekly-from without --biweekly.
std::optional<std::string> ExtraUsageComplaint(const ExtraOptions& options);

// The extra payments for a loan of `months` months, or the complaint naming the option whose
// month lies beyond the term. The biweekly payments start on --biweekly-from, or else on the
// first day of the month after `today`; that date is also the loan's first due date.
struct ResolvedExtras {
    calc::ExtraPayments extras;
    std::optional<std::string> complaint;
};
ResolvedExtras ResolveExtras(const ExtraOptions& options, int months, const calc::CivilDate& today);

// Today by the computer's clock, in its time zone.
calc::CivilDate Today();

// "With extra payments", then the months to payoff and sooner, the total interest and the
// interest saved, in the user's conventions.
std::string ExtraText(const calc::ExtraResult& result, const calc::NumberConventions& nc);

// Adds "extra": {...} to a JSON object written on one line (its closing brace last, an
// optional line end after it).
std::string WithExtraJson(const std::string& object, const calc::ExtraResult& result);

// Reads the offers' document from `in` and prints the comparison in `format` (text or json).
// Returns the exit status: 0, 2 for a document that cannot be read or is not one, 1 for a
// math error; `complaint` holds what to tell.
int RunCompare(InputSource& in, const std::string& inputName, Format format,
               const calc::NumberConventions& nc, OutputSink& out, std::string& complaint);

// The comparison for reading: a column for each offer with its payment, APR, In 5 Years, cost
// at the horizon and break-even month, then the cheapest offer at the horizon and by year.
std::string ComparisonText(const calc::Comparison& comparison,
                           const std::vector<calc::Offer>& offers,
                           const calc::NumberConventions& nc);

} // namespace tool
