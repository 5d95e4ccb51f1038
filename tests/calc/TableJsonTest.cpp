#include "calc/TableJson.h"

#include "calc/MathError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

using namespace calc;

namespace {

// Figures written by hand, with amounts a double holds inexactly and a range.
DisclosureFigures HandFigures() {
    DisclosureFigures f;
    f.projectedPayments = {
        {1, 5, 1264.14, 1264.14, 82.5, 300.1, 1646.74, 1646.74},
        {6, 30, 1200, 1350.05, 0, 300.1, 1500.1, 1650.15},
    };
    f.in5YearsPaid = 98804.4;
    f.in5YearsPrincipal = 12345.67;
    f.apr = 6.645898718752853;
    f.tip = 129.5;
    f.financeCharge = 258085.82;
    f.amountFinanced = 200000;
    f.totalOfPayments = 458085.82;
    f.cashToClose = 0.1;
    f.mortgageInsuranceLastMonth = 60;
    return f;
}

TEST(TableJson, DisclosureIsEveryFigureInOrder) {
    EXPECT_EQ(DisclosureJson(HandFigures()),
              "{\"projected_payments\": ["
              "{\"years\": [1, 5], \"principal_interest\": [1264.14, 1264.14], "
              "\"mortgage_insurance\": 82.5, \"escrow\": 300.1, \"total\": [1646.74, 1646.74]}, "
              "{\"years\": [6, 30], \"principal_interest\": [1200, 1350.05], "
              "\"mortgage_insurance\": 0, \"escrow\": 300.1, \"total\": [1500.1, 1650.15]}], "
              "\"in_5_years_paid\": 98804.4, \"in_5_years_principal\": 12345.67, "
              "\"apr\": 6.645898718752853, \"tip\": 129.5, \"finance_charge\": 258085.82, "
              "\"amount_financed\": 200000, \"total_of_payments\": 458085.82, "
              "\"cash_to_close\": 0.1, \"mi_last_month\": 60}");
}

struct Placement {
    const char* name;
    std::string object;
    bool figures;
    std::string expected; // with "F" for the figures' JSON
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class TableJsonPlacement : public testing::TestWithParam<Placement> {};

TEST_P(TableJsonPlacement, AddsTheMemberLast) {
    const Placement& p = GetParam();
    std::string expected = p.expected;
    if (const std::size_t at = expected.find('F'); at != std::string::npos)
        expected.replace(at, 1, DisclosureJson(HandFigures()));
    EXPECT_EQ(WithDisclosureJson(p.object, p.figures ? std::optional(HandFigures()) : std::nullopt),
              expected);
}

const Placement kPlacements[] = {
    {"NoFiguresIsNull", "{\"a\": 1}", false, "{\"a\": 1, \"disclosure\": null}"},
    {"FiguresAfterANestedObject", "{\"a\": {\"b\": 2}}", true,
     "{\"a\": {\"b\": 2}, \"disclosure\": F}"},
    {"NotAnObjectIsLeftAlone", "[1, 2]", true, "[1, 2]"},
};

INSTANTIATE_TEST_SUITE_P(Table, TableJsonPlacement, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// What the engine throws for the loan with the table's fees as Other Fees: each is a loan that
// admits no figures, so a plain table has none.
enum class Thrown { DisclosureError, FlowsError, MathError };

struct NoFigures {
    const char* name;
    LoanInputs loan;
    Thrown thrown;
};

void PrintTo(const NoFigures& c, std::ostream* os) {
    *os << c.name;
}

class TableJsonNoFigures : public testing::TestWithParam<NoFigures> {};

TEST_P(TableJsonNoFigures, PlainDisclosureIsNone) {
    const NoFigures& c = GetParam();
    FeeItems fees;
    fees.otherFees = c.loan.fees;
    const auto compute = [&] { (void)ComputeDisclosure(c.loan, fees, {}); };
    switch (c.thrown) {
    case Thrown::DisclosureError:
        EXPECT_THROW(compute(), DisclosureError);
        break;
    case Thrown::FlowsError:
        EXPECT_THROW(compute(), FlowsError);
        break;
    case Thrown::MathError:
        EXPECT_THROW(compute(), EMathError);
        break;
    }
    EXPECT_EQ(ComputePlainDisclosure(c.loan), std::nullopt);
}

LoanInputs Loan(double price, int term, double rate, double fees) {
    LoanInputs in;
    in.price = price;
    in.termYears = term;
    in.ratePercent = rate;
    in.fees = fees;
    return in;
}

const NoFigures kNoFigures[] = {
    {"FeesBelowZero", Loan(100000, 30, 8.75, -500), Thrown::DisclosureError},
    {"FeesTheWholeLoan", Loan(5000, 5, 7, 5000), Thrown::FlowsError},
    {"RateTooSmallForThePayment", Loan(100000, 30, 1e-300, 0), Thrown::MathError},
};

INSTANTIATE_TEST_SUITE_P(Table, TableJsonNoFigures, testing::ValuesIn(kNoFigures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableJson, PlainDisclosureCountsTheFeesAsAPrepaidLoanCost) {
    LoanInputs in = Loan(250000, 30, 6.5, 3000);
    in.downPercent = 20;
    const std::optional<DisclosureFigures> f = ComputePlainDisclosure(in);
    ASSERT_TRUE(f);
    // Other Fees stand in section C as a prepaid finance charge: out of the amount financed,
    // in the loan costs and the cash to close beside the down payment of $50,000.
    EXPECT_DOUBLE_EQ(f->amountFinanced, 200000 - 3000);
    EXPECT_DOUBLE_EQ(f->prepaidFinanceCharges, 3000);
    EXPECT_DOUBLE_EQ(f->loanCosts, 3000);
    EXPECT_DOUBLE_EQ(f->cashToClose, 50000 + 3000);
    EXPECT_TRUE(f->notFinanceCharges.empty());
    // No mortgage insurance and no escrow: one column of principal and interest alone.
    ASSERT_EQ(f->projectedPayments.size(), 1u);
    EXPECT_EQ(f->projectedPayments[0].fromYear, 1);
    EXPECT_EQ(f->projectedPayments[0].toYear, 30);
    // The level payment of the annuity, to the cent.
    const double r = 6.5 / 1200;
    const double payment = std::round(200000 * r / (1 - std::pow(1 + r, -360)) * 100) / 100;
    EXPECT_DOUBLE_EQ(f->projectedPayments[0].principalInterestMin, payment);
    EXPECT_DOUBLE_EQ(f->projectedPayments[0].principalInterestMax, payment);
    EXPECT_DOUBLE_EQ(f->projectedPayments[0].escrow, 0);
    EXPECT_DOUBLE_EQ(f->projectedPayments[0].mortgageInsurance, 0);
    EXPECT_EQ(f->mortgageInsuranceLastMonth, 0);
}

} // namespace
