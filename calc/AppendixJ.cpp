#include "calc/AppendixJ.h"

#include "calc/AmortizationSchedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace calc {

namespace {

struct UnitFacts {
    PeriodUnit unit;
    const char* name;
    double perYear;
    int months; // calendar months a step, 0 for the day-counted units
    int days;   // days a step, 0 for the month-counted units
};

// App. J (b)(5)(iii)-(v): a semimonth is counted as 15 of a 30-day month.
constexpr std::array<UnitFacts, 10> kUnits = {{
    {PeriodUnit::Day, "day", 365, 0, 1},
    {PeriodUnit::Week, "week", 52, 0, 7},
    {PeriodUnit::TwoWeeks, "2weeks", 26, 0, 14},
    {PeriodUnit::FourWeeks, "4weeks", 13, 0, 28},
    {PeriodUnit::Semimonth, "semimonth", 24, 0, 0},
    {PeriodUnit::Month, "month", 12, 1, 0},
    {PeriodUnit::TwoMonths, "2months", 6, 2, 0},
    {PeriodUnit::Quarter, "quarter", 4, 3, 0},
    {PeriodUnit::SixMonths, "6months", 2, 6, 0},
    {PeriodUnit::Year, "year", 1, 12, 0},
}};

const UnitFacts& Facts(PeriodUnit unit) {
    return kUnits[static_cast<std::size_t>(unit)];
}

// A length of time in days, for comparing periods of different kinds: months at 365/12 days.
double ApproxDays(PeriodUnit unit) {
    return 365.0 / Facts(unit).perYear;
}

} // namespace

std::string_view PeriodUnitName(PeriodUnit unit) {
    return Facts(unit).name;
}

std::optional<PeriodUnit> PeriodUnitFromName(std::string_view name) {
    for (const UnitFacts& u : kUnits)
        if (name == u.name)
            return u.unit;
    return std::nullopt;
}

bool IsMonthlyType(PeriodUnit unit) {
    return Facts(unit).months > 0;
}

double UnitsPerYear(PeriodUnit unit) {
    return Facts(unit).perYear;
}

double UnitPeriod::perYear() const {
    switch (kind) {
    case Kind::Standard:
        return UnitsPerYear(unit);
    case Kind::Months: // App. J (b)(5)(vi)
        return 12.0 / length;
    case Kind::Days: // App. J (b)(5)(vii)
        return 365.0 / length;
    }
    return 12;
}

std::string UnitPeriod::name() const {
    switch (kind) {
    case Kind::Standard:
        return std::string(PeriodUnitName(unit));
    case Kind::Months:
        return std::to_string(length) + "months";
    case Kind::Days:
        return std::to_string(length) + "days";
    }
    return {};
}

namespace {

constexpr std::array<std::pair<VerdictContext, const char*>, 4> kContexts = {{
    {VerdictContext::Disclosure, "disclosure"},
    {VerdictContext::Rescission, "rescission"},
    {VerdictContext::RefinanceRescission, "refinance_rescission"},
    {VerdictContext::Foreclosure, "foreclosure"},
}};

} // namespace

std::string_view VerdictContextName(VerdictContext context) {
    return kContexts[static_cast<std::size_t>(context)].second;
}

std::optional<VerdictContext> VerdictContextFromName(std::string_view name) {
    for (const auto& [context, text] : kContexts)
        if (name == text)
            return context;
    return std::nullopt;
}

namespace {

// ---------------------------------------------------------------------------------------
// Checking a request

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FlowsError(where + ": " + what);
}

std::string Where(const char* list, std::size_t index, const char* field) {
    return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

// The shortest text that reads back as `x`: 33.615, not 33.615000000000002.
std::string NumberText(double x) {
    char text[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, x);
        if (std::strtod(text, nullptr) == x)
            break;
    }
    return text;
}

long long Cents(double amount) {
    return std::llround(amount * 100);
}

void CheckAmount(const std::string& where, double amount) {
    if (!(amount > 0))
        Fail(where, "not a positive amount: " + NumberText(amount));
    if (amount > kMaxAmount)
        Fail(where, "more than 100000000000: " + NumberText(amount));
    const double cents = amount * 100;
    if (std::fabs(cents - std::round(cents)) > 1e-3 * std::max(1.0, cents * 1e-12) + 1e-6)
        Fail(where, "more than two decimals: " + NumberText(amount));
}

void CheckDate(const std::string& where, const CivilDate& date) {
    if (!IsValidDate(date))
        Fail(where, "not a date \"" + IsoDateText(date) + "\"");
    if (date < kFirstDate || date > kLastDate)
        Fail(where, "outside 1900-01-01 to 2299-12-31: " + IsoDateText(date));
}

// ---------------------------------------------------------------------------------------
// Expanding entries into flows

// A flow while it is placed: its date or position and what the calendar rules need.
struct Placed {
    FlowKind kind = FlowKind::Payment;
    long long cents = 0;
    std::optional<CivilDate> date;
    int nominalDay = 0; // the series' day of the month, 31 for a month-end series
    double t = 0;       // positional: t + f
    int tWhole = 0;
    double f = 0;
    double key = 0; // time order: the day number, or t + f
    bool keyKnown = false;
    int entry = 0;       // which entry (advances, then payments) it came from
    long long index = 0; // its place in that entry's series
    std::optional<PeriodUnit> every;
};

