#pragma once

// Everything tallowind-table says to its user in words: the usage and the help, its messages
// and the captions of its text output. Each is one whole literal with %1, %2, ... where a value
// goes, so that a translation can reorder a sentence; Text() fills them in. Data the tool
// prints (numbers, JSON keys, CSV headers, batch column names) is not here: scripts read it.
//
// The texts are English; the translation tools collect them from their Translatable marks, and
// the tool shows them in the user's language through the translator its program sets.

#include "product/Product.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace tool::texts {

using product::Translatable;
// The context of the texts below; their marks spell it out, as the tools read only literals.
inline constexpr const char* kContext = "tallowind-table";

// Answers `text` of `context` in the user's language, as UTF-8.
using Translator = std::string (*)(const char* context, const char* text);
// Set once, before the first text is made (the batch makes them on every core); until then,
// and where the user's language is English, every text is the English it is written in.
void SetTranslator(Translator translator);

// `text`, one of the tool's own or, with its context, one the product shares
// (product::kTextContext), in the user's language.
std::string Tr(const char* text, const char* context = kContext);

// `text` in the user's language with %1 ... %9 replaced by `args` in one pass, so a value
// holding "%2" stays as it is.
std::string Text(const char* text, std::initializer_list<std::string_view> args = {});

inline constexpr const char* kUsage = Translatable(
    "tallowind-table",
    "Usage: tallowind-table [--price P] [--down-percent D] [--term T] [--rate R] [--fees F]\n"
    "                       [--loan-step S] [--fee-step G] [--format text|csv|json]\n"
    "                       [--disclosed-apr A] [--schedule] [--pdf FILE|-]\n"
    "                       [--fee ITEM=AMOUNT[:SECTION[:fc|nofc]]] ...\n"
    "                       [--mi-monthly M | --mi-rate R] [--taxes-yearly T]\n"
    "                       [--insurance-yearly I] [--rate-plan PLAN] [--deposit D]\n"
    "                       [--seller-credits C]\n"
    "                       [--extra-monthly A [--extra-from M]] [--extra-once M=A,...]\n"
    "                       [--keep-term] [--biweekly [--biweekly-from D]]\n"
    "       tallowind-table --compare FILE|- [--format text|json]\n"
    "       tallowind-table --batch FILE|- [--price P] ... [--disclosed-apr A]\n"
    "       tallowind-table --flows FILE|- [--format text|json | --pdf FILE|-]\n"
    "                       [--disclosed-apr A] [--disclosed-finance-charge C]\n"
    "                       [--disclosed-total-of-payments T] [--context C]\n"
    "                       [--note-amount N] [--not-dwelling]\n"
    "       tallowind-table --closing-date D --first-payment-date D [--ignore-odd-period]\n"
    "                       [--price P] ... [--format text|json | --pdf FILE|-]\n"
    "                       [--flows-out FILE] [--disclosed-apr A] ...\n"
    "       tallowind-table --batch FILE|- --flows [--disclosed-apr A] ...\n"
    "       tallowind-table --tape FILE|- [--delimiter C]\n"
    "       tallowind-table --help | --version\n");

