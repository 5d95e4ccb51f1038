#include "calc/Disclosure.h"

#include "calc/Loan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace calc {

namespace {

struct ItemFacts {
    FeeItem item;
    const char* name;
    double FeeItems::*field;
    FeeTreatment treatment; // the default
};

constexpr std::array<ItemFacts, kFeeItemCount> kItemFacts = {{
    {FeeItem::OriginationFees, "origination", &FeeItems::originationFees, {FeeSection::A, true}},
    {FeeItem::Points, "points", &FeeItems::points, {FeeSection::A, true}},
    {FeeItem::PrepaidInterest,
     "prepaid_interest",
     &FeeItems::prepaidInterest,
     {FeeSection::F, true}},
    {FeeItem::InsurancePremiums,
     "insurance_premiums",
     &FeeItems::insurancePremiums,
     {FeeSection::F, true}},
    {FeeItem::BuydownFunds, "buydown_funds", &FeeItems::buydownFunds, {FeeSection::A, true}},
    // §1026.4(c)(7)(iv): a flood hazard determination on a dwelling is not a finance charge.
    {FeeItem::FloodCheckFee, "flood_check", &FeeItems::floodCheckFee, {FeeSection::B, false}},
    {FeeItem::TaxServicingFee, "tax_servicing", &FeeItems::taxServicingFee, {FeeSection::B, true}},
    {FeeItem::OtherFees, "other", &FeeItems::otherFees, {FeeSection::C, true}},
}};

const ItemFacts& Facts(FeeItem item) {
    return kItemFacts[static_cast<std::size_t>(item)];
}

constexpr std::array<std::pair<FeeSection, char>, 6> kSections = {{
    {FeeSection::A, 'A'},
    {FeeSection::B, 'B'},
    {FeeSection::C, 'C'},
    {FeeSection::E, 'E'},
    {FeeSection::F, 'F'},
    {FeeSection::H, 'H'},
}};

} // namespace

std::string_view FeeItemName(FeeItem item) {
    return Facts(item).name;
}

std::optional<FeeItem> FeeItemFromName(std::string_view name) {
    for (const ItemFacts& f : kItemFacts)
        if (name == f.name)
            return f.item;
    return std::nullopt;
}

double FeeAmount(const FeeItems& fees, FeeItem item) {
    return fees.*(Facts(item).field);
}

void SetFeeAmount(FeeItems& fees, FeeItem item, double amount) {
    fees.*(Facts(item).field) = amount;
}

char FeeSectionLetter(FeeSection section) {
    return kSections[static_cast<std::size_t>(section)].second;
}

std::optional<FeeSection> FeeSectionFromLetter(char letter) {
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const auto& [section, l] : kSections)
        if (upper == l)
            return section;
    return std::nullopt;
}

bool IsLoanCost(FeeSection section) {
    return section == FeeSection::A || section == FeeSection::B || section == FeeSection::C;
}

FeeTreatments DefaultFeeTreatments() {
    FeeTreatments out;
    for (const ItemFacts& f : kItemFacts)
        out[static_cast<std::size_t>(f.item)] = f.treatment;
    return out;
}

// ---------------------------------------------------------------------------------------
// Rate plans

namespace {

[[noreturn]] void PlanFail(std::string_view text, const std::string& what) {
    throw DisclosureError("rate plan \"" + std::string(text) + "\": " + what);
}

// The shortest text that reads back as `x`, the same in every locale.
std::string PlainNumber(double x) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, x);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(separator);
        parts.push_back(Trim(s.substr(0, at)));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

bool IsRate(double x) {
    return x >= 0 && x <= kMaxPlanRate;
}

// A rate or cap in percent, 0 to 100.
double ParseRate(std::string_view plan, std::string_view part, const char* what) {
    double x = 0;
    const auto [end, ec] =
        std::from_chars(part.data(), part.data() + part.size(), x, std::chars_format::fixed);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size())
        PlanFail(plan, "\"" + std::string(part) + "\" is not " + what);
    if (!IsRate(x))
        PlanFail(plan, std::string(what) + " " + std::string(part) + " is outside 0 to 100");
    return x;
}

