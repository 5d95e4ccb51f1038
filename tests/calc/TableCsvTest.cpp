/*
 * Checks the CSV export of the APR table. The output starts with the three-byte kBom, followed by
 * nine label/value figure lines, a blank line and one line per table row, each ending in CRLF.
 * Numbers are written plainly from the values, whatever locale formatted the window's cell texts.
 * Text fields are trimmed and quoted, with inner quotes doubled. ReadAsSpreadsheet reparses the
 * output the way a spreadsheet for each locale would, and the tests use it to confirm that every
 * figure, table cell and schedule month reads back as a number. CsvFormFor picks the field and
 * decimal separators for the locale.
 */
#include "calc/TableCsv.h"
#include "tests/calc/Conventions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace calc;

namespace {

// Splits on CRLF and drops the terminators. Text after the last CRLF is not returned and fails the
// EXPECT, so a missing final CRLF is caught. An empty string gives no lines.
std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = csv.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(csv.substr(from, end - from));
    EXPECT_EQ(from, csv.size()) << "every line ends in CRLF";
    return lines;
}

constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr std::size_t kFigureLines = 9;
constexpr std::size_t kFirstTableLine = kFigureLines + 1;

TEST(TableCsv, FilledTableGivesFiguresThenTheTableAsPlainNumbers) {
    LoanInputs in;
    in.price = 250000;
    in.downPercent = 20;
    in.termYears = 15;
    in.ratePercent = 6.5;
    in.fees = 3200;
    in.loanStep = 2500;
    in.feeStep = 250;
    const FilledTable table = ComputeFilledTable(in);
    const std::string csv = AprTableCsv(in, table.figures, table.cells, table.values);

    // rfind anchored at position 0 checks only whether csv starts with kBom; the substr(3) below
    // then skips those three bytes.
    ASSERT_EQ(csv.rfind(kBom, 0), 0u);
    const std::vector<std::string> lines = Lines(csv.substr(3));
    ASSERT_EQ(lines.size(), kFirstTableLine + kTableRows);
    EXPECT_EQ(lines[0], "\"Purchase Price\",250000.00");
    EXPECT_EQ(lines[1], "\"Percent Down\",20.0000");
    EXPECT_EQ(lines[2], "\"Term in Years\",15");
    EXPECT_EQ(lines[3], "\"Interest Rate\",6.5000");
    EXPECT_EQ(lines[4], "\"Down Payment\",50000.00");
    EXPECT_EQ(lines[5], "\"Loan Amount\",200000.00");
    EXPECT_EQ(lines[6], "\"Payment (P&I)\"," + FixedText(table.figures.payment, 2));
    EXPECT_EQ(lines[7], "\"Total Fixed Fees\",3200.00");
    EXPECT_EQ(lines[8], "\"APR\"," + FixedText(table.figures.apr, 4));
    EXPECT_EQ(lines[9], "");
    // The fee columns start at 3200 and step by 250: 3200, 3450, …, 4450.
    EXPECT_EQ(lines[kFirstTableLine],
              "\"Loan / Fees\",\"IR %\",3200.00,3450.00,3700.00,3950.00,4200.00,4450.00");
    const std::string entered = lines[kFirstTableLine + kEnteredLoanRow];
    // 20 % down on 250000 leaves 200000, the loan in the entered row.
    EXPECT_EQ(entered.substr(0, entered.find(',')), "200000.00");
    // Column 0 is the loan value to cents. Each rate field is the cell's shown text with its
    // leading space and trailing % cut off, so " 8.750%" is written as 8.750.
    for (int r = 1; r < kTableRows; ++r) {
        std::string expected = FixedText(*table.values[r][0], 2);
        for (int c = 1; c < kTableCols; ++c) {
            const std::string& shown = table.cells[r][c]; // " 8.750%"
            expected += ',';
            expected += shown.substr(1, shown.size() - 2);
        }
        EXPECT_EQ(lines[kFirstTableLine + r], expected) << "row " << r << ": rates as shown";
    }
}

TEST(TableCsv, NumbersIgnoreTheLocaleTheTextsWereWrittenIn) {
    LoanInputs in;
    in.price = 1234567.89;
    in.downPercent = 12.5;
    const FilledTable table = ComputeFilledTable(in, German());
    // The German text rounds to whole euros and groups digits with dots. The CSV must still hold
    // the value to the cent with a decimal point and no currency sign.
    ASSERT_EQ(table.cells[1][0], "1.075.247 €") << "the window's text of row 1";
    const std::string csv = AprTableCsv(in, table.figures, table.cells, table.values);
    EXPECT_EQ(csv.find("€"), std::string::npos);
    EXPECT_NE(csv.find("\r\n1075246.90,"), std::string::npos) << "row 1, to the cent";
    EXPECT_NE(csv.find("\"Purchase Price\",1234567.89\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\"Percent Down\",12.5000\r\n"), std::string::npos);
}