inline constexpr const char* kHelp = Translatable(
    "tallowind-table",
    "Prints the down payment, loan amount, monthly payment, APR and the 12 x 8 APR spread\n"
    "table of a fixed-rate mortgage loan, with the cell texts the Tallowind window shows, or\n"
    "the loan's amortization schedule, or one table for every loan of a CSV file; or the APR\n"
    "of 12 CFR 1026 Appendix J of any dated advances and payments, with the accuracy of\n"
    "disclosed figures.\n"
    "\n"
    "Options (a value may follow as the next argument or after '='):\n"
    "  --price P          purchase price in dollars (default 100000)\n"
    "  --down-percent D   down payment in percent of the price (default 0)\n"
    "  --term T           term in whole years, -32768 to 32767 (default 30)\n"
    "  --rate R           annual interest rate in percent (default 8.75)\n"
    "  --fees F           total fixed fees in dollars (default 0)\n"
    "  --loan-step S      dollars between the table's rows (default 1000)\n"
    "  --fee-step G       dollars between the table's fee columns (default 1000)\n"
    "  --fee ITEM=AMOUNT[:SECTION[:fc|nofc]]\n"
    "                     one fee item of the Loan Estimate figures, once for each item:\n"
    "                     origination, points, prepaid_interest, insurance_premiums,\n"
    "                     buydown_funds, flood_check, tax_servicing or other; SECTION its\n"
    "                     section (A, B, C, E, F or H), fc or nofc whether it is a prepaid\n"
    "                     finance charge (default: the item's own, see below); with items\n"
    "                     the fees are their sum and --fees is not given; without them the\n"
    "                     fees count as other fees\n"
    "  --mi-monthly M     monthly mortgage insurance in dollars (default none)\n"
    "  --mi-rate R        monthly mortgage insurance as an annual rate in percent of the\n"
    "                     loan amount; not with --mi-monthly\n"
    "  --taxes-yearly T   yearly property taxes paid into escrow, in dollars (default 0)\n"
    "  --insurance-yearly I\n"
    "                     yearly homeowner's insurance paid into escrow (default 0)\n"
    "  --rate-plan PLAN   fixed (default: the rate throughout), steps:12@5.75,12@6.75,7.75\n"
    "                     (months@rate, the last rate for the rest of the term) or\n"
    "                     arm:60@5.5,fi=7.25,every=12,caps=2/2/5 (initial months@rate,\n"
    "                     fully indexed rate, months between adjustments, first, periodic\n"
    "                     and lifetime caps in points, 0 for none)\n"
    "  --deposit D        the deposit, for the cash to close (default 0)\n"
    "  --seller-credits C seller credits, for the cash to close (default 0)\n"
    "  --format FORMAT    text (default), csv or json\n"
    "  --disclosed-apr A  a disclosed APR in percent: the JSON tells whether it is within\n"
    "                     0.125 percentage point of the APR; with --format json or --batch;\n"
    "                     with flows, judged by 1026.22 (overrides the document's)\n"
    "  --schedule         print the amortization schedule instead of the table, in the\n"
    "                     format chosen; with --pdf, write the printed schedule\n"
    "  --extra-monthly A  with the table or --schedule (not --pdf, --batch, a rate plan or\n"
    "                     the dated forms): A dollars of extra principal every month\n"
    "  --extra-from M     the month of the first extra monthly amount (default 1)\n"
    "  --extra-once M=A,...\n"
    "                     one-time extra principal: A dollars in month M, as many as given\n"
    "  --keep-term        after each one-time amount, recast the payment over the months\n"
    "                     left instead of paying the loan off sooner\n"
    "  --biweekly         half the monthly payment every 14 days: a month's extra\n"
    "                     principal is what the half payments dated in it add beyond the\n"
    "                     monthly payment\n"
    "  --biweekly-from D  the first payment's date (YYYY-MM-DD), monthly and biweekly; month\n"
    "                     k is the k-th calendar month from it (default: the first day of\n"
    "                     next month by the computer's clock)\n"
    "  --compare FILE     compare two to four loan offers of the JSON document FILE ('-'\n"
    "                     reads the standard input); see Compare below\n"
    "  --pdf FILE         write the one-page Chart of Annual Percentage Rates to FILE (US\n"
    "                     Letter) instead of printing the table; fees not itemised show\n"
    "                     as Other Fees; with --flows or --closing-date, the printed APR\n"
    "                     Verification (the inputs, the results and verdicts, and every\n"
    "                     flow) instead of the text; FILE '-' is the standard output\n"
    "  --batch FILE       one table for every loan of the CSV file FILE ('-' reads the\n"
    "                     standard input), as JSON Lines; see Batch files below\n"
    "  --flows FILE       the Appendix J APR of the flows document FILE ('-' reads the\n"
    "                     standard input); with --batch, the batch file holds one flows\n"
    "                     document a line; see Flows below\n"
    "  --closing-date D   with --first-payment-date, the Appendix J APR of the loan's own\n"
    "                     flows: the loan less the fees advanced on D (YYYY-MM-DD), the\n"
    "                     schedule's payments monthly from the first payment date; with\n"
    "                     the options of the Loan Estimate figures, the flows of their APR\n"
    "                     (mortgage insurance paid, prepaid finance charges advanced), and\n"
    "                     the figures follow the result\n"
    "  --first-payment-date D\n"
    "                     the date of the loan's first payment\n"
    "  --ignore-odd-period  treat an irregular first period as regular, within the\n"
    "                     limits of 1026.17(c)(4)\n"
    "  --flows-out FILE   also write the loan's flows document to FILE\n"
    "  --disclosed-finance-charge C\n"
    "  --disclosed-total-of-payments T\n"
    "                     disclosed figures in dollars, judged against the flows (override\n"
    "                     the document's)\n"
    "  --context C        which tolerance of the finance charge applies: disclosure\n"
    "                     (default), rescission, refinance_rescission or foreclosure\n"
    "  --note-amount N    the note's face amount for the rescission tolerances (default:\n"
    "                     the sum of the advances)\n"
    "  --not-dwelling     the loan is not secured by a dwelling: no 1026.22(a)(4), (a)(5)\n"
    "  --tape FILE        check every loan of the CSV loan tape FILE ('-' reads the\n"
    "                     standard input); see Tapes below\n"
    "  --delimiter C      the tape's field delimiter, one character (default ',')\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Numbers are read with a point as decimal separator and no thousands separators. Amounts\n"
    "and rates of the text format (the table and the schedule) follow the user's locale\n"
    "(LANG, LC_ALL); the cells of the CSV and the JSON are in US conventions in every\n"
    "locale ($1,000 and 8.750%).\n"
    "\n"
    "Formats:\n"
    "  text  the four figures, then the table in aligned columns\n"
    "  csv   four lines 'name,value' (down_payment, loan, payment, apr), then 12 lines of 8\n"
    "        quoted cells, header row first\n"
    "  json  {\"down_payment\", \"loan\", \"payment\", \"apr\": numbers, \"grid\": 12 arrays of\n"
    "        8 strings, row 0 first, \"grid_values\": the same cells as numbers, unrounded\n"
    "        (null for a caption), \"loan_calculations\": {\"amount_financed\",\n"
    "        \"finance_charge\", \"total_of_payments\", \"total_interest_percentage\",\n"
    "        \"in_5_years_paid\", \"in_5_years_principal\", \"payment\", \"final_payment\",\n"
    "        \"payments\" (the schedule's months), \"apr_exists\": false where the fees\n"
    "        reach the loan, and with --disclosed-apr \"apr_within_tolerance\": true or\n"
    "        false, null where no APR exists}, \"disclosure\": the Loan Estimate figures\n"
    "        (below), or null when the loan has none} on one line\n"
    "With --schedule:\n"
    "  text  Month, Payment, Interest, Principal and Balance in aligned columns, then a\n"
    "        totals line\n"
    "  csv   the header 'month,payment,interest,principal,balance', then one line a month,\n"
    "        plain numbers with two decimals\n"
    "  json  {\"schedule\": [[month, payment, interest, principal, balance], ...]}\n"
    "With extra payments, the schedule is the one with them; the text adds the months to\n"
    "payoff, the total interest and the savings against the schedule without them, the\n"
    "JSON \"extra\": {\"months\", \"total_interest\", \"months_saved\",\n"
    "\"interest_saved\"}.\n"
    "\n"
    "Compare:\n"
    "  The document is {\"horizon\": YEARS, \"offers\": [{\"name\", \"amount\", \"term\",\n"
    "  \"rate\", \"costs\"}, ...]} with two to four offers: the loan amount, whole years 1\n"
    "  to 100, the rate in percent and the upfront costs (points and fees, counted as the\n"
    "  offer's fees; default 0). An offer's cost at month h is its costs, its payments of\n"
    "  months 1 to h and its balance after month h; after its last payment the cost stays.\n"
    "  The break-even month of an offer is the first month at which it costs no more than\n"
    "  the first offer. A document is at most 64 KiB.\n"
    "  text  a column for each offer: payment, APR, In 5 Years, cost at the horizon and\n"
    "        break-even month; then the cheapest offer at the horizon and by year\n"
    "  json  {\"offers\": [{\"name\", \"payment\" (rounded), \"apr\" (the table's),\n"
    "        \"cost_at_horizon\", \"break_even_month\" (null for the first offer and when\n"
    "        there is none)}], \"cheapest_by_year\": [the cheapest offer's index, from 0,\n"
    "        at the end of each year from 1 to the longest term]} on one line\n"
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
    "  The Loan Estimate figures' columns are mi_monthly, mi_rate, taxes_yearly,\n"
    "  insurance_yearly, rate_plan, deposit, seller_credits, closing_date,\n"
    "  first_payment_date and fee_origination, fee_points, fee_prepaid_interest,\n"
    "  fee_insurance_premiums, fee_buydown_funds, fee_flood_check, fee_tax_servicing,\n"
    "  fee_other, each AMOUNT[:SECTION[:fc|nofc]]; one left blank is not given.\n"
    "\n"
    "Loan Estimate figures:\n"
    "  The text adds them when one of their options is given, rounded as the Loan Estimate\n"
    "  prints them; the JSON always: \"disclosure\": {\"projected_payments\": [{\"years\",\n"
    "  \"principal_interest\", \"mortgage_insurance\", \"escrow\", \"total\"}],\n"
    "  \"in_5_years_paid\", \"in_5_years_principal\", \"apr\", \"tip\", \"finance_charge\",\n"
    "  \"amount_financed\", \"total_of_payments\", \"cash_to_close\", \"mi_last_month\"},\n"
    "  amounts in dollars and cents. Fee items stand in section A (origination, points,\n"
    "  buydown_funds), B (flood_check, tax_servicing), C (other) or F (prepaid_interest,\n"
    "  insurance_premiums) and are prepaid finance charges (1026.4(a), (b)), except\n"
    "  flood_check (1026.4(c)(7)(iv)). The table and its APR count every fee.\n"
    "\n"
    "Flows:\n"
    "  A flows document is a JSON object: {\"unit_period\" (optional), \"advances\": [...],\n"
    "  \"payments\": [...], and optionally \"disclosed\": {\"apr\", \"finance_charge\",\n"
    "  \"total_of_payments\"}, \"context\", \"dwelling\" (true or false), \"note_amount\",\n"
    "  \"id\"}. An entry is dated, {\"date\": \"YYYY-MM-DD\", \"amount\": A}, or positional,\n"
    "  {\"t\": T, \"f\": F, \"amount\": A} (all of a document alike; positional ones need\n"
    "  \"unit_period\"); with \"count\" N > 1 it is a series, which needs \"every\": day,\n"
    "  week, 2weeks, 4weeks, semimonth, month, 2months, quarter, 6months or year; a series\n"
    "  by month keeps \"day\" (1 to 31 or \"end\"). Amounts are positive, at most 1e11,\n"
    "  with at most two decimals; dates from 1900-01-01 to 2299-12-31; at most 100000\n"
    "  flows. A document is at most 64 MiB.\n"
    "  text  the APR with three decimals, the unit-period, the amount financed, finance\n"
    "        charge and total of payments, regular or irregular, then one line for each\n"
    "        disclosed figure: accurate or not, and the rule that decides it\n"
    "  json  {\"apr\", \"unit_period\", \"unit_periods_per_year\", \"amount_financed\",\n"
    "        \"finance_charge\", \"total_of_payments\", \"regular\", \"flows\": [{\"kind\",\n"
    "        \"date\", \"t\", \"f\", \"amount\"}], \"verdicts\": {\"apr\", \"finance_charge\",\n"
    "        \"total_of_payments\", each {\"accurate\", \"rule\", \"tolerance\",\n"
    "        \"difference\"}, for the figures disclosed}} on one line\n"
    "  With --batch, each line of the file is one document (at most 65536 bytes) and prints\n"
    "  as one line, in the order of the file: {\"row\": N, \"id\": the document's or null,\n"
    "  ...} with the object above, or {\"row\": N, \"id\": ..., \"error\": \"...\"}. Row N is\n"
    "  line N; blank lines print nothing.\n"
    "\n"
    "Tapes:\n"
    "  The first line names the columns, in any order: loan_id, amount (the loan), term\n"
    "  (whole years, 1 to 100), rate (the note rate in percent, 0 to 100), fees (prepaid\n"
    "  finance charges; 0 when absent or empty), closing_date and first_payment_date\n"
    "  (YYYY-MM-DD, both or neither), disclosed_apr, disclosed_finance_charge and\n"
    "  disclosed_total_of_payments (empty: not disclosed); other columns are carried\n"
    "  through. A field in double quotes may hold the delimiter, line ends and quotes\n"
    "  doubled. A loan's flows are one advance of the amount less the fees on the closing\n"
    "  date and the schedule's payments monthly from the first payment date; without\n"
    "  dates, whole months from the advance. Every row is written as read, in the tape's\n"
    "  order, followed by apr, amount_financed, finance_charge, total_of_payments,\n"
    "  regular, apr_accurate, apr_rule, finance_charge_accurate, finance_charge_rule,\n"
    "  total_of_payments_accurate, total_of_payments_rule (a verdict's two empty when its\n"
    "  figure is not disclosed) and error (empty when the row computed; the others empty\n"
    "  when not). Numbers are the shortest that read back exactly. A row that cannot be\n"
    "  computed gets its error and the tape goes on; a row longer than 65536 bytes is\n"
    "  written with its fields empty and its error. Loans are computed on every core, the\n"
    "  rows done so far shown on the standard error when it is a terminal. --tape takes no\n"
    "  other option.\n"
    "\n"
    "Exit status: 0 on success; 1 when the values admit no result (in a batch or a tape:\n"
    "any row failed) or the output cannot be written; 2 on bad usage, or when the batch\n"
    "file or the tape cannot be read or its first line does not name the columns, or a\n"
    "flows document or the offers' document cannot be read or is not one.\n");

