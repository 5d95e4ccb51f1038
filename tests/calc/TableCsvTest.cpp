#include "calc/TableCsv.h"
#include "tests/calc/Conventions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace calc;

namespace {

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
    EXPECT_EQ(lines[kFirstTableLine],
              "\"Loan / Fees\",\"IR %\",3200.00,3450.00,3700.00,3950.00,4200.00,4450.00");
    const std::string entered = lines[kFirstTableLine + kEnteredLoanRow];
    EXPECT_EQ(entered.substr(0, entered.find(',')), "200000.00");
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
    for (int r = 0; r < kTableRows; ++r)
        EXPECT_EQ(empty[kFirstTableLine + r], ",,,,,,,") << "row " << r;

    texts[0][0] = kCornerText; // the placeholder's captions
    texts[1][0] = "$95,000";
    texts[0][1] = "$0";
    const std::vector<std::string> placeholder =
        Lines(AprTableCsv(LoanInputs{}, LoanFigures{}, texts, values).substr(3));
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

} // namespace
