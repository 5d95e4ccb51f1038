#include "calc/FlowsDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace calc {

namespace {

using json::Value;
using Kind = Value::Kind;

// A free text of the document may be quoted in a message, but not at any length.
constexpr std::size_t kLongestQuote = 60;
// The "id" is the caller's label of a document, echoed in every batch result.
constexpr std::size_t kLongestId = 4096;
// Disclosed totals may exceed one flow's limit, but stay where a double holds every cent.
constexpr double kLargestTotal = 1e13;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FlowsError(where.empty() ? what : where + ": " + what);
}

std::string Member(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
}

// `text` in double quotes, cut at a character boundary when long.
std::string Quoted(std::string_view text) {
    if (text.size() <= kLongestQuote)
        return json::StringText(text);
    std::size_t cut = kLongestQuote;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    std::string quoted = json::StringText(text.substr(0, cut));
    return quoted.insert(quoted.size() - 1, "...");
}

// A value as a message shows it: a string quoted, a number as written, else its kind.
std::string Shown(const Value& value) {
    switch (value.kind) {
    case Kind::String:
        return Quoted(value.text);
    case Kind::Number:
        return value.text;
    case Kind::Boolean:
        return value.boolean ? "true" : "false";
    default:
        return json::KindName(value.kind);
    }
}

const Value& Expect(const Value& value, Kind kind, const std::string& where) {
    if (value.kind != kind)
        Fail(where, std::string("expected ") + json::KindName(kind) + ", found " + Shown(value));
    return value;
}

void CheckMembers(const Value& object, const std::string& where,
                  std::initializer_list<std::string_view> known) {
    std::string unknown;
    int count = 0;
    for (const auto& [name, value] : object.members)
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            unknown += (count++ ? ", " : "") + Quoted(name);
        }
    if (!count)
        return;
    std::string list;
    for (const std::string_view name : known)
        list += (list.empty() ? "" : ", ") + std::string(name);
    Fail(where, (count == 1 ? "unknown member " : "unknown members ") + unknown +
                    " (known: " + list + ")");
}

// The places after the decimal point a number's text needs, its trailing zeros not counted:
// "1330.60" needs 1, "1.5e-2" needs 3, "12e3" none.
int DecimalPlaces(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    std::string digits;
    long long scale = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        digits += text[at];
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++scale)
            digits += text[at];
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // An exponent beyond the limits of any amount: its value is clamped, the verdict is the
        // same.
        const long long exponent = std::clamp(
            std::strtoll(std::string(text.substr(at + 1)).c_str(), nullptr, 10), -1000LL, 1000LL);
        scale -= exponent;
    }
    while (scale > 0 && !digits.empty() && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    return static_cast<int>(std::max(0LL, scale));
}

// A number of dollars and cents, at most two decimals, as written.
double Cents(const Value& value, const std::string& where, double largest, bool positive) {
    Expect(value, Kind::Number, where);
    if (DecimalPlaces(value.text) > 2)
        Fail(where, "more than two decimals: " + value.text);
    if (positive && value.number <= 0)
        Fail(where, "not a positive amount: " + value.text);
    if (std::fabs(value.number) > largest)
        Fail(where, "above " + json::NumberText(largest) + ": " + value.text);
    return value.number;
}

double Amount(const Value& value, const std::string& where) {
    return Cents(value, where, kMaxAmount, true);
}

long long WholeNumber(const Value& value, const std::string& where, long long lowest,
                      long long highest) {
    Expect(value, Kind::Number, where);
    if (value.number != std::trunc(value.number) || value.number < static_cast<double>(lowest) ||
        value.number > static_cast<double>(highest))
        Fail(where, "expected a whole number from " + std::to_string(lowest) + " to " +
                        std::to_string(highest) + ", found " + value.text);
    return static_cast<long long>(value.number);
}

std::string UnitList() {
    std::string list;
    for (const PeriodUnit unit :
         {PeriodUnit::Day, PeriodUnit::Week, PeriodUnit::TwoWeeks, PeriodUnit::FourWeeks,
          PeriodUnit::Semimonth, PeriodUnit::Month, PeriodUnit::TwoMonths, PeriodUnit::Quarter,
          PeriodUnit::SixMonths, PeriodUnit::Year})
        list += (list.empty() ? "" : ", ") + std::string(PeriodUnitName(unit));
    return list;
}