// Bad usage: exit status 2, followed by the usage.
inline constexpr const char* kUnknownOption =
    Translatable("tallowind-table", "unknown option '%1'");
inline constexpr const char* kMissingValue =
    Translatable("tallowind-table", "missing value for %1");
inline constexpr const char* kInvalidNumber =
    Translatable("tallowind-table", "invalid number for %1: '%2'");
inline constexpr const char* kInvalidTerm =
    Translatable("tallowind-table", "invalid term for %1: '%2' (whole years from -32768 to 32767)");
inline constexpr const char* kUnknownFormat =
    Translatable("tallowind-table", "unknown format '%1' (text, csv or json)");
inline constexpr const char* kCannotCombine =
    Translatable("tallowind-table", "%1 cannot be combined with %2");
inline constexpr const char* kDisclosedAprNeedsJson = Translatable(
    "tallowind-table",
    "--disclosed-apr needs --format json or --batch: only the JSON carries the tolerance");
// The disclosure's options (and their batch columns).
inline constexpr const char* kNegativeNumber =
    Translatable("tallowind-table", "invalid amount for %1: '%2' (a number, 0 or more)");
inline constexpr const char* kInvalidRatePlan =
    Translatable("tallowind-table", "invalid rate plan for %1: '%2' (%3)");
