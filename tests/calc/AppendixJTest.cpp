#include "calc/AppendixJ.h"
#include "calc/Loan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace calc;

namespace {

// ---------------------------------------------------------------------------------------
// Building requests

CivilDate Date(const char* iso) {
    const auto d = ParseIsoDate(iso);
    EXPECT_TRUE(d.has_value()) << iso;
    return d.value_or(CivilDate{});
}

FlowEntry Dated(const char* iso, double amount, long long count = 1,
                std::optional<PeriodUnit> every = std::nullopt, int day = 0) {
    FlowEntry e;
    e.date = Date(iso);
    e.amount = amount;
    e.count = count;
    e.every = every;
    e.day = day;
    return e;
}

FlowEntry At(int t, double f, double amount, long long count = 1) {
    FlowEntry e;
    e.t = t;
    e.f = f;
    e.amount = amount;
    e.count = count;
    if (count > 1)
        e.every = PeriodUnit::Month;
    return e;
}

FlowsRequest Monthly(std::vector<FlowEntry> advances, std::vector<FlowEntry> payments) {
    FlowsRequest r;
    r.unitPeriod = PeriodUnit::Month;
    r.advances = std::move(advances);
    r.payments = std::move(payments);
    return r;
}

FlowsRequest Request(std::vector<FlowEntry> advances, std::vector<FlowEntry> payments) {
    FlowsRequest r;
    r.advances = std::move(advances);
    r.payments = std::move(payments);
    return r;
}

// Cases print as their names.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string TwoDecimals(double apr) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", apr);
    return text;
}

// ---------------------------------------------------------------------------------------
// An oracle of its own: the general equation of App. J (b)(8) written out term by term,
// sum A / ((1 + f i)(1 + i)^t) over advances = the same over payments, solved by plain
// bisection between two rates the caller names.

struct TermFlow {
    bool payment;
    double amount;
    double t; // whole unit-periods
    double f;
};

double Equation(const std::vector<TermFlow>& flows, double i) {
    double sum = 0;
    for (const TermFlow& x : flows)
        sum += (x.payment ? 1 : -1) * x.amount / ((1 + x.f * i) * std::pow(1 + i, x.t));
    return sum;
}

// APR in percent, for unit-periods `w` a year.
double BisectApr(const std::vector<TermFlow>& flows, double w, double lowApr, double highApr) {
    double lo = lowApr / 100 / w, hi = highApr / 100 / w;
    double flo = Equation(flows, lo);
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        const double fm = Equation(flows, mid);
        if ((fm > 0) == (flo > 0)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    return 100 * w * (lo + hi) / 2;
}

std::vector<TermFlow> Level(double advance, double payment, int n, int firstT = 1, double f = 0) {
    std::vector<TermFlow> flows{{false, advance, 0, 0}};
    for (int k = 0; k < n; ++k)
        flows.push_back({true, payment, static_cast<double>(firstT + k), f});
    return flows;
}

// ---------------------------------------------------------------------------------------
// The regulation's worked examples, to their published two decimals

struct Published {
    const char* name;
    std::function<FlowsRequest()> request;
    const char* apr;
    const char* unit;
    bool regular;
};

class PublishedExample : public ::testing::TestWithParam<Published> {};

TEST_P(PublishedExample, ReproducesThePublishedRate) {
    const Published& c = GetParam();
    const FlowsResult r = ComputeFlowsApr(c.request());
    EXPECT_EQ(TwoDecimals(r.apr), c.apr);
    EXPECT_EQ(r.unitPeriod.name(), c.unit);
    EXPECT_EQ(r.regular, c.regular);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, PublishedExample,
    ::testing::Values(
        // App. J (b)(9): 1,000 repaid by 36 monthly payments of 33.61.
        Published{"b9_positional", [] { return Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 36)}); },
                  "12.83", "month", true},
        Published{"b9_dated",
                  [] {
                      return Request({Dated("2025-01-15", 1000)},
                                     {Dated("2025-02-15", 33.61, 36, PeriodUnit::Month)});
                  },
                  "12.83", "month", true},
        // (c)(1)(ii): a long first period.
        Published{"c1ii_long_first_period",
                  [] {
                      return Request({Dated("1978-02-10", 6000)},
                                     {Dated("1978-04-01", 200, 36, PeriodUnit::Month)});
                  },
                  "11.82", "month", true},
        // (c)(3)(ii): biweekly with an odd final payment.
        Published{"c3ii_biweekly_odd_final",
                  [] {
                      return Request({Dated("1978-04-03", 200)},
                                     {Dated("1978-04-11", 9.50, 19, PeriodUnit::TwoWeeks),
                                      Dated("1979-01-02", 30.00)});
                  },
                  "12.22", "2weeks", true},
        // (c)(7)(i): construction advances at 0, 2 months 2 days and 5 months 8 days.
        Published{"c7i_construction",
                  [] {
                      return Monthly(
                          {At(0, 0, 20000), At(2, 2.0 / 30, 20000), At(5, 8.0 / 30, 20000)},
                          {At(8, 0, 612.36, 240)});
                  },
                  "10.25", "month", false},
        // Comment 17(c)(1)-10.v: discounted ARMs, composite rates.
        Published{
            "17c1_10_A_discounted",
            [] {
                return Monthly({At(0, 0, 100000)}, {At(1, 0, 804.62, 12), At(13, 0, 1025.31, 348)});
            },
            "11.63", "month", false},
        Published{"17c1_10_B_rate_cap",
                  [] {
                      return Monthly(
                          {At(0, 0, 100000)},
                          {At(1, 0, 804.62, 12), At(13, 0, 950.09, 12), At(25, 0, 1024.34, 336)});
                  },
                  "11.53", "month", false},
        Published{"17c1_10_C_payment_cap",
                  [] {
                      return Monthly({At(0, 0, 100000)},
                                     {At(1, 0, 804.62, 12), At(13, 0, 864.97, 12),
                                      At(25, 0, 929.84, 12), At(37, 0, 999.58, 12),
                                      At(49, 0, 1070.04, 312)});
                  },
                  "11.64", "month", false},
        // Comment 22(a)(1)-4: a step-rate loan of 10,000 over 5 years.
        Published{"22a1_4_step_rate",
                  [] {
                      return Monthly(
                          {At(0, 0, 10000)},
                          {At(1, 0, 210.71, 24), At(25, 0, 220.25, 24), At(49, 0, 222.59, 12)});
                  },
                  "10.75", "month", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The solver against the oracle, to 1e-8 of a point

struct SolverCase {
    const char* name;
    FlowsRequest request;
    std::vector<TermFlow> oracle;
    double w;
    double lowApr, highApr;
};

class SolverAgainstBisection : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverAgainstBisection, AgreesWithinABillionthOfAPoint) {
    const SolverCase& c = GetParam();
    const FlowsResult r = ComputeFlowsApr(c.request);
    EXPECT_NEAR(r.apr, BisectApr(c.oracle, c.w, c.lowApr, c.highApr), 1e-8);
}