PeriodUnit Unit(const Value& value, const std::string& where) {
    Expect(value, Kind::String, where);
    const std::optional<PeriodUnit> unit = PeriodUnitFromName(value.text);
    if (!unit)
        Fail(where, "unknown unit " + Quoted(value.text) + " (" + UnitList() + ")");
    return *unit;
}

CivilDate Date(const Value& value, const std::string& where) {
    Expect(value, Kind::String, where);
    const std::optional<CivilDate> date = ParseIsoDate(value.text);
    if (!date)
        Fail(where, "not a date " + Quoted(value.text));
    if (*date < kFirstDate || *date > kLastDate)
        Fail(where, Quoted(value.text) + " is outside " + IsoDateText(kFirstDate) + " to " +
                        IsoDateText(kLastDate));
    return *date;
}

FlowEntry ReadEntry(const Value& value, const std::string& where) {
    Expect(value, Kind::Object, where);
    CheckMembers(value, where, {"date", "t", "f", "amount", "count", "every", "day"});
    FlowEntry entry;
    const Value* date = value.find("date");
    const Value* t = value.find("t");
    const Value* f = value.find("f");
    if (date && t)
        Fail(where, "both \"date\" and \"t\": an entry is dated or positional");
    if (!date && !t)
        Fail(Member(where, "date"), "missing (or \"t\" and \"f\" for a positional entry)");
    if (date)
        entry.date = Date(*date, Member(where, "date"));
    if (f && !t)
        Fail(Member(where, "f"), "only a positional entry (with \"t\") has a fraction");
    if (t)
        entry.t = static_cast<int>(WholeNumber(*t, Member(where, "t"), 0, kMaxPositionalT));
    if (f) {
        Expect(*f, Kind::Number, Member(where, "f"));
        if (!(f->number >= 0 && f->number < 1))
            Fail(Member(where, "f"), "expected a fraction from 0 to below 1, found " + f->text);
        entry.f = f->number;
    }
    const Value* amount = value.find("amount");
    if (!amount)
        Fail(Member(where, "amount"), "missing");
    entry.amount = Amount(*amount, Member(where, "amount"));
    if (const Value* count = value.find("count"))
        entry.count = WholeNumber(*count, Member(where, "count"), 1, kMaxFlows);
    if (const Value* every = value.find("every"))
        entry.every = Unit(*every, Member(where, "every"));
    else if (entry.count > 1)
        Fail(Member(where, "every"),
             "missing: a series of " + std::to_string(entry.count) + " needs its step");
    if (const Value* day = value.find("day")) {
        const std::string at = Member(where, "day");
        if (!entry.date || !entry.every || !IsMonthlyType(*entry.every))
            Fail(at, "only a dated series by month, 2months, quarter, 6months or year keeps a "
                     "day of the month");
        if (day->kind == Kind::String && day->text == "end")
            entry.day = kMonthEnd;
        else if (day->kind == Kind::Number)
            entry.day = static_cast<int>(WholeNumber(*day, at, 1, 31));
        else
            Fail(at, "expected a day from 1 to 31 or \"end\", found " + Shown(*day));
        const CivilDate& first = *entry.date;
        const bool onTheDay =
            entry.day == kMonthEnd
                ? IsMonthEnd(first)
                : first.day == std::min(entry.day, DaysInMonth(first.year, first.month));
        if (!onTheDay)
            Fail(Member(where, "date"),
                 Quoted(IsoDateText(first)) + " is not on the series' day " +
                     (entry.day == kMonthEnd ? std::string("\"end\"") : std::to_string(entry.day)));
    }
    return entry;
}

std::vector<FlowEntry> ReadEntries(const Value* list, const char* name, const char* what) {
    if (!list)
        Fail(name, std::string("missing: a loan needs at least one ") + what);
    Expect(*list, Kind::Array, name);
    if (list->items.empty())
        Fail(name, std::string("empty: a loan needs at least one ") + what);
    std::vector<FlowEntry> entries;
    entries.reserve(list->items.size());
    for (std::size_t i = 0; i < list->items.size(); ++i)
        entries.push_back(
            ReadEntry(list->items[i], std::string(name) + "[" + std::to_string(i) + "]"));
    return entries;
}