inline constexpr const char* kInvalidFee =
    Translatable("tallowind-table", "invalid fee for %1: '%2' (AMOUNT[:SECTION[:fc|nofc]], the "
                                    "section A, B, C, E, F or H)");
inline constexpr const char* kInvalidFeeOption = Translatable(
    "tallowind-table", "invalid value for --fee: '%1' (ITEM=AMOUNT[:SECTION[:fc|nofc]])");
inline constexpr const char* kUnknownFeeItem = Translatable(
    "tallowind-table", "unknown fee item for --fee: '%1' (origination, points, prepaid_interest, "
                       "insurance_premiums, buydown_funds, flood_check, tax_servicing or other)");
inline constexpr const char* kGivenTwice = Translatable("tallowind-table", "%1 is given twice");

// The batch file: exit status 2.
inline constexpr const char* kStandardInput = Translatable("tallowind-table", "the standard input");
inline constexpr const char* kCannotOpen = Translatable("tallowind-table", "cannot open %1: %2");
inline constexpr const char* kCannotRead = Translatable("tallowind-table", "cannot read %1: %2");
inline constexpr const char* kEmptyInput =
    Translatable("tallowind-table", "%1 is empty; its first line must name the columns (%2)");
inline constexpr const char* kBlankHeader =
    Translatable("tallowind-table", "the first line of %1 is blank; it must name the columns (%2)");
