#include "calc/Compare.h"
#include "calc/CompareDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace calc;

namespace {

std::int64_t CentsOf(double dollars) {
    return std::llround(dollars * 100);
}

// round2 of an amount in dollars, as cents.
std::int64_t Round2Cents(double dollars) {
    return std::llround(dollars * 100);
}

// The level payment from the closed form of the annuity, unrounded.
double Annuity(int n, double amount, double r) {
    return r == 0 ? amount / n : amount * r / (1 - std::pow(1 + r, -n));
}

struct CentsRow {
    std::int64_t payment, interest, principal, balance;
};

// ---------------------------------------------------------------------------------------
// Extra principal worked out from its definition in whole cents, apart from the engine; the
// biweekly payments' dates from the standard library's calendar.

struct Extras {
    std::int64_t monthly = 0; // cents
    int from = 1;
    std::map<int, std::int64_t> once; // cents by month
    bool keepTerm = false;
    // The first due date and the first biweekly payment, as year, month, day.
    std::optional<std::chrono::year_month_day> firstDue, biweeklyStart;
};

std::vector<CentsRow> ReferenceSchedule(double amount, int n, double ratePercent,
                                        const Extras& x = {}) {
    using namespace std::chrono;
    const double r = ratePercent / 1200;
    std::int64_t pay = Round2Cents(Annuity(n, amount, r));
    std::int64_t balance = Round2Cents(amount);
    std::vector<CentsRow> rows;
    // Loan month of a date: its calendar month counted from the first due date's.
    const auto monthOf = [&](const year_month_day& d) {
        return (static_cast<int>(d.year()) - static_cast<int>(x.firstDue->year())) * 12 +
               static_cast<int>(static_cast<unsigned>(d.month())) -
               static_cast<int>(static_cast<unsigned>(x.firstDue->month())) + 1;
    };
    sys_days next = x.biweeklyStart ? sys_days(*x.biweeklyStart) : sys_days{};
    for (int k = 1; k <= n && balance != 0; ++k) {
        std::int64_t extra = (k >= x.from ? x.monthly : 0);
        const auto lump = x.once.find(k);
        if (lump != x.once.end())
            extra += lump->second;
        if (x.biweeklyStart) {
            std::int64_t count = 0;
            while (monthOf(year_month_day(next)) == k) {
                ++count;
                next += days{14};
            }
            const std::int64_t half = std::llround(static_cast<double>(pay) / 2);
            extra += std::max<std::int64_t>(0, count * half - pay);
        }
        const std::int64_t interest = std::llround(balance / 100.0 * r * 100);
        const std::int64_t principal = k == n ? balance : std::min(balance, pay - interest + extra);
        balance -= principal;
        rows.push_back({principal + interest, interest, principal, balance});
        if (x.keepTerm && lump != x.once.end() && lump->second > 0 && balance != 0 && k < n)
            pay = Round2Cents(Annuity(n - k, balance / 100.0, r));
    }
    return rows;
}

std::int64_t TotalInterest(const std::vector<CentsRow>& rows) {
    std::int64_t total = 0;
    for (const CentsRow& row : rows)
        total += row.interest;
    return total;
}

// ---------------------------------------------------------------------------------------
// An offer's cost by the month, from the definitions

struct ReferenceOffer {
    int n = 0;
    std::vector<CentsRow> rows;
    std::int64_t premium = 0;
    int k = 0;
    std::vector<std::int64_t> cost; // h = 0 … n