TEST(TableCsv, NegativeAmountsHaveALeadingMinus) {
    LoanInputs in;
    in.price = 2000;
    in.fees = -500;
    const FilledTable table = ComputeFilledTable(in);
    // The window shows the negative amount in parentheses, while the CSV must use a leading minus.
    ASSERT_EQ(table.cells[1][0], "($3,000)");
    const std::vector<std::string> lines =
        Lines(AprTableCsv(in, table.figures, table.cells, table.values).substr(3));
    EXPECT_EQ(lines[7], "\"Total Fixed Fees\",-500.00");
    EXPECT_EQ(lines[kFirstTableLine].substr(0, 28), "\"Loan / Fees\",\"IR %\",-500.00");
    EXPECT_EQ(lines[kFirstTableLine + 1].substr(0, 8), "-3000.00");
}

TEST(TableCsv, TableWithoutNumbersGivesItsTextsOrEmptyFields) {
    TableTexts texts; // an emptied table
    TableValues values;
    const std::vector<std::string> empty =
        Lines(AprTableCsv(LoanInputs{}, LoanFigures{}, texts, values).substr(3));
    ASSERT_EQ(empty.size(), kFirstTableLine + kTableRows);
    // With no texts and no values, each table row is seven commas, meaning eight empty fields.
    for (int r = 0; r < kTableRows; ++r)
        EXPECT_EQ(empty[kFirstTableLine + r], ",,,,,,,") << "row " << r;

    texts[0][0] = kCornerText; // the placeholder's captions
    texts[1][0] = "$95,000";
    texts[0][1] = "$0";
    const std::vector<std::string> placeholder =
        Lines(AprTableCsv(LoanInputs{}, LoanFigures{}, texts, values).substr(3));
    // Without values, the cell texts are written quoted as they stand. The figure lines still come
    // from the default inputs and figures.
    EXPECT_EQ(placeholder[kFirstTableLine], "\"Loan / Fees\",\"$0\",,,,,,");
    EXPECT_EQ(placeholder[kFirstTableLine + 1], "\"$95,000\",,,,,,,");
    EXPECT_EQ(placeholder[0], "\"Purchase Price\",100000.00");
    EXPECT_EQ(placeholder[5], "\"Loan Amount\",0.00");
}

TEST(TableCsv, LabelsComeFromTheCallerAndAreQuoted) {
    CsvLabels labels;
    labels.price = "Precio de compra";
    labels.apr = "Tasa \"APR\", anual";
    TableTexts texts;
    const std::string csv = AprTableCsv(LoanInputs{}, LoanFigures{}, texts, TableValues{}, labels);
    EXPECT_NE(csv.find("\"Precio de compra\",100000.00\r\n"), std::string::npos);
    // The embedded quotes in the label are doubled inside the quoted field.
    EXPECT_NE(csv.find("\"Tasa \"\"APR\"\", anual\",0.0000\r\n"), std::string::npos);
}

