// A series placed as one entry (dates stepped month by month, positions derived from the
// flow before) against the same payments given one by one, each placed on its own by the
// calendar rules; the series' dates against dates worked out here. Round2 against
// std::round(x * 100) / 100, and the schedule against its definition in doubles.

#include "calc/AmortizationSchedule.h"
#include "calc/AppendixJ.h"
#include "calc/MathError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace calc;

namespace {

int MonthLength(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

struct SeriesCase {
    std::string name;
    CivilDate advance;
    CivilDate first;
    PeriodUnit every = PeriodUnit::Month;
    int day = 0; // as FlowEntry::day
    long long count = 2;
};

std::ostream& operator<<(std::ostream& out, const SeriesCase& c) {
    return out << c.name << " " << IsoDateText(c.advance) << " " << IsoDateText(c.first) << " "
               << PeriodUnitName(c.every) << " day " << c.day << " x" << c.count;
}

int StepMonths(PeriodUnit unit) {
    switch (unit) {
    case PeriodUnit::TwoMonths:
        return 2;
    case PeriodUnit::Quarter:
        return 3;
    case PeriodUnit::SixMonths:
        return 6;
    case PeriodUnit::Year:
        return 12;
    default:
        return 1;
    }
}

// The series' nth date: n steps of months on, on its day or the month's last day.
CivilDate NthDate(const SeriesCase& c, long long n) {
    const long long index = c.first.year * 12LL + (c.first.month - 1) + n * StepMonths(c.every);
    const int year = static_cast<int>(index / 12), month = static_cast<int>(index % 12) + 1;
    const int day = c.day == kMonthEnd ? 31 : c.day != 0 ? c.day : c.first.day;
    return {year, month, std::min(day, MonthLength(year, month))};
}

FlowsRequest Base(const SeriesCase& c) {
    FlowsRequest r;
    r.unitPeriod = PeriodUnit::Month;
    FlowEntry adv;
    adv.date = c.advance;
    adv.amount = 100000;
    r.advances.push_back(adv);
    return r;
}

// Payments of 1,000.00 except the last, so that the solver has a rate to find.
double Amount(const SeriesCase& c, long long n) {
    return n + 1 == c.count ? 1234.56 : 1000;
}

void ExpectSamePlacement(const SeriesCase& c) {
    FlowsRequest series = Base(c);
    FlowEntry pay;
    pay.date = c.first;
    pay.amount = 1000;
    pay.count = c.count - 1;
    pay.every = c.every;
    pay.day = c.day;
    series.payments.push_back(pay);
    FlowEntry last;
    last.date = NthDate(c, c.count - 1);
    last.amount = Amount(c, c.count - 1);
    last.every = c.every;
    last.day = c.day == 0 ? c.first.day : c.day;
    series.payments.push_back(last);

    FlowsRequest single = Base(c);
    for (long long n = 0; n < c.count; ++n) {
        FlowEntry e;
        e.date = NthDate(c, n);
        e.amount = Amount(c, n);
        e.every = c.every; // a single entry keeps the series' day
        e.day = c.day == 0 ? c.first.day : c.day;
        single.payments.push_back(e);
    }

    const FlowsResult a = ComputeFlowsApr(series);
    const FlowsResult b = ComputeFlowsApr(single);
    ASSERT_EQ(a.flows.size(), static_cast<std::size_t>(c.count + 1)) << c;
    ASSERT_EQ(b.flows.size(), a.flows.size()) << c;
    for (std::size_t k = 1; k < a.flows.size(); ++k) {
        const CivilDate expected = NthDate(c, static_cast<long long>(k - 1));
        ASSERT_TRUE(a.flows[k].date && b.flows[k].date) << c;
        EXPECT_EQ(IsoDateText(*a.flows[k].date), IsoDateText(expected)) << c << " payment " << k;
        EXPECT_EQ(a.flows[k].t, b.flows[k].t) << c << " payment " << k;
        // Bit for bit: the same fraction, not a near one.
        EXPECT_EQ(std::memcmp(&a.flows[k].f, &b.flows[k].f, sizeof(double)), 0)
            << c << " payment " << k << ": " << a.flows[k].f << " against " << b.flows[k].f;
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_EQ(a.apr, b.apr) << c;
    EXPECT_EQ(a.financeCharge, b.financeCharge) << c;
}

class SeriesPlacement : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesPlacement, SameAsEachPaymentPlacedAlone) {
    ExpectSamePlacement(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJ, SeriesPlacement,
    ::testing::Values(
        SeriesCase{"thirty_years_odd_first_period",
                   {2025, 3, 14},
                   {2025, 5, 1},
                   PeriodUnit::Month,
                   0,
                   360},
        SeriesCase{"on_the_31st_through_february",
                   {2024, 12, 20},
                   {2025, 1, 31},
                   PeriodUnit::Month,
                   31,
                   14},
        SeriesCase{"month_end_from_a_leap_february",
                   {2024, 1, 10},
                   {2024, 2, 29},
                   PeriodUnit::Month,
                   kMonthEnd,
                   30},
        SeriesCase{
            "on_the_30th_past_february", {2025, 1, 2}, {2025, 1, 30}, PeriodUnit::Month, 30, 14},
        SeriesCase{"on_the_29th_across_a_leap_year",
                   {2023, 11, 29},
                   {2023, 12, 29},
                   PeriodUnit::Month,
                   29,
                   27},
        SeriesCase{"closing_on_the_31st_paying_the_30th",
                   {2025, 1, 31},
                   {2025, 3, 30},
                   PeriodUnit::Month,
                   0,
                   24},
        SeriesCase{"first_payment_on_the_closing_day",
                   {2025, 6, 15},
                   {2025, 6, 15},
                   PeriodUnit::Month,
                   0,
                   12},
        SeriesCase{
            "quarterly_on_the_31st", {2025, 1, 5}, {2025, 3, 31}, PeriodUnit::Quarter, 31, 12},
        SeriesCase{"two_monthly_month_end",
                   {2025, 1, 5},
                   {2025, 2, 28},
                   PeriodUnit::TwoMonths,
                   kMonthEnd,
                   12},
        SeriesCase{"yearly_from_a_leap_day", {2023, 12, 1}, {2024, 2, 29}, PeriodUnit::Year, 0, 9},
        SeriesCase{
            "six_monthly_past_2100", {2099, 6, 30}, {2099, 8, 31}, PeriodUnit::SixMonths, 31, 6}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return info.param.name; });

// Every first-payment day of every month of a common, a leap, a century and a 400-year leap
// year, by each monthly-type step, as a day of the month and (on a month's last day) as a
// month-end series, with the advance a few different distances before.
TEST(SeriesPlacementSweep, SameAsEachPaymentPlacedAlone) {
    const PeriodUnit steps[] = {PeriodUnit::Month, PeriodUnit::TwoMonths, PeriodUnit::Quarter,
                                PeriodUnit::Year};
    const int years[] = {2023, 2024, 2100, 2000};
    const long long gaps[] = {0, 1, 17, 45};
    int cases = 0;
    for (const PeriodUnit every : steps)
        for (const int year : years)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= MonthLength(year, month); ++day)
                    for (const long long gap : gaps) {
                        const CivilDate first{year, month, day};
                        const CivilDate advance = DateFromDayNumber(DayNumber(first) - gap);
                        const long long count = every == PeriodUnit::Month ? 40 : 10;
                        ExpectSamePlacement({"sweep", advance, first, every, 0, count});
                        if (day == MonthLength(year, month))
                            ExpectSamePlacement(
                                {"sweep_month_end", advance, first, every, kMonthEnd, count});
                        ++cases;
                        if (HasFailure())
                            return;
                    }
    EXPECT_EQ(cases, 4 * (2 * 365 + 2 * 366) * 4);
}

// ---------------------------------------------------------------------------------------
// Round2, inline below 2^52 cents: the same double as the library's rounding, sign and all.

double Reference(double x) {
    return std::round(x * 100) / 100;
}

void ExpectRound2(double x) {
    const double got = Round2(x), want = Reference(x);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(double)), 0)
        << std::hexfloat << x << ": " << got << " against " << want;
}

