#pragma once

// Everything tallowind-table says to its user in words: the usage and the help, its messages
// and the captions of its text output. Each is one whole literal with %1, %2, ... where a value
// goes, so that a translation can reorder a sentence; Text() fills them in. Data the tool
// prints (numbers, JSON keys, CSV headers) is not here: scripts read it.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tool::texts {

// `text` with %1 ... %9 replaced by `args` in one pass, so a value holding "%2" stays as it is.
std::string Text(const char* text, std::initializer_list<std::string_view> args = {});

inline constexpr const char* kUsage =
    "Usage: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]\n"
    "                       [--loan-step S] [--fee-step G] [--format text|csv|json]\n"
    "                       [--disclosed-apr A] [--schedule] [--pdf FILE]\n"
    "       tallowind-table --batch FILE|- [--price P] ... [--disclosed-apr A]\n";

inline constexpr const char* kHelp =
    "Prints the down payment, loan amount, monthly payment, APR and the 12 x 8 APR spread\n"
    "table of a fixed-rate mortgage loan, with the cell texts the Tallowind window shows, or\n"
    "the loan's amortization schedule, or one table for every loan of a CSV file.\n"
    "\n"
    "Options (a value may follow as the next argument or after '='):\n"
    "  --price P          purchase price in dollars (default 100000)\n"
    "  --down-percent D   down payment in percent of the price (default 0)\n"
    "  --term T           term in whole years, -32768 to 32767 (default 30)\n"
    "  --rate R           annual interest rate in percent (default 8.75)\n"
    "  --fees F           total fixed fees in dollars (default 0)\n"
    "  --loan-step S      dollars between the table's rows (default 1000)\n"
    "  --fee-step G       dollars between the table's fee columns (default 1000)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "  --disclosed-apr A  a disclosed APR in percent: the JSON tells whether it is within\n"
    "                     0.125 percentage point of the APR; with --format json or --batch\n"
    "  --schedule         print the amortization schedule instead of the table, in the\n"
    "                     format chosen; with --pdf, write the printed schedule\n"
    "  --pdf FILE         write the one-page Chart of Annual Percentage Rates to FILE (US\n"
    "                     Letter) instead of printing the table; fees not itemised show\n"
    "                     as Other Fees\n"
    "  --batch FILE       one table for every loan of the CSV file FILE ('-' reads the\n"
    "                     standard input), as JSON Lines; see Batch files below\n"
    "  --help             show this help and exit\n"
    "\n"
    "Numbers are read with a point as decimal separator and no thousands separators. Amounts\n"
    "and rates in the table and the text schedule follow the user's locale (LANG, LC_ALL).\n"
    "\n"
    "Formats:\n"
    "  text  the four figures, then the table in aligned columns\n"
    "  csv   four lines 'name,value' (down_payment, loan, payment, apr), then 12 lines of 8\n"
    "        quoted cells, header row first\n"
    "  json  {\"down_payment\", \"loan\", \"payment\", \"apr\": numbers, \"grid\": 12 arrays of\n"
    "        8 strings, row 0 first, \"loan_calculations\": {\"amount_financed\",\n"
    "        \"finance_charge\", \"total_of_payments\", \"total_interest_percentage\",\n"
    "        \"in_5_years_paid\", \"in_5_years_principal\", \"payment\", \"final_payment\",\n"
    "        \"payments\" (the schedule's months), and with --disclosed-apr\n"
    "        \"apr_within_tolerance\": true or false}} on one line\n"
    "With --schedule:\n"
    "  text  Month, Payment, Interest, Principal and Balance in aligned columns, then a\n"
    "        totals line\n"
    "  csv   the header 'month,payment,interest,principal,balance', then one line a month,\n"
    "        plain numbers with two decimals\n"
    "  json  {\"schedule\": [[month, payment, interest, principal, balance], ...]}\n"
    "\n"
    "Batch files:\n"
    "  The first line names the columns, in any order: price, down_percent, term, rate,\n"
    "  fees, loan_step, fee_step, disclosed_apr. A column the file does not name takes the\n"
    "  value of its option, or the option's default; an option whose column the file names\n"
    "  is an error. Every further line is one loan: fields separated by commas, each a\n"
    "  number as for the options, optionally in double quotes. Each loan prints as one line,\n"
    "  in the order of the file: {\"row\": N, ...} with the object --format json prints,\n"
    "  or {\"row\": N, \"error\": \"...\"} when its line is not a loan or the loan admits no\n"
    "  result; the batch goes on. Row N is the line N + 1 of the file (the first line after\n"
    "  the header is row 1); blank lines print nothing. Lines are at most 4096 bytes. Loans\n"
    "  are computed on every core. --batch cannot be combined with --schedule, --pdf or a\n"
    "  --format other than json.\n"
    "\n"
    "Exit status: 0 on success; 1 when the values admit no result (in a batch: any row\n"
    "failed) or the output cannot be written; 2 on bad usage, or when the batch file cannot\n"
    "be read or its first line does not name the columns.\n";