// One table cell's field, by the cell's place and what it holds.
struct CellCase {
    const char* name;
    int col;
    int row;
    const char* text;
    std::optional<double> value;
    const char* field;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class TableCsvCell : public testing::TestWithParam<CellCase> {};

// Fills a single cell and locates its field by counting commas. This is only valid because no
// case's field contains a comma.
TEST_P(TableCsvCell, IsWrittenAsItsNumberOrText) {
    const CellCase& c = GetParam();
    TableTexts texts;
    TableValues values;
    texts[c.row][c.col] = c.text;
    values[c.row][c.col] = c.value;
    const std::vector<std::string> lines =
        Lines(AprTableCsv(LoanInputs{}, LoanFigures{}, texts, values).substr(3));
    std::string line = lines[kFirstTableLine + c.row];
    std::size_t from = 0;
    for (int i = 0; i < c.col; ++i)
        from = line.find(',', from) + 1;
    EXPECT_EQ(line.substr(from, line.find(',', from) - from), c.field);
}

// Amounts are rounded to cents: 98765.424 is written as 98765.42 and 1000.005 as 1000.01. Rates
// are written as their text shows them, not from their value: 8.750224 is written as 8.750.
// Captions are trimmed and quoted, and blank text becomes an empty unquoted field.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableCsvCell,
    testing::Values(CellCase{"AmountToTheCent", 0, 3, "$98,765", 98765.424, "98765.42"},
                    CellCase{"AmountHalfCentAwayFromZero", 4, 0, "$1,000", 1000.005, "1000.01"},
                    CellCase{"AmountWhole", 0, 1, "$95,000", 95000, "95000.00"},
                    CellCase{"RateAsTheTableShowsIt", 3, 3, " 8.750%", 8.750224, "8.750"},
                    CellCase{"RateOfFiveSignificantDigits", 2, 2, " 123.460%", 123.4567, "123.460"},
                    CellCase{"RateZero", 7, 11, " 0.000%", 0.0, "0.000"},
                    CellCase{"RateNegative", 1, 4, " -1.250%", -1.25, "-1.250"},
                    CellCase{"CaptionTrimmed", 1, 0, "  IR %  ", std::nullopt, "\"IR %\""},
                    CellCase{"TextWithQuote", 5, 5, "say \"so\"", std::nullopt,
                             "\"say \"\"so\"\"\""},
                    CellCase{"BlankText", 6, 6, "   ", std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

// A field as a spreadsheet takes it: a number, or a text.
using Field = std::variant<double, std::string>;

// Reads `csv` (its lines ending in CRLF) as a spreadsheet whose locale separates fields with
// `separator` and decimals with `decimal`: quoted fields are texts, unquoted ones numbers when
// they are digits with at most one decimal separator (and a leading minus), texts otherwise.
std::vector<std::vector<Field>> ReadAsSpreadsheet(const std::string& csv, char separator,
                                                  char decimal) {
    // Each line becomes one row. An empty line, such as the one after the figures, gives a row
    // with a single empty text field.
    std::vector<std::vector<Field>> rows;
    for (const std::string& line : Lines(csv)) {
        std::vector<Field> row;
        std::size_t at = 0;
        while (true) {
            std::string text;
            bool quoted = false;
            // Inside quotes, a doubled quote adds one quote and a single quote closes the field.
            // The increment after the loop steps past the closing quote, and anything up to the
            // next separator is appended as well.
            if (at < line.size() && line[at] == '"') {
                quoted = true;
                for (++at; at < line.size(); ++at) {
                    if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"')
                        text += line[++at];
                    else if (line[at] == '"')
                        break;
                    else
                        text += line[at];
                }
                ++at;
            }
            const std::size_t end = std::min(line.find(separator, at), line.size());
            text += line.substr(at, end - at);
            // A quoted field is always text. An unquoted one counts as a number only if it is made
            // of digits, a minus sign in first place only, and at most one decimal separator. So
            // "1,5" with a comma decimal is a number, while "1.075.247" is text.
            bool number = !quoted && !text.empty();
            int decimals = 0;
            for (std::size_t i = 0; i < text.size() && number; ++i)
                number = std::isdigit(static_cast<unsigned char>(text[i])) ||
                         (text[i] == '-' && i == 0) || (text[i] == decimal && ++decimals == 1);
            if (number) {
                std::string plain = text;
                // std::stod uses the C locale and expects a point, so the locale's decimal
                // separator is swapped for one first.
                std::replace(plain.begin(), plain.end(), decimal, '.');
                row.emplace_back(std::stod(plain));
            } else
                row.emplace_back(text);
            // A field with no separator after it is the last in the line.
            if (end >= line.size())
                break;
            at = end + 1;
        }
        rows.push_back(row);
    }
    return rows;
}

// A missing field or a text field gives NaN. Because NaN equals nothing, any check comparing it to
// a number fails.
double NumberIn(const std::vector<std::vector<Field>>& rows, std::size_t row, std::size_t col) {
    if (row >= rows.size() || col >= rows[row].size() ||
        !std::holds_alternative<double>(rows[row][col]))
        return NAN;
    return std::get<double>(rows[row][col]);
}

// A locale's conventions and what its spreadsheet expects of a CSV file.
struct SpreadsheetCase {
    const char* name;
    NumberConventions conventions;
    char separator;
    char decimal;
};

void PrintTo(const SpreadsheetCase& c, std::ostream* os) {
    *os << c.name;
}

// Apostrophe grouping and a CHF symbol, but with the default decimal point, so the spreadsheet
// case expects ',' fields and '.' decimals, as for the United States.
NumberConventions Swiss() {
    NumberConventions nc;
    nc.currencySymbol = "CHF";
    nc.positiveCurrency = "¤ n";
    nc.negativeCurrency = "¤-n";
    nc.thousandsSeparator = "’";
    return nc;
}

class SpreadsheetOfTheLocale : public testing::TestWithParam<SpreadsheetCase> {};

TEST_P(SpreadsheetOfTheLocale, ReadsEveryFigureAndCellOfTheTable) {
    const SpreadsheetCase& c = GetParam();
    LoanInputs in;
    in.price = 250000;
    in.downPercent = 12.5;
    in.termYears = 15;
    in.ratePercent = 6.375;
    in.fees = 3200;
    in.loanStep = 2500;
    in.feeStep = 250;
    const FilledTable table = ComputeFilledTable(in, c.conventions);
    const CsvForm form = CsvFormFor(c.conventions);
    EXPECT_EQ(form.fieldSeparator, c.separator);
    EXPECT_EQ(form.decimalSeparator, c.decimal);
    const std::string csv =
        AprTableCsv(in, table.figures, table.cells, table.values, CsvLabels{}, form);
    ASSERT_EQ(csv.rfind(kBom, 0), 0u);
    const auto rows = ReadAsSpreadsheet(csv.substr(3), c.separator, c.decimal);
    ASSERT_EQ(rows.size(), kFirstTableLine + kTableRows);

    // The figures: 12.5 % down of $250,000 leaves $218,750; its payment at 6.375 % over 180
    // months, to the cent.
    const double r = 0.06375 / 12;
    // The standard annuity payment, loan × r / (1 − (1 + r)^−180), is rounded to cents the way the
    // CSV writes it.
    const double payment = std::round(218750 * r / (1 - std::pow(1 + r, -180)) * 100) / 100;
    // 12.5 % of 250000 is a 31250 down payment, which leaves a 218750 loan.
    const double figures[] = {250000, 12.5, 15, 6.375, 31250, 218750, payment, 3200};
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        ASSERT_EQ(rows[i].size(), 2u) << "line " << i;
        EXPECT_TRUE(std::holds_alternative<std::string>(rows[i][0])) << "line " << i;
        EXPECT_DOUBLE_EQ(NumberIn(rows, i, 1), figures[i]) << "line " << i;
    }
    // The APR is written to four decimals, so it can differ from the computed value by at most
    // half of 0.0001.
    EXPECT_NEAR(NumberIn(rows, 8, 1), table.figures.apr, 0.00005);

    const auto& header = rows[kFirstTableLine];
    ASSERT_EQ(header.size(), std::size_t(kTableCols));
    EXPECT_EQ(header[0], Field(std::string("Loan / Fees")));
    EXPECT_EQ(header[1], Field(std::string("IR %")));
    for (int col = 2; col < kTableCols; ++col)
        EXPECT_DOUBLE_EQ(NumberIn(rows, kFirstTableLine, col), 3200 + 250 * (col - 2));
    for (int row = 1; row < kTableRows; ++row) {
        const std::size_t line = kFirstTableLine + row;
        ASSERT_EQ(rows[line].size(), std::size_t(kTableCols)) << "row " << row;
        // Loans step by 2500 per row around the entered row, which holds 218750. Each rate must
        // match its value within half of the third decimal it is shown to.
        EXPECT_DOUBLE_EQ(NumberIn(rows, line, 0), 218750 + 2500 * (row - kEnteredLoanRow));
        for (int col = 1; col < kTableCols; ++col)
            EXPECT_NEAR(NumberIn(rows, line, col), *table.values[row][col], 0.0005)
                << "row " << row << ", column " << col;
    }
}

TEST_P(SpreadsheetOfTheLocale, ReadsEveryMonthOfTheSchedule) {
    const SpreadsheetCase& c = GetParam();
    const CsvForm form = CsvFormFor(c.conventions);
    // Values such as 5.7 and 0 must read back exactly as numbers, and month numbers as whole
    // doubles.
    const ScheduleRow months[] = {{786.7, 729.17, 57.53, 99942.47}, {787.67, 5.7, 781.97, 0}};
    std::string csv = ScheduleCsvHead(form);
    csv += ScheduleCsvRow(1, months[0], form);
    csv += ScheduleCsvRow(360, months[1], form);
    ASSERT_EQ(csv.rfind(kBom, 0), 0u);
    const auto rows = ReadAsSpreadsheet(csv.substr(3), c.separator, c.decimal);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<Field> header = {std::string("month"), std::string("payment"),
                                       std::string("interest"), std::string("principal"),
                                       std::string("balance")};
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(rows[1], (std::vector<Field>{1.0, 786.7, 729.17, 57.53, 99942.47}));
    EXPECT_EQ(rows[2], (std::vector<Field>{360.0, 787.67, 5.7, 781.97, 0.0}));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SpreadsheetOfTheLocale,
    testing::Values(SpreadsheetCase{"UnitedStates", NumberConventions{}, ',', '.'},
                    SpreadsheetCase{"GermanyDecimalComma", German(), ';', ','},
                    SpreadsheetCase{"SwitzerlandDecimalPoint", Swiss(), ',', '.'}),
    [](const auto& info) { return info.param.name; });

} // namespace