std::string EntryName(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// All entries dated or all positional, positional ones on a named unit-period whose series
// step by it, and no more flows in all than the engine takes.
void CheckEntriesTogether(const FlowsRequest& request) {
    const bool dated = request.advances.front().date.has_value();
    long long flows = 0;
    for (const auto& [list, entries] :
         {std::pair{"advances", &request.advances}, std::pair{"payments", &request.payments}}) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const FlowEntry& entry = (*entries)[i];
            const std::string where = EntryName(list, i);
            if (entry.date.has_value() != dated)
                Fail(where, std::string(dated ? "positional" : "dated") +
                                ", where advances[0] is " + (dated ? "dated" : "positional") +
                                ": a document's entries are all dated or all positional");
            if (!dated && !request.unitPeriod)
                Fail("unit_period", "missing: a positional document names its unit-period");
            if (!dated && entry.every && entry.every != request.unitPeriod)
                Fail(Member(where, "every"), "a positional series steps by the unit-period \"" +
                                                 std::string(PeriodUnitName(*request.unitPeriod)) +
                                                 "\", not \"" +
                                                 std::string(PeriodUnitName(*entry.every)) + "\"");
            if (!dated && entry.t + entry.count - 1 > kMaxPositionalT)
                Fail(Member(where, "count"),
                     "the series runs past t = " + std::to_string(kMaxPositionalT));
            flows += entry.count;
            if (flows > kMaxFlows)
                Fail(entry.count > 1 ? Member(where, "count") : where,
                     "more than " + std::to_string(kMaxFlows) + " flows in all");
        }
    }
}

std::string EntryJson(const FlowEntry& entry) {
    std::string out = "{";
    if (entry.date)
        out += "\"date\": \"" + IsoDateText(*entry.date) + "\"";
    else
        out += "\"t\": " + std::to_string(entry.t) + ", \"f\": " + json::NumberText(entry.f);
    out += ", \"amount\": " + json::NumberText(entry.amount);
    if (entry.count != 1)
        out += ", \"count\": " + std::to_string(entry.count);
    if (entry.every)
        out += ", \"every\": \"" + std::string(PeriodUnitName(*entry.every)) + "\"";
    if (entry.day == kMonthEnd)
        out += ", \"day\": \"end\"";
    else if (entry.day != 0)
        out += ", \"day\": " + std::to_string(entry.day);
    return out + "}";
}

std::string EntriesJson(const std::vector<FlowEntry>& entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? ",\n  " : "\n  ") + EntryJson(entries[i]);
    return out + "]";
}

std::string VerdictJson(const Verdict& verdict) {
    return std::string("{\"accurate\": ") + (verdict.accurate ? "true" : "false") +
           ", \"rule\": " + json::StringText(verdict.rule) +
           ", \"tolerance\": " + json::NumberText(verdict.tolerance) +
           ", \"difference\": " + json::NumberText(verdict.difference) + "}";
}

} // namespace

FlowsRequest ReadFlowsDocument(std::string_view text) {
    json::Value document;
    try {
        document = json::Parse(text);
    } catch (const json::ParseError& e) {
        throw FlowsError(std::string("not JSON: ") + e.what());
    }
    return ReadFlowsDocument(document);
}

FlowsRequest ReadFlowsDocument(const json::Value& document) {
    if (document.kind != Kind::Object)
        Fail("", std::string("the document is ") + json::KindName(document.kind) +
                     "; a flows document is an object");
    CheckMembers(document, "",
                 {"unit_period", "advances", "payments", "disclosed", "context", "dwelling",
                  "note_amount", "id"});
    FlowsRequest request;
    if (const Value* unit = document.find("unit_period"))
        request.unitPeriod = Unit(*unit, "unit_period");
    request.advances = ReadEntries(document.find("advances"), "advances", "advance");
    request.payments = ReadEntries(document.find("payments"), "payments", "payment");
    CheckEntriesTogether(request);
    if (const Value* disclosed = document.find("disclosed")) {
        Expect(*disclosed, Kind::Object, "disclosed");
        CheckMembers(*disclosed, "disclosed", {"apr", "finance_charge", "total_of_payments"});
        if (const Value* apr = disclosed->find("apr")) {
            Expect(*apr, Kind::Number, "disclosed.apr");
            if (apr->number < 0 || apr->number > 1000)
                Fail("disclosed.apr", "expected a percentage from 0 to 1000, found " + apr->text);
            request.disclosed.apr = apr->number;
        }
        if (const Value* charge = disclosed->find("finance_charge"))
            request.disclosed.financeCharge =
                Cents(*charge, "disclosed.finance_charge", kLargestTotal, false);
        if (const Value* total = disclosed->find("total_of_payments"))
            request.disclosed.totalOfPayments =
                Cents(*total, "disclosed.total_of_payments", kLargestTotal, true);
    }
    if (const Value* context = document.find("context")) {
        Expect(*context, Kind::String, "context");
        const std::optional<VerdictContext> named = VerdictContextFromName(context->text);
        if (!named)
            Fail("context", "unknown context " + Quoted(context->text) +
                                " (disclosure, rescission, refinance_rescission, foreclosure)");
        request.context = *named;
    }
    if (const Value* dwelling = document.find("dwelling"))
        request.dwelling = Expect(*dwelling, Kind::Boolean, "dwelling").boolean;
    if (const Value* note = document.find("note_amount"))
        request.noteAmount = Amount(*note, "note_amount");
    if (const Value* id = document.find("id")) {
        request.id = Expect(*id, Kind::String, "id").text;
        if (request.id.size() > kLongestId)
            Fail("id", "longer than " + std::to_string(kLongestId) + " bytes");
    }
    return request;
}