std::vector<TermFlow> Biweekly1040() {
    std::vector<TermFlow> flows{{false, 300000, 0, 0}};
    for (int k = 0; k < 1040; ++k)
        flows.push_back({true, 1050.25, static_cast<double>(k + 1), 0});
    return flows;
}

FlowsRequest Biweekly1040Request() {
    FlowsRequest r;
    r.unitPeriod = PeriodUnit::TwoWeeks;
    r.advances = {At(0, 0, 300000)};
    FlowEntry p = At(1, 0, 1050.25, 1040);
    p.every = PeriodUnit::TwoWeeks;
    r.payments = {p};
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, SolverAgainstBisection,
    ::testing::Values(
        SolverCase{"b9", Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 36)}), Level(1000, 33.61, 36),
                   12, 1, 50},
        SolverCase{"odd_first_period_fraction",
                   Monthly({At(0, 0, 5000)}, {At(1, 17.0 / 30, 230, 24)}),
                   Level(5000, 230, 24, 1, 17.0 / 30), 12, 1, 50},
        SolverCase{"construction_c7i",
                   Monthly({At(0, 0, 20000), At(2, 2.0 / 30, 20000), At(5, 8.0 / 30, 20000)},
                           {At(8, 0, 612.36, 240)}),
                   [] {
                       std::vector<TermFlow> f{{false, 20000, 0, 0},
                                               {false, 20000, 2, 2.0 / 30},
                                               {false, 20000, 5, 8.0 / 30}};
                       for (int k = 8; k <= 247; ++k)
                           f.push_back({true, 612.36, static_cast<double>(k), 0});
                       return f;
                   }(),
                   12, 1, 50},
        // Payments total less than the advance: a negative rate.
        SolverCase{"negative_rate", Monthly({At(0, 0, 1000)}, {At(1, 0, 40, 24)}),
                   Level(1000, 40, 24), 12, -50, -0.001},
        // Payments before a later advance: roots at 10 % and 20 % a period; the lower one.
        SolverCase{"two_roots_lower",
                   Monthly({At(0, 0, 1000), At(2, 0, 1320)}, {At(1, 0, 2300)}),
                   {{false, 1000, 0, 0}, {true, 2300, 1, 0}, {false, 1320, 2, 0}},
                   12,
                   60,
                   180},
        SolverCase{"biweekly_1040", Biweekly1040Request(), Biweekly1040(), 26, 1, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendixJ, TwoRootsGiveTheLowerOne) {
    const FlowsResult r =
        ComputeFlowsApr(Monthly({At(0, 0, 1000), At(2, 0, 1320)}, {At(1, 0, 2300)}));
    EXPECT_NEAR(r.apr, 120, 1e-8); // 10 % a month, not 20 %
}

// ---------------------------------------------------------------------------------------
// Identities

TEST(AppendixJ, LevelLoanWithItsUnroundedPaymentGivesTheNoteRate) {
    for (double rate : {0.5, 3.0, 6.5, 12.0, 24.0}) {
        const double r = rate / 1200;
        const double payment = 200000 * r / (1 - std::pow(1 + r, -360));
        // The engine takes whole cents; the note rate's payment is carried by 100 loans' worth.
        FlowsRequest q = Monthly({At(0, 0, 20000000)}, {At(1, 0, 0, 360)});
        q.payments[0].amount = std::round(payment * 100 * 100) / 100;
        const double exactPayment = q.payments[0].amount / 100;
        const FlowsResult res = ComputeFlowsApr(q);
        EXPECT_NEAR(res.apr, BisectApr(Level(200000, exactPayment, 360), 12, 0.01, 50), 1e-8);
        EXPECT_NEAR(res.apr, rate, 1e-6) << rate;
    }
}

