#include "calc/Compare.h"

#include "calc/FeeItems.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

namespace calc {

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw CompareError(where + ": " + what);
}

std::string In(const std::string& which, const std::string& input) {
    return which.empty() ? input : which + ": " + input;
}

// The shortest text that reads back as `x`, the same in every locale.
std::string Plain(double x) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << x;
    std::string text = out.str();
    for (int precision = 1; precision < 17; ++precision) {
        std::ostringstream shorter;
        shorter.imbue(std::locale::classic());
        shorter.precision(precision);
        shorter << x;
        if (std::stod(shorter.str()) == x)
            return shorter.str();
    }
    return text;
}

// An amount in dollars: 0 to 1e11, or above 0 when `positive`.
void CheckAmount(const std::string& where, double amount, bool positive = false) {
    if (std::isnan(amount))
        Fail(where, "not a number");
    if (amount < 0)
        Fail(where, "negative: " + Plain(amount));
    if (positive && amount == 0)
        Fail(where, "not above 0");
    if (!(amount <= kMaxAmount))
        Fail(where, "more than 100000000000: " + Plain(amount));
}

void CheckRate(const std::string& where, double percent) {
    if (!(percent >= 0 && percent <= kMaxPlanRate))
        Fail(where, "outside 0 to 100 percent: " + Plain(percent));
}

void CheckMonth(const std::string& where, int month, int months) {
    if (month < 1 || month > months)
        Fail(where, "month " + std::to_string(month) + " is outside the term's 1 to " +
                        std::to_string(months));
}

std::int64_t Cents(double dollars) {
    return std::llround(dollars * 100);
}

double Dollars(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

struct Collect : ScheduleSink {
    std::vector<ScheduleRow>& rows;
    explicit Collect(std::vector<ScheduleRow>& out) : rows(out) {}
    void scheduleStarts(int months) override { rows.reserve(static_cast<std::size_t>(months)); }
    void rowKnown(int, const ScheduleRow& row) override { rows.push_back(row); }
};

constexpr int kMonthsIn5Years = 60;

// The costs by the month, In 5 Years, from the rows and the premium.
void FillCosts(OfferSchedule& s, double loan) {
    const std::int64_t upfront = Cents(s.upfront);
    s.cost.assign(static_cast<std::size_t>(s.months) + 1, 0);
    s.cost[0] = Dollars(upfront + Cents(loan));
    std::int64_t paid = 0, principal5 = 0, paid5 = 0;
    for (int month = 1; month <= s.months; ++month) {
        std::int64_t balance = 0;
        if (month <= static_cast<int>(s.rows.size())) {
            const ScheduleRow& row = s.rows[static_cast<std::size_t>(month - 1)];
            const std::int64_t due =
                Cents(row.payment) + (month <= s.miLastMonth ? Cents(s.premium) : 0);
            paid += due;
            balance = Cents(row.balance);
            if (month <= kMonthsIn5Years) {
                paid5 += due;
                principal5 += Cents(row.principal);
            }
        }
        s.cost[static_cast<std::size_t>(month)] = Dollars(upfront + paid + balance);
    }
    s.in5YearsPaid = Dollars(upfront + paid5);
    s.in5YearsPrincipal = Dollars(principal5);
}

bool IsPlain(const Offer& offer) {
    return offer.ratePlan.kind == RatePlan::Kind::Fixed &&
           offer.mortgageInsurance.kind == MortgageInsurance::Kind::None;
}

void CheckOffer(const Offer& offer, const std::string& which) {
    if (offer.name.size() > kLongestOfferName)
        Fail(In(which, "name"), "longer than " + std::to_string(kLongestOfferName) + " bytes");
    CheckAmount(In(which, "amount"), offer.amount, true);
    if (offer.termYears < 1 || offer.termYears > kLongestOfferYears)
        Fail(In(which, "term"), "outside 1 to " + std::to_string(kLongestOfferYears) +
                                    " years: " + std::to_string(offer.termYears));
    if (offer.ratePlan.kind == RatePlan::Kind::Fixed)
        CheckRate(In(which, "rate"), offer.ratePercent);
    CheckAmount(In(which, "costs"), offer.costs);
    CheckAmount(In(which, "home value"), offer.homeValue);
    if (offer.homeValue != 0 && offer.homeValue < offer.amount)
        Fail(In(which, "home value"),
             Plain(offer.homeValue) + " is below the amount " + Plain(offer.amount));
}

// ComputeSchedule's schedule: the table's APR, no premium.
OfferSchedule PlainSchedule(int months, double amount, double ratePercent, double upfront,
                            double apr) {
    OfferSchedule s;
    LoanFigures figures;
    figures.loan = amount;
    figures.months = months;
    figures.monthlyRate = ratePercent / 1200;
    figures.payment = CalcPayment(months, amount, figures.monthlyRate);
    s.months = months;
    s.payment = Round2(figures.payment);
    s.apr = apr;
    s.upfront = upfront;
    Collect collect(s.rows);
    ComputeSchedule(figures, &collect);
    FillCosts(s, Round2(amount));
    return s;
}

} // namespace