inline constexpr const char* kHeaderTooLong =
    Translatable("tallowind-table",
                 "the first line of %1 is longer than %2 bytes; it must name the columns (%3)");
inline constexpr const char* kHeaderNotCsv = Translatable(
    "tallowind-table", "the first line of %1 is not a line of comma-separated names: %2");
inline constexpr const char* kUnknownColumn = Translatable(
    "tallowind-table", "the first line of %1 names the column '%2'; the columns are %3");
inline constexpr const char* kUnnamedColumn =
    Translatable("tallowind-table", "the first line of %1 leaves column %2 unnamed");
inline constexpr const char* kColumnTwice =
    Translatable("tallowind-table", "the first line of %1 names the column '%2' twice");
inline constexpr const char* kOptionAndColumn =
    Translatable("tallowind-table", "%1 cannot be combined with the '%2' column of %3");

// A batch line that is not a loan: the row's "error", the batch goes on.
inline constexpr const char* kLineTooLong =
    Translatable("tallowind-table", "the line is longer than %1 bytes");
inline constexpr const char* kFieldCount =
    Translatable("tallowind-table", "the line has %1 fields where the first line names %2");
inline constexpr const char* kQuoteNotClosed =
    Translatable("tallowind-table", "a quoted field is not closed");
inline constexpr const char* kTextAfterQuote =
    Translatable("tallowind-table", "text follows the closing quote of a field");