    explicit ReferenceOffer(const Offer& o) {
        n = 12 * o.termYears;
        // The plan's monthly rates, month by month.
        std::vector<double> rates;
        if (o.ratePlan.kind == RatePlan::Kind::Steps) {
            for (const RateStep& s : o.ratePlan.steps)
                for (int m = 0; s.months == 0 ? static_cast<int>(rates.size()) < n : m < s.months;
                     ++m)
                    rates.push_back(s.ratePercent / 1200);
        } else {
            rates.assign(static_cast<std::size_t>(n), o.ratePercent / 1200);
        }
        std::int64_t balance = CentsOf(o.amount), pay = 0;
        for (int m = 1; m <= n && balance != 0; ++m) {
            const double r = rates[static_cast<std::size_t>(m - 1)];
            if (m == 1)
                pay = Round2Cents(Annuity(n, o.amount, r));
            else if (r != rates[static_cast<std::size_t>(m - 2)])
                pay = Round2Cents(Annuity(n - m + 1, balance / 100.0, r));
            const std::int64_t interest = std::llround(balance / 100.0 * r * 100);
            const std::int64_t principal =
                m == n || balance + interest <= pay ? balance : pay - interest;
            balance -= principal;
            rows.push_back({principal + interest, interest, principal, balance});
        }
        if (o.mortgageInsurance.kind == MortgageInsurance::Kind::Monthly) {
            premium = CentsOf(o.mortgageInsurance.value);
            const std::int64_t value = CentsOf(o.homeValue > 0 ? o.homeValue : o.amount);
            // Paid until the balance is 78 % of the value, no longer than half the term.
            if (CentsOf(o.amount) * 100 > 78 * value) {
                k = static_cast<int>(rows.size());
                for (std::size_t i = 0; i < rows.size(); ++i)
                    if (rows[i].balance * 100 <= 78 * value) {
                        k = static_cast<int>(i) + 1;
                        break;
                    }
                k = std::min(k, n / 2);
            }
        }
        const std::int64_t upfront = CentsOf(o.costs);
        cost.push_back(upfront + CentsOf(o.amount));
        std::int64_t paid = 0;
        for (int h = 1; h <= n; ++h) {
            std::int64_t owed = 0;
            if (h <= static_cast<int>(rows.size())) {
                paid += rows[static_cast<std::size_t>(h - 1)].payment + (h <= k ? premium : 0);
                owed = rows[static_cast<std::size_t>(h - 1)].balance;
            }
            cost.push_back(upfront + paid + owed);
        }
    }

    std::int64_t at(int h) const { return cost[static_cast<std::size_t>(std::min(h, n))]; }
};

std::optional<int> ReferenceBreakEven(const ReferenceOffer& a, const ReferenceOffer& b) {
    for (int h = 1; h <= std::max(a.n, b.n); ++h)
        if (b.at(h) <= a.at(h))
            return h;
    return std::nullopt;
}

// The table's APR: the annual rate at which the unrounded level payment repays the amount less
// the costs, by bisection.
double ReferenceApr(const Offer& o) {
    const int n = 12 * o.termYears;
    const double payment = Annuity(n, o.amount, o.ratePercent / 1200);
    double lo = -0.05, hi = 0.5; // monthly
    for (int step = 0; step < 200; ++step) {
        const double mid = (lo + hi) / 2;
        double value = 0;
        for (int m = 1; m <= n; ++m)
            value += payment / std::pow(1 + mid, m);
        (value > o.amount - o.costs ? lo : hi) = mid;
    }
    return lo * 1200;
}

Offer Plain(const char* name, double amount, int years, double rate, double costs) {
    Offer o;
    o.name = name;
    o.amount = amount;
    o.termYears = years;
    o.ratePercent = rate;
    o.costs = costs;
    return o;
}

// ---------------------------------------------------------------------------------------
// Offers against each other

struct OffersCase {
    const char* name;
    std::vector<Offer> offers;
    int horizonYears;
    // The second offer's break-even against the first where worked out apart (0: not pinned).
    int pinnedBreakEven = 0;
    bool neverBreaksEven = false;
};

void PrintTo(const OffersCase& c, std::ostream* os) {
    *os << c.name;
}

class OffersTable : public ::testing::TestWithParam<OffersCase> {};

TEST_P(OffersTable, CostsCheapestAndBreakEvenAsDefined) {
    const OffersCase& c = GetParam();
    const Comparison cmp = CompareOffers(c.offers, c.horizonYears);
    std::vector<ReferenceOffer> refs;
    for (const Offer& o : c.offers)
        refs.emplace_back(o);
    ASSERT_EQ(cmp.offers.size(), c.offers.size());

    int longest = 0;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const ReferenceOffer& ref = refs[i];
        const OfferResult& got = cmp.offers[i];
        SCOPED_TRACE("offer " + std::to_string(i + 1));
        longest = std::max(longest, ref.n);
        EXPECT_EQ(CentsOf(got.schedule.payment), ref.rows.front().payment);
        EXPECT_EQ(got.schedule.miLastMonth, ref.k);
        ASSERT_EQ(got.schedule.months, ref.n);
        for (int h = 0; h <= ref.n + 12; ++h)
            ASSERT_EQ(CentsOf(got.schedule.costAt(h)), ref.at(h)) << "month " << h;
        EXPECT_EQ(CentsOf(got.costAtHorizon), ref.at(12 * c.horizonYears));
        if (i == 0) {
            EXPECT_FALSE(got.breakEvenMonth.has_value());
        } else {
            EXPECT_EQ(got.breakEvenMonth, ReferenceBreakEven(refs.front(), ref));
        }
        const Offer& o = c.offers[i];
        if (o.ratePlan.kind == RatePlan::Kind::Fixed &&
            o.mortgageInsurance.kind == MortgageInsurance::Kind::None) {
            EXPECT_NEAR(got.schedule.apr, ReferenceApr(o), 1e-6);
        }
    }