double OfferSchedule::costAt(int month) const {
    if (cost.empty())
        return 0;
    return cost[static_cast<std::size_t>(std::clamp(month, 0, months))];
}

double OfferApr(const Offer& offer) {
    return ScheduleOffer(offer).apr;
}

OfferSchedule ScheduleOffer(const Offer& offer, const std::string& which) {
    CheckOffer(offer, which);
    const int months = 12 * offer.termYears;
    if (IsPlain(offer)) {
        LoanInputs in;
        in.price = offer.amount;
        in.downPercent = 0;
        in.termYears = offer.termYears;
        in.ratePercent = offer.ratePercent;
        in.fees = offer.costs;
        return PlainSchedule(months, offer.amount, offer.ratePercent, offer.costs,
                             ComputeLoanFigures(in).apr);
    }

    // The disclosure's schedule under the plan and its premium; the costs its prepaid finance
    // charge, so that its APR is the Appendix J APR of the same offer.
    LoanInputs loan;
    loan.price = offer.homeValue > 0 ? offer.homeValue : offer.amount;
    loan.downPercent = (loan.price - offer.amount) / loan.price * 100;
    loan.termYears = offer.termYears;
    loan.ratePercent = offer.ratePercent;
    loan.fees = offer.costs;
    FeeItems fees;
    fees.otherFees = offer.costs;
    DisclosureInputs inputs;
    inputs.ratePlan = offer.ratePlan;
    inputs.mortgageInsurance = offer.mortgageInsurance;

    OfferSchedule s;
    s.months = months;
    s.upfront = offer.costs;
    Collect collect(s.rows);
    try {
        const DisclosureFigures figures = ComputeDisclosure(loan, fees, inputs, &collect);
        s.apr = figures.apr;
        s.premium = figures.monthlyMortgageInsurance;
        s.miLastMonth = figures.mortgageInsuranceLastMonth;
    } catch (const DisclosureError& e) {
        throw CompareError(In(which, e.what()));
    } catch (const FlowsError& e) {
        throw CompareError(In(which, e.what()));
    }
    s.payment = s.rows.empty() ? 0 : s.rows.front().payment;
    FillCosts(s, Round2(offer.amount));
    return s;
}

int CheapestAt(const std::vector<OfferSchedule>& offers, int month) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(offers.size()); ++i)
        if (Cents(offers[static_cast<std::size_t>(i)].costAt(month)) <
            Cents(offers[static_cast<std::size_t>(best)].costAt(month)))
            best = i;
    return best;
}

std::optional<int> BreakEvenMonth(const OfferSchedule& a, const OfferSchedule& b) {
    const int longer = std::max(a.months, b.months);
    for (int h = 1; h <= longer; ++h)
        if (Cents(b.costAt(h)) <= Cents(a.costAt(h)))
            return h;
    return std::nullopt;
}

Comparison CompareOffers(const std::vector<Offer>& offers, int horizonYears) {
    const int count = static_cast<int>(offers.size());
    if (count < kFewestOffers || count > kMostOffers)
        Fail("offers", std::to_string(count) + " given; compare " + std::to_string(kFewestOffers) +
                           " to " + std::to_string(kMostOffers));
    if (horizonYears < 1 || horizonYears > kLongestOfferYears)
        Fail("horizon", "outside 1 to " + std::to_string(kLongestOfferYears) +
                            " years: " + std::to_string(horizonYears));

    Comparison out;
    out.horizonYears = horizonYears;
    std::vector<OfferSchedule> schedules;
    for (int i = 0; i < count; ++i) {
        const Offer& offer = offers[static_cast<std::size_t>(i)];
        schedules.push_back(ScheduleOffer(offer, "offer " + std::to_string(i + 1)));
        out.longestMonths = std::max(out.longestMonths, schedules.back().months);
    }
    const int horizon = 12 * horizonYears;
    for (int i = 0; i < count; ++i) {
        OfferResult r;
        r.schedule = schedules[static_cast<std::size_t>(i)];
        r.costAtHorizon = r.schedule.costAt(horizon);
        if (i > 0)
            r.breakEvenMonth = BreakEvenMonth(schedules.front(), r.schedule);
        out.offers.push_back(std::move(r));
    }
    out.cheapestAtHorizon = CheapestAt(schedules, horizon);
    for (int year = 1; 12 * year <= out.longestMonths; ++year)
        out.cheapestByYear.push_back(CheapestAt(schedules, 12 * year));
    return out;
}

RefinanceComparison CompareRefinance(const CurrentLoan& current, const Offer& newLoan,
                                     double financedCosts) {
    CheckAmount("current balance", current.balance, true);
    CheckRate("current rate", current.ratePercent);
    const int longest = 12 * kLongestOfferYears;
    if (current.remainingMonths < 1 || current.remainingMonths > longest)
        Fail("remaining months", "outside 1 to " + std::to_string(longest) + ": " +
                                     std::to_string(current.remainingMonths));
    CheckAmount("financed costs", financedCosts);

    RefinanceComparison out;
    const double balance = Round2(current.balance);
    out.current = PlainSchedule(
        current.remainingMonths, balance, current.ratePercent, 0,
        CalcSimpleAPR(current.remainingMonths, balance,
                      CalcPayment(current.remainingMonths, balance, current.ratePercent / 1200)));
    Offer proposed = newLoan;
    proposed.amount = Dollars(Cents(balance) + Cents(financedCosts));
    out.proposed = ScheduleOffer(proposed, "new loan");
    out.breakEvenMonth = BreakEvenMonth(out.current, out.proposed);
    return out;
}