// The tape (--tape): its options are bad usage, its header exit status 2; a row that is not a
// loan gets the message as its error and the tape goes on.
inline constexpr const char* kInvalidDelimiter =
    Translatable("tallowind-table",
                 "invalid delimiter '%1' (one character other than a double quote or a line end)");
inline constexpr const char* kTapeHeaderNotCsv =
    Translatable("tallowind-table", "the first line of %1 is not a line of column names: %2");
inline constexpr const char* kTapeNoKnownColumn =
    Translatable("tallowind-table", "the first line of %1 names none of the columns %2");
inline constexpr const char* kTapeResultColumn = Translatable(
    "tallowind-table", "the first line of %1 names the column '%2', which the results add");
inline constexpr const char* kTapeMissingColumn =
    Translatable("tallowind-table", "the tape has no column %1");
inline constexpr const char* kTapeInvalidTerm =
    Translatable("tallowind-table", "invalid term for %1: '%2' (whole years)");
inline constexpr const char* kTapeRowTooLong = Translatable(
    "tallowind-table", "the row on line %1 is longer than %2 bytes; its fields were not read");
inline constexpr const char* kTapeProgress = Translatable("tallowind-table", "%1 rows checked");

// The Appendix J forms' options: bad usage, exit status 2.
inline constexpr const char* kInvalidDate = Translatable(
    "tallowind-table", "invalid date for %1: '%2' (YYYY-MM-DD from 1900-01-01 to 2299-12-31)");