int ParseMonths(std::string_view plan, std::string_view part) {
    int n = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    if (part.empty() || ec == std::errc::invalid_argument || end != part.data() + part.size())
        PlanFail(plan, "\"" + std::string(part) + "\" is not a number of months");
    if (ec == std::errc::result_out_of_range || n < 1 || n > kLongestScheduleMonths)
        PlanFail(plan, "months " + std::string(part) + " is outside 1 to " +
                           std::to_string(kLongestScheduleMonths));
    return n;
}

// "months@rate".
RateStep ParseStep(std::string_view plan, std::string_view part) {
    const std::size_t at = part.find('@');
    RateStep step;
    step.months = ParseMonths(plan, Trim(part.substr(0, at)));
    step.ratePercent = ParseRate(plan, Trim(part.substr(at + 1)), "a rate");
    return step;
}

RatePlan ParseSteps(std::string_view text, std::string_view body) {
    RatePlan plan;
    plan.kind = RatePlan::Kind::Steps;
    if (Trim(body).empty())
        PlanFail(text, "no steps: give months@rate for each step, then the last rate");
    const std::vector<std::string_view> parts = Split(body, ',');
    if (parts.size() > static_cast<std::size_t>(kMaxRateSteps))
        PlanFail(text, std::to_string(parts.size()) + " steps, more than " +
                           std::to_string(kMaxRateSteps));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part.empty())
            PlanFail(text, "step " + std::to_string(i + 1) + " is empty");
        // Its numbers first, then its place: "12@x" is wrong for its rate wherever it stands.
        const bool withMonths = part.find('@') != std::string_view::npos;
        const RateStep step =
            withMonths ? ParseStep(text, part) : RateStep{0, ParseRate(text, part, "a rate")};
        if (last && withMonths)
            PlanFail(text, "the last step \"" + std::string(part) +
                               "\" should be a rate alone, for the rest of the term");
        if (!last && !withMonths)
            PlanFail(text, "step \"" + std::string(part) +
                               "\" needs months@rate; only the last step is a rate alone");
        plan.steps.push_back(step);
    }
    return plan;
}

RatePlan ParseArm(std::string_view text, std::string_view body) {
    RatePlan plan;
    plan.kind = RatePlan::Kind::Arm;
    const std::vector<std::string_view> parts = Split(body, ',');
    if (parts.front().empty() || parts.front().find('@') == std::string_view::npos)
        PlanFail(text, "it starts with the initial months@rate, such as 60@5.5");
    const RateStep initial = ParseStep(text, parts.front());
    plan.arm.initialMonths = initial.months;
    plan.arm.initialRate = initial.ratePercent;
    bool fi = false, every = false, caps = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const std::size_t eq = part.find('=');
        const std::string key = Lower(Trim(part.substr(0, eq)));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : Trim(part.substr(eq + 1));
        bool* seen = key == "fi" ? &fi : key == "every" ? &every : key == "caps" ? &caps : nullptr;
        if (eq == std::string_view::npos || !seen)
            PlanFail(text, "\"" + std::string(part) + "\" is not one of fi=, every=, caps=");
        if (*seen)
            PlanFail(text, key + "= is given twice");
        *seen = true;
        if (key == "fi") {
            plan.arm.fullyIndexedRate = ParseRate(text, value, "a rate");
        } else if (key == "every") {
            plan.arm.adjustEvery = ParseMonths(text, value);
        } else {
            const std::vector<std::string_view> c = Split(value, '/');
            if (c.size() != 3)
                PlanFail(text, "caps=" + std::string(value) +
                                   " should be three caps first/periodic/lifetime, such as 2/2/5");
            plan.arm.firstCap = ParseRate(text, c[0], "a cap");
            plan.arm.periodicCap = ParseRate(text, c[1], "a cap");
            plan.arm.lifetimeCap = ParseRate(text, c[2], "a cap");
        }
    }
    if (!fi)
        PlanFail(text, "fi= (the fully indexed rate: index + margin at consummation) is missing");
    return plan;
}

} // namespace

RatePlan ParseRatePlan(std::string_view text) {
    if (text.size() > kMaxRatePlanText)
        throw DisclosureError("rate plan: longer than " + std::to_string(kMaxRatePlanText) +
                              " characters");
    const std::string_view trimmed = Trim(text);
    const std::size_t colon = trimmed.find(':');
    const std::string kind = Lower(Trim(trimmed.substr(0, colon)));
    const std::string_view body =
        colon == std::string_view::npos ? std::string_view() : trimmed.substr(colon + 1);
    if (kind == "fixed" && colon == std::string_view::npos)
        return {};
    if (kind == "steps" && colon != std::string_view::npos)
        return ParseSteps(text, body);
    if (kind == "arm" && colon != std::string_view::npos)
        return ParseArm(text, body);
    PlanFail(text, "not fixed, steps:months@rate,...,rate or "
                   "arm:months@rate,fi=rate,every=months,caps=first/periodic/lifetime");
}

