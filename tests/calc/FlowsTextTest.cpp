#include "calc/FlowsText.h"
#include "tests/calc/Conventions.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace calc;

namespace {

Verdict Judged(bool accurate, const char* rule, double tolerance, double actual, double disclosed) {
    Verdict v;
    v.accurate = accurate;
    v.rule = rule;
    v.tolerance = tolerance;
    v.actual = actual;
    v.difference = disclosed - actual;
    return v;
}

struct WordsCase {
    const char* name;
    std::string (*words)(const Verdict&, const NumberConventions&, const TextTranslator&);
    Verdict verdict;
    NumberConventions nc;
    const char* expected;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

class VerdictWords : public testing::TestWithParam<WordsCase> {};

TEST_P(VerdictWords, SayTheFigureTheActualAndTheRule) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(c.words(c.verdict, c.nc, {}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictWords,
    testing::Values(
        WordsCase{"AprWithinOneEighth",
                  &AprVerdictText,
                  Judged(true, "1026.22(a)(2)", 0.125, 7.124015, 7.125),
                  {},
                  "APR 7.125 % is accurate: within 1/8 point of the actual 7.124 % "
                  "(1026.22(a)(2))"},
        WordsCase{"AprOfAnIrregularLoanInCommaDecimals", &AprVerdictText,
                  Judged(false, "1026.22(a)(3)", 0.25, 7, 7.2505), German(),
                  "APR 7,251 % is not accurate: 0,251 point from the actual 7,000 %, more than "
                  "1/4 point (1026.22(a)(3))"},
        WordsCase{"FinanceChargeInEuros", &FinanceChargeVerdictText,
                  Judged(true, "1026.18(d)(1)", 100, 1000, 949.5), German(),
                  "Finance charge 949,50 € is accurate: 50,50 € below the actual 1.000,00 €, "
                  "tolerance 100,00 € (1026.18(d)(1))"},
        // A difference of binary noise is none.
        WordsCase{"TotalOfPaymentsEqualToTheCent",
                  &TotalOfPaymentsVerdictText,
                  Judged(true, "1026.38(o)(1)", 100, 479021.94, 479021.94 + 1e-9),
                  {},
                  "Total of payments $479,021.94 is accurate: equal to the actual $479,021.94, "
                  "tolerance $100.00 (1026.38(o)(1))"}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

TEST(VerdictWords, FollowTheTranslatorsOrderAndLeaveValuesAsTheyAre) {
    // A translation that puts the rule first; a value holding "%2" is not filled again.
    const TextTranslator reorder = [](const char* text) -> std::string {
        if (std::strcmp(text, kAprAccurate) == 0)
            return "(%4) %1 ~ %3, %2";
        if (std::strcmp(text, kOneEighthPoint) == 0)
            return "un octavo";
        return text;
    };
    Verdict v = Judged(true, "%2", 0.125, 7, 7.1);
    EXPECT_EQ(AprVerdictText(v, {}, reorder), "(%2) 7.100 ~ 7.000, un octavo");
}

TEST(VerdictLines, ComeInTheOrderOfTheDisclosureWithTheirOutcome) {
    FlowsResult result;
    result.totalOfPaymentsVerdict = Judged(false, "1026.38(o)(1)", 100, 5000, 5100.01);
    result.aprVerdict = Judged(true, "1026.22(a)(2)", 0.125, 7, 7);
    const std::vector<VerdictLine> lines = VerdictLines(result);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].accurate);
    EXPECT_EQ(lines[0].text.substr(0, 4), "APR ");
    EXPECT_FALSE(lines[1].accurate);
    EXPECT_EQ(lines[1].text, "Total of payments $5,100.01 is not accurate: $100.01 above the "
                             "actual $5,000.00, tolerance $100.00 (1026.38(o)(1))");
    EXPECT_TRUE(VerdictLines(FlowsResult{}).empty());
}

} // namespace