inline constexpr const char* kInvalidAmount = Translatable(
    "tallowind-table", "invalid amount for %1: '%2' (dollars with at most two decimals)");
inline constexpr const char* kUnknownContext = Translatable(
    "tallowind-table",
    "unknown context '%1' (disclosure, rescission, refinance_rescission or foreclosure)");
inline constexpr const char* kNeedsOption = Translatable("tallowind-table", "%1 needs %2");
inline constexpr const char* kNeedsFlows =
    Translatable("tallowind-table", "%1 needs --flows FILE, --batch FILE --flows, or "
                                    "--closing-date and --first-payment-date");
inline constexpr const char* kFlowsFileWithBatch =
    Translatable("tallowind-table",
                 "--flows takes no file with --batch: the batch file's lines are the documents");
inline constexpr const char* kFlowsOutNeedsFile = Translatable(
    "tallowind-table", "--flows-out needs a file: the result goes to the standard output");
// The document: exit status 2.
inline constexpr const char* kDocumentTooLong =
    Translatable("tallowind-table", "%1 is longer than %2 bytes");

// Output: exit status 1.
inline constexpr const char* kCannotWriteOutput =
    Translatable("tallowind-table", "cannot write the output");
inline constexpr const char* kCannotWriteOutputBecause =
    Translatable("tallowind-table", "cannot write the output: %1");
inline constexpr const char* kCannotWriteFile =
    Translatable("tallowind-table", "cannot write %1: %2");
inline constexpr const char* kCannotRenderChart =
    Translatable("tallowind-table", "cannot render the chart: %1");
inline constexpr const char* kCannotRenderSchedule =
    Translatable("tallowind-table", "cannot render the schedule: %1");
inline constexpr const char* kCannotRenderVerification =
    Translatable("tallowind-table", "cannot render the APR verification: %1");

// Captions of the text output.
inline constexpr const char* kDownPaymentCaption = Translatable("tallowind-table", "Down payment:");
inline constexpr const char* kLoanAmountCaption = Translatable("tallowind-table", "Loan amount:");
inline constexpr const char* kMonthlyPaymentCaption =
    Translatable("tallowind-table", "Monthly payment:");
inline constexpr const char* kAprCaption = Translatable("tallowind-table", "APR:");
inline constexpr const char* kMonthCaption = Translatable("tallowind-table", "Month");
inline constexpr const char* kPaymentCaption = Translatable("tallowind-table", "Payment");
inline constexpr const char* kInterestCaption = Translatable("tallowind-table", "Interest");
inline constexpr const char* kPrincipalCaption = Translatable("tallowind-table", "Principal");
inline constexpr const char* kBalanceCaption = Translatable("tallowind-table", "Balance");
inline constexpr const char* kTotalCaption = Translatable("tallowind-table", "Total");

// The Appendix J result in words.
inline constexpr const char* kUnitPeriodCaption = Translatable("tallowind-table", "Unit-period:");
inline constexpr const char* kUnitPeriodValue = Translatable("tallowind-table", "%1, %2 a year");
inline constexpr const char* kAmountFinancedCaption =
    Translatable("tallowind-table", "Amount financed:");
inline constexpr const char* kFinanceChargeCaption =
    Translatable("tallowind-table", "Finance charge:");
inline constexpr const char* kTotalOfPaymentsCaption =
    Translatable("tallowind-table", "Total of payments:");
inline constexpr const char* kTransactionCaption = Translatable("tallowind-table", "Transaction:");
// The verdicts in words are the engine's (calc/FlowsText.h), shared with the window.

// The Loan Estimate figures in words.
inline constexpr const char* kLoanEstimateHeading =
    Translatable("tallowind-table", "Loan Estimate figures");
inline constexpr const char* kProjectedPaymentsCaption =
    Translatable("tallowind-table", "Projected payments");
inline constexpr const char* kYearCaption = Translatable("tallowind-table", "Year %1");
inline constexpr const char* kYearsCaption = Translatable("tallowind-table", "Years %1-%2");
inline constexpr const char* kPrincipalInterestCaption =
    Translatable("tallowind-table", "Principal & interest");