TEST(AppendixJ, MoreFeesGiveAHigherApr) {
    double previous = -1;
    for (double fees : {0.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        LoanInputs in;
        in.price = 250000;
        in.downPercent = 20;
        in.ratePercent = 6.5;
        in.fees = fees;
        const FlowsResult r =
            ComputeFlowsApr(LoanFlows(in, Date("2025-03-14"), Date("2025-05-01"), false));
        EXPECT_GT(r.apr, previous) << fees;
        previous = r.apr;
    }
}

struct WindowLoan {
    const char* name;
    LoanInputs in;
    const char* closing;
    const char* firstPayment;
};

class LoanFormMatchesWindow : public ::testing::TestWithParam<WindowLoan> {};

// The window's APR is CalcSimpleAPR of the unrounded payment; the loan form pays the
// schedule's whole cents, which moves the rate by hundred-thousandths of a point at most on
// these loans: a tenth of the window's last digit.
constexpr double kCentsOfPayments = 1e-4;

TEST_P(LoanFormMatchesWindow, OneMonthToTheFirstPaymentGivesTheWindowsApr) {
    const WindowLoan& c = GetParam();
    const FlowsResult r =
        ComputeFlowsApr(LoanFlows(c.in, Date(c.closing), Date(c.firstPayment), false));
    const LoanFigures fig = ComputeLoanFigures(c.in);
    EXPECT_NEAR(r.apr, fig.apr, kCentsOfPayments);
    EXPECT_TRUE(r.regular);
    EXPECT_EQ(r.unitPeriod.name(), "month");
}

LoanInputs Loan(double price, double down, int years, double rate, double fees) {
    LoanInputs in;
    in.price = price;
    in.downPercent = down;
    in.termYears = years;
    in.ratePercent = rate;
    in.fees = fees;
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, LoanFormMatchesWindow,
    ::testing::Values(
        WindowLoan{"default_loan", LoanInputs{}, "2025-03-01", "2025-04-01"},
        WindowLoan{"fees_30y", Loan(250000, 20, 30, 6.5, 5000), "2025-01-15", "2025-02-15"},
        WindowLoan{"fees_15y_month_end", Loan(400000, 10, 15, 4.25, 3000), "2025-01-31",
                   "2025-02-28"},
        WindowLoan{"short_5y", Loan(30000, 0, 5, 9.9, 500), "2024-02-29", "2024-03-29"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Calendar rules: where each flow is placed

struct Placement {
    const char* name;
    FlowsRequest request;
    std::vector<const char*> paymentDates;
    std::vector<double> paymentPositions; // t + f
};

class CalendarRule : public ::testing::TestWithParam<Placement> {};

TEST_P(CalendarRule, PlacesEachPayment) {
    const Placement& c = GetParam();
    const FlowsResult r = ComputeFlowsApr(c.request);
    std::vector<std::string> dates;
    std::vector<double> positions;
    for (const Flow& f : r.flows) {
        if (f.kind != FlowKind::Payment)
            continue;
        dates.push_back(f.date ? IsoDateText(*f.date) : "");
        positions.push_back(f.t + f.f);
    }
    ASSERT_EQ(dates.size(), c.paymentDates.size());
    for (std::size_t k = 0; k < dates.size(); ++k) {
        EXPECT_EQ(dates[k], c.paymentDates[k]) << k;
        EXPECT_NEAR(positions[k], c.paymentPositions[k], 1e-12) << k;
    }
}

FlowsRequest WithUnit(FlowsRequest r, PeriodUnit unit) {
    r.unitPeriod = unit;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, CalendarRule,
    ::testing::Values(
        // (b)(5)(ii): whole months counted back from the later date, then days / 30.
        Placement{
            "counted_back_months",
            Request({Dated("2025-01-14", 1000)}, {Dated("2025-03-01", 400, 3, PeriodUnit::Month)}),
            {"2025-03-01", "2025-04-01", "2025-05-01"},
            {1 + 18.0 / 30, 2 + 18.0 / 30, 3 + 18.0 / 30}},
        Placement{
            "c1ii_long_first_period",
            Request({Dated("1978-02-10", 6000)}, {Dated("1978-04-01", 3000, 2, PeriodUnit::Month)}),
            {"1978-04-01", "1978-05-01"},
            {1 + 19.0 / 30, 2 + 19.0 / 30}},
        // (b)(3)(iv): a month-end series is measured month-end to month-end.
        Placement{"month_end_series",
                  Request({Dated("2025-01-31", 1000)},
                          {Dated("2025-02-28", 300, 4, PeriodUnit::Month, kMonthEnd)}),
                  {"2025-02-28", "2025-03-31", "2025-04-30", "2025-05-31"},
                  {1, 2, 3, 4}},
        // A 30th series meets February's last day and leaves it again.
        Placement{
            "thirtieth_and_february",
            Request({Dated("2025-01-30", 1000)},
                    {Dated("2025-02-28", 300, 3, PeriodUnit::Month, 30), Dated("2025-05-30", 200)}),
            {"2025-02-28", "2025-03-30", "2025-04-30", "2025-05-30"},
            {1, 2, 3, 4}},
        Placement{
            "twenty_ninth_leap_year",
            Request({Dated("2024-01-29", 1000)}, {Dated("2024-02-29", 300, 3, PeriodUnit::Month)}),
            {"2024-02-29", "2024-03-29", "2024-04-29"},
            {1, 2, 3}},
        Placement{"twenty_ninth_common_year",
                  Request({Dated("2023-01-29", 1000)},
                          {Dated("2023-02-28", 300, 3, PeriodUnit::Month, 29)}),
                  {"2023-02-28", "2023-03-29", "2023-04-29"},
                  {1, 2, 3}},
        // Semimonthly on the 15th and 30th, February's last day for the 30th; (b)(5)(iii)
        // counts 30-day months and divides by 15.
        Placement{
            "semimonth_15th_30th",
            WithUnit(Request({Dated("2025-01-15", 1000)},
                             {Dated("2025-01-30", 170, 6, PeriodUnit::Semimonth)}),
                     PeriodUnit::Semimonth),
            {"2025-01-30", "2025-02-15", "2025-02-28", "2025-03-15", "2025-03-30", "2025-04-15"},
            {1, 2, 3, 4, 5, 6}},
        Placement{"semimonth_15th_month_end",
                  WithUnit(Request({Dated("2025-01-01", 1000)},
                                   {Dated("2025-01-15", 260, 4, PeriodUnit::Semimonth, kMonthEnd)}),
                           PeriodUnit::Semimonth),
                  {"2025-01-15", "2025-01-31", "2025-02-15", "2025-02-28"},
                  {14.0 / 15, 2, 2 + 14.0 / 15, 4}},
        // (b)(5)(iv): weeks by days; (b)(5)(v): years by months, then days / 365.
        Placement{
            "weekly_by_days",
            Request({Dated("2025-01-01", 1000)}, {Dated("2025-01-10", 100, 3, PeriodUnit::Week)}),
            {"2025-01-10", "2025-01-17", "2025-01-24"},
            {9.0 / 7, 16.0 / 7, 23.0 / 7}},
        Placement{
            "yearly_odd_days",
            Request({Dated("2025-03-10", 1000)}, {Dated("2026-04-01", 600, 2, PeriodUnit::Year)}),
            {"2026-04-01", "2027-04-01"},
            {1 + 22.0 / 365, 2 + 22.0 / 365}},
        Placement{"yearly_whole_months",
                  WithUnit(Request({Dated("2025-03-10", 1000)},
                                   {Dated("2025-09-10", 300), Dated("2026-09-10", 800)}),
                           PeriodUnit::Year),
                  {"2025-09-10", "2026-09-10"},
                  {0.5, 1.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Unit-period by (b)(4)

struct UnitChoice {
    const char* name;
    FlowsRequest request;
    const char* unit;
    double perYear;
};

class UnitPeriodChoice : public ::testing::TestWithParam<UnitChoice> {};

TEST_P(UnitPeriodChoice, ChoosesTheUnit) {
    const UnitChoice& c = GetParam();
    const FlowsResult r = ComputeFlowsApr(c.request);
    EXPECT_EQ(r.unitPeriod.name(), c.unit);
    EXPECT_DOUBLE_EQ(r.periodsPerYear, c.perYear);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, UnitPeriodChoice,
    ::testing::Values(UnitChoice{"most_frequent_month",
                                 Request({Dated("2025-01-05", 1000)},
                                         {Dated("2025-02-20", 90, 12, PeriodUnit::Month)}),
                                 "month", 12},
                      // Two months and two 2-week periods: the tie goes to the smaller.
                      UnitChoice{"tie_goes_to_smaller",
                                 Request({Dated("2025-01-01", 1000)},
                                         {Dated("2025-02-01", 260), Dated("2025-03-01", 260),
                                          Dated("2025-03-15", 260), Dated("2025-03-29", 260)}),
                                 "2weeks", 26},
                      // No common period: 40 and 50 days average 45, nearer a month than two.
                      UnitChoice{"average_rounded",
                                 Request({Dated("2025-01-01", 1000)},
                                         {Dated("2025-02-10", 520), Dated("2025-04-01", 520)}),
                                 "month", 12},
                      UnitChoice{"single_payment_whole_months",
                                 Request({Dated("2025-01-10", 1000)}, {Dated("2025-10-10", 1100)}),
                                 "9months", 12.0 / 9},
                      UnitChoice{"single_payment_days",
                                 Request({Dated("2025-01-10", 1000)}, {Dated("2025-09-22", 1100)}),
                                 "255days", 365.0 / 255},
                      UnitChoice{"single_payment_over_a_year",
                                 Request({Dated("2025-01-10", 1000)}, {Dated("2026-06-10", 1100)}),
                                 "year", 1},
                      UnitChoice{"named_unit_wins",
                                 WithUnit(Request({Dated("2025-01-05", 1000)},
                                                  {Dated("2025-02-05", 90, 12, PeriodUnit::Month)}),
                                          PeriodUnit::Day),
                                 "day", 365}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendixJ, SinglePaymentTermUnitGivesTheSimpleRate) {
    // One unit-period: 1000 (1 + i) = 1100, i = 10 %, w = 12 / 9.
    const FlowsResult r =
        ComputeFlowsApr(Request({Dated("2025-01-10", 1000)}, {Dated("2025-10-10", 1100)}));
    EXPECT_NEAR(r.apr, 100 * 0.1 * 12 / 9, 1e-10);
}

// ---------------------------------------------------------------------------------------
// Regular or irregular, §1026.22(a)(3)

struct Regularity {
    const char* name;
    FlowsRequest request;
    bool regular;
};

class RegularTransaction : public ::testing::TestWithParam<Regularity> {};

TEST_P(RegularTransaction, JudgesRegularity) {
    EXPECT_EQ(ComputeFlowsApr(GetParam().request).regular, GetParam().regular);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, RegularTransaction,
    ::testing::Values(
        Regularity{"level", Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 36)}), true},
        Regularity{"odd_first_period", Monthly({At(0, 0, 1000)}, {At(1, 0.5, 33.61, 36)}), true},
        Regularity{"odd_first_payment",
                   Monthly({At(0, 0, 1000)}, {At(1, 0, 50, 1), At(2, 0, 33.61, 35)}), true},
        Regularity{"odd_final_payment",
                   Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 35), At(36, 0, 40)}), true},
        Regularity{"odd_first_and_final",
                   Monthly({At(0, 0, 1000)}, {At(1, 0, 50), At(2, 0, 33.61, 34), At(36, 0, 20)}),
                   true},
        Regularity{"second_payment_differs",
                   Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61), At(2, 0, 40), At(3, 0, 33.61, 34)}),
                   false},
        Regularity{"two_advances", Monthly({At(0, 0, 500), At(1, 0, 500)}, {At(2, 0, 33.61, 36)}),
                   false},
        Regularity{"skipped_month",
                   Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 10), At(12, 0, 33.61, 26)}), false},
        Regularity{"dated_month_end_calendar",
                   Request({Dated("2025-01-31", 1000)},
                           {Dated("2025-02-28", 90, 12, PeriodUnit::Month, kMonthEnd)}),
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Verdicts

// b9's transaction: 1,000 for 36 payments of 33.61, finance charge 209.96.
FlowsRequest B9() {
    return Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 36)});
}
double B9Apr() {
    return BisectApr(Level(1000, 33.61, 36), 12, 1, 50);
}
// c7i's construction loan, irregular; amount financed 60,000.
FlowsRequest C7() {
    return Monthly({At(0, 0, 20000), At(2, 2.0 / 30, 20000), At(5, 8.0 / 30, 20000)},
                   {At(8, 0, 612.36, 240)});
}
double C7Apr() {
    std::vector<TermFlow> f{
        {false, 20000, 0, 0}, {false, 20000, 2, 2.0 / 30}, {false, 20000, 5, 8.0 / 30}};
    for (int k = 8; k <= 247; ++k)
        f.push_back({true, 612.36, static_cast<double>(k), 0});
    return BisectApr(f, 12, 1, 50);
}