std::string FlowsDocumentJson(const FlowsRequest& request) {
    std::string out = "{";
    if (request.unitPeriod)
        out += "\"unit_period\": \"" + std::string(PeriodUnitName(*request.unitPeriod)) + "\",\n ";
    out += "\"advances\": " + EntriesJson(request.advances) +
           ",\n \"payments\": " + EntriesJson(request.payments);
    const DisclosedFigures& disclosed = request.disclosed;
    if (disclosed.apr || disclosed.financeCharge || disclosed.totalOfPayments) {
        std::string figures;
        const auto add = [&](const char* name, const std::optional<double>& value) {
            if (value)
                figures += (figures.empty() ? "\"" : ", \"") + std::string(name) +
                           "\": " + json::NumberText(*value);
        };
        add("apr", disclosed.apr);
        add("finance_charge", disclosed.financeCharge);
        add("total_of_payments", disclosed.totalOfPayments);
        out += ",\n \"disclosed\": {" + figures + "}";
    }
    out += ",\n \"context\": \"" + std::string(VerdictContextName(request.context)) +
           "\", \"dwelling\": " + (request.dwelling ? "true" : "false");
    if (request.noteAmount)
        out += ", \"note_amount\": " + json::NumberText(*request.noteAmount);
    if (!request.id.empty())
        out += ", \"id\": " + json::StringText(request.id);
    return out + "}\n";
}

std::string FlowsResultJson(const FlowsResult& result) {
    std::string out = "{\"apr\": " + json::NumberText(result.apr) +
                      ", \"unit_period\": " + json::StringText(result.unitPeriod.name()) +
                      ", \"unit_periods_per_year\": " + json::NumberText(result.periodsPerYear) +
                      ", \"amount_financed\": " + json::NumberText(result.amountFinanced) +
                      ", \"finance_charge\": " + json::NumberText(result.financeCharge) +
                      ", \"total_of_payments\": " + json::NumberText(result.totalOfPayments) +
                      ", \"regular\": " + (result.regular ? "true" : "false") + ", \"flows\": [";
    for (std::size_t i = 0; i < result.flows.size(); ++i) {
        const Flow& flow = result.flows[i];
        out += i ? ", {\"kind\": " : "{\"kind\": ";
        out += flow.kind == FlowKind::Advance ? "\"advance\"" : "\"payment\"";
        out += ", \"date\": ";
        out += flow.date ? json::StringText(IsoDateText(*flow.date)) : "null";
        out += ", \"t\": " + std::to_string(flow.t);
        out += ", \"f\": " + json::NumberText(flow.f);
        out += ", \"amount\": " + json::NumberText(flow.amount) + "}";
    }
    out += "], \"verdicts\": {";
    std::string verdicts;
    const auto add = [&](const char* name, const std::optional<Verdict>& verdict) {
        if (verdict)
            verdicts += (verdicts.empty() ? "\"" : ", \"") + std::string(name) +
                        "\": " + VerdictJson(*verdict);
    };
    add("apr", result.aprVerdict);
    add("finance_charge", result.financeChargeVerdict);
    add("total_of_payments", result.totalOfPaymentsVerdict);
    return out + verdicts + "}}";
}

} // namespace calc
