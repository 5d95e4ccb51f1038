#pragma once

// The tape check of the table tool (--tape): every loan of a CSV loan tape checked by its
// Appendix J APR, the rows written back with the results appended.

#include "cli/tallowind-table/BatchRun.h"
#include "cli/tallowind-table/OutputSink.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tool {

// The longest record of a tape, its line end not counted. A longer one is not read: its row
// is written with every field of the tape empty and the error, and the tape goes on from the
// next line end.
inline constexpr std::size_t kLongestTapeRow = 64 * 1024;

// The columns a tape's header may name, in any order; any other column is carried through.
// amount, term and rate are needed on every row; fees is 0 when absent or empty; the two
// dates go together (a loan without them is paid in whole months from the advance); an empty
// disclosed figure is not disclosed.
inline constexpr std::string_view kTapeColumns[] = {"loan_id",
                                                    "amount",
                                                    "term",
                                                    "rate",
                                                    "fees",
                                                    "closing_date",
                                                    "first_payment_date",
                                                    "disclosed_apr",
                                                    "disclosed_finance_charge",
                                                    "disclosed_total_of_payments"};

// --tape FILE and --delimiter C as the command line gives them.
struct TapeOptions {
    std::optional<std::string> file; // "-": the standard input
    std::optional<char> delimiter;
    std::string otherOption; // the first option given besides these two, for messages
};

// Whether `option` is --tape or --delimiter.
bool IsTapeOption(std::string_view option);
// Notes an option of the command line that is not one of the tape's.
void NoteOtherOption(TapeOptions& options, std::string_view option);
// Sets the option from its value. Returns the complaint when the value is not one it takes.
std::optional<std::string> SetTapeOption(TapeOptions& options, std::string_view option,
                                         std::string_view value);
// What is wrong with the tape's options and the others given with them, if anything.
std::optional<std::string> TapeUsageComplaint(const TapeOptions& options);

struct TapeSettings {
    char delimiter = ',';
    std::string inputName; // the file as messages name it
    int workers = 0;       // 0: one for every core the process may run on
    bool progress = false; // rows written so far, now and then, on the standard error
};

// Reads the tape from `in` (a header row naming the columns, then one loan a record, fields
// as RFC 4180 has them) and writes each record as read, the result columns of
// calc::kTapeResultColumns appended, to `out` in the tape's order. Chunks of records are
// computed on `settings.workers` threads while the tape is read and written by a thread of
// their own; a few chunks a worker in flight keep memory bounded whatever the tape's length.
// A header that names none of kTapeColumns, or names one twice, or names a result column, is
// BadInput.
BatchOutcome RunTape(InputSource& in, OutputSink& out, const TapeSettings& settings);

} // namespace tool