struct AprBoundary {
    const char* name;
    bool irregular;
    double offset; // disclosed APR - actual
    bool accurate;
    const char* rule;
};

class AprTolerance : public ::testing::TestWithParam<AprBoundary> {};

TEST_P(AprTolerance, JudgesTheDisclosedApr) {
    const AprBoundary& c = GetParam();
    FlowsRequest q = c.irregular ? C7() : B9();
    const double actual = c.irregular ? C7Apr() : B9Apr();
    q.disclosed.apr = actual + c.offset;
    const FlowsResult r = ComputeFlowsApr(q);
    ASSERT_TRUE(r.aprVerdict);
    EXPECT_EQ(r.aprVerdict->accurate, c.accurate);
    EXPECT_EQ(r.aprVerdict->rule, c.rule);
    EXPECT_NEAR(r.aprVerdict->difference, c.offset, 1e-8);
    EXPECT_DOUBLE_EQ(r.aprVerdict->tolerance, c.irregular ? 0.25 : 0.125);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, AprTolerance,
    ::testing::Values(
        AprBoundary{"regular_exact", false, 0, true, "1026.22(a)(2)"},
        AprBoundary{"regular_eighth_above", false, 0.125, true, "1026.22(a)(2)"},
        AprBoundary{"regular_eighth_below", false, -0.125, true, "1026.22(a)(2)"},
        AprBoundary{"regular_past_eighth_above", false, 0.12501, false, "1026.22(a)(2)"},
        AprBoundary{"regular_past_eighth_below", false, -0.12501, false, "1026.22(a)(2)"},
        AprBoundary{"irregular_quarter_above", true, 0.25, true, "1026.22(a)(3)"},
        AprBoundary{"irregular_quarter_below", true, -0.25, true, "1026.22(a)(3)"},
        AprBoundary{"irregular_past_quarter_above", true, 0.25001, false, "1026.22(a)(3)"},
        AprBoundary{"irregular_past_quarter_below", true, -0.25001, false, "1026.22(a)(3)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoneyBoundary {
    const char* name;
    bool construction; // c7i (amount financed 60,000) rather than b9 (1,000)
    VerdictContext context;
    bool dwelling;
    std::optional<double> note;
    double offset; // disclosed finance charge - actual
    bool accurate;
    const char* rule;
    double tolerance;
};

class FinanceChargeTolerance : public ::testing::TestWithParam<MoneyBoundary> {};

TEST_P(FinanceChargeTolerance, JudgesTheDisclosedFinanceCharge) {
    const MoneyBoundary& c = GetParam();
    FlowsRequest q = c.construction ? C7() : B9();
    // Finance charges written out: 36 x 33.61 - 1,000 and 240 x 612.36 - 60,000.
    const double actual = c.construction ? 240 * 612.36 - 60000 : 36 * 33.61 - 1000;
    q.context = c.context;
    q.dwelling = c.dwelling;
    q.noteAmount = c.note;
    q.disclosed.financeCharge = std::round((actual + c.offset) * 100) / 100;
    const FlowsResult r = ComputeFlowsApr(q);
    ASSERT_TRUE(r.financeChargeVerdict);
    EXPECT_EQ(r.financeChargeVerdict->accurate, c.accurate);
    EXPECT_EQ(r.financeChargeVerdict->rule, c.rule);
    EXPECT_NEAR(r.financeChargeVerdict->difference, c.offset, 1e-9);
    EXPECT_NEAR(r.financeChargeVerdict->tolerance, c.tolerance, 1e-9);
    EXPECT_NEAR(r.financeCharge, actual, 1e-9);
}

constexpr auto kDisclosure = VerdictContext::Disclosure;
constexpr auto kRescission = VerdictContext::Rescission;
constexpr auto kRefinance = VerdictContext::RefinanceRescission;
constexpr auto kForeclosure = VerdictContext::Foreclosure;

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, FinanceChargeTolerance,
    ::testing::Values(
        MoneyBoundary{"dwelling_100_under",
                      false,
                      kDisclosure,
                      true,
                      {},
                      -100.00,
                      true,
                      "1026.18(d)(1)",
                      100},
        MoneyBoundary{"dwelling_100_01_under",
                      false,
                      kDisclosure,
                      true,
                      {},
                      -100.01,
                      false,
                      "1026.18(d)(1)",
                      100},
        MoneyBoundary{
            "dwelling_any_over", false, kDisclosure, true, {}, 5000, true, "1026.18(d)(1)", 100},
        // §1026.18(d)(2): $5 either way for an amount financed of $1,000 or less, else $10.
        MoneyBoundary{
            "other_5_under", false, kDisclosure, false, {}, -5.00, true, "1026.18(d)(2)", 5},
        MoneyBoundary{
            "other_5_01_under", false, kDisclosure, false, {}, -5.01, false, "1026.18(d)(2)", 5},
        MoneyBoundary{
            "other_5_over", false, kDisclosure, false, {}, 5.00, true, "1026.18(d)(2)", 5},
        MoneyBoundary{
            "other_5_01_over", false, kDisclosure, false, {}, 5.01, false, "1026.18(d)(2)", 5},
        MoneyBoundary{
            "other_10_under", true, kDisclosure, false, {}, -10.00, true, "1026.18(d)(2)", 10},
        MoneyBoundary{
            "other_10_01_under", true, kDisclosure, false, {}, -10.01, false, "1026.18(d)(2)", 10},
        // §1026.23(g)(1): 1/2 of 1 % of the note (300 of the advances' 60,000), or $100.
        MoneyBoundary{"rescission_half_percent",
                      true,
                      kRescission,
                      true,
                      {},
                      -300.00,
                      true,
                      "1026.23(g)(1)",
                      300},
        MoneyBoundary{"rescission_past_half_percent",
                      true,
                      kRescission,
                      true,
                      {},
                      -300.01,
                      false,
                      "1026.23(g)(1)",
                      300},
        MoneyBoundary{"rescission_note_amount", true, kRescission, true, 200000.00, -1000.00, true,
                      "1026.23(g)(1)", 1000},
        MoneyBoundary{"rescission_note_amount_past", true, kRescission, true, 200000.00, -1000.01,
                      false, "1026.23(g)(1)", 1000},
        MoneyBoundary{"rescission_100_floor",
                      false,
                      kRescission,
                      true,
                      {},
                      -100.00,
                      true,
                      "1026.23(g)(1)",
                      100},
        MoneyBoundary{"rescission_100_floor_past",
                      false,
                      kRescission,
                      true,
                      {},
                      -100.01,
                      false,
                      "1026.23(g)(1)",
                      100},
        // §1026.23(g)(2): 1 % of the note, or $100.
        MoneyBoundary{"refinance_one_percent",
                      true,
                      kRefinance,
                      true,
                      {},
                      -600.00,
                      true,
                      "1026.23(g)(2)",
                      600},
        MoneyBoundary{"refinance_past_one_percent",
                      true,
                      kRefinance,
                      true,
                      {},
                      -600.01,
                      false,
                      "1026.23(g)(2)",
                      600},
        // §1026.23(h)(2): $35 after foreclosure starts.
        MoneyBoundary{
            "foreclosure_35", true, kForeclosure, true, {}, -35.00, true, "1026.23(h)(2)", 35},
        MoneyBoundary{
            "foreclosure_35_01", true, kForeclosure, true, {}, -35.01, false, "1026.23(h)(2)", 35},
        MoneyBoundary{
            "foreclosure_over", true, kForeclosure, true, {}, 1000, true, "1026.23(h)(2)", 35}),
    [](const auto& info) { return std::string(info.param.name); });

struct TotalBoundary {
    const char* name;
    VerdictContext context;
    double offset;
    bool accurate;
    const char* rule;
};

class TotalOfPaymentsTolerance : public ::testing::TestWithParam<TotalBoundary> {};

TEST_P(TotalOfPaymentsTolerance, JudgesTheDisclosedTotal) {
    const TotalBoundary& c = GetParam();
    FlowsRequest q = C7();
    q.context = c.context;
    const double actual = 240 * 612.36;
    q.disclosed.totalOfPayments = std::round((actual + c.offset) * 100) / 100;
    const FlowsResult r = ComputeFlowsApr(q);
    ASSERT_TRUE(r.totalOfPaymentsVerdict);
    EXPECT_EQ(r.totalOfPaymentsVerdict->accurate, c.accurate);
    EXPECT_EQ(r.totalOfPaymentsVerdict->rule, c.rule);
    EXPECT_FALSE(r.financeChargeVerdict);
    EXPECT_FALSE(r.aprVerdict);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, TotalOfPaymentsTolerance,
    ::testing::Values(
        TotalBoundary{"disclosure_100_under", kDisclosure, -100.00, true, "1026.38(o)(1)"},
        TotalBoundary{"disclosure_100_01_under", kDisclosure, -100.01, false, "1026.38(o)(1)"},
        TotalBoundary{"disclosure_over", kDisclosure, 250, true, "1026.38(o)(1)"},
        TotalBoundary{"rescission_300", kRescission, -300.00, true, "1026.23(g)(1)"},
        TotalBoundary{"rescission_300_01", kRescission, -300.01, false, "1026.23(g)(1)"},
        TotalBoundary{"foreclosure_35_01", kForeclosure, -35.01, false, "1026.23(h)(2)"}),
    [](const auto& info) { return std::string(info.param.name); });

// §1026.22(a)(4) and (a)(5), in the shape of comments 22(a)(4)-1 and 22(a)(5)-1: a $75 fee
// left out of the finance charge of a small loan, where it moves the APR by points.
struct DwellingCase {
    const char* name;
    double fcError;  // disclosed finance charge - actual
    int aprPick;     // which disclosed APR: see below
    double aprShift; // added to the picked APR
    bool dwelling;
    bool accurate;
    const char* rule;
};

// 1,000 repaid by 12 monthly payments of 90: finance charge 80.
FlowsRequest SmallLoan() {
    return Monthly({At(0, 0, 1000)}, {At(1, 0, 90, 12)});
}

// The APR of those payments had the amount financed been larger by `understatement`.
double SmallLoanApr(double understatement) {
    return BisectApr(Level(1000 + understatement, 90, 12), 12, -50, 80);
}

class MortgageAprTolerance : public ::testing::TestWithParam<DwellingCase> {};

TEST_P(MortgageAprTolerance, JudgesByTheDisclosedFinanceCharge) {
    const DwellingCase& c = GetParam();
    FlowsRequest q = SmallLoan();
    q.dwelling = c.dwelling;
    q.disclosed.financeCharge = 80 + c.fcError;
    const double actual = SmallLoanApr(0);
    const double fromFinanceCharge = SmallLoanApr(-c.fcError);
    const double picked = c.aprPick == 0 ? actual : fromFinanceCharge;
    q.disclosed.apr = std::round((picked + c.aprShift) * 1000) / 1000;
    const FlowsResult r = ComputeFlowsApr(q);
    ASSERT_TRUE(r.aprVerdict);
    EXPECT_EQ(r.aprVerdict->accurate, c.accurate) << *q.disclosed.apr;
    EXPECT_EQ(r.aprVerdict->rule, c.rule);
    if (r.aprVerdict->financeChargeApr) {
        EXPECT_NEAR(*r.aprVerdict->financeChargeApr, fromFinanceCharge, 1e-8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, MortgageAprTolerance,
    ::testing::Values(
        // (a)(4): the rate that results from the finance charge $75 short.
        DwellingCase{"a4_results_from_finance_charge", -75, 1, 0, true, true, "1026.22(a)(4)"},
        // Not the rate of a $100 understatement, though that finance charge would pass too.
        DwellingCase{"a4_not_another_understatement", -75, 1, -0.6, true, false, "1026.22(a)(2)"},
        // (a)(5): understated with it, and closer to the actual rate than the (a)(4) rate.
        DwellingCase{"a5_between", -75, 1, 1.0, true, true, "1026.22(a)(5)"},
        DwellingCase{"a5_below_a4_rate", -75, 1, -0.01, true, false, "1026.22(a)(2)"},
        // Overstated finance charge, overstated APR, closer than the (a)(4) rate.
        DwellingCase{"a5_overstated", 75, 1, -1.0, true, true, "1026.22(a)(5)"},
        DwellingCase{"a5_overstated_beyond", 75, 1, 0.01, true, false, "1026.22(a)(2)"},
        // Wrong way round: finance charge understated, APR overstated beyond 1/8.
        DwellingCase{"a5_wrong_direction", -75, 0, 0.2, true, false, "1026.22(a)(2)"},
        // A finance charge outside its tolerance carries no APR with it.
        DwellingCase{"finance_charge_inaccurate", -150, 1, 0, true, false, "1026.22(a)(2)"},
        // Only for a loan secured by a dwelling.
        DwellingCase{"not_dwelling", -75, 1, 0, false, false, "1026.22(a)(2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendixJ, VerdictsOnlyForDisclosedFigures) {
    const FlowsResult r = ComputeFlowsApr(B9());
    EXPECT_FALSE(r.aprVerdict);
    EXPECT_FALSE(r.financeChargeVerdict);
    EXPECT_FALSE(r.totalOfPaymentsVerdict);
    EXPECT_DOUBLE_EQ(r.amountFinanced, 1000);
    EXPECT_NEAR(r.totalOfPayments, 1209.96, 1e-9);
    EXPECT_NEAR(r.financeCharge, 209.96, 1e-9);
}

// ---------------------------------------------------------------------------------------
// §1026.17(c)(4): ignoring an odd first period, within its limits

struct OddPeriod {
    const char* name;
    int years;
    const char* closing;
    bool allowed;
    const char* why; // part of the refusal
};

class IgnoreOddPeriod : public ::testing::TestWithParam<OddPeriod> {};

TEST_P(IgnoreOddPeriod, AppliesWithinItsLimits) {
    const OddPeriod& c = GetParam();
    LoanInputs in = Loan(250000, 20, c.years, 6.5, 3000);
    if (!c.allowed) {
        try {
            LoanFlows(in, Date(c.closing), Date("2025-05-01"), true);
            FAIL() << "allowed";
        } catch (const FlowsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        return;
    }
    const FlowsRequest q = LoanFlows(in, Date(c.closing), Date("2025-05-01"), true);
    // The first period is taken as a regular month: the window's rate.
    EXPECT_EQ(IsoDateText(*q.advances.front().date), "2025-04-01");
    EXPECT_NEAR(ComputeFlowsApr(q).apr, ComputeLoanFigures(in).apr, kCentsOfPayments);
}

// First payment 2025-05-01. Days by 30-day months: from 2025-02-27 is 2 months and 2 days.
INSTANTIATE_TEST_SUITE_P(
    AppendixJ, IgnoreOddPeriod,
    ::testing::Values(OddPeriod{"ten_years_32_longer", 30, "2025-02-27", true, ""},
                      OddPeriod{"ten_years_33_longer", 30, "2025-02-26", false, "at most 32"},
                      OddPeriod{"ten_years_much_shorter", 30, "2025-04-30", true, ""},
                      OddPeriod{"five_years_21_longer", 5, "2025-03-11", true, ""},
                      OddPeriod{"five_years_22_longer", 5, "2025-03-10", false, "at most 21"},
                      OddPeriod{"five_years_11_shorter", 5, "2025-04-12", true, ""},
                      OddPeriod{"five_years_12_shorter", 5, "2025-04-13", false, "at most 11"},
                      // Twelve payments from 2025-05-01 end 2026-04-01: closing on
                      // 2025-04-12 makes the term under a year, with 6 days shorter at most.
                      OddPeriod{"under_a_year_11_shorter", 1, "2025-04-12", false, "at most 6"},
                      OddPeriod{"under_a_year_6_shorter", 1, "2025-04-07", true, ""},
                      OddPeriod{"one_year_term_14_longer", 1, "2025-03-18", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendixJ, LoanFormCarriesTheOddFirstPeriod) {
    LoanInputs in = Loan(250000, 20, 30, 6.5, 3000);
    const FlowsRequest q = LoanFlows(in, Date("2025-03-14"), Date("2025-05-01"), false);
    const FlowsResult r = ComputeFlowsApr(q);
    const LoanFigures fig = ComputeLoanFigures(in);
    // 1 month and 18 days to the first payment, then the schedule's rounded payments.
    ASSERT_EQ(r.flows.size(), 361u);
    EXPECT_EQ(r.flows[1].t, 1);
    EXPECT_NEAR(r.flows[1].f, 18.0 / 30, 1e-15);
    EXPECT_NEAR(r.amountFinanced, std::round((fig.loan - 3000) * 100) / 100, 1e-9);
    EXPECT_EQ(IsoDateText(*r.flows.back().date), "2055-04-01");
    std::vector<TermFlow> oracle{{false, r.amountFinanced, 0, 0}};
    for (std::size_t k = 1; k < r.flows.size(); ++k)
        oracle.push_back({true, r.flows[k].amount, static_cast<double>(k), 18.0 / 30});
    EXPECT_NEAR(r.apr, BisectApr(oracle, 12, 1, 50), 1e-8);
    EXPECT_LT(r.apr, fig.apr); // a longer first period at the same payments costs less
}

// ---------------------------------------------------------------------------------------
// Malformed requests: each refused with its message, naming entry and field

struct Malformed {
    const char* name;
    std::function<void(FlowsRequest&)> spoil;
    const char* message;
};

class MalformedRequest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedRequest, IsRefusedWithItsMessage) {
    FlowsRequest q =
        Request({Dated("2025-01-15", 1000)}, {Dated("2025-02-15", 33.61, 36, PeriodUnit::Month)});
    GetParam().spoil(q);
    try {
        ComputeFlowsApr(q);
        FAIL() << "accepted";
    } catch (const FlowsError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

FlowsRequest Positional() {
    return Monthly({At(0, 0, 1000)}, {At(1, 0, 33.61, 36)});
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, MalformedRequest,
    ::testing::Values(
        Malformed{"no_advances", [](FlowsRequest& q) { q.advances.clear(); },
                  "advances: at least one advance is needed"},
        Malformed{"no_payments", [](FlowsRequest& q) { q.payments.clear(); },
                  "payments: at least one payment is needed"},
        Malformed{"zero_amount", [](FlowsRequest& q) { q.advances[0].amount = 0; },
                  "advances[0].amount: not a positive amount: 0"},
        Malformed{"negative_amount", [](FlowsRequest& q) { q.payments[0].amount = -5; },
                  "payments[0].amount: not a positive amount: -5"},
        Malformed{"nan_amount", [](FlowsRequest& q) { q.payments[0].amount = std::nan(""); },
                  "payments[0].amount: not a positive amount: nan"},
        Malformed{"huge_amount", [](FlowsRequest& q) { q.advances[0].amount = 1e11 + 1; },
                  "advances[0].amount: more than 100000000000: 100000000001"},
        Malformed{"three_decimals", [](FlowsRequest& q) { q.payments[0].amount = 33.615; },
                  "payments[0].amount: more than two decimals: 33.615"},
        Malformed{"not_a_date",
                  [](FlowsRequest& q) {
                      q.payments[0].date = CivilDate{2025, 2, 30};
                  },
                  "payments[0].date: not a date \"2025-02-30\""},
        Malformed{"too_early",
                  [](FlowsRequest& q) {
                      q.advances[0].date = CivilDate{1899, 12, 31};
                  },
                  "advances[0].date: outside 1900-01-01 to 2299-12-31: 1899-12-31"},
        Malformed{"series_past_2299",
                  [](FlowsRequest& q) {
                      q.payments[0].date = CivilDate{2298, 1, 15};
                  },
                  "payments[0].count: the series runs past 2299-12-31"},
        Malformed{"zero_count", [](FlowsRequest& q) { q.payments[0].count = 0; },
                  "payments[0].count: not a positive count: 0"},
        Malformed{"series_without_unit", [](FlowsRequest& q) { q.payments[0].every.reset(); },
                  "payments[0].every: a series of 36 needs the unit it steps by"},
        Malformed{"too_many_flows",
                  [](FlowsRequest& q) {
                      q.payments[0].count = 60000;
                      q.payments[0].every = PeriodUnit::Day;
                      q.payments.push_back(q.payments[0]);
                  },
                  "payments[1].count: more than 100000 flows in all"},
        Malformed{"mixed_forms", [](FlowsRequest& q) { q.payments.push_back(At(3, 0, 10)); },
                  "payments[1].date: all flows of a request are dated or all positional"},
        Malformed{"day_on_weekly_series",
                  [](FlowsRequest& q) {
                      q.payments[0].every = PeriodUnit::Week;
                      q.payments[0].day = 15;
                  },
                  "payments[0].day: only a series by month, 2 months, quarter, 6 months or "
                  "year keeps a day of the month"},
        Malformed{"day_32", [](FlowsRequest& q) { q.payments[0].day = 32; },
                  "payments[0].day: not a day of the month: 32"},
        Malformed{"date_off_the_day", [](FlowsRequest& q) { q.payments[0].day = 20; },
                  "payments[0].date: 2025-02-15 does not fall on the series' day"},
        Malformed{"payment_before_advance",
                  [](FlowsRequest& q) {
                      q.advances[0].date = CivilDate{2025, 3, 1};
                  },
                  "payments: a payment falls before the first advance"},
        Malformed{"note_amount_zero", [](FlowsRequest& q) { q.noteAmount = 0.0; },
                  "note_amount: not a positive amount: 0"},
        Malformed{"disclosed_apr_nan", [](FlowsRequest& q) { q.disclosed.apr = std::nan(""); },
                  "disclosed.apr: not a number: nan"},
        Malformed{"no_rate",
                  [](FlowsRequest& q) {
                      q.payments = {Dated("2025-01-15", 1100)}; // paid back at once
                  },
                  "No rate makes these payments repay these advances."},
        Malformed{"positional_without_unit",
                  [](FlowsRequest& q) {
                      q = Positional();
                      q.unitPeriod.reset();
                  },
                  "unit_period: a positional request names its unit-period"},
        Malformed{"t_negative",
                  [](FlowsRequest& q) {
                      q = Positional();
                      q.payments[0].t = -1;
                  },
                  "payments[0].t: outside 0 to 100000: -1"},
        Malformed{"t_past_limit",
                  [](FlowsRequest& q) {
                      q = Positional();
                      q.payments[0].t = 99990;
                  },
                  "payments[0].count: the series runs past t = 100000"},
        Malformed{"f_one",
                  [](FlowsRequest& q) {
                      q = Positional();
                      q.payments[0].f = 1;
                  },
                  "payments[0].f: outside 0 to less than 1: 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendixJ, NoRateIsItsOwnError) {
    EXPECT_THROW(ComputeFlowsApr(Monthly({At(0, 0, 1000)}, {At(0, 0, 1100)})), NoRateError);
}

// Hostile but well-formed streams end with a rate or the no-rate error, never a hang.
TEST(AppendixJ, ExtremeStreamsEnd) {
    const std::vector<FlowsRequest> requests = {
        Monthly({At(0, 0, 0.01)}, {At(1, 0, 1e11)}),
        Monthly({At(0, 0, 1e11)}, {At(100000, 0, 0.01)}),
        Monthly({At(0, 0, 1e11)}, {At(1, 0.999, 0.01, 99999)}),
        Request({Dated("1900-01-01", 1e11)}, {Dated("2299-12-31", 0.01)}),
        Request({Dated("1900-01-01", 0.01)}, {Dated("1900-01-02", 1e11)}),
    };
    for (const FlowsRequest& q : requests) {
        try {
            const FlowsResult r = ComputeFlowsApr(q);
            EXPECT_TRUE(std::isfinite(r.apr));
        } catch (const NoRateError&) {
        }
    }
}

} // namespace