std::string RatePlanText(const RatePlan& plan) {
    switch (plan.kind) {
    case RatePlan::Kind::Fixed:
        break;
    case RatePlan::Kind::Steps: {
        std::string text = "steps:";
        for (std::size_t i = 0; i < plan.steps.size(); ++i) {
            if (i > 0)
                text += ',';
            if (i + 1 < plan.steps.size())
                text += std::to_string(plan.steps[i].months) + '@';
            text += PlainNumber(plan.steps[i].ratePercent);
        }
        return text;
    }
    case RatePlan::Kind::Arm: {
        const AdjustableRate& a = plan.arm;
        std::string text = "arm:" + std::to_string(a.initialMonths) + '@' +
                           PlainNumber(a.initialRate) + ",fi=" + PlainNumber(a.fullyIndexedRate) +
                           ",every=" + std::to_string(a.adjustEvery);
        if (a.firstCap != 0 || a.periodicCap != 0 || a.lifetimeCap != 0)
            text += ",caps=" + PlainNumber(a.firstCap) + '/' + PlainNumber(a.periodicCap) + '/' +
                    PlainNumber(a.lifetimeCap);
        return text;
    }
    }
    return "fixed";
}

namespace {

// The month from which a rate holds, to the next change.
struct RateChange {
    int month = 1;
    double ratePercent = 0;
};

// Comment 17(c)(1)-10(i), (iii): the initial rate for as long as it is charged, then the rate
// the index at consummation gives, reached as fast as the rate caps allow. A cap of 0 is none.
double Adjusted(const AdjustableRate& a, double rate, double cap) {
    double next = a.fullyIndexedRate;
    if (cap > 0)
        next = std::clamp(next, rate - cap, rate + cap);
    if (a.lifetimeCap > 0)
        next = std::clamp(next, a.initialRate - a.lifetimeCap, a.initialRate + a.lifetimeCap);
    return next;
}

// The plan's rates for months 1 to `months`, as the months where they start.
std::vector<RateChange> RateChanges(const RatePlan& plan, double noteRatePercent, int months) {
    std::vector<RateChange> changes;
    switch (plan.kind) {
    case RatePlan::Kind::Fixed:
        changes.push_back({1, noteRatePercent});
        break;
    case RatePlan::Kind::Steps: {
        long long month = 1;
        for (const RateStep& step : plan.steps) {
            if (month > months)
                break;
            changes.push_back({static_cast<int>(month), step.ratePercent});
            month += std::max(step.months, 1);
        }
        if (changes.empty())
            changes.push_back({1, noteRatePercent});
        break;
    }
    case RatePlan::Kind::Arm: {
        const AdjustableRate& a = plan.arm;
        double rate = a.initialRate;
        changes.push_back({1, rate});
        bool first = true;
        // The index is assumed not to change (17(c)(1)-10(i)), so once an adjustment leaves
        // the rate where it is, every later one does too.
        for (long long month = 1LL + std::max(a.initialMonths, 1); month <= months;
             month += std::max(a.adjustEvery, 1)) {
            const double next = Adjusted(a, rate, first ? a.firstCap : a.periodicCap);
            first = false;
            if (next == rate)
                break;
            rate = next;
            changes.push_back({static_cast<int>(month), rate});
        }
        break;
    }
    }
    return changes;
}

} // namespace

double PlanRatePercent(const RatePlan& plan, double noteRatePercent, int month) {
    // Within the longest term, so that tiny caps cannot take forever to reach a far month.
    const std::vector<RateChange> changes =
        RateChanges(plan, noteRatePercent, std::clamp(month, 1, kLongestScheduleMonths));
    return changes.back().ratePercent;
}

// ---------------------------------------------------------------------------------------
// The schedule and its figures

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw DisclosureError(where + ": " + what);
}