// A semimonthly series' two days of the month: a and a + 15, or the 15th and the month's end
// (31, which every month's last day stands in for) when `day` is kMonthEnd; and whether its
// first date is the later of the two.
struct Semimonth {
    int first = 1, second = 16;
    bool startsSecond = false;
};

Semimonth SemimonthDays(const CivilDate& start, int day) {
    if (day == kMonthEnd)
        return {15, 31, start.day != 15};
    if (start.day > 15)
        return {start.day - 15, start.day, true};
    return {start.day, start.day + 15, false};
}

// The nth date of a dated series (n from 0), and the day of the month it stands for: a 29th,
// 30th or 31st on a shorter month's last day (App. J (b)(3)(iv)).
std::pair<CivilDate, int> SeriesDate(const CivilDate& first, PeriodUnit every, int day,
                                     long long n) {
    const UnitFacts& u = Facts(every);
    if (u.months > 0) {
        const int d = day == kMonthEnd ? 31 : day;
        return {AddMonths(first, static_cast<int>(n * u.months), d), d};
    }
    if (u.days > 0) {
        const CivilDate date = DateFromDayNumber(DayNumber(first) + n * u.days);
        return {date, date.day};
    }
    const Semimonth s = SemimonthDays(first, day);
    const long long halves = n + (s.startsSecond ? 1 : 0);
    const CivilDate month = AddMonths(first, static_cast<int>(halves / 2), 1);
    const int d = halves % 2 == 0 ? s.first : s.second;
    return {AddMonths(month, 0, d), d};
}

struct Expanded {
    std::vector<Placed> flows;
    bool dated = true;
};

