#pragma once

#include "calc/AprTable.h"
#include "calc/Compare.h"
#include "calc/TextForms.h"
#include "cli/tallowind-table/OutputSink.h"

namespace tool {

// Prints the amortization schedule of `figures` in `format` as its rows are computed, so that
// the longest term's 393,204 months need no more memory than one. The schedule is computed
// twice: first for its totals, the text columns' widths and any math error, which propagates
// before anything is written; then to print it.
//
//   text  captions, one line a month and a totals line, right-aligned columns, amounts in the
//         locale's currency form
//   csv   the header "month,payment,interest,principal,balance", then plain numbers
//   json  {"schedule": [[month, payment, interest, principal, balance], ...]}, a month a line
//
// With `extras`, the schedule with that extra principal (calc::ScheduleWithExtras), its totals
// on the totals line; the text adds the savings after it (ExtraText), the JSON "extra":
// {"months", "total_interest", "months_saved", "interest_saved"}.
void WriteSchedule(const calc::LoanFigures& figures, Format format,
                   const calc::NumberConventions& nc, OutputSink& out,
                   const calc::ExtraPayments* extras = nullptr);

// Columns in characters, not bytes, so that a currency symbol such as "€" lines up.
std::size_t DisplayWidth(const std::string& text);

} // namespace tool
