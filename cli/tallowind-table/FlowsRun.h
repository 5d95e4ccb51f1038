#pragma once

// The Appendix J forms of the table tool: a flows document (--flows), a loan's own dated flows
// (--closing-date, --first-payment-date) and a batch of documents (--batch with --flows).

#include "calc/AppendixJ.h"
#include "calc/TextForms.h"
#include "cli/tallowind-table/BatchRun.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

// The longest line of a batch of flows documents, its line end not counted.
inline constexpr std::size_t kLongestFlowsLine = 64 * 1024;

// What the command line says over a document's own figures.
struct FlowsOverrides {
    std::optional<double> disclosedApr;
    std::optional<double> disclosedFinanceCharge;
    std::optional<double> disclosedTotalOfPayments;
    std::optional<calc::VerdictContext> context;
    std::optional<double> noteAmount;
    bool notDwelling = false;

    bool any() const;
    void applyTo(calc::FlowsRequest& request) const;
};

// The options of the Appendix J forms besides the loan's own.
struct FlowsOptions {
    std::optional<std::string> document; // --flows FILE ("-": the standard input)
    bool flows = false;                  // --flows given, with or without its file
    std::optional<calc::CivilDate> closingDate;
    std::optional<calc::CivilDate> firstPaymentDate;
    bool ignoreOddPeriod = false;
    std::optional<std::string> flowsOut;
    FlowsOverrides overrides;
    std::string firstOption; // the first of these options given, for messages
};

// Whether `option` is one of the Appendix J forms' options that take a value.
bool IsFlowsValueOption(std::string_view option);
// Whether `option` is one of their options that take none (--not-dwelling,
// --ignore-odd-period).
bool IsFlowsFlag(std::string_view option);
// Sets the option from its value (none for a flag). Returns the complaint when the value is
// not one the option takes.
std::optional<std::string> SetFlowsOption(FlowsOptions& options, std::string_view option,
                                          std::string_view value);

// The result for reading: the APR with three decimals, the unit-period and the disclosure
// figures in the user's conventions, then one line for each verdict in words.
std::string FlowsReportText(const calc::FlowsResult& result, const calc::NumberConventions& nc);

// The bytes of `in` up to `longest`; no value when there are more. Throws InputFailed.
std::optional<std::string> ReadWhole(InputSource& in, std::size_t longest);

// One line of a batch of flows documents: {"row": N, "id": …, and the result's members}, or
// {"row": N, "id": …, "error": "…"}; "id" is the document's, null when it has none.
RowResult FlowsRow(long long row, const std::string& line, const FlowsOverrides& overrides);

// Reads one flows document a line from `in` and writes one result a line to `out`, in the
// order of the lines, computed on every core.
BatchOutcome RunFlowsBatch(InputSource& in, OutputSink& out, const FlowsOverrides& overrides,
                           const std::string& inputName, int workers = 0);

} // namespace tool