void CheckAmount(const std::string& where, double amount) {
    if (std::isnan(amount))
        Fail(where, "not a number");
    if (amount < 0)
        Fail(where, "negative: " + PlainNumber(amount));
    if (!(amount <= kMaxAmount))
        Fail(where, "more than 100000000000: " + PlainNumber(amount));
}

void CheckDate(const std::string& where, const CivilDate& date) {
    if (!IsValidDate(date) || date < kFirstDate || date > kLastDate)
        Fail(where, "not a date from 1900-01-01 to 2299-12-31: " + IsoDateText(date));
}

void CheckPlan(const RatePlan& plan, int months) {
    const auto fail = [&](const std::string& what) { PlanFail(RatePlanText(plan), what); };
    const auto rate = [&](double x, const char* what) {
        if (!IsRate(x))
            fail(std::string(what) + " " + PlainNumber(x) + " is outside 0 to 100");
    };
    switch (plan.kind) {
    case RatePlan::Kind::Fixed:
        return;
    case RatePlan::Kind::Steps: {
        if (plan.steps.empty())
            fail("no steps");
        if (plan.steps.size() > static_cast<std::size_t>(kMaxRateSteps))
            fail("more than " + std::to_string(kMaxRateSteps) + " steps");
        long long stepped = 0;
        for (std::size_t i = 0; i < plan.steps.size(); ++i) {
            rate(plan.steps[i].ratePercent, "rate");
            if (i + 1 < plan.steps.size()) {
                if (plan.steps[i].months < 1)
                    fail("step " + std::to_string(i + 1) + " has no months");
                stepped += plan.steps[i].months;
            }
        }
        if (stepped >= months)
            fail("its steps last " + std::to_string(stepped) + " months, leaving none of the " +
                 std::to_string(months) + "-month term for the last rate");
        return;
    }
    case RatePlan::Kind::Arm: {
        const AdjustableRate& a = plan.arm;
        rate(a.initialRate, "initial rate");
        rate(a.fullyIndexedRate, "fully indexed rate");
        rate(a.firstCap, "first cap");
        rate(a.periodicCap, "periodic cap");
        rate(a.lifetimeCap, "lifetime cap");
        if (a.initialMonths < 1 || a.initialMonths >= months)
            fail("the initial rate's " + std::to_string(a.initialMonths) +
                 " months should be 1 to " + std::to_string(months - 1) + " of the " +
                 std::to_string(months) + "-month term");
        if (a.adjustEvery < 1 || a.adjustEvery > kLongestScheduleMonths)
            fail("adjustments every " + std::to_string(a.adjustEvery) + " months: outside 1 to " +
                 std::to_string(kLongestScheduleMonths));
        return;
    }
    }
}

std::int64_t Cents(double amount) {
    return std::llround(amount * 100);
}