    // Ties go to the earlier offer: a strict "lower" keeps the first.
    const auto cheapest = [&](int h) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < refs.size(); ++i)
            if (refs[i].at(h) < refs[best].at(h))
                best = i;
        return static_cast<int>(best);
    };
    EXPECT_EQ(cmp.cheapestAtHorizon, cheapest(12 * c.horizonYears));
    std::vector<int> byYear;
    for (int y = 1; 12 * y <= longest; ++y)
        byYear.push_back(cheapest(12 * y));
    EXPECT_EQ(cmp.cheapestByYear, byYear);

    if (c.pinnedBreakEven != 0) {
        EXPECT_EQ(cmp.offers[1].breakEvenMonth, c.pinnedBreakEven);
    }
    if (c.neverBreaksEven) {
        EXPECT_EQ(cmp.offers[1].breakEvenMonth, std::nullopt);
    }
}

Offer WithMortgageInsurance(Offer o, double monthly, double homeValue) {
    o.mortgageInsurance = {MortgageInsurance::Kind::Monthly, monthly};
    o.homeValue = homeValue;
    return o;
}

Offer WithSteps(Offer o, std::vector<RateStep> steps) {
    o.ratePlan.kind = RatePlan::Kind::Steps;
    o.ratePlan.steps = std::move(steps);
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Compare, OffersTable,
    ::testing::Values(
        // Two points (4,000) for half a point off 7 %: payments 1,330.60 and 1,264.14; the
        // lower payment and the faster-falling balance repay the points in month 48.
        OffersCase{"points_against_rate",
                   {Plain("No points", 200000, 30, 7.0, 0), Plain("Points", 200000, 30, 6.5, 4000)},
                   7,
                   48},
        // A higher rate with costs is never cheaper.
        OffersCase{"never_breaks_even",
                   {Plain("Low", 200000, 30, 6.5, 0), Plain("High", 200000, 30, 6.75, 1000)},
                   30,
                   0,
                   true},
        // A zero-rate 10-year offer against a 30-year one: its payment is amount / 120.
        OffersCase{"zero_rate_offer",
                   {Plain("Thirty", 120000, 30, 6.0, 0), Plain("Zero", 120000, 10, 0, 6000)},
                   5},
        // Mortgage insurance on the first offer until its balance is 78 % of 200,000; the
        // second, shorter, ends first and keeps its cost after its last payment.
        OffersCase{"shorter_term_against_mortgage_insurance",
                   {WithMortgageInsurance(Plain("Insured", 190000, 30, 6.0, 0), 95, 200000),
                    Plain("Fifteen", 190000, 15, 5.5, 3000)},
                   20},
        // A 2-1 buydown paid upfront against the plain note rate, and two more offers.
        OffersCase{"four_offers_with_a_buydown",
                   {Plain("Fixed", 300000, 30, 7.0, 0),
                    WithSteps(Plain("Buydown", 300000, 30, 7.0, 5800), {{12, 5}, {12, 6}, {0, 7}}),
                    Plain("Points", 300000, 30, 6.5, 6000), Plain("Twenty", 300000, 20, 6.75, 0)},
                   10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Compare, TiesGoToTheEarlierOffer) {
    const Offer same = Plain("Same", 150000, 30, 6.0, 1000);
    const Comparison cmp = CompareOffers({same, same, same}, 5);
    EXPECT_EQ(cmp.cheapestAtHorizon, 0);
    EXPECT_EQ(cmp.cheapestByYear, std::vector<int>(30, 0));
    // Equal costs break even at once.
    EXPECT_EQ(cmp.offers[1].breakEvenMonth, 1);
}

// ---------------------------------------------------------------------------------------
// A refinance

TEST(Compare, RefinanceBreaksEvenWhenTheCashCostsAreRepaid) {
    // 250,000 left at 7.5 % over 300 months against 30 years at 6 % with 3,000 financed and
    // 2,000 in cash: payments 1,847.48 and 1,516.86; break-even in month 18.
    const CurrentLoan current{250000, 7.5, 300};
    const Offer terms = Plain("Refinance", 0, 30, 6.0, 2000);
    const RefinanceComparison r = CompareRefinance(current, terms, 3000);

    Offer a = Plain("Current", 250000, 25, 7.5, 0); // 300 months, no upfront costs
    const ReferenceOffer refA(a);
    const ReferenceOffer refB(Plain("New", 253000, 30, 6.0, 2000));
    EXPECT_EQ(CentsOf(r.current.payment), 184748);
    EXPECT_EQ(CentsOf(r.proposed.payment), 151686);
    for (int h = 0; h <= 360; ++h) {
        ASSERT_EQ(CentsOf(r.current.costAt(h)), refA.at(h)) << "month " << h;
        ASSERT_EQ(CentsOf(r.proposed.costAt(h)), refB.at(h)) << "month " << h;
    }
    EXPECT_EQ(r.breakEvenMonth, ReferenceBreakEven(refA, refB));
    EXPECT_EQ(r.breakEvenMonth, 18);
}

// ---------------------------------------------------------------------------------------
// Extra payments

struct ExtraCase {
    const char* name;
    double amount;
    int years;
    double rate;
    ExtraPayments extras;
    Extras reference;
    int pinnedMonths; // months to payoff, worked out apart
};

void PrintTo(const ExtraCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtraTable : public ::testing::TestWithParam<ExtraCase> {};

struct Rows : ScheduleSink {
    std::vector<ScheduleRow> rows;
    void rowKnown(int, const ScheduleRow& row) override { rows.push_back(row); }
};

TEST_P(ExtraTable, ScheduleAndSavingsAsDefined) {
    const ExtraCase& c = GetParam();
    LoanInputs in;
    in.price = c.amount;
    in.termYears = c.years;
    in.ratePercent = c.rate;
    const LoanFigures figures = ComputeLoanFigures(in);
    Rows rows;
    const ExtraResult got = ScheduleWithExtras(figures, c.extras, &rows);

    const int n = 12 * c.years;
    const std::vector<CentsRow> ref = ReferenceSchedule(c.amount, n, c.rate, c.reference);
    const std::vector<CentsRow> base = ReferenceSchedule(c.amount, n, c.rate);
    ASSERT_EQ(rows.rows.size(), ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i) {
        SCOPED_TRACE("month " + std::to_string(i + 1));
        ASSERT_EQ(CentsOf(rows.rows[i].payment), ref[i].payment);
        ASSERT_EQ(CentsOf(rows.rows[i].interest), ref[i].interest);
        ASSERT_EQ(CentsOf(rows.rows[i].principal), ref[i].principal);
        ASSERT_EQ(CentsOf(rows.rows[i].balance), ref[i].balance);
    }
    EXPECT_EQ(got.months, static_cast<int>(ref.size()));
    EXPECT_EQ(got.months, c.pinnedMonths);
    EXPECT_EQ(CentsOf(got.totalInterest), TotalInterest(ref));
    EXPECT_EQ(got.monthsSaved, static_cast<int>(base.size() - ref.size()));
    EXPECT_EQ(CentsOf(got.interestSaved), TotalInterest(base) - TotalInterest(ref));
}

ExtraPayments Monthly(double amount, int from) {
    ExtraPayments x;
    x.monthly = amount;
    x.fromMonth = from;
    return x;
}

ExtraPayments Once(int month, double amount, bool keepTerm) {
    ExtraPayments x;
    x.oneTime = {{month, amount}};
    x.keepTerm = keepTerm;
    return x;
}

ExtraPayments BiweeklyFrom(CivilDate firstDue, CivilDate start) {
    ExtraPayments x;
    x.biweekly = Biweekly{firstDue, start};
    return x;
}

Extras RefMonthly(std::int64_t cents, int from) {
    Extras x;
    x.monthly = cents;
    x.from = from;
    return x;
}

Extras RefOnce(int month, std::int64_t cents, bool keepTerm) {
    Extras x;
    x.once[month] = cents;
    x.keepTerm = keepTerm;
    return x;
}

Extras RefBiweekly(std::chrono::year_month_day firstDue, std::chrono::year_month_day start) {
    Extras x;
    x.firstDue = firstDue;
    x.biweeklyStart = start;
    return x;
}

using std::chrono::January;
using std::chrono::March;
using std::chrono::year;

INSTANTIATE_TEST_SUITE_P(
    Compare, ExtraTable,
    ::testing::Values(
        // The default loan (100,000, 30 years, 8.75 %) with 100 a month more: paid off in 238
        // months, 122 sooner, 72,330.29 of interest saved.
        ExtraCase{"extra_100_a_month_default_loan", 100000, 30, 8.75, Monthly(100, 1),
                  RefMonthly(10000, 1), 238},
        ExtraCase{"extra_200_a_month_from_year_6", 200000, 30, 6.5, Monthly(200, 61),
                  RefMonthly(20000, 61), 279},
        // 10,000 in month 12: 106 months sooner; kept term, the same 360 months at a payment
        // recast from month 13, 17,575.30 of interest saved.
        ExtraCase{"lump_sum_shortens", 100000, 30, 8.75, Once(12, 10000, false),
                  RefOnce(12, 1000000, false), 254},
        ExtraCase{"lump_sum_keeps_term", 100000, 30, 8.75, Once(12, 10000, true),
                  RefOnce(12, 1000000, true), 360},
        // Biweekly from the first due date on the default loan: 26 half payments a year, a
        // thirteenth monthly payment to principal, paid off in 263 months, 97 sooner.
        ExtraCase{"biweekly_default_loan", 100000, 30, 8.75,
                  BiweeklyFrom({2027, 1, 1}, {2027, 1, 1}),
                  RefBiweekly(year{2027} / January / 1, year{2027} / January / 1), 263},
        // At 6 % on 255,000 (1,528.85 a month: two halves of 764.43 add a cent), starting
        // mid-March of the first year: 67 months sooner.
        ExtraCase{"biweekly_6_percent_from_march", 255000, 30, 6.0,
                  BiweeklyFrom({2027, 1, 1}, {2027, 3, 18}),
                  RefBiweekly(year{2027} / January / 1, year{2027} / March / 18), 293},
        ExtraCase{"zero_rate_extra", 60000, 10, 0, Monthly(250, 1), RefMonthly(25000, 1), 80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Compare, NoExtrasIsTheScheduleItself) {
    LoanInputs in;
    const LoanFigures figures = ComputeLoanFigures(in);
    const ExtraResult got = ScheduleWithExtras(figures, {});
    EXPECT_EQ(got.months, 360);
    EXPECT_EQ(got.monthsSaved, 0);
    EXPECT_EQ(got.interestSaved, 0);
    EXPECT_EQ(CentsOf(got.totalInterest), TotalInterest(ReferenceSchedule(100000, 360, 8.75)));
}

// ---------------------------------------------------------------------------------------
// Inputs refused, each with a message naming what is wrong

struct RefusedCase {
    const char* name;
    std::function<void()> run;
    const char* message; // a part of the message
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, SaysWhatIsWrong) {
    const RefusedCase& c = GetParam();
    try {
        c.run();
        FAIL() << "accepted";
    } catch (const CompareError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

void Extra(ExtraPayments x) {
    ScheduleWithExtras(ComputeLoanFigures(LoanInputs{}), x);
}

const Offer kA = Plain("A", 100000, 30, 6, 0);

INSTANTIATE_TEST_SUITE_P(
    Compare, Refused,
    ::testing::Values(
        RefusedCase{"one_offer", [] { CompareOffers({kA}, 5); }, "offers: 1 given; compare 2 to 4"},
        RefusedCase{"five_offers",
                    [] {
                        CompareOffers({kA, kA, kA, kA, kA}, 5);
                    },
                    "offers: 5 given"},
        RefusedCase{"horizon_zero",
                    [] {
                        CompareOffers({kA, kA}, 0);
                    },
                    "horizon: outside 1 to 100 years: 0"},
        RefusedCase{"negative_costs",
                    [] {
                        CompareOffers({kA, Plain("B", 100000, 30, 6, -1)}, 5);
                    },
                    "offer 2: costs: negative: -1"},
        RefusedCase{"zero_amount",
                    [] {
                        CompareOffers({Plain("A", 0, 30, 6, 0), kA}, 5);
                    },
                    "offer 1: amount: not above 0"},
        RefusedCase{"term_zero",
                    [] {
                        CompareOffers({kA, Plain("B", 1000, 0, 6, 0)}, 5);
                    },
                    "offer 2: term: outside 1 to 100 years: 0"},
        RefusedCase{"rate_above_100",
                    [] {
                        CompareOffers({kA, Plain("B", 1000, 5, 101, 0)}, 5);
                    },
                    "offer 2: rate: outside 0 to 100 percent: 101"},
        RefusedCase{"refinance_no_months",
                    [] {
                        CompareRefinance({1000, 5, 0}, kA, 0);
                    },
                    "remaining months: outside 1 to 1200: 0"},
        RefusedCase{"negative_extra", [] { Extra(Monthly(-5, 1)); }, "extra monthly: negative: -5"},
        RefusedCase{"extra_from_beyond_term", [] { Extra(Monthly(5, 361)); },
                    "extra from: month 361 is outside the term's 1 to 360"},
        RefusedCase{"one_time_month_zero", [] { Extra(Once(0, 5, false)); },
                    "one-time amount 1: month 0 is outside the term's 1 to 360"},
        RefusedCase{"biweekly_before_first_due_month",
                    [] {
                        Extra(BiweeklyFrom({2027, 3, 1}, {2027, 2, 27}));
                    },
                    "biweekly start: 2027-02-27 is before the month of the first payment"},
        RefusedCase{"biweekly_after_term",
                    [] {
                        Extra(BiweeklyFrom({2027, 1, 1}, {2057, 1, 1}));
                    },
                    "biweekly start: 2057-01-01 falls in month 361, after the term's 360"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The offers' document

TEST(CompareDocument, WrittenDocumentReadsBackAsTheSameOffers) {
    CompareDocument doc;
    doc.horizonYears = 7;
    doc.offers = {
        Plain("No points", 200000, 30, 7.0, 0),
        WithSteps(Plain("Buydown \"2-1\"", 300000.5, 30, 7.0, 5800), {{12, 5}, {12, 6}, {0, 7}}),
        WithMortgageInsurance(Plain("Insured", 190000, 15, 6.25, 12.34), 95, 200000)};
    doc.offers[2].mortgageInsurance = {MortgageInsurance::Kind::AnnualRate, 0.55};
    EXPECT_EQ(ReadCompareDocument(CompareDocumentJson(doc)), doc);
}

TEST(CompareDocument, LeftOutNameAndCostsTakeTheirDefaults) {
    const CompareDocument doc = ReadCompareDocument(
        R"({"horizon": 5, "offers": [{"amount": 1000, "term": 1, "rate": 0},
                                     {"amount": 2000, "term": 2, "rate": 5, "costs": 10}]})");
    ASSERT_EQ(doc.offers.size(), 2u);
    EXPECT_EQ(doc.offers[0].name, "Offer 1");
    EXPECT_EQ(doc.offers[0].costs, 0);
    EXPECT_EQ(doc.offers[1].costs, 10);
}

struct BadDocument {
    const char* name;
    std::string text;
    const char* message;
};

void PrintTo(const BadDocument& c, std::ostream* os) {
    *os << c.name;
}

class BadDocuments : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadDocuments, NameTheEntryAndTheField) {
    try {
        ReadCompareDocument(GetParam().text);
        FAIL() << "read";
    } catch (const CompareError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

const std::string kTwo =
    R"({"amount": 1000, "term": 1, "rate": 1}, {"amount": 1000, "term": 1, "rate": 2})";

INSTANTIATE_TEST_SUITE_P(
    CompareDocument, BadDocuments,
    ::testing::Values(
        BadDocument{"not_json", "{", "not JSON: at byte 1: the document ends inside an object"},
        BadDocument{"not_an_object", "[]",
                    "the document is an array; expected an object with \"horizon\" and \"offers\""},
        BadDocument{"no_horizon", R"({"offers": [)" + kTwo + "]}", "horizon: missing"},
        BadDocument{"horizon_fraction", R"({"horizon": 2.5, "offers": [)" + kTwo + "]}",
                    "horizon: expected whole years from 1 to 100, found 2.5"},
        BadDocument{"one_offer",
                    R"({"horizon": 5, "offers": [{"amount": 1000, "term": 1, "rate": 1}]})",
                    "offers: 1 offer; compare 2 to 4"},
        BadDocument{"five_offers",
                    R"({"horizon": 5, "offers": [)" + kTwo + "," + kTwo + "," +
                        R"({"amount": 1, "term": 1, "rate": 1}]})",
                    "offers: 5 offers; compare 2 to 4"},
        BadDocument{"rate_text",
                    R"({"horizon": 5, "offers": [)" + kTwo +
                        R"(, {"amount": 1000, "term": 1, "rate": "6%"}]})",
                    "offers[2].rate: expected a number, found \"6%\""},
        BadDocument{"negative_costs",
                    R"({"horizon": 5, "offers": [)" + kTwo +
                        R"(, {"amount": 1000, "term": 1, "rate": 6, "costs": -5}]})",
                    "offers[2].costs: expected an amount from 0 to 100000000000, found -5"},
        BadDocument{"missing_term",
                    R"({"horizon": 5, "offers": [{"amount": 1000, "rate": 6}, {}]})",
                    "offers[0].term: missing"},
        BadDocument{
            "unknown_member",
            R"({"horizon": 5, "offers": [{"amount": 1000, "term": 1, "rate": 1, "points": 2}, {}]})",
            "offers[0]: unknown member \"points\" (known: name, amount, term, rate, costs, "
            "rate_plan, mi_monthly, mi_rate, home_value)"},
        BadDocument{"zero_amount",
                    R"({"horizon": 5, "offers": [{"amount": 0, "term": 1, "rate": 1}, {}]})",
                    "offers[0].amount: not above 0"},
        BadDocument{"too_long", std::string(kLongestCompareDocument + 1, ' '),
                    "the document is longer than 65536 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