// The dates of a monthly-type series month by month, as SeriesDate gives them (the series'
// day, or a shorter month's last day), with their day numbers carried along from each month's
// first day instead of computed afresh for each.
void ExpandMonthly(FlowKind kind, const FlowEntry& e, int day, int entry,
                   std::vector<Placed>& flows) {
    const int nominal = day == kMonthEnd ? 31 : day;
    const int step = Facts(*e.every).months;
    int year = e.date->year, month = e.date->month;
    long long monthStart = DayNumber(CivilDate{year, month, 1});
    const long long cents = Cents(e.amount);
    for (long long n = 0; n < e.count; ++n) {
        const int inMonth = DaysInMonth(year, month);
        const int d = std::min(nominal, inMonth);
        // Every field given and written in place: copying a whole Placed just written, or
        // clearing one before writing it, stalls.
        flows.emplace_back(kind, cents, CivilDate{year, month, d}, nominal, 0.0, 0, 0.0,
                           static_cast<double>(monthStart + d - 1), true, entry, n, e.every);
        for (int k = 0; k < step; ++k) {
            monthStart += k == 0 ? inMonth : DaysInMonth(year, month);
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

Expanded Expand(const FlowsRequest& request) {
    if (request.advances.empty())
        Fail("advances", "at least one advance is needed");
    if (request.payments.empty())
        Fail("payments", "at least one payment is needed");

    const bool dated = request.advances.front().date.has_value();
    long long total = 0;
    auto checkEntry = [&](const char* list, std::size_t i, const FlowEntry& e) {
        if (e.date.has_value() != dated)
            Fail(Where(list, i, dated ? "date" : "t"),
                 "all flows of a request are dated or all positional");
        CheckAmount(Where(list, i, "amount"), e.amount);
        if (e.count < 1)
            Fail(Where(list, i, "count"), "not a positive count: " + std::to_string(e.count));
        if (e.count > kMaxFlows - total)
            Fail(Where(list, i, "count"), "more than 100000 flows in all");
        total += e.count;
        if (e.count > 1 && !e.every)
            Fail(Where(list, i, "every"),
                 "a series of " + std::to_string(e.count) + " needs the unit it steps by");
        if (dated) {
            CheckDate(Where(list, i, "date"), *e.date);
            if (e.day != 0) {
                if (!e.every || (!IsMonthlyType(*e.every) &&
                                 !(*e.every == PeriodUnit::Semimonth && e.day == kMonthEnd)))
                    Fail(Where(list, i, "day"), "only a series by month, 2 months, quarter, "
                                                "6 months or year keeps a day of the month");
                if (e.day != kMonthEnd && (e.day < 1 || e.day > 31))
                    Fail(Where(list, i, "day"), "not a day of the month: " + std::to_string(e.day));
                const bool onDay =
                    e.day == kMonthEnd
                        ? IsMonthEnd(*e.date) || *e.every == PeriodUnit::Semimonth
                        : e.date->day == std::min(e.day, DaysInMonth(e.date->year, e.date->month));
                if (!onDay)
                    Fail(Where(list, i, "date"),
                         IsoDateText(*e.date) + " does not fall on the series' day");
            }
            if (e.count > 1) {
                const int day = e.day != 0 ? e.day : e.date->day;
                const CivilDate last = SeriesDate(*e.date, *e.every, day, e.count - 1).first;
                if (last > kLastDate)
                    Fail(Where(list, i, "count"), "the series runs past 2299-12-31");
            }
        } else {
            if (e.t < 0 || e.t > kMaxPositionalT)
                Fail(Where(list, i, "t"), "outside 0 to 100000: " + std::to_string(e.t));
            if (!(e.f >= 0 && e.f < 1))
                Fail(Where(list, i, "f"), "outside 0 to less than 1: " + NumberText(e.f));
            if (e.t + e.count - 1 > kMaxPositionalT)
                Fail(Where(list, i, "count"), "the series runs past t = 100000");
            if (e.count > 1 && request.unitPeriod && *e.every != *request.unitPeriod)
                Fail(Where(list, i, "every"), "a positional series steps by the unit-period");
        }
    };
    for (std::size_t i = 0; i < request.advances.size(); ++i)
        checkEntry("advances", i, request.advances[i]);
    for (std::size_t i = 0; i < request.payments.size(); ++i)
        checkEntry("payments", i, request.payments[i]);
    if (!dated && !request.unitPeriod)
        Fail("unit_period", "a positional request names its unit-period");

    Expanded out;
    out.dated = dated;
    out.flows.reserve(static_cast<std::size_t>(total));
    int entryIndex = 0;
    auto expand = [&](FlowKind kind, const std::vector<FlowEntry>& list) {
        for (const FlowEntry& e : list) {
            const int day = e.day != 0 ? e.day : dated ? e.date->day : 0;
            if (dated && e.count > 1 && IsMonthlyType(*e.every)) {
                ExpandMonthly(kind, e, day, entryIndex++, out.flows);
                continue;
            }
            for (long long n = 0; n < e.count; ++n) {
                Placed p;
                p.kind = kind;
                p.cents = Cents(e.amount);
                p.entry = entryIndex;
                p.index = n;
                p.every = e.count > 1 ? e.every : std::nullopt; // series neighbours
                if (dated) {
                    if (e.every) {
                        // The day the calendar rules count months to: a month-end series'
                        // is the 31st, which every month's last day stands in for. A single
                        // entry with a unit and a day keeps that day too.
                        const auto [date, nominal] = SeriesDate(*e.date, *e.every, day, n);
                        p.date = date;
                        p.nominalDay = nominal;
                    } else {
                        p.date = *e.date;
                        p.nominalDay = e.date->day;
                    }
                } else {
                    p.tWhole = static_cast<int>(e.t + n);
                    p.f = e.f;
                    p.t = p.tWhole + p.f;
                }
                out.flows.push_back(p);
            }
            ++entryIndex;
        }
    };
    expand(FlowKind::Advance, request.advances);
    expand(FlowKind::Payment, request.payments);

    // Time order; on the same instant, advances first (the balance exists before it is paid).
    for (Placed& p : out.flows)
        if (!p.keyKnown)
            p.key = dated ? static_cast<double>(DayNumber(*p.date)) : p.t;
    const auto before = [](const Placed& x, const Placed& y) {
        if (x.key != y.key)
            return x.key < y.key;
        return x.kind == FlowKind::Advance && y.kind == FlowKind::Payment;
    };
    if (!std::is_sorted(out.flows.begin(), out.flows.end(), before))
        std::stable_sort(out.flows.begin(), out.flows.end(), before);
    if (out.flows.front().kind != FlowKind::Advance)
        Fail(dated ? "payments" : "payments", "a payment falls before the first advance");
    return out;
}

// ---------------------------------------------------------------------------------------
// Periods and the unit-period, App. J (b)(3) and (b)(4)

// A period as the calendar shows it: whole months, a semimonth, or days.
struct PeriodKey {
    int months = 0; // > 0: this many calendar months
    int days = 0;   // otherwise this many days
    // A whole word rather than a bool: the key is returned in registers, and loading a word
    // just stored a byte at a time stalls.
    int semimonth = 0;

    double approxDays() const {
        return semimonth ? 365.0 / 24 : months > 0 ? months * 365.0 / 12 : days;
    }
    // The standard interval it is, if any.
    std::optional<PeriodUnit> unit() const {
        if (semimonth)
            return PeriodUnit::Semimonth;
        for (const UnitFacts& u : kUnits)
            if ((months > 0 && u.months == months) || (months == 0 && u.days == days && days > 0))
                return u.unit;
        return std::nullopt;
    }
    bool operator<(const PeriodKey& o) const {
        return std::tuple(semimonth, months, days) < std::tuple(o.semimonth, o.months, o.days);
    }
    bool operator==(const PeriodKey& o) const = default;
};

// Whole months from `early` to `late` when `late` falls on its day of the month that many
// months on, by App. J (b)(3)(iv): same date, month-end to month-end, or a 29th, 30th or 31st
// meeting a shorter month's last day.
std::optional<int> WholeMonths(const CivilDate& early, const CivilDate& late, int lateNominal) {
    const int months = (late.year - early.year) * 12 + (late.month - early.month);
    if (months <= 0)
        return std::nullopt;
    if (AddMonths(late, -months, lateNominal) == early || (IsMonthEnd(early) && IsMonthEnd(late)))
        return months;
    return std::nullopt;
}

PeriodKey KeyOfUnit(PeriodUnit unit) {
    PeriodKey k;
    k.months = Facts(unit).months;
    k.days = Facts(unit).days;
    k.semimonth = unit == PeriodUnit::Semimonth ? 1 : 0;
    return k;
}

// Two neighbours of one series: one of its steps apart, whatever the calendar does.
bool SeriesStep(const Placed& a, const Placed& b) {
    return a.entry == b.entry && a.every && b.index == a.index + 1;
}

// The period between two consecutive flows of one kind.
PeriodKey DatedPeriod(const Placed& a, const Placed& b) {
    if (SeriesStep(a, b))
        return KeyOfUnit(*a.every);
    PeriodKey k;
    if (auto m = WholeMonths(*a.date, *b.date, b.nominalDay)) {
        k.months = *m;
        return k;
    }
    k.days = static_cast<int>(DayNumber(*b.date) - DayNumber(*a.date));
    return k;
}

// App. J (b)(4)(i)(B): the standard interval nearest an average period, the lower on a tie.
PeriodUnit NearestStandard(double days) {
    PeriodUnit best = PeriodUnit::Day;
    double bestGap = std::numeric_limits<double>::infinity();
    for (const UnitFacts& u : kUnits) {
        const double gap = std::fabs(ApproxDays(u.unit) - days);
        if (gap < bestGap - 1e-9) {
            best = u.unit;
            bestGap = gap;
        }
    }
    return best;
}

// The periods of App. J (b)(3)(i): between advances, between payments, and from the first
// advance (where the finance charge begins to be earned) to the first payment.
std::vector<PeriodKey> DatedPeriods(const std::vector<Placed>& flows) {
    std::vector<PeriodKey> periods;
    periods.reserve(flows.size());
    const Placed* lastAdvance = nullptr;
    const Placed* lastPayment = nullptr;
    const Placed& first = flows.front();
    int stepEntry = -1; // the series whose step `stepKey` is
    PeriodKey stepKey;
    for (const Placed& p : flows) {
        const Placed*& last = p.kind == FlowKind::Advance ? lastAdvance : lastPayment;
        if (last && SeriesStep(*last, p)) {
            if (p.entry != stepEntry) {
                stepEntry = p.entry;
                stepKey = KeyOfUnit(*p.every);
            }
            periods.push_back(stepKey);
        } else if (last)
            periods.push_back(DatedPeriod(*last, p));
        else if (p.kind == FlowKind::Payment)
            periods.push_back(DatedPeriod(first, p));
        last = &p;
    }
    return periods;
}

// App. J (b)(4)(i): the common period that occurs most often, the smaller on a tie; with no
// common period, the average period rounded to the nearest standard interval. A common period
// that is no standard interval (45 days, say) is taken to its nearest one, since positions are
// only defined in standard intervals.
PeriodUnit ChooseUnit(const std::vector<PeriodKey>& periods) {
    std::map<PeriodKey, int> counts;
    // A series gives long runs of one period: counted a run at a time.
    for (std::size_t from = 0, to = 0; from < periods.size(); from = to) {
        const PeriodKey& k = periods[from];
        for (to = from + 1; to < periods.size() && periods[to] == k;)
            ++to;
        if (k.approxDays() > 0 && k.approxDays() <= 366)
            counts[k] += static_cast<int>(to - from);
    }
    std::optional<PeriodKey> best;
    int bestCount = 1; // a common period occurs more than once (b)(3)(ii)
    for (const auto& [k, n] : counts) {
        if (n > bestCount || (n == bestCount && best && k.approxDays() < best->approxDays())) {
            best = k;
            bestCount = n;
        }
    }
    if (best) {
        const auto unit = best->unit();
        return unit ? *unit : NearestStandard(best->approxDays());
    }
    double sum = 0;
    for (const PeriodKey& k : periods)
        sum += k.approxDays();
    return NearestStandard(periods.empty() ? 365.0 / 12 : sum / periods.size());
}

// ---------------------------------------------------------------------------------------
// Positions, App. J (b)(5)

struct Position {
    int t = 0;
    double f = 0;
};

// Whole months counted back from `late` (on its series' day) while not before `early`, and
// the days left over from `early` to where the count stopped.
std::pair<int, long long> MonthsBack(const CivilDate& early, const CivilDate& late,
                                     int lateNominal) {
    const int day = lateNominal;
    int months = (late.year - early.year) * 12 + (late.month - early.month);
    auto back = [&](int k) { return k == 0 ? late : AddMonths(late, -k, day); };
    while (months > 0 && back(months) < early)
        --months;
    if (months < 0)
        months = 0;
    return {months, DayNumber(back(months)) - DayNumber(early)};
}

Position DatedPosition(PeriodUnit unit, const CivilDate& origin, const Placed& p) {
    const CivilDate& date = *p.date;
    const long long days = DayNumber(date) - DayNumber(origin);
    const UnitFacts& u = Facts(unit);
    Position pos;
    if (unit == PeriodUnit::Month) { // (b)(5)(ii)
        const auto [months, rest] = MonthsBack(origin, date, p.nominalDay);
        pos.t = months;
        pos.f = static_cast<double>(rest) / 30;
    } else if (unit == PeriodUnit::Year) { // (b)(5)(v)
        const auto [months, rest] = MonthsBack(origin, date, p.nominalDay);
        pos.t = months / 12;
        if (rest == 0) {
            pos.f = (months % 12) / 12.0; // (A): a whole number of months left
        } else {
            // (B): the days from the earlier date to the whole years counted back, over 365.
            const CivilDate yearsBack = AddMonths(date, -12 * pos.t, p.nominalDay);
            pos.f = static_cast<double>(DayNumber(yearsBack) - DayNumber(origin)) / 365;
        }
    } else if (u.months > 0 || unit == PeriodUnit::Semimonth) { // (b)(5)(iii)
        const auto [months, rest] = MonthsBack(origin, date, p.nominalDay);
        const long long counted = 30LL * months + rest;
        const int per = unit == PeriodUnit::Semimonth ? 15 : 30 * u.months;
        pos.t = static_cast<int>(counted / per);
        pos.f = static_cast<double>(counted % per) / per;
    } else { // (b)(5)(iv)
        pos.t = static_cast<int>(days / u.days);
        pos.f = static_cast<double>(days % u.days) / u.days;
    }
    return pos;
}

// ---------------------------------------------------------------------------------------
// The general equation, App. J (b)(8)

// Flows of one kind, equal amount and fraction, at consecutive whole unit-periods: one
// geometric sum instead of a power each.
struct Run {
    double sign = 1; // +1 payments, -1 advances
    double amount = 0;
    double f = 0;
    int t0 = 0;
    long long n = 0;
};

std::vector<Run> Runs(const std::vector<Flow>& flows) {
    std::vector<Run> runs;
    for (const Flow& fl : flows) {
        const double sign = fl.kind == FlowKind::Payment ? 1 : -1;
        if (!runs.empty()) {
            Run& r = runs.back();
            if (r.sign == sign && r.amount == fl.amount && r.f == fl.f &&
                static_cast<long long>(r.t0) + r.n == fl.t) {
                ++r.n;
                continue;
            }
        }
        runs.push_back({sign, fl.amount, fl.f, fl.t, 1});
    }
    return runs;
}

// Payments' present value less advances', at unit-period rate i (i > -1).
// Each run: A / (1 + f i) * v^t0 * (1 - v^n) / (1 - v), v = 1 / (1 + i).
double Balance(const std::vector<Run>& runs, double i) {
    const double lv = -std::log1p(i); // ln v
    const double ratioDen = std::expm1(lv);
    double sum = 0;
    for (const Run& r : runs) {
        const double head = r.sign * r.amount / (1 + r.f * i) * std::exp(r.t0 * lv);
        const double series =
            r.n == 1 ? 1.0 : (lv == 0 ? static_cast<double>(r.n) : std::expm1(r.n * lv) / ratioDen);
        sum += head * series;
    }
    return sum;
}

// Brent's method on [a, b] with a sign change; never leaves the bracket.
double Brent(const std::vector<Run>& runs, double a, double b, double fa, double fb) {
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    double c = a, fc = fa, d = b - a, e = d;
    for (int iter = 0; iter < 200; ++iter) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 1e-300;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0)
            return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qq = fa / fc, r = fb / fc;
                p = s * (2 * m * qq * (qq - r) - (b - a) * (r - 1));
                q = (qq - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = Balance(runs, b);
    }
    return b;
}

// The unit-period rate: the first sign change of the balance going up from 0, refined inside
// its bracket; a stream with no positive rate (its payments total less than its advances) is
// then searched going down. Payments before later advances can give two positive roots; the
// scan meets the lower first.
double SolveRate(const std::vector<Flow>& flows, double perYear) {
    const std::vector<Run> runs = Runs(flows);
    const double f0 = Balance(runs, 0);
    if (f0 == 0)
        return 0;
    double maxF = 0;
    for (const Flow& fl : flows)
        maxF = std::max(maxF, fl.f);
    const double lowest = -1 / std::max(1.0, maxF) * (1 - 1e-12); // keeps 1 + f i and 1 + i > 0
    // Steps of one APR point up to 50 points, then doubling, so that two roots a point or more
    // apart are not stepped over where rates live.
    auto scan = [&](double direction) -> std::optional<double> {
        double prevI = 0, prevF = f0;
        double apr = 0;
        for (int step = 1; step < 200; ++step) {
            apr = step <= 50 ? step : apr * 2;
            double i = std::max(direction * apr / 100 / perYear, lowest);
            double fi = Balance(runs, i);
            // Near i = -1 the powers leave the range of a double: come back toward the last
            // finite point, which keeps the bracket.
            for (int halve = 0; !std::isfinite(fi) && halve < 200; ++halve) {
                i = (i + prevI) / 2;
                fi = Balance(runs, i);
            }
            if (!std::isfinite(fi))
                return std::nullopt;
            if ((fi > 0) != (prevF > 0) || fi == 0)
                return Brent(runs, prevI, i, prevF, fi);
            if (i == lowest || apr > 1e7)
                return std::nullopt;
            prevI = i;
            prevF = fi;
        }
        return std::nullopt;
    };
    if (auto up = scan(1))
        return *up;
    if (auto down = scan(-1))
        return *down;
    throw NoRateError();
}

// ---------------------------------------------------------------------------------------
// Regular or irregular, §1026.22(a)(3)

bool IsRegular(const std::vector<Placed>& flows, const std::vector<Flow>& placed, bool dated) {
    std::vector<std::size_t> pay;
    pay.reserve(flows.size());
    int advances = 0;
    for (std::size_t k = 0; k < flows.size(); ++k) {
        if (flows[k].kind == FlowKind::Advance)
            ++advances;
        else
            pay.push_back(k);
    }
    if (advances > 1)
        return false; // multiple advances
    // Irregular payment amounts, other than an irregular first or final payment.
    for (std::size_t k = 2; k + 1 < pay.size(); ++k)
        if (flows[pay[k]].cents != flows[pay[1]].cents)
            return false;
    // Irregular payment periods, other than an irregular first period.
    std::optional<PeriodKey> period;
    std::optional<double> step;
    for (std::size_t k = 1; k < pay.size(); ++k) {
        const Placed& a = flows[pay[k - 1]];
        const Placed& b = flows[pay[k]];
        if (dated) {
            // A series' next step repeats the period just compared.
            if (k >= 2 && SeriesStep(flows[pay[k - 2]], a) && SeriesStep(a, b))
                continue;
            const PeriodKey key = DatedPeriod(a, b);
            if (period && !(*period == key))
                return false;
            period = key;
        } else {
            const double s = (placed[pay[k]].t + placed[pay[k]].f) -
                             (placed[pay[k - 1]].t + placed[pay[k - 1]].f);
            if (step && std::fabs(*step - s) > 1e-9)
                return false;
            step = s;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Verdicts

struct MoneyRule {
    const char* rule;
    // Tolerance in hundred-thousandths of a cent is not needed: kept as an exact fraction
    // `numerator / denominator` cents.
    long long tolNumerator = 0;
    long long tolDenominator = 1;
    bool overstatedAccurate = true; // any overstatement is accurate
    std::string text;
};

// The tolerance of a finance charge (or total of payments) in this context.
MoneyRule FinanceChargeRule(const FlowsRequest& request, long long noteCents,
                            long long amountFinancedCents, bool totalOfPayments) {
    MoneyRule r;
    switch (request.context) {
    case VerdictContext::Disclosure:
        if (request.dwelling) {
            // §1026.18(d)(1), §1026.38(o)(1)-(2): understated by no more than $100, or overstated.
            r.rule = totalOfPayments ? "1026.38(o)(1)" : "1026.18(d)(1)";
            r.tolNumerator = 10000;
            r.text = "$100";
        } else {
            // §1026.18(d)(2): $5 either way for an amount financed of $1,000 or less, else $10.
            r.rule = "1026.18(d)(2)";
            r.tolNumerator = amountFinancedCents <= 100000 ? 500 : 1000;
            r.overstatedAccurate = false;
            r.text = amountFinancedCents <= 100000 ? "$5" : "$10";
        }
        break;
    case VerdictContext::Rescission: // §1026.23(g)(1): 1/2 of 1% of the note, or $100
        r.rule = "1026.23(g)(1)";
        if (noteCents * 5 > 10000 * 1000) {
            r.tolNumerator = noteCents * 5;
            r.tolDenominator = 1000;
        } else {
            r.tolNumerator = 10000;
        }
        r.text = "1/2 of 1% of the note or $100, the greater";
        break;
    case VerdictContext::RefinanceRescission: // §1026.23(g)(2): 1% of the note, or $100
        r.rule = "1026.23(g)(2)";
        if (noteCents > 10000 * 100) {
            r.tolNumerator = noteCents;
            r.tolDenominator = 100;
        } else {
            r.tolNumerator = 10000;
        }
        r.text = "1% of the note or $100, the greater";
        break;
    case VerdictContext::Foreclosure: // §1026.23(h)(2): $35
        r.rule = "1026.23(h)(2)";
        r.tolNumerator = 3500;
        r.text = "$35";
        break;
    }
    return r;
}

Verdict MoneyVerdict(const MoneyRule& rule, double disclosed, long long actualCents) {
    Verdict v;
    const long long disclosedCents = Cents(disclosed);
    const long long diff = disclosedCents - actualCents;
    v.rule = rule.rule;
    v.tolerance = static_cast<double>(rule.tolNumerator) / rule.tolDenominator / 100;
    v.difference = static_cast<double>(diff) / 100;
    v.actual = static_cast<double>(actualCents) / 100;
    v.toleranceText = rule.text;
    // Exactly: |diff| <= numerator / denominator, in cents.
    const bool within = (diff < 0 ? -diff : diff) * rule.tolDenominator <= rule.tolNumerator;
    v.accurate = within || (diff > 0 && rule.overstatedAccurate);
    return v;
}

// Whether two APRs in percent agree within `tolerance` points, compared in whole billionths
// of a point so that binary noise does not decide a boundary case.
bool WithinPoints(double a, double b, double tolerance) {
    return std::llround(std::fabs(a - b) * 1e9) <= std::llround(tolerance * 1e9);
}

FlowsResult Solve(const FlowsRequest& request, bool withVerdicts) {
    Expanded ex = Expand(request);
    FlowsResult out;

    // Unit-period.
    const Placed& origin = ex.flows.front();
    bool termUnit = false;
    if (request.unitPeriod) {
        out.unitPeriod = UnitPeriod::standard(*request.unitPeriod);
    } else if (ex.flows.size() == 2) {
        // App. J (b)(4)(ii), (b)(5)(vi)-(vii): a single advance and a single payment; the term,
        // but never more than a year.
        const Placed& pay = ex.flows.back();
        const auto [months, rest] = MonthsBack(*origin.date, *pay.date, pay.nominalDay);
        const long long days = DayNumber(*pay.date) - DayNumber(*origin.date);
        if (months >= 12 || days >= 365) {
            out.unitPeriod = UnitPeriod::standard(PeriodUnit::Year);
        } else if (days == 0) {
            out.unitPeriod = UnitPeriod::standard(PeriodUnit::Day);
        } else {
            termUnit = true;
            out.unitPeriod = rest == 0 && months > 0 ? UnitPeriod::months(months)
                                                     : UnitPeriod::days(static_cast<int>(days));
            // A term of 1, 2, 3 or 6 months is that standard unit, with the same w.
            for (const UnitFacts& u : kUnits)
                if (rest == 0 && months > 0 && u.months == months)
                    out.unitPeriod = UnitPeriod::standard(u.unit);
        }
    } else {
        out.unitPeriod = UnitPeriod::standard(ChooseUnit(DatedPeriods(ex.flows)));
    }
    out.periodsPerYear = out.unitPeriod.perYear();

    // Positions.
    out.flows.reserve(ex.flows.size());
    long long financed = 0, paid = 0;
    // App. J (b)(5)(ii), (iii): under a monthly unit-period, a monthly-type series' next flow
    // counts back to the same points as the one before it, its step later; so it lies the
    // step's months further on with the same fraction. The last flow placed of each entry.
    const bool monthly = ex.dated && !termUnit &&
                         out.unitPeriod.kind == UnitPeriod::Kind::Standard &&
                         out.unitPeriod.unit == PeriodUnit::Month;
    std::vector<std::pair<long long, Position>> lastOfEntry;
    if (monthly)
        lastOfEntry.assign(request.advances.size() + request.payments.size(), {-1, Position{}});
    long long lastCents = 0;
    double lastAmount = 0; // a series' amount, divided once
    for (const Placed& p : ex.flows) {
        Flow& fl = out.flows.emplace_back(); // in place, see ExpandMonthly
        fl.kind = p.kind;
        if (p.cents != lastCents) {
            lastCents = p.cents;
            lastAmount = static_cast<double>(p.cents) / 100;
        }
        fl.amount = lastAmount;
        if (ex.dated) {
            fl.date = p.date;
            if (termUnit) {
                fl.t = &p == &origin ? 0 : 1;
            } else {
                Position pos;
                auto* last = monthly ? &lastOfEntry[static_cast<std::size_t>(p.entry)] : nullptr;
                if (last && p.every && Facts(*p.every).months > 0 && p.index > 0 &&
                    last->first == p.index - 1) {
                    pos.t = last->second.t + Facts(*p.every).months;
                    pos.f = last->second.f;
                } else {
                    pos = DatedPosition(out.unitPeriod.unit, *origin.date, p);
                }
                if (last)
                    *last = {p.index, pos};
                fl.t = pos.t;
                fl.f = pos.f;
            }
        } else {
            fl.t = p.tWhole - origin.tWhole;
            fl.f = p.f;
            if (fl.t == 0 && fl.f < origin.f)
                fl.f = 0;
            else if (fl.f >= origin.f)
                fl.f -= origin.f;
            else {
                fl.t -= 1;
                fl.f = 1 + fl.f - origin.f;
            }
        }
        (p.kind == FlowKind::Advance ? financed : paid) += p.cents;
    }
    out.amountFinanced = static_cast<double>(financed) / 100;
    out.totalOfPayments = static_cast<double>(paid) / 100;
    out.financeCharge = static_cast<double>(paid - financed) / 100;

    out.ratePerPeriod = SolveRate(out.flows, out.periodsPerYear);
    out.apr = 100 * out.periodsPerYear * out.ratePerPeriod;
    out.regular = IsRegular(ex.flows, out.flows, ex.dated);
    if (!withVerdicts)
        return out;

    const DisclosedFigures& d = request.disclosed;
    const long long noteCents = request.noteAmount ? Cents(*request.noteAmount) : financed;
    const long long fcCents = paid - financed;
    if (d.financeCharge)
        out.financeChargeVerdict = MoneyVerdict(
            FinanceChargeRule(request, noteCents, financed, false), *d.financeCharge, fcCents);
    if (d.totalOfPayments)
        out.totalOfPaymentsVerdict = MoneyVerdict(
            FinanceChargeRule(request, noteCents, financed, true), *d.totalOfPayments, paid);
    if (d.apr) {
        Verdict v;
        v.actual = out.apr;
        v.difference = *d.apr - out.apr;
        // §1026.22(a)(2) and (a)(3); both ends inclusive (comment 22(a)(2)-1).
        v.tolerance = out.regular ? 0.125 : 0.25;
        v.rule = out.regular ? "1026.22(a)(2)" : "1026.22(a)(3)";
        v.toleranceText = out.regular ? "1/8 point" : "1/4 point";
        v.accurate = WithinPoints(*d.apr, out.apr, v.tolerance);
        const bool fcAccurate = out.financeChargeVerdict && out.financeChargeVerdict->accurate;
        if (!v.accurate && request.dwelling && fcAccurate) {
            // §1026.22(a)(4): the APR of the same payments had the finance charge been the
            // disclosed one, i.e. with the first advance larger by the understatement.
            const long long errorCents = fcCents - Cents(*d.financeCharge);
            std::vector<Flow> shifted = out.flows;
            shifted.front().amount =
                static_cast<double>(Cents(shifted.front().amount) + errorCents) / 100;
            double fcApr = std::numeric_limits<double>::quiet_NaN();
            if (shifted.front().amount > 0) {
                try {
                    fcApr = 100 * out.periodsPerYear * SolveRate(shifted, out.periodsPerYear);
                } catch (const NoRateError&) {
                }
            }
            if (!std::isnan(fcApr)) {
                v.financeChargeApr = fcApr;
                if (std::llround(*d.apr * 1000) == std::llround(fcApr * 1000)) {
                    v.accurate = true;
                    v.rule = "1026.22(a)(4)";
                    v.toleranceText = "results from the disclosed finance charge";
                } else if (errorCents != 0) {
                    // §1026.22(a)(5): wrong in the same direction as the finance charge, and
                    // closer to the actual APR than the (a)(4) rate.
                    const bool understated = errorCents > 0;
                    const bool sameWay = understated ? *d.apr < out.apr : *d.apr > out.apr;
                    if (sameWay && std::fabs(*d.apr - out.apr) < std::fabs(fcApr - out.apr)) {
                        v.accurate = true;
                        v.rule = "1026.22(a)(5)";
                        v.toleranceText = "closer to the actual than the finance charge's rate";
                    }
                }
            }
        }
        out.aprVerdict = v;
    }
    return out;
}

} // namespace

FlowsResult ComputeFlowsApr(const FlowsRequest& request) {
    if (request.noteAmount)
        CheckAmount("note_amount", *request.noteAmount);
    const DisclosedFigures& d = request.disclosed;
    if (d.apr && !std::isfinite(*d.apr))
        Fail("disclosed.apr", "not a number: " + NumberText(*d.apr));
    if (d.apr && std::fabs(*d.apr) > 1e6)
        Fail("disclosed.apr", "beyond a million percent: " + NumberText(*d.apr));
    if (d.financeCharge && !(std::fabs(*d.financeCharge) <= kMaxAmount))
        Fail("disclosed.finance_charge",
             "not an amount up to 100000000000: " + NumberText(*d.financeCharge));
    if (d.totalOfPayments && !(std::fabs(*d.totalOfPayments) <= kMaxAmount))
        Fail("disclosed.total_of_payments",
             "not an amount up to 100000000000: " + NumberText(*d.totalOfPayments));
    return Solve(request, true);
}

FlowsRequest LoanFlows(const LoanInputs& in, CivilDate closing, CivilDate firstPayment,
                       bool ignoreOddPeriod) {
    CheckDate("closing_date", closing);
    CheckDate("first_payment_date", firstPayment);
    if (!(firstPayment > closing))
        Fail("first_payment_date", "not after the closing date " + IsoDateText(closing));
    const LoanFigures figures = ComputeLoanFigures(in);
    const ScheduleTotals schedule = ComputeSchedule(figures);
    if (schedule.payments < 1)
        Fail("loan", "the loan has no payments");
    const double advance = Round2(figures.loan - figures.fees);
    if (!(advance > 0))
        Fail("fees", "the fees reach or exceed the loan: nothing is financed");

    FlowsRequest request;
    CivilDate advanceDate = closing;
    // A first payment on a month's last day starts a month-end series.
    const int payDay = IsMonthEnd(firstPayment) ? 31 : firstPayment.day;
    if (ignoreOddPeriod) {
        // §1026.17(c)(4), comment 17(c)(4)-2: the first period against a regular month, in
        // 30-day months (App. J (b)(5)(iii) counting), and the term to the final payment.
        const CivilDate regularStart = AddMonths(firstPayment, -1, payDay);
        const CivilDate finalPayment = AddMonths(firstPayment, schedule.payments - 1, payDay);
        const auto [months, rest] = MonthsBack(closing, firstPayment, payDay);
        const long long firstDays = 30LL * months + rest;
        const long long over = firstDays - 30;
        const auto [termMonths, termRest] = MonthsBack(closing, finalPayment, payDay);
        const bool tenYears = termMonths >= 120;
        const bool oneYear = termMonths >= 12;
        const long long shorterLimit = tenYears ? 30 : oneYear ? 11 : 6;
        const long long longerLimit = tenYears ? 32 : oneYear ? 21 : 13;
        const char* termText = tenYears  ? "a term of 10 years or more"
                               : oneYear ? "a term of 1 to 10 years"
                                         : "a term under a year";
        (void)termRest;
        if (over > longerLimit)
            Fail("first_payment_date",
                 "the first period of " + std::to_string(firstDays) + " days is " +
                     std::to_string(over) + " days longer than a month; with " + termText +
                     " 1026.17(c)(4) allows at most " + std::to_string(longerLimit));
        if (!tenYears && -over > shorterLimit)
            Fail("first_payment_date",
                 "the first period of " + std::to_string(firstDays) + " days is " +
                     std::to_string(-over) + " days shorter than a month; with " + termText +
                     " 1026.17(c)(4) allows at most " + std::to_string(shorterLimit));
        if (regularStart < kFirstDate)
            Fail("first_payment_date", "before 1900-02-01");
        advanceDate = regularStart;
    }

    FlowEntry adv;
    adv.date = advanceDate;
    adv.amount = advance;
    request.advances.push_back(adv);

    const int level = schedule.payments - 1;
    if (level > 0) {
        FlowEntry pay;
        pay.date = firstPayment;
        pay.amount = schedule.payment;
        pay.count = level;
        pay.every = PeriodUnit::Month;
        if (payDay == 31)
            pay.day = kMonthEnd;
        request.payments.push_back(pay);
    }
    FlowEntry last; // on the series' day, so that a short month's last day counts as it
    last.date = AddMonths(firstPayment, level, payDay);
    last.every = PeriodUnit::Month;
    last.day = payDay == 31 ? kMonthEnd : payDay;
    last.amount = schedule.finalPayment;
    request.payments.push_back(last);
    request.noteAmount = Round2(figures.loan);
    return request;
}

} // namespace calc