bool ExtraPayments::any() const {
    return monthly != 0 || !oneTime.empty() || biweekly.has_value();
}

namespace {

int MonthKey(const CivilDate& date) {
    return 12 * date.year + date.month - 1;
}

void CheckDate(const std::string& where, const CivilDate& date) {
    if (!IsValidDate(date) || date < kFirstDate || date > kLastDate)
        Fail(where, "not a date from 1900-01-01 to 2299-12-31: " + IsoDateText(date));
}

} // namespace

ExtraResult ScheduleWithExtras(const LoanFigures& figures, const ExtraPayments& extras,
                               ScheduleSink* rows) {
    const int n = figures.months;
    if (n < 1)
        Fail("term", "the loan has no months to pay extra in");
    CheckAmount("extra monthly", extras.monthly);
    CheckMonth("extra from", extras.fromMonth, n);
    if (extras.oneTime.size() > kMostOneTimePayments)
        Fail("one-time amounts", std::to_string(extras.oneTime.size()) + " given, more than " +
                                     std::to_string(kMostOneTimePayments));
    std::map<int, std::int64_t> once; // cents by month
    for (std::size_t i = 0; i < extras.oneTime.size(); ++i) {
        const OneTimePayment& p = extras.oneTime[i];
        const std::string where = "one-time amount " + std::to_string(i + 1);
        CheckMonth(where, p.month, n);
        CheckAmount(where, p.amount);
        once[p.month] += Cents(p.amount);
    }
    int firstBiweeklyKey = 0;
    long long nextBiweekly = 0; // day number of the next biweekly payment
    if (extras.biweekly) {
        const Biweekly& b = *extras.biweekly;
        CheckDate("first payment date", b.firstPaymentDate);
        CheckDate("biweekly start", b.start);
        firstBiweeklyKey = MonthKey(b.firstPaymentDate);
        const int startMonth = MonthKey(b.start) - firstBiweeklyKey + 1;
        if (startMonth < 1)
            Fail("biweekly start", IsoDateText(b.start) +
                                       " is before the month of the first payment " +
                                       IsoDateText(b.firstPaymentDate));
        if (startMonth > n)
            Fail("biweekly start", IsoDateText(b.start) + " falls in month " +
                                       std::to_string(startMonth) + ", after the term's " +
                                       std::to_string(n));
        nextBiweekly = DayNumber(b.start);
    }
    const std::int64_t monthly = Cents(extras.monthly);

    const ExtraResult base = [&] {
        const ScheduleTotals t = ComputeSchedule(figures);
        ExtraResult r;
        r.months = t.payments;
        r.totalInterest = t.totalInterest;
        r.totalPayments = t.totalPayments;
        return r;
    }();

    double pay = Round2(figures.payment);
    const double rate = figures.monthlyRate;
    double balance = Round2(figures.loan);
    if (rows)
        rows->scheduleStarts(n);
    std::int64_t paid = 0, interest = 0;
    ExtraResult out;
    for (int month = 1; month <= n && balance != 0; ++month) {
        std::int64_t extra = month >= extras.fromMonth ? monthly : 0;
        const auto lump = once.find(month);
        if (lump != once.end())
            extra += lump->second;
        if (extras.biweekly) {
            // The biweekly payments dated in this month's calendar month.
            int count = 0;
            while (MonthKey(DateFromDayNumber(nextBiweekly)) - firstBiweeklyKey + 1 == month) {
                ++count;
                nextBiweekly += 14;
            }
            const std::int64_t half = Cents(Round2(pay / 2));
            extra += std::max<std::int64_t>(0, count * half - Cents(pay));
        }

        ScheduleRow row;
        row.interest = Round2(balance * rate);
        row.principal =
            month == n ? balance
                       : std::min(balance, Round2(Round2(pay - row.interest) + Dollars(extra)));
        row.payment = Round2(row.principal + row.interest);
        row.balance = balance = Round2(balance - row.principal);
        paid += Cents(row.payment);
        interest += Cents(row.interest);
        out.months = month;
        if (rows)
            rows->rowKnown(month, row);
        // Keep the term: a one-time amount lowers the payment instead of the months.
        if (extras.keepTerm && lump != once.end() && lump->second > 0 && balance != 0 && month < n)
            pay = Round2(CalcPayment(n - month, balance, rate));
    }
    out.totalInterest = Dollars(interest);
    out.totalPayments = Dollars(paid);
    out.monthsSaved = base.months - out.months;
    out.interestSaved = Dollars(Cents(base.totalInterest) - interest);
    return out;
}

} // namespace calc