double Dollars(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

constexpr int kMonthsIn5Years = 60;

// The loan amortized under its rate plan, with the mortgage insurance of each month.
struct PlanSchedule {
    double loan = 0; // round2(L)
    int months = 0;  // N
    std::vector<ScheduleRow> rows;
    double premium = 0;  // monthly mortgage insurance while it is paid
    int miLastMonth = 0; // K

    double insurance(int month) const { return month <= miLastMonth ? premium : 0; }
};

void CheckInputs(const LoanInputs& loan, const FeeItems& fees, const DisclosureInputs& inputs) {
    CheckAmount("price", loan.price);
    if (!(loan.downPercent >= 0 && loan.downPercent <= 100))
        Fail("down payment", "outside 0 to 100 percent: " + PlainNumber(loan.downPercent));
    if (loan.termYears < 1 || loan.termYears > kLongestScheduleMonths / 12)
        Fail("term", "outside 1 to " + std::to_string(kLongestScheduleMonths / 12) +
                         " years: " + std::to_string(loan.termYears));
    if (inputs.ratePlan.kind == RatePlan::Kind::Fixed && !IsRate(loan.ratePercent))
        Fail("interest rate", "outside 0 to 100: " + PlainNumber(loan.ratePercent));
    for (FeeItem item : kFeeItems)
        CheckAmount(std::string(FeeItemName(item)), FeeAmount(fees, item));
    const MortgageInsurance& mi = inputs.mortgageInsurance;
    if (mi.kind == MortgageInsurance::Kind::Monthly)
        CheckAmount("monthly mortgage insurance", mi.value);
    if (mi.kind == MortgageInsurance::Kind::AnnualRate && !IsRate(mi.value))
        Fail("mortgage insurance rate", "outside 0 to 100: " + PlainNumber(mi.value));
    CheckAmount("yearly property taxes", inputs.escrow.yearlyTaxes);
    CheckAmount("yearly homeowner's insurance", inputs.escrow.yearlyInsurance);
    CheckAmount("deposit", inputs.deposit);
    CheckAmount("seller credits", inputs.sellerCredits);
    if (inputs.closingDate.has_value() != inputs.firstPaymentDate.has_value())
        Fail(inputs.closingDate ? "first payment date" : "closing date",
             "give both the closing date and the first payment date, or neither");
    if (inputs.closingDate) {
        CheckDate("closing date", *inputs.closingDate);
        CheckDate("first payment date", *inputs.firstPaymentDate);
        if (!(*inputs.firstPaymentDate > *inputs.closingDate))
            Fail("first payment date",
                 "not after the closing date " + IsoDateText(*inputs.closingDate));
    }
    CheckPlan(inputs.ratePlan, 12 * loan.termYears);
}

PlanSchedule BuildSchedule(const LoanInputs& loan, const DisclosureInputs& inputs,
                           ScheduleSink* sink) {
    PlanSchedule s;
    const double amount = TableRowLoan(loan, kEnteredLoanRow); // L
    s.loan = Round2(amount);
    if (!(s.loan > 0))
        Fail("loan amount", "not above 0: " + PlainNumber(s.loan));
    s.months = 12 * loan.termYears;
    const int n = s.months;
    const std::vector<RateChange> changes = RateChanges(inputs.ratePlan, loan.ratePercent, n);

    s.rows.reserve(static_cast<std::size_t>(n));
    if (sink)
        sink->scheduleStarts(n);
    double balance = s.loan;
    double rate = 0;
    double pay = 0;
    std::size_t next = 0;
    // ComputeSchedule's months, with the level payment figured anew over the months left
    // whenever the rate changes: the payment schedule of 17(c)(1)-10(v) Examples A and B.
    for (int month = 1; month <= n && balance != 0; ++month) {
        double r = rate;
        while (next < changes.size() && changes[next].month <= month)
            r = changes[next++].ratePercent / 1200;
        if (month == 1)
            pay = Round2(CalcPayment(n, amount, r));
        else if (r != rate)
            pay = Round2(CalcPayment(n - month + 1, balance, r));
        rate = r;
        ScheduleRow row;
        row.interest = Round2(balance * rate);
        row.principal =
            month == n || balance + row.interest <= pay ? balance : Round2(pay - row.interest);
        row.payment = Round2(row.principal + row.interest);
        row.balance = balance = Round2(balance - row.principal);
        s.rows.push_back(row);
        if (sink)
            sink->rowKnown(month, row);
    }

    const MortgageInsurance& mi = inputs.mortgageInsurance;
    if (mi.kind == MortgageInsurance::Kind::Monthly)
        s.premium = Round2(mi.value);
    else if (mi.kind == MortgageInsurance::Kind::AnnualRate)
        s.premium = Round2(s.loan * mi.value / 1200);
    if (s.premium > 0) {
        // Homeowners Protection Act (12 U.S.C. 4902(b), (c)), the termination §1026.37(c)(1)(i)(C)
        // shows: the premium stops once the scheduled balance reaches 78 % of the home's value
        // at closing (the price), and at the latest after the middle month of the term.
        const std::int64_t limit = 78 * Cents(loan.price); // hundredths of cents
        const auto reached = [&](double owed) { return Cents(owed) * 100 <= limit; };
        if (!reached(s.loan)) {
            int k = static_cast<int>(s.rows.size());
            for (std::size_t i = 0; i < s.rows.size(); ++i)
                if (reached(s.rows[i].balance)) {
                    k = static_cast<int>(i) + 1;
                    break;
                }
            s.miLastMonth = std::min(k, n / 2);
        }
    }
    return s;
}

// §1026.37(c)(1), (c)(2): the Projected Payments columns.
std::vector<ProjectedPaymentsColumn> ProjectedPayments(const PlanSchedule& s, double escrow) {
    // The final payment's cent adjustment is no change of payment: the last month is left out.
    const int shown =
        s.rows.size() >= 2 ? static_cast<int>(s.rows.size()) - 1 : static_cast<int>(s.rows.size());
    const auto pi = [&](int month) { return s.rows[static_cast<std::size_t>(month - 1)].payment; };
    const int lastYear = (shown + 11) / 12;
    // A new column from the year after the one in which the payment or the premium last holds.
    std::set<int> starts = {1};
    for (int j = 1; j < shown; ++j)
        if (pi(j + 1) != pi(j) || s.insurance(j + 1) != s.insurance(j)) {
            const int start = (j + 11) / 12 + 1;
            if (start <= lastYear)
                starts.insert(start);
        }
    // §1026.37(c)(1)(ii): four columns at most, the fourth holding every later change.
    std::vector<int> firsts(starts.begin(), starts.end());
    if (firsts.size() > 4)
        firsts.resize(4);

    std::vector<ProjectedPaymentsColumn> columns;
    for (std::size_t c = 0; c < firsts.size(); ++c) {
        ProjectedPaymentsColumn col;
        col.fromYear = firsts[c];
        col.toYear = c + 1 < firsts.size() ? firsts[c + 1] - 1 : lastYear;
        const int from = 12 * (col.fromYear - 1) + 1;
        const int to = std::min(12 * col.toYear, shown);
        col.principalInterestMin = col.principalInterestMax = pi(from);
        for (int m = from; m <= to; ++m) {
            col.principalInterestMin = std::min(col.principalInterestMin, pi(m));
            col.principalInterestMax = std::max(col.principalInterestMax, pi(m));
            col.mortgageInsurance = std::max(col.mortgageInsurance, s.insurance(m));
        }
        col.escrow = escrow;
        // §1026.37(c)(2)(iv): the sum of the column's items.
        col.totalMin = Round2(col.principalInterestMin + col.mortgageInsurance + escrow);
        col.totalMax = Round2(col.principalInterestMax + col.mortgageInsurance + escrow);
        columns.push_back(col);
    }
    return columns;
}

std::int64_t PrepaidFinanceCharges(const FeeItems& fees, const FeeTreatments& treatments) {
    std::int64_t cents = 0;
    for (FeeItem item : kFeeItems)
        if (treatments[static_cast<std::size_t>(item)].financeCharge)
            cents += Cents(FeeAmount(fees, item));
    return cents;
}

FlowsRequest Flows(const PlanSchedule& s, const DisclosureInputs& inputs, double advance) {
    if (!(advance > 0))
        throw FlowsError("prepaid finance charges: they reach or exceed the loan amount, so "
                         "nothing is financed");
    FlowsRequest request;
    FlowEntry adv;
    adv.amount = advance;
    const bool dated = inputs.closingDate && inputs.firstPaymentDate;
    // A first payment on a month's last day starts a month-end series, as LoanFlows has it.
    int payDay = 0;
    if (dated) {
        adv.date = *inputs.closingDate;
        payDay = IsMonthEnd(*inputs.firstPaymentDate) ? 31 : inputs.firstPaymentDate->day;
    } else {
        request.unitPeriod = PeriodUnit::Month;
    }
    request.advances.push_back(adv);

    // Each run of equal payments (payment plus premium) as one series.
    const int rows = static_cast<int>(s.rows.size());
    if (rows > kMaxFlows)
        throw FlowsError("term: " + std::to_string(rows) + " payments, more than the " +
                         std::to_string(kMaxFlows) + " an APR is figured over");
    const auto paid = [&](int month) {
        return Round2(s.rows[static_cast<std::size_t>(month - 1)].payment + s.insurance(month));
    };
    for (int month = 1; month <= rows;) {
        const double amount = paid(month);
        if (!(amount > 0))
            throw FlowsError("loan amount: payment " + std::to_string(month) +
                             " comes to nothing, so no rate repays the loan");
        int end = month;
        while (end < rows && paid(end + 1) == amount)
            ++end;
        FlowEntry pay;
        pay.amount = amount;
        pay.count = end - month + 1;
        pay.every = PeriodUnit::Month;
        if (dated) {
            pay.date = AddMonths(*inputs.firstPaymentDate, month - 1, payDay);
            pay.day = payDay == 31 ? kMonthEnd : payDay;
        } else {
            pay.t = month; // App. J (b)(5)(i): whole months after the advance
        }
        request.payments.push_back(pay);
        month = end + 1;
    }
    request.noteAmount = s.loan;
    return request;
}

} // namespace