TEST(Round2, SameAsTheLibraryRounding) {
    // Every thousandth of a cent from -3 to 3 dollars, and the neighbours of each.
    for (long long k = -300000; k <= 300000; ++k) {
        const double x = static_cast<double>(k) / 100000;
        ExpectRound2(x);
        ExpectRound2(std::nextafter(x, -1e300));
        ExpectRound2(std::nextafter(x, 1e300));
        if (HasFailure())
            return;
    }
    // Halves of a cent over the amounts a loan reaches, and just either side of them.
    for (double base : {0.005, 1.005, 1234.565, 99999.995, 123456789.125, 98765432109.995}) {
        for (double x : {base, -base})
            for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)})
                ExpectRound2(y);
    }
    // Both sides of 2^52 cents, where the inline rounding hands over to the library's.
    const double edge = std::ldexp(1.0, 52) / 100;
    for (double x : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1e300), -edge, 1e20,
                     -1e20, 0.0, -0.0, 1e-300, -1e-300, 0.0049999999999999992})
        ExpectRound2(x);
}

// ---------------------------------------------------------------------------------------
// The schedule in whole cents against its definition month by month in doubles.

struct DefinedRow {
    double payment, interest, principal, balance;
};

std::vector<DefinedRow> DefinedSchedule(const LoanFigures& f) {
    std::vector<DefinedRow> rows;
    const double pay = Reference(f.payment);
    double balance = Reference(f.loan);
    for (int month = 1; month <= f.months && balance != 0; ++month) {
        DefinedRow row;
        row.interest = Reference(balance * f.monthlyRate);
        row.principal = month == f.months || balance + row.interest <= pay
                            ? balance
                            : Reference(pay - row.interest);
        row.payment = Reference(row.principal + row.interest);
        row.balance = balance = Reference(balance - row.principal);
        rows.push_back(row);
    }
    return rows;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

void ExpectDefinedSchedule(const LoanFigures& f) {
    AmortizationSchedule schedule;
    const ScheduleTotals totals = ComputeSchedule(f, &schedule);
    const std::vector<DefinedRow> rows = DefinedSchedule(f);
    ASSERT_EQ(schedule.rowCount(), static_cast<int>(rows.size()))
        << f.loan << " " << f.monthlyRate << " " << f.months;
    for (int k = 0; k < schedule.rowCount(); ++k) {
        const ScheduleRow& got = schedule.row(k);
        const DefinedRow& want = rows[static_cast<std::size_t>(k)];
        ASSERT_TRUE(SameBits(got.payment, want.payment) && SameBits(got.interest, want.interest) &&
                    SameBits(got.principal, want.principal) && SameBits(got.balance, want.balance))
            << std::hexfloat << "loan " << f.loan << " rate " << f.monthlyRate << " payment "
            << f.payment << " month " << k + 1 << ": " << got.payment << " " << got.interest << " "
            << got.principal << " " << got.balance << " against " << want.payment << " "
            << want.interest << " " << want.principal << " " << want.balance;
    }
    if (!rows.empty()) {
        EXPECT_TRUE(SameBits(totals.finalPayment, rows.back().payment));
    }
}

// Loans from a few cents to past $175 billion (where the whole cents hand over to doubles),
// rates from 0 to 100 % a year, level payments, payments cut short of the interest (the
// balance grows), and rates whose interest lands on half cents.
TEST(ScheduleInWholeCents, SameAsTheDefinitionInDoubles) {
    unsigned long long seed = 12345;
    auto next = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 0x1p53;
    };
    for (int k = 0; k < 3000; ++k) {
        LoanFigures f;
        const double scale = std::pow(10.0, std::floor(next() * 13) - 1); // 0.1 to 1e11
        f.loan = std::round(next() * scale * 100) / 100 + 0.01;
        f.months = 1 + static_cast<int>(next() * 480);
        f.monthlyRate = k % 10 == 0 ? 0 : std::round(next() * 100000) / 1000 / 1200;
        const double level = f.monthlyRate == 0 ? f.loan / f.months
                                                : f.loan * f.monthlyRate /
                                                      (1 - std::pow(1 + f.monthlyRate, -f.months));
        f.payment = k % 7 == 0 ? level * 0.5 : k % 11 == 0 ? level * 1.5 : level;
        ExpectDefinedSchedule(f);
        if (HasFailure())
            return;
    }
    for (double loan : {1.75e11, 2e11, 5e12, 1e15})
        for (double rate : {0.0, 0.005, 0.08 / 12})
            ExpectDefinedSchedule({0, loan, loan / 300 + loan * rate, 0, 0, 360, rate});
    // A first month's interest exactly on a half cent (1.00 at 0.5 % is 0.5 cents in doubles
    // too), which rounds away from zero.
    for (const auto& [loan, rate] :
         {std::pair{1.0, 0.005}, std::pair{15.0, 0.005}, std::pair{43.0, 0.005},
          std::pair{22.0, 0.0025}, std::pair{36.0, 0.00125}})
        ExpectDefinedSchedule({0, loan, loan / 2, 0, 0, 3, rate});
}

TEST(Round2, RefusesWhatHasNoCents) {
    EXPECT_THROW(Round2(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Round2(std::numeric_limits<double>::infinity()), EOverflow);
    EXPECT_THROW(Round2(1e307), EOverflow);
}

} // namespace
