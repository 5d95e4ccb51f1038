#include "calc/Disclosure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace calc;

namespace {

std::int64_t CentsOf(double dollars) {
    return std::llround(dollars * 100);
}

double Dollars(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

// A rate plan written out by hand: `months` months at `rate` percent; the last segment's
// rate holds for the rest of the term.
struct Segment {
    int months;
    double rate;
};

struct CentsRow {
    std::int64_t payment, interest, principal, balance;
};

struct Column {
    int from, to;
    std::int64_t piMin, piMax, mi;

    bool operator==(const Column&) const = default;
};

// The disclosure worked out from its definitions in whole cents, apart from the engine: the
// payment from the closed form of the annuity, a rate per month from the segments, balances
// and sums in integers, and the Projected Payments columns found year by year.
struct Reference {
    std::int64_t price = 0, loan = 0, premium = 0;
    int n = 0;
    int k = 0; // the last month with mortgage insurance
    std::vector<CentsRow> rows;

    Reference(const LoanInputs& in, const std::vector<Segment>& plan, std::int64_t premiumCents)
        : premium(premiumCents) {
        const double l = in.price - in.downPercent / 100 * in.price;
        n = 12 * in.termYears;
        price = CentsOf(in.price);
        loan = CentsOf(l);
        std::vector<double> rates;
        for (const Segment& s : plan)
            for (int m = 0; (s.months == 0 ? static_cast<int>(rates.size()) < n : m < s.months);
                 ++m)
                rates.push_back(s.rate / 1200);
        std::int64_t balance = loan, payment = 0;
        for (int m = 1; m <= n && balance != 0; ++m) {
            const double r = rates[static_cast<std::size_t>(m - 1)];
            if (m == 1 || r != rates[static_cast<std::size_t>(m - 2)]) {
                const double owed = m == 1 ? l : balance / 100.0;
                const int left = n - m + 1;
                payment = std::llround(
                    (r == 0 ? owed / left : owed * r / (1 - std::pow(1 + r, -left))) * 100);
            }
            const std::int64_t interest = std::llround(balance / 100.0 * r * 100);
            const std::int64_t principal =
                m == n || balance + interest <= payment ? balance : payment - interest;
            balance -= principal;
            rows.push_back({principal + interest, interest, principal, balance});
        }
        // Until the balance is 78 % of the price, and no longer than half the term.
        if (premium > 0 && loan * 100 > 78 * price) {
            k = static_cast<int>(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].balance * 100 <= 78 * price) {
                    k = static_cast<int>(i) + 1;
                    break;
                }
            k = std::min(k, n / 2);
        }
    }

    std::int64_t mi(int month) const { return month <= k ? premium : 0; }
    const CentsRow& row(int month) const { return rows[static_cast<std::size_t>(month - 1)]; }

    std::int64_t sum(std::int64_t CentsRow::*field, int months) const {
        std::int64_t total = 0;
        for (int m = 1; m <= months && m <= static_cast<int>(rows.size()); ++m)
            total += row(m).*field;
        return total;
    }
    std::int64_t sumMi(int months) const {
        std::int64_t total = 0;
        for (int m = 1; m <= months && m <= static_cast<int>(rows.size()); ++m)
            total += mi(m);
        return total;
    }

    // Year y >= 2 starts a column when the payment or the premium is not the same from the
    // first month of year y - 1 through the first month of year y; the last month (its cent
    // adjustment) is never looked at.
    std::vector<Column> columns() const {
        const int shown = rows.size() >= 2 ? static_cast<int>(rows.size()) - 1 : 1;
        const int years = (shown + 11) / 12;
        std::vector<int> starts = {1};
        for (int y = 2; y <= years && starts.size() < 4; ++y) {
            const int first = 12 * (y - 2) + 1;
            const int last = std::min(12 * (y - 1) + 1, shown);
            bool same = true;
            for (int m = first; m < last; ++m)
                same = same && row(m).payment == row(m + 1).payment && mi(m) == mi(m + 1);
            if (!same)
                starts.push_back(y);
        }
        std::vector<Column> out;
        for (std::size_t c = 0; c < starts.size(); ++c) {
            Column col{starts[c], c + 1 < starts.size() ? starts[c + 1] - 1 : years, 0, 0, 0};
            col.piMin = INT64_MAX;
            col.piMax = 0;
            for (int m = 12 * (col.from - 1) + 1; m <= std::min(12 * col.to, shown); ++m) {
                col.piMin = std::min(col.piMin, row(m).payment);
                col.piMax = std::max(col.piMax, row(m).payment);
                col.mi = std::max(col.mi, mi(m));
            }
            out.push_back(col);
        }
        return out;
    }

    // The monthly rate at which the payments with their premiums repay `advance`, by bisection.
    double apr(std::int64_t advance) const {
        double lo = 0, hi = 0.1;
        for (int step = 0; step < 200; ++step) {
            const double mid = (lo + hi) / 2;
            double value = 0;
            for (int m = 1; m <= static_cast<int>(rows.size()); ++m)
                value += static_cast<double>(row(m).payment + mi(m)) / std::pow(1 + mid, m);
            (value > static_cast<double>(advance) ? lo : hi) = mid;
        }
        return lo * 1200;
    }
};

std::vector<Column> EngineColumns(const DisclosureFigures& f) {
    std::vector<Column> out;
    for (const ProjectedPaymentsColumn& c : f.projectedPayments)
        out.push_back({c.fromYear, c.toYear, CentsOf(c.principalInterestMin),
                       CentsOf(c.principalInterestMax), CentsOf(c.mortgageInsurance)});
    return out;
}

void PrintTo(const Column& c, std::ostream* os) {
    *os << "years " << c.from << "-" << c.to << " P&I " << c.piMin << ".." << c.piMax << " MI "
        << c.mi;
}

// Rows as the engine hands them out.
struct Rows : ScheduleSink {
    std::vector<ScheduleRow> rows;
    void rowKnown(int, const ScheduleRow& row) override { rows.push_back(row); }
};

std::string Dec2(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", percent);
    return text;
}

// ---------------------------------------------------------------------------------------
// A table of loans against the reference

struct DisclosureCase {
    const char* name;
    LoanInputs loan;
    const char* plan;
    std::vector<Segment> segments;
    MortgageInsurance mi;
    double premium; // what the premium comes to, worked by hand
    FeeItems fees{};
    FeeTreatments treatments = DefaultFeeTreatments();
    Escrow escrow{};
    double deposit = 0;
    double sellerCredits = 0;
};

void PrintTo(const DisclosureCase& c, std::ostream* os) {
    *os << c.name;
}

MortgageInsurance Monthly(double amount) {
    return {MortgageInsurance::Kind::Monthly, amount};
}

MortgageInsurance AnnualRate(double percent) {
    return {MortgageInsurance::Kind::AnnualRate, percent};
}

FeeItems Fees(double origination, double points, double prepaidInterest, double premiums,
              double buydown, double flood, double taxServicing, double other) {
    return {origination, points, prepaidInterest, premiums, buydown, flood, taxServicing, other};
}

FeeTreatments With(FeeItem item, FeeSection section, bool financeCharge) {
    FeeTreatments t = DefaultFeeTreatments();
    t[static_cast<std::size_t>(item)] = {section, financeCharge};
    return t;
}

DisclosureInputs InputsOf(const DisclosureCase& c) {
    DisclosureInputs in;
    in.treatments = c.treatments;
    in.mortgageInsurance = c.mi;
    in.escrow = c.escrow;
    in.ratePlan = ParseRatePlan(c.plan);
    in.deposit = c.deposit;
    in.sellerCredits = c.sellerCredits;
    return in;
}

class DisclosureLoans : public testing::TestWithParam<DisclosureCase> {};

TEST_P(DisclosureLoans, FiguresFollowTheirDefinitions) {
    const DisclosureCase& c = GetParam();
    const Reference ref(c.loan, c.segments, CentsOf(c.premium));
    Rows rows;
    const DisclosureFigures f = ComputeDisclosure(c.loan, c.fees, InputsOf(c), &rows);

    ASSERT_EQ(rows.rows.size(), ref.rows.size());
    for (int m = 1; m <= static_cast<int>(ref.rows.size()); ++m) {
        const ScheduleRow& got = rows.rows[static_cast<std::size_t>(m - 1)];
        ASSERT_EQ(got.payment, Dollars(ref.row(m).payment)) << "month " << m;
        ASSERT_EQ(got.interest, Dollars(ref.row(m).interest)) << "month " << m;
        ASSERT_EQ(got.balance, Dollars(ref.row(m).balance)) << "month " << m;
    }

    std::int64_t prepaid = 0, loanCosts = 0, all = 0;
    for (FeeItem item : kFeeItems) {
        const FeeTreatment& t = c.treatments[static_cast<std::size_t>(item)];
        const std::int64_t cents = CentsOf(FeeAmount(c.fees, item));
        all += cents;
        prepaid += t.financeCharge ? cents : 0;
        const bool loanCost =
            t.section == FeeSection::A || t.section == FeeSection::B || t.section == FeeSection::C;
        loanCosts += loanCost ? cents : 0;
    }
    const bool premiumsAreLoanCost =
        IsLoanCost(c.treatments[static_cast<std::size_t>(FeeItem::InsurancePremiums)].section);
    const std::int64_t upfront = premiumsAreLoanCost ? 0 : CentsOf(c.fees.insurancePremiums);
    const int kAll = 1 << 30;
    const std::int64_t interest = ref.sum(&CentsRow::interest, kAll);
    const std::int64_t insurance = ref.sumMi(kAll);
    const std::int64_t escrow =
        CentsOf(c.escrow.yearlyTaxes / 12) + CentsOf(c.escrow.yearlyInsurance / 12);

    EXPECT_EQ(f.mortgageInsuranceLastMonth, ref.k);
    EXPECT_EQ(f.monthlyMortgageInsurance, ref.k > 0 ? c.premium : 0);
    EXPECT_EQ(f.totalInterest, Dollars(interest));
    EXPECT_EQ(f.totalMortgageInsurance, Dollars(insurance));
    EXPECT_EQ(f.prepaidFinanceCharges, Dollars(prepaid));
    EXPECT_EQ(f.financeCharge, Dollars(interest + insurance + prepaid));
    EXPECT_EQ(f.amountFinanced, Dollars(ref.loan - prepaid));
    EXPECT_EQ(f.totalOfPayments,
              Dollars(ref.sum(&CentsRow::payment, kAll) + insurance + upfront + loanCosts));
    EXPECT_EQ(f.in5YearsPaid,
              Dollars(ref.sum(&CentsRow::payment, 60) + ref.sumMi(60) + upfront + loanCosts));
    EXPECT_EQ(f.in5YearsPrincipal, Dollars(ref.sum(&CentsRow::principal, 60)));
    EXPECT_NEAR(f.tip,
                static_cast<double>(interest + CentsOf(c.fees.prepaidInterest)) /
                    static_cast<double>(ref.loan) * 100,
                1e-9);
    EXPECT_EQ(f.loanCosts, Dollars(loanCosts));
    EXPECT_EQ(f.totalClosingCosts, Dollars(all));
    EXPECT_EQ(f.cashToClose,
              Dollars(all + ref.price - ref.loan - CentsOf(c.deposit) - CentsOf(c.sellerCredits)));
    EXPECT_EQ(f.monthlyTaxesInsurance, Dollars(escrow));
    EXPECT_NEAR(f.apr, ref.apr(ref.loan - prepaid), 1e-7);

    EXPECT_EQ(EngineColumns(f), ref.columns());
    for (const ProjectedPaymentsColumn& col : f.projectedPayments) {
        EXPECT_EQ(col.escrow, Dollars(escrow));
        EXPECT_EQ(CentsOf(col.totalMin),
                  CentsOf(col.principalInterestMin) + CentsOf(col.mortgageInsurance) + escrow);
        EXPECT_EQ(CentsOf(col.totalMax),
                  CentsOf(col.principalInterestMax) + CentsOf(col.mortgageInsurance) + escrow);
    }
}

// The CFPB's sample Loan Estimate (form H-24(B)): a $180,000 purchase, $162,000 at 3.875 % for
// 30 years. Its Projected Payments show $82 of mortgage insurance a month and $206 of escrow:
// here the premium is entered as $82 a month, and the escrow as the sample's own monthly
// $105.30 of property taxes and $100.83 of homeowner's insurance, a year each. Its closing
// costs of $8,054 are spread over the items so that they add up.
const DisclosureCase kCfpbSample{"CfpbSampleLoanEstimate",
                                 LoanInputs{180000, 10, 30, 3.875},
                                 "fixed",
                                 {{0, 3.875}},
                                 Monthly(82),
                                 82,
                                 Fees(1397, 405, 262, 0, 0, 20, 185, 5785),
                                 DefaultFeeTreatments(),
                                 Escrow{1263.60, 1209.96},
                                 10000};

INSTANTIATE_TEST_SUITE_P(
    Definitions, DisclosureLoans,
    testing::Values(
        kCfpbSample,
        DisclosureCase{"TwoOneBuydown",
                       LoanInputs{250000, 20, 30, 7},
                       "steps:12@5,12@6,7",
                       {{12, 5}, {12, 6}, {0, 7}},
                       {},
                       0,
                       Fees(1000, 0, 150, 0, 3500, 0, 0, 0)},
        DisclosureCase{"DiscountedArmExampleA",
                       LoanInputs{100000, 0, 30, 9},
                       "arm:12@9,fi=12,every=12",
                       {{12, 9}, {0, 12}},
                       {},
                       0,
                       {}},
        DisclosureCase{"DiscountedArmExampleB",
                       LoanInputs{100000, 0, 30, 9},
                       "arm:12@9,fi=12,every=12,caps=2/2/5",
                       {{12, 9}, {12, 11}, {0, 12}},
                       {},
                       0,
                       {}},
        DisclosureCase{"ArmHeldByItsLifetimeCapWithInsuranceInFourColumns",
                       LoanInputs{300000, 5, 30, 4},
                       "arm:12@4,fi=9,every=12,caps=2/1/3",
                       {{12, 4}, {12, 6}, {0, 7}},
                       AnnualRate(0.55),
                       130.63, // 285,000 * 0.55 / 1200 = 130.625
                       Fees(2000, 1425, 300, 0, 0, 20, 80, 900),
                       DefaultFeeTreatments(),
                       Escrow{3600, 1500}},
        DisclosureCase{"FiveRateStepsMakeAFourthColumnRange",
                       LoanInputs{200000, 10, 30, 7},
                       "steps:12@3,12@4,12@5,12@6,7",
                       {{12, 3}, {12, 4}, {12, 5}, {12, 6}, {0, 7}},
                       Monthly(75),
                       75,
                       {}},
        DisclosureCase{"EightyPercentWithoutInsurance",
                       LoanInputs{300000, 20, 30, 6.5},
                       "fixed",
                       {{0, 6.5}},
                       {},
                       0,
                       Fees(1500, 0, 200, 0, 0, 20, 80, 700)},
        DisclosureCase{"StartingAt78PercentPaysNoInsurance",
                       LoanInputs{100000, 22, 30, 6},
                       "fixed",
                       {{0, 6}},
                       AnnualRate(0.5),
                       32.5,
                       {}},
        DisclosureCase{"FifteenYearsInsuranceStopsAtTheMidpoint",
                       LoanInputs{200000, 0, 15, 18},
                       "fixed",
                       {{0, 18}},
                       AnnualRate(0.55),
                       91.67, // 200,000 * 0.55 / 1200 = 91.666...
                       Fees(2500, 0, 0, 1200, 0, 0, 0, 0)},
        DisclosureCase{"FifteenYearsInsuranceStopsAt78Percent",
                       LoanInputs{200000, 0, 15, 12},
                       "fixed",
                       {{0, 12}},
                       AnnualRate(0.55),
                       91.67,
                       Fees(2500, 0, 0, 1200, 0, 0, 0, 0)},
        DisclosureCase{"UpfrontInsuranceAsALoanCostCountsOnce",
                       LoanInputs{200000, 5, 30, 6},
                       "fixed",
                       {{0, 6}},
                       Monthly(60),
                       60,
                       Fees(1000, 0, 0, 1900, 0, 0, 0, 0),
                       With(FeeItem::InsurancePremiums, FeeSection::B, true)},
        DisclosureCase{"FloodCheckMadeAFinanceCharge",
                       LoanInputs{150000, 20, 30, 6},
                       "fixed",
                       {{0, 6}},
                       {},
                       0,
                       Fees(1000, 500, 100, 0, 0, 25, 85, 400),
                       With(FeeItem::FloodCheckFee, FeeSection::B, true)},
        DisclosureCase{"PointsMovedOutOfTheFinanceChargeAndOtherFeesToSectionH",
                       LoanInputs{150000, 20, 30, 6},
                       "fixed",
                       {{0, 6}},
                       {},
                       0,
                       Fees(1000, 500, 100, 0, 0, 25, 85, 400),
                       [] {
                           FeeTreatments t = With(FeeItem::Points, FeeSection::A, false);
                           t[static_cast<std::size_t>(FeeItem::OtherFees)] = {FeeSection::H, true};
                           return t;
                       }(),
                       Escrow{},
                       5000,
                       1500},
        DisclosureCase{"ZeroRate", LoanInputs{100000, 0, 30, 0}, "fixed", {{0, 0}}, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The regulation's own figures

TEST(DisclosureCfpbSample, ShowsTheSamplesProjectedPaymentsAndComparisons) {
    const DisclosureFigures f =
        ComputeDisclosure(kCfpbSample.loan, kCfpbSample.fees, InputsOf(kCfpbSample));
    ASSERT_EQ(f.projectedPayments.size(), 2u);
    const ProjectedPaymentsColumn& first = f.projectedPayments[0];
    const ProjectedPaymentsColumn& later = f.projectedPayments[1];
    EXPECT_EQ(first.fromYear, 1);
    EXPECT_EQ(first.toYear, 7);
    EXPECT_EQ(later.fromYear, 8);
    EXPECT_EQ(later.toYear, 30);
    EXPECT_EQ(first.principalInterestMin, 761.78);
    EXPECT_EQ(first.principalInterestMax, 761.78);
    EXPECT_EQ(later.principalInterestMax, 761.78);
    EXPECT_EQ(first.mortgageInsurance, 82);
    EXPECT_EQ(later.mortgageInsurance, 0);
    EXPECT_EQ(std::lround(first.escrow), 206);
    EXPECT_EQ(std::lround(first.totalMax), 1050);
    EXPECT_EQ(std::lround(later.totalMax), 968);
    EXPECT_EQ(std::lround(f.monthlyTaxesInsurance), 206);
    // Comparisons and Calculating Cash to Close of the sample.
    EXPECT_EQ(std::lround(f.in5YearsPrincipal), 15773);
    EXPECT_EQ(Dec2(f.tip), "69.45");
    EXPECT_EQ(std::lround(f.totalClosingCosts), 8054);
    EXPECT_EQ(std::lround(f.cashToClose), 16054);
}

struct PublishedArm {
    const char* name;
    const char* plan;
    std::vector<std::pair<int, double>> levels; // payments and their amount, the last level
                                                // short of its final payment
    double financeCharge;                       // as published
    const char* apr;                            // as published, two decimals
};

void PrintTo(const PublishedArm& c, std::ostream* os) {
    *os << c.name;
}

class DisclosureDiscountedArm : public testing::TestWithParam<PublishedArm> {};

// Comment 17(c)(1)-10(v): a 30-year $100,000 loan with no prepaid finance charges at 9 % for a
// year, with a fully indexed rate of 12 %.
TEST_P(DisclosureDiscountedArm, GivesTheCommentsPaymentsAndApr) {
    const PublishedArm& c = GetParam();
    DisclosureInputs in;
    in.ratePlan = ParseRatePlan(c.plan);
    Rows rows;
    const DisclosureFigures f = ComputeDisclosure(LoanInputs{100000, 0, 30, 9}, {}, in, &rows);
    ASSERT_EQ(rows.rows.size(), 360u);
    std::size_t month = 0;
    for (const auto& [count, amount] : c.levels)
        for (int i = 0; i < count && month + 1 < rows.rows.size(); ++i, ++month)
            ASSERT_EQ(rows.rows[month].payment, amount) << "month " << month + 1;
    // The published finance charge is every payment at its level: it leaves out the final
    // payment's cent adjustment, which the schedule here carries.
    const double level = c.levels.back().second;
    EXPECT_NEAR(f.financeCharge, c.financeCharge + (rows.rows.back().payment - level), 0.001);
    EXPECT_EQ(Dec2(f.apr), c.apr);
}

INSTANTIATE_TEST_SUITE_P(Comment17c1_10, DisclosureDiscountedArm,
                         testing::Values(PublishedArm{"ExampleA",
                                                      "arm:12@9,fi=12,every=12",
                                                      {{12, 804.62}, {348, 1025.31}},
                                                      266463.32,
                                                      "11.63"},
                                         PublishedArm{"ExampleBPeriodicCap",
                                                      "arm:12@9,fi=12,every=12,caps=2/2/0",
                                                      {{12, 804.62}, {12, 950.09}, {336, 1024.34}},
                                                      265234.76,
                                                      "11.53"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The fixed plan is the main window's schedule

class DisclosureFixedPlan : public testing::TestWithParam<LoanInputs> {};

TEST_P(DisclosureFixedPlan, GivesExactlyComputeSchedulesRows) {
    const LoanInputs& loan = GetParam();
    AmortizationSchedule today;
    const ScheduleTotals totals = ComputeSchedule(ComputeLoanFigures(loan), &today);
    Rows rows;
    const DisclosureFigures f = ComputeDisclosure(loan, {}, {}, &rows);
    ASSERT_EQ(static_cast<int>(rows.rows.size()), today.rowCount());
    for (int i = 0; i < today.rowCount(); ++i) {
        const ScheduleRow& a = rows.rows[static_cast<std::size_t>(i)];
        const ScheduleRow& b = today.row(i);
        ASSERT_EQ(a.payment, b.payment) << "month " << i + 1;
        ASSERT_EQ(a.interest, b.interest) << "month " << i + 1;
        ASSERT_EQ(a.principal, b.principal) << "month " << i + 1;
        ASSERT_EQ(a.balance, b.balance) << "month " << i + 1;
    }
    EXPECT_EQ(f.totalInterest, totals.totalInterest);
    EXPECT_EQ(f.in5YearsPrincipal, totals.in5YearsPrincipal);
}

INSTANTIATE_TEST_SUITE_P(Loans, DisclosureFixedPlan,
                         testing::Values(LoanInputs{100000, 0, 30, 8.75},
                                         LoanInputs{187500, 3.5, 30, 6.125},
                                         LoanInputs{1000.5, 0, 1, 12}, LoanInputs{10, 0, 30, 8.75},
                                         LoanInputs{350000, 20, 40, 6.875},
                                         LoanInputs{100000, 0, 30, 0}));

// ---------------------------------------------------------------------------------------
// The APR's flows

TEST(DisclosureAprFlows, AdvanceIsTheLoanLessPrepaidFinanceChargesThenEachMonthsPaymentAndPremium) {
    DisclosureInputs in;
    in.mortgageInsurance = Monthly(82);
    const FlowsRequest r =
        DisclosureFlows(kCfpbSample.loan, kCfpbSample.fees, in); // flood check is not a charge
    ASSERT_EQ(r.advances.size(), 1u);
    EXPECT_EQ(r.advances[0].amount, 162000 - 1397 - 405 - 262 - 185 - 5785);
    EXPECT_EQ(r.advances[0].t, 0);
    EXPECT_EQ(r.unitPeriod, PeriodUnit::Month);
    long long count = 0;
    double total = 0;
    for (const FlowEntry& e : r.payments) {
        EXPECT_EQ(e.t, count + 1) << "payment k falls at t = k";
        count += e.count;
        total += e.amount * static_cast<double>(e.count);
    }
    EXPECT_EQ(count, 360);
    const Reference ref(kCfpbSample.loan, {{0, 3.875}}, 8200);
    EXPECT_NEAR(total, Dollars(ref.sum(&CentsRow::payment, 360) + ref.sumMi(360)), 1e-6);
}

TEST(DisclosureAprFlows, ARegularFirstMonthGivesThePositionalApr) {
    DisclosureInputs in = InputsOf(kCfpbSample);
    const double positional = ComputeDisclosure(kCfpbSample.loan, kCfpbSample.fees, in).apr;
    in.closingDate = CivilDate{2026, 3, 1};
    in.firstPaymentDate = CivilDate{2026, 4, 1};
    const FlowsRequest r = DisclosureFlows(kCfpbSample.loan, kCfpbSample.fees, in);
    ASSERT_TRUE(r.advances[0].date.has_value());
    EXPECT_EQ(*r.advances[0].date, (CivilDate{2026, 3, 1}));
    EXPECT_NEAR(ComputeDisclosure(kCfpbSample.loan, kCfpbSample.fees, in).apr, positional, 1e-9);
    // A first period 20 days long moves the dated APR up.
    in.closingDate = CivilDate{2026, 3, 12};
    EXPECT_GT(ComputeDisclosure(kCfpbSample.loan, kCfpbSample.fees, in).apr, positional + 0.001);
}

struct NoApr {
    const char* name;
    LoanInputs loan;
    FeeItems fees;
    const char* message;
};

void PrintTo(const NoApr& c, std::ostream* os) {
    *os << c.name;
}

class DisclosureNoApr : public testing::TestWithParam<NoApr> {};

TEST_P(DisclosureNoApr, IsAFlowsErrorSayingWhy) {
    try {
        ComputeDisclosure(GetParam().loan, GetParam().fees, {});
        FAIL() << "an APR";
    } catch (const FlowsError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loans, DisclosureNoApr,
    testing::Values(
        NoApr{"FeesReachTheLoan", LoanInputs{100000, 0, 30, 6}, Fees(0, 0, 0, 0, 0, 0, 0, 100000),
              "prepaid finance charges: they reach or exceed the loan amount, so nothing is "
              "financed"},
        NoApr{"LongestTerm",
              LoanInputs{100000, 0, 32767, 6},
              {},
              "term: 393204 payments, more than the 100000 an APR is figured over"},
        NoApr{"ACentOverThirtyYears",
              LoanInputs{0.01, 0, 30, 6},
              {},
              "loan amount: payment 1 comes to nothing, so no rate repays the loan"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Fee treatments

TEST(DisclosureFeeTreatments, DefaultsAndWhatIsNotAFinanceCharge) {
    const FeeTreatments t = DefaultFeeTreatments();
    EXPECT_EQ(t[static_cast<std::size_t>(FeeItem::PrepaidInterest)],
              (FeeTreatment{FeeSection::F, true}));
    EXPECT_EQ(t[static_cast<std::size_t>(FeeItem::FloodCheckFee)],
              (FeeTreatment{FeeSection::B, false}));
    EXPECT_EQ(t[static_cast<std::size_t>(FeeItem::OtherFees)], (FeeTreatment{FeeSection::C, true}));
    FeeItems fees = Fees(1000, 0, 0, 0, 0, 25, 0, 0);
    DisclosureInputs in;
    const LoanInputs loan{150000, 20, 30, 6};
    const DisclosureFigures by = ComputeDisclosure(loan, fees, in);
    EXPECT_EQ(by.notFinanceCharges, std::vector<FeeItem>{FeeItem::FloodCheckFee});
    in.treatments = With(FeeItem::FloodCheckFee, FeeSection::B, true);
    const DisclosureFigures moved = ComputeDisclosure(loan, fees, in);
    EXPECT_TRUE(moved.notFinanceCharges.empty());
    EXPECT_EQ(moved.financeCharge, by.financeCharge + 25);
    EXPECT_EQ(moved.amountFinanced, by.amountFinanced - 25);
    EXPECT_GT(moved.apr, by.apr);
    EXPECT_EQ(moved.totalOfPayments, by.totalOfPayments) << "a loan cost either way";
    fees.floodCheckFee = 0;
    in.treatments = DefaultFeeTreatments();
    EXPECT_TRUE(ComputeDisclosure(loan, fees, in).notFinanceCharges.empty())
        << "only items with an amount are listed";
}

TEST(DisclosureFeeItems, NamesAndSectionsReadBack) {
    for (FeeItem item : kFeeItems)
        EXPECT_EQ(FeeItemFromName(FeeItemName(item)), item);
    EXPECT_EQ(FeeItemFromName("bogus"), std::nullopt);
    EXPECT_EQ(FeeSectionFromLetter('f'), FeeSection::F);
    EXPECT_EQ(FeeSectionFromLetter('D'), std::nullopt);
    EXPECT_EQ(FeeSectionLetter(FeeSection::H), 'H');
    FeeItems fees;
    SetFeeAmount(fees, FeeItem::TaxServicingFee, 85);
    EXPECT_EQ(fees.taxServicingFee, 85);
    EXPECT_EQ(FeeAmount(fees, FeeItem::TaxServicingFee), 85);
}

// ---------------------------------------------------------------------------------------
// Rate plans

TEST(DisclosureRatePlans, PlanRatesByMonth) {
    const RatePlan buydown = ParseRatePlan("steps:12@5,12@6,7");
    EXPECT_EQ(PlanRatePercent(buydown, 9, 1), 5);
    EXPECT_EQ(PlanRatePercent(buydown, 9, 12), 5);
    EXPECT_EQ(PlanRatePercent(buydown, 9, 13), 6);
    EXPECT_EQ(PlanRatePercent(buydown, 9, 25), 7);
    EXPECT_EQ(PlanRatePercent(buydown, 9, 360), 7);
    EXPECT_EQ(PlanRatePercent(RatePlan{}, 9, 200), 9);
    // 4 %, then up by at most 2 points, then 1, never past 4 + 3 = 7 though the index gives 9.
    const RatePlan arm = ParseRatePlan("arm:12@4,fi=9,every=12,caps=2/1/3");
    EXPECT_EQ(PlanRatePercent(arm, 0, 12), 4);
    EXPECT_EQ(PlanRatePercent(arm, 0, 13), 6);
    EXPECT_EQ(PlanRatePercent(arm, 0, 25), 7);
    EXPECT_EQ(PlanRatePercent(arm, 0, 360), 7);
    // A premium rate moves down.
    const RatePlan premium = ParseRatePlan("arm:6@8,fi=6.5,every=6,caps=1/1/0");
    EXPECT_EQ(PlanRatePercent(premium, 0, 7), 7);
    EXPECT_EQ(PlanRatePercent(premium, 0, 13), 6.5);
}

class DisclosureRatePlanTexts : public testing::TestWithParam<const char*> {};

TEST_P(DisclosureRatePlanTexts, ReadBackAsWritten) {
    const RatePlan plan = ParseRatePlan(GetParam());
    EXPECT_EQ(RatePlanText(plan), GetParam());
    EXPECT_EQ(ParseRatePlan(RatePlanText(plan)), plan);
}

INSTANTIATE_TEST_SUITE_P(Canonical, DisclosureRatePlanTexts,
                         testing::Values("fixed", "steps:12@5.75,12@6.75,7.75", "steps:7.125",
                                         "arm:60@5.5,fi=7.25,every=12,caps=2/2/5",
                                         "arm:12@9,fi=12,every=12", "arm:6@0,fi=100,every=1"));

TEST(DisclosureRatePlans, LooseTextsReadAsTheirCanonicalForm) {
    EXPECT_EQ(RatePlanText(ParseRatePlan(" FIXED ")), "fixed");
    EXPECT_EQ(RatePlanText(ParseRatePlan("Steps: 12 @ 5.750 , 7")), "steps:12@5.75,7");
    EXPECT_EQ(RatePlanText(ParseRatePlan("arm:60@5.5,caps=2/2/5,FI=7.25")),
              "arm:60@5.5,fi=7.25,every=12,caps=2/2/5");
    const RatePlan plan = ParseRatePlan("steps:24@3,6");
    EXPECT_EQ(plan.kind, RatePlan::Kind::Steps);
    EXPECT_EQ(plan.steps, (std::vector<RateStep>{{24, 3}, {0, 6}}));
}

struct BadPlan {
    const char* name;
    std::string text;
    std::string message;
};

// 361 steps of a month each: one more than a plan may have.
BadPlan TooManySteps() {
    std::string text = "steps:";
    for (int i = 0; i < 360; ++i)
        text += "1@5,";
    text += "6";
    return {"TooManySteps", text, "rate plan \"" + text + "\": 361 steps, more than 360"};
}

void PrintTo(const BadPlan& c, std::ostream* os) {
    *os << c.name;
}

class DisclosureBadRatePlans : public testing::TestWithParam<BadPlan> {};

TEST_P(DisclosureBadRatePlans, AreRefusedNamingThePart) {
    try {
        ParseRatePlan(GetParam().text);
        FAIL() << "accepted";
    } catch (const DisclosureError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisclosureBadRatePlans,
    testing::Values(
        BadPlan{"NotARate", "steps:12@x", "rate plan \"steps:12@x\": \"x\" is not a rate"},
        BadPlan{"RateOver100", "steps:12@5,101",
                "rate plan \"steps:12@5,101\": a rate 101 is outside 0 to 100"},
        BadPlan{"NegativeRate", "arm:12@-1,fi=5",
                "rate plan \"arm:12@-1,fi=5\": a rate -1 is outside 0 to 100"},
        BadPlan{"ZeroMonths", "steps:0@5,6",
                "rate plan \"steps:0@5,6\": months 0 is outside 1 to 393204"},
        BadPlan{"MonthsNotANumber", "steps:a@5,6",
                "rate plan \"steps:a@5,6\": \"a\" is not a number of months"},
        BadPlan{"HugeMonths", "steps:99999999999@5,6",
                "rate plan \"steps:99999999999@5,6\": months 99999999999 is outside 1 to 393204"},
        BadPlan{"LastStepWithMonths", "steps:12@5,12@6",
                "rate plan \"steps:12@5,12@6\": the last step \"12@6\" should be a rate alone, "
                "for the rest of the term"},
        BadPlan{"MiddleStepWithoutMonths", "steps:5,6",
                "rate plan \"steps:5,6\": step \"5\" needs months@rate; only the last step is a "
                "rate alone"},
        BadPlan{"EmptyStep", "steps:12@5,,6", "rate plan \"steps:12@5,,6\": step 2 is empty"},
        BadPlan{"NoSteps", "steps:",
                "rate plan \"steps:\": no steps: give months@rate for each step, then the last "
                "rate"},
        TooManySteps(),
        BadPlan{"UnknownKind", "balloon:5",
                "rate plan \"balloon:5\": not fixed, steps:months@rate,...,rate or "
                "arm:months@rate,fi=rate,every=months,caps=first/periodic/lifetime"},
        BadPlan{"Empty", "",
                "rate plan \"\": not fixed, steps:months@rate,...,rate or "
                "arm:months@rate,fi=rate,every=months,caps=first/periodic/lifetime"},
        BadPlan{"ArmWithoutInitialMonths", "arm:fi=5",
                "rate plan \"arm:fi=5\": it starts with the initial months@rate, such as 60@5.5"},
        BadPlan{"ArmWithoutFullyIndexedRate", "arm:12@5,every=12",
                "rate plan \"arm:12@5,every=12\": fi= (the fully indexed rate: index + margin at "
                "consummation) is missing"},
        BadPlan{"ArmUnknownPart", "arm:12@5,fi=6,margin=2",
                "rate plan \"arm:12@5,fi=6,margin=2\": \"margin=2\" is not one of fi=, every=, "
                "caps="},
        BadPlan{"ArmPartTwice", "arm:12@5,fi=6,fi=7",
                "rate plan \"arm:12@5,fi=6,fi=7\": fi= is given twice"},
        BadPlan{"ArmTwoCaps", "arm:12@5,fi=6,caps=2/2",
                "rate plan \"arm:12@5,fi=6,caps=2/2\": caps=2/2 should be three caps "
                "first/periodic/lifetime, such as 2/2/5"},
        BadPlan{"ArmCapNotANumber", "arm:12@5,fi=6,caps=2/x/5",
                "rate plan \"arm:12@5,fi=6,caps=2/x/5\": \"x\" is not a cap"},
        BadPlan{"TooLong", std::string(9000, ' ') + "fixed",
                "rate plan: longer than 8192 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Inputs that make no disclosure

struct BadInputs {
    const char* name;
    LoanInputs loan;
    FeeItems fees;
    DisclosureInputs inputs;
    const char* message;
};

void PrintTo(const BadInputs& c, std::ostream* os) {
    *os << c.name;
}

DisclosureInputs WithPlan(const char* text) {
    DisclosureInputs in;
    in.ratePlan = ParseRatePlan(text);
    return in;
}

class DisclosureRefusedInputs : public testing::TestWithParam<BadInputs> {};

TEST_P(DisclosureRefusedInputs, AreRefusedNamingTheInput) {
    const BadInputs& c = GetParam();
    try {
        ComputeDisclosure(c.loan, c.fees, c.inputs);
        FAIL() << "accepted";
    } catch (const DisclosureError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DisclosureRefusedInputs,
    testing::Values(
        BadInputs{"StepsAsLongAsTheTerm",
                  LoanInputs{100000, 0, 2, 6},
                  {},
                  WithPlan("steps:12@5,12@6,7"),
                  "rate plan \"steps:12@5,12@6,7\": its steps last 24 months, leaving none of "
                  "the 24-month term for the last rate"},
        BadInputs{"ArmInitialPastTheTerm",
                  LoanInputs{100000, 0, 5, 6},
                  {},
                  WithPlan("arm:60@5,fi=7"),
                  "rate plan \"arm:60@5,fi=7,every=12\": the initial rate's 60 months should be "
                  "1 to 59 of the 60-month term"},
        BadInputs{"NegativeFee",
                  LoanInputs{100000, 0, 30, 6},
                  Fees(0, -5, 0, 0, 0, 0, 0, 0),
                  {},
                  "points: negative: -5"},
        BadInputs{"NegativeInsurance",
                  LoanInputs{100000, 0, 30, 6},
                  {},
                  [] {
                      DisclosureInputs in;
                      in.mortgageInsurance = Monthly(-1);
                      return in;
                  }(),
                  "monthly mortgage insurance: negative: -1"},
        BadInputs{"OnlyAClosingDate",
                  LoanInputs{100000, 0, 30, 6},
                  {},
                  [] {
                      DisclosureInputs in;
                      in.closingDate = CivilDate{2026, 1, 5};
                      return in;
                  }(),
                  "first payment date: give both the closing date and the first payment date, "
                  "or neither"},
        BadInputs{"DatesOutOfOrder",
                  LoanInputs{100000, 0, 30, 6},
                  {},
                  [] {
                      DisclosureInputs in;
                      in.closingDate = CivilDate{2026, 3, 5};
                      in.firstPaymentDate = CivilDate{2026, 3, 5};
                      return in;
                  }(),
                  "first payment date: not after the closing date 2026-03-05"},
        BadInputs{"NoLoan", LoanInputs{100000, 100, 30, 6}, {}, {}, "loan amount: not above 0: 0"},
        BadInputs{
            "NoTerm", LoanInputs{100000, 0, 0, 6}, {}, {}, "term: outside 1 to 32767 years: 0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
