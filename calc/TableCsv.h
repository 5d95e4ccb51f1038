#pragma once

#include "calc/AmortizationSchedule.h"
#include "calc/AprTable.h"

#include <string>

namespace calc {

// Names of the input and figure lines, in the user's language; the defaults are the window's
// English captions.
struct CsvLabels {
    std::string price = "Purchase Price";
    std::string downPercent = "Percent Down";
    std::string term = "Term in Years";
    std::string rate = "Interest Rate";
    std::string downPayment = "Down Payment";
    std::string loan = "Loan Amount";
    std::string payment = "Payment (P&I)";
    std::string fees = "Total Fixed Fees";
    std::string apr = "APR";
};

// How a spreadsheet of the user's locale splits a CSV file into numbers. Where the decimal
// separator is a comma, spreadsheets take ";" between fields and read "8,75" as a number (a
// point there would read as grouping: 8.7500 as 87500); elsewhere "," and ".".
struct CsvForm {
    char fieldSeparator = ',';
    char decimalSeparator = '.';
};

// The form a spreadsheet of the locale with conventions `nc` reads.
CsvForm CsvFormFor(const NumberConventions& nc);

// A text as one CSV field: in double quotes, inner quotes doubled.
std::string CsvText(const std::string& text);

// The APR table with the inputs and figures it was computed from, as a UTF-8 CSV file that
// spreadsheets open directly (RFC 4180 in the `form` of the user's spreadsheet: its field
// separator, CRLF line ends; a byte order mark so that spreadsheets take the text as UTF-8):
//
//   nine lines "label,number": the price, percent down, term and rate as entered, then the
//   down payment, loan amount, payment, total fixed fees and APR;
//   an empty line;
//   the table's twelve rows of eight fields, its header row first.
//
// A number is bare, with the form's decimal separator, "-" when negative, and no currency sign or
// grouping: amounts to the cent, percentages and the APR to four decimals, the term whole, and
// the table's rates as the table shows them (three decimals). A table cell with a value is
// written as that number, one without a value as its text (trimmed and quoted: the corner, the
// rate column's caption, placeholder captions), an empty cell as an empty field; so an emptied
// table gives twelve lines of empty fields.
std::string AprTableCsv(const LoanInputs& in, const LoanFigures& figures, const TableTexts& texts,
                        const TableValues& values, const CsvLabels& labels = {},
                        const CsvForm& form = {});

// The amortization schedule as a spreadsheet file of the same kind: the byte order mark and the
// header line (kScheduleCsvHeader's names), then one line a month in ScheduleCsvRow.
std::string ScheduleCsvHead(const CsvForm& form = {});
// Month `month` of the schedule: the numbers of ScheduleCsvLine in the form, and CRLF.
std::string ScheduleCsvRow(int month, const ScheduleRow& row, const CsvForm& form = {});

} // namespace calc