inline constexpr const char* kMortgageInsuranceCaption =
    Translatable("tallowind-table", "Mortgage insurance");
inline constexpr const char* kEstimatedEscrowCaption =
    Translatable("tallowind-table", "Estimated escrow");
inline constexpr const char* kEstimatedTotalCaption =
    Translatable("tallowind-table", "Estimated total monthly payment");
inline constexpr const char* kRangeValue = Translatable("tallowind-table", "%1-%2");
inline constexpr const char* kTaxesInsuranceCaption =
    Translatable("tallowind-table", "Estimated taxes, insurance & assessments:");
inline constexpr const char* kAMonthValue = Translatable("tallowind-table", "%1 a month");
inline constexpr const char* kMortgageInsuranceEndsCaption =
    Translatable("tallowind-table", "Mortgage insurance paid:");
inline constexpr const char* kMortgageInsuranceEndsValue =
    Translatable("tallowind-table", "with payments 1 to %1");
inline constexpr const char* kIn5YearsCaption = Translatable("tallowind-table", "In 5 Years:");
inline constexpr const char* kIn5YearsValue =
    Translatable("tallowind-table", "%1 paid, %2 in principal");
inline constexpr const char* kTipCaption = Translatable("tallowind-table", "TIP:");
inline constexpr const char* kClosingCostsCaption =
    Translatable("tallowind-table", "Estimated closing costs:");
inline constexpr const char* kCashToCloseCaption =
    Translatable("tallowind-table", "Estimated cash to close:");

// Extra payments (--extra-monthly, --extra-once, --biweekly): bad usage, exit status 2.
inline constexpr const char* kInvalidMonth = Translatable(
    "tallowind-table", "invalid month for %1: '%2' (a whole month from 1 to the term)");
inline constexpr const char* kInvalidExtraOnce = Translatable(
    "tallowind-table",
    "invalid value for --extra-once: '%1' (MONTH=AMOUNT,..., each month a whole number "
    "from 1, each amount 0 or more)");
inline constexpr const char* kMonthBeyondTerm =
    Translatable("tallowind-table", "%1: month %2 is beyond the loan's %3 months");
// Their results in words.
inline constexpr const char* kExtraPaymentsHeading =
    Translatable("tallowind-table", "With extra payments");
inline constexpr const char* kPaidOffCaption = Translatable("tallowind-table", "Paid off in:");
inline constexpr const char* kPaidOffValue =
    Translatable("tallowind-table", "%1 months, %2 sooner");
inline constexpr const char* kTotalInterestCaption =
    Translatable("tallowind-table", "Total interest:");
inline constexpr const char* kInterestSavedCaption =
    Translatable("tallowind-table", "Interest saved:");

// The comparison of offers (--compare) in words.
inline constexpr const char* kHorizonCaption = Translatable("tallowind-table", "Horizon:");
inline constexpr const char* kHorizonValue = Translatable("tallowind-table", "%1 years");
inline constexpr const char* kOfferAprCaption = Translatable("tallowind-table", "APR");
inline constexpr const char* kOfferIn5YearsCaption = Translatable("tallowind-table", "In 5 Years");
inline constexpr const char* kCostAtHorizonCaption =
    Translatable("tallowind-table", "Cost at the horizon");
inline constexpr const char* kBreakEvenCaption =
    Translatable("tallowind-table", "Break-even month");
inline constexpr const char* kNoBreakEven = Translatable("tallowind-table", "none");
inline constexpr const char* kCheapestAtHorizonCaption =
    Translatable("tallowind-table", "Cheapest at the horizon:");
inline constexpr const char* kCheapestByYearCaption =
    Translatable("tallowind-table", "Cheapest by year:");
inline constexpr const char* kCheapestYears = Translatable("tallowind-table", "years %1-%2: %3");
inline constexpr const char* kCheapestYear = Translatable("tallowind-table", "year %1: %2");

} // namespace tool::texts
