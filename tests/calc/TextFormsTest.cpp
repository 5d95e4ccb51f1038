#include "calc/TextForms.h"
#include "tests/calc/Conventions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;

namespace {

NumberConventions MinusSign() {
    NumberConventions nc;
    nc.negativeCurrency = "-¤n";
    return nc;
}

struct TextCase {
    const char* name;
    std::string (*form)(double, const NumberConventions&);
    double value;
    NumberConventions nc;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextForms : public testing::TestWithParam<TextCase> {};

TEST_P(TextForms, FormatsAsTheWindowShows) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.form(c.value, c.nc), c.expected);
}

const auto Amount = &AmountText;
const auto Rate = &RateText;
const auto Percent = &PercentText;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextForms,
    testing::Values(
        TextCase{"Amount_Grouped", Amount, 95000, {}, "$95,000"},
        TextCase{"Amount_Millions", Amount, 1234567, {}, "$1,234,567"},
        TextCase{"Amount_Zero", Amount, 0, {}, "$0"},
        TextCase{"Amount_HalfRoundsAwayFromZero", Amount, 0.5, {}, "$1"},
        TextCase{"Amount_NegativeHalfRoundsAwayFromZero", Amount, -1000.5, {}, "($1,001)"},
        TextCase{"Amount_BelowHalfRoundsDown", Amount, 1234.49, {}, "$1,234"},
        TextCase{"Amount_CentsCarryIntoNewDigit", Amount, 999999.5, {}, "$1,000,000"},
        TextCase{"Amount_LocaleForm", Amount, -1234567.5, German(), "-1.234.568 €"},
        TextCase{"Amount_NegativeWithMinusSign", Amount, -95000, MinusSign(), "-$95,000"},
        TextCase{"Rate_ThreeDecimals", Rate, 8.750224, {}, " 8.750%"},
        TextCase{"Rate_FiveSignificantDigits", Rate, 123.4567, {}, " 123.460%"},
        TextCase{"Rate_Zero", Rate, 0, {}, " 0.000%"},
        TextCase{"Rate_HalfRoundsAwayFromZero", Rate, 8.7495, {}, " 8.750%"},
        TextCase{"Rate_NegativeHalfRoundsAwayFromZero", Rate, -8.7495, {}, " -8.750%"},
        TextCase{"Rate_Negative", Rate, -14.525375, {}, " -14.525%"},
        TextCase{"Rate_TinyRoundsUpToLastDecimal", Rate, 0.0005, {}, " 0.001%"},
        TextCase{"Rate_TinyNegativeRoundsToUnsignedZero", Rate, -0.0004, {}, " 0.000%"},
        TextCase{"Rate_CarryAddsAWholeDigit", Rate, 9.9996, {}, " 10.000%"},
        TextCase{"Rate_BeyondFiveDigitsRoundsWholePart", Rate, 123456.7, {}, " 123460.000%"},
        TextCase{"Rate_LocaleDecimalSeparator", Rate, 8.750224, German(), " 8,750%"},
        TextCase{"Rate_NotANumber", Rate, std::nan(""), {}, " NAN%"},
        TextCase{"Percent_ThreeDecimalsNoBlank", Percent, 183.21297, {}, "183.213%"},
        TextCase{"Percent_AllDigitsKept", Percent, 286712.56068, {}, "286712.561%"},
        TextCase{"Percent_Zero", Percent, 0, {}, "0.000%"},
        TextCase{"Percent_HalfRoundsAwayFromZero", Percent, 3.5555, {}, "3.556%"},
        TextCase{"Percent_LocaleDecimalSeparator", Percent, 8.75, German(), "8,750%"}),
    [](const auto& info) { return info.param.name; });

TEST(GeneralText, AtMostTheSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(GeneralText(8.75, 5), "8.75");
    EXPECT_EQ(GeneralText(20, 5), "20");
    EXPECT_EQ(GeneralText(7.0625, 5), "7.0625");
    EXPECT_EQ(GeneralText(8.54321, 5), "8.5432");
    EXPECT_EQ(GeneralText(0, 5), "0");
    EXPECT_EQ(GeneralText(-0.125, 5, German()), "-0,125");
    EXPECT_EQ(GeneralText(30, 15), "30");
}

TEST(FixedAndCurrency, TwoDecimalsForTheFigures) {
    EXPECT_EQ(CurrencyText(786.700405, 2), "$786.70");
    EXPECT_EQ(CurrencyText(100000, 2), "$100,000.00");
    EXPECT_EQ(CurrencyText(-0.005, 2), "($0.01)");
    EXPECT_EQ(CurrencyText(150000, 2, {}, 10), "$150,000.00");
    EXPECT_EQ(CurrencyText(123456789.125, 2, {}, 10), "$123,456,789.10");
    EXPECT_EQ(FixedText(8.749999999999982, 4), "8.7500");
    EXPECT_EQ(FixedText(-1234.5, 0, German()), "-1235");
}

} // namespace