FlowsRequest DisclosureFlows(const LoanInputs& loan, const FeeItems& fees,
                             const DisclosureInputs& inputs, ScheduleSink* rows) {
    CheckInputs(loan, fees, inputs);
    const PlanSchedule s = BuildSchedule(loan, inputs, rows);
    return Flows(s, inputs,
                 Dollars(Cents(s.loan) - PrepaidFinanceCharges(fees, inputs.treatments)));
}

DisclosureFigures ComputeDisclosure(const LoanInputs& loan, const FeeItems& fees,
                                    const DisclosureInputs& inputs, ScheduleSink* rows) {
    CheckInputs(loan, fees, inputs);
    const PlanSchedule s = BuildSchedule(loan, inputs, rows);
    DisclosureFigures out;

    std::int64_t paid = 0, interest = 0, insurance = 0, paid5 = 0, principal5 = 0;
    for (int month = 1; month <= static_cast<int>(s.rows.size()); ++month) {
        const ScheduleRow& row = s.rows[static_cast<std::size_t>(month - 1)];
        const std::int64_t mi = Cents(s.insurance(month));
        paid += Cents(row.payment);
        interest += Cents(row.interest);
        insurance += mi;
        if (month <= kMonthsIn5Years) {
            paid5 += Cents(row.payment) + mi;
            principal5 += Cents(row.principal);
        }
    }

    std::int64_t prepaid = 0, loanCosts = 0, closingCosts = 0;
    for (FeeItem item : kFeeItems) {
        const FeeTreatment& t = inputs.treatments[static_cast<std::size_t>(item)];
        const std::int64_t cents = Cents(FeeAmount(fees, item));
        closingCosts += cents;
        if (t.financeCharge)
            prepaid += cents;
        else if (cents != 0)
            out.notFinanceCharges.push_back(item);
        if (IsLoanCost(t.section))
            loanCosts += cents;
    }
    // §1026.37(l)(1), §1026.38(o)(1) count upfront mortgage insurance with the monthly premiums;
    // standing in sections A to C it is a loan cost already and is not counted twice.
    const std::int64_t upfrontInsurance =
        IsLoanCost(inputs.treatments[static_cast<std::size_t>(FeeItem::InsurancePremiums)].section)
            ? 0
            : Cents(fees.insurancePremiums);
    const std::int64_t loanCents = Cents(s.loan);

    out.monthlyTaxesInsurance =
        Round2(Round2(inputs.escrow.yearlyTaxes / 12) + Round2(inputs.escrow.yearlyInsurance / 12));
    out.projectedPayments = ProjectedPayments(s, out.monthlyTaxesInsurance);
    out.monthlyMortgageInsurance = s.miLastMonth > 0 ? s.premium : 0;
    out.mortgageInsuranceLastMonth = s.miLastMonth;
    out.in5YearsPaid = Dollars(paid5 + upfrontInsurance + loanCosts);
    out.in5YearsPrincipal = Dollars(principal5);
    // §1026.37(l)(3): interest over the term, the prepaid interest included, per loan amount.
    out.tip = (Dollars(interest) + fees.prepaidInterest) / s.loan * 100;
    // §1026.4(a), (b)(5): interest, the monthly premiums and the prepaid finance charges.
    out.financeCharge = Dollars(interest + insurance + prepaid);
    out.amountFinanced = Dollars(loanCents - prepaid);                              // §1026.18(b)
    out.totalOfPayments = Dollars(paid + insurance + upfrontInsurance + loanCosts); // 38(o)(1)
    out.totalInterest = Dollars(interest);
    out.totalMortgageInsurance = Dollars(insurance);
    out.prepaidFinanceCharges = Dollars(prepaid);
    out.loanCosts = Dollars(loanCosts);
    out.totalClosingCosts = Dollars(closingCosts);
    // §1026.37(h)(1) for a purchase: closing costs, the down payment (price less the loan),
    // less the deposit and the seller's credits.
    out.cashToClose = Dollars(closingCosts + Cents(loan.price) - loanCents - Cents(inputs.deposit) -
                              Cents(inputs.sellerCredits));
    out.apr = ComputeFlowsApr(Flows(s, inputs, out.amountFinanced)).apr;
    return out;
}

} // namespace calc