// Bad usage: exit status 2, followed by the usage.
inline constexpr const char* kUnknownOption = "unknown option '%1'";
inline constexpr const char* kMissingValue = "missing value for %1";
inline constexpr const char* kInvalidNumber = "invalid number for %1: '%2'";
inline constexpr const char* kInvalidTerm =
    "invalid term for %1: '%2' (whole years from -32768 to 32767)";
inline constexpr const char* kUnknownFormat = "unknown format '%1' (text, csv or json)";
inline constexpr const char* kCannotCombine = "%1 cannot be combined with %2";
inline constexpr const char* kDisclosedAprNeedsJson =
    "--disclosed-apr needs --format json or --batch: only the JSON carries the tolerance";

// The batch file: exit status 2.
inline constexpr const char* kStandardInput = "the standard input";
inline constexpr const char* kCannotOpen = "cannot open %1: %2";
inline constexpr const char* kCannotRead = "cannot read %1: %2";
inline constexpr const char* kEmptyInput = "%1 is empty; its first line must name the columns (%2)";
inline constexpr const char* kBlankHeader =
    "the first line of %1 is blank; it must name the columns (%2)";
inline constexpr const char* kHeaderTooLong =
    "the first line of %1 is longer than %2 bytes; it must name the columns (%3)";
inline constexpr const char* kHeaderNotCsv =
    "the first line of %1 is not a line of comma-separated names: %2";
inline constexpr const char* kUnknownColumn =
    "the first line of %1 names the column '%2'; the columns are %3";
inline constexpr const char* kUnnamedColumn = "the first line of %1 leaves column %2 unnamed";
inline constexpr const char* kColumnTwice = "the first line of %1 names the column '%2' twice";
inline constexpr const char* kOptionAndColumn = "%1 cannot be combined with the '%2' column of %3";

// A batch line that is not a loan: the row's "error", the batch goes on.
inline constexpr const char* kLineTooLong = "the line is longer than %1 bytes";
inline constexpr const char* kFieldCount = "the line has %1 fields where the first line names %2";
inline constexpr const char* kQuoteNotClosed = "a quoted field is not closed";
inline constexpr const char* kTextAfterQuote = "text follows the closing quote of a field";

// Output: exit status 1.
inline constexpr const char* kCannotWriteOutput = "cannot write the output";
inline constexpr const char* kCannotWriteOutputBecause = "cannot write the output: %1";
inline constexpr const char* kCannotWriteFile = "cannot write %1: %2";
inline constexpr const char* kCannotRenderChart = "cannot render the chart: %1";
inline constexpr const char* kCannotRenderSchedule = "cannot render the schedule: %1";
inline constexpr const char* kPdfNotStarted = "The PDF could not be started.";

// Captions of the text output.
inline constexpr const char* kDownPaymentCaption = "Down payment:";
inline constexpr const char* kLoanAmountCaption = "Loan amount:";
inline constexpr const char* kMonthlyPaymentCaption = "Monthly payment:";
inline constexpr const char* kAprCaption = "APR:";
inline constexpr const char* kMonthCaption = "Month";
inline constexpr const char* kPaymentCaption = "Payment";
inline constexpr const char* kInterestCaption = "Interest";
inline constexpr const char* kPrincipalCaption = "Principal";
inline constexpr const char* kBalanceCaption = "Balance";
inline constexpr const char* kTotalCaption = "Total";

} // namespace tool::texts
