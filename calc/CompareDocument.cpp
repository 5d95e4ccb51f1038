#include "calc/CompareDocument.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace calc {

namespace {

using json::Value;
using Kind = Value::Kind;

// A free text of the document may be quoted in a message, but not at any length.
constexpr std::size_t kLongestQuote = 60;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw CompareError(where.empty() ? what : where + ": " + what);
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

const Value& Required(const Value& object, std::string_view name, const std::string& where) {
    const Value* value = object.find(name);
    if (!value)
        Fail(Member(where, name), "missing");
    return *value;
}

void CheckMembers(const Value& object, const std::string& where,
                  std::initializer_list<std::string_view> known) {
    std::string unknown;
    int count = 0;
    for (const auto& [name, value] : object.members)
        if (std::find(known.begin(), known.end(), name) == known.end())
            unknown += (count++ ? ", " : "") + Quoted(name);
    if (!count)
        return;
    std::string list;
    for (const std::string_view name : known)
        list += (list.empty() ? "" : ", ") + std::string(name);
    Fail(where, (count == 1 ? "unknown member " : "unknown members ") + unknown +
                    " (known: " + list + ")");
}

double Number(const Value& value, const std::string& where, double lowest, double highest,
              const char* what) {
    Expect(value, Kind::Number, where);
    if (!(value.number >= lowest && value.number <= highest))
        Fail(where, std::string("expected ") + what + " from " + json::NumberText(lowest) + " to " +
                        json::NumberText(highest) + ", found " + value.text);
    return value.number;
}

int Years(const Value& value, const std::string& where) {
    Expect(value, Kind::Number, where);
    if (value.number != std::trunc(value.number) || value.number < 1 ||
        value.number > kLongestOfferYears)
        Fail(where, "expected whole years from 1 to " + std::to_string(kLongestOfferYears) +
                        ", found " + value.text);
    return static_cast<int>(value.number);
}

Offer ReadOffer(const Value& value, const std::string& where, std::size_t index) {
    Expect(value, Kind::Object, where);
    CheckMembers(value, where,
                 {"name", "amount", "term", "rate", "costs", "rate_plan", "mi_monthly", "mi_rate",
                  "home_value"});
    Offer offer;
    if (const Value* name = value.find("name")) {
        offer.name = Expect(*name, Kind::String, Member(where, "name")).text;
        if (offer.name.size() > kLongestOfferName)
            Fail(Member(where, "name"),
                 "longer than " + std::to_string(kLongestOfferName) + " bytes");
    } else {
        offer.name = "Offer " + std::to_string(index + 1);
    }
    const std::string amount = Member(where, "amount");
    offer.amount = Number(Required(value, "amount", where), amount, 0, kMaxAmount, "an amount");
    if (offer.amount == 0)
        Fail(amount, "not above 0");
    offer.termYears = Years(Required(value, "term", where), Member(where, "term"));
    offer.ratePercent = Number(Required(value, "rate", where), Member(where, "rate"), 0,
                               kMaxPlanRate, "a rate in percent");
    if (const Value* costs = value.find("costs"))
        offer.costs = Number(*costs, Member(where, "costs"), 0, kMaxAmount, "an amount");
    if (const Value* plan = value.find("rate_plan")) {
        const std::string at = Member(where, "rate_plan");
        try {
            offer.ratePlan = ParseRatePlan(Expect(*plan, Kind::String, at).text);
        } catch (const DisclosureError& e) {
            Fail(at, e.what());
        }
    }
    const Value* miMonthly = value.find("mi_monthly");
    const Value* miRate = value.find("mi_rate");
    if (miMonthly && miRate)
        Fail(Member(where, "mi_rate"), "give \"mi_monthly\" or \"mi_rate\", not both");
    if (miMonthly)
        offer.mortgageInsurance = {
            MortgageInsurance::Kind::Monthly,
            Number(*miMonthly, Member(where, "mi_monthly"), 0, kMaxAmount, "an amount")};
    if (miRate)
        offer.mortgageInsurance = {
            MortgageInsurance::Kind::AnnualRate,
            Number(*miRate, Member(where, "mi_rate"), 0, kMaxPlanRate, "a rate in percent")};
    if (const Value* home = value.find("home_value")) {
        const std::string at = Member(where, "home_value");
        offer.homeValue = Number(*home, at, 0, kMaxAmount, "an amount");
        if (offer.homeValue != 0 && offer.homeValue < offer.amount)
            Fail(at, "below the amount " + json::NumberText(offer.amount));
    }
    return offer;
}

} // namespace

CompareDocument ReadCompareDocument(std::string_view text) {
    if (text.size() > kLongestCompareDocument)
        Fail("",
             "the document is longer than " + std::to_string(kLongestCompareDocument) + " bytes");
    Value document;
    try {
        json::Limits limits;
        limits.longestDocument = kLongestCompareDocument;
        limits.deepestNesting = 4;
        document = json::Parse(text, limits);
    } catch (const json::ParseError& e) {
        Fail("", std::string("not JSON: ") + e.what());
    }
    if (document.kind != Kind::Object)
        Fail("", std::string("the document is ") + json::KindName(document.kind) +
                     "; expected an object with \"horizon\" and \"offers\"");
    CheckMembers(document, "", {"horizon", "offers"});
    CompareDocument out;
    out.horizonYears = Years(Required(document, "horizon", ""), "horizon");
    const Value& offers = Expect(Required(document, "offers", ""), Kind::Array, "offers");
    const std::size_t count = offers.items.size();
    if (count < static_cast<std::size_t>(kFewestOffers) ||
        count > static_cast<std::size_t>(kMostOffers))
        Fail("offers", std::to_string(count) + (count == 1 ? " offer" : " offers") + "; compare " +
                           std::to_string(kFewestOffers) + " to " + std::to_string(kMostOffers));
    for (std::size_t i = 0; i < count; ++i)
        out.offers.push_back(ReadOffer(offers.items[i], "offers[" + std::to_string(i) + "]", i));
    return out;
}

std::string CompareDocumentJson(const CompareDocument& document) {
    std::string out =
        "{\"horizon\": " + std::to_string(document.horizonYears) + ",\n \"offers\": [";
    for (std::size_t i = 0; i < document.offers.size(); ++i) {
        const Offer& o = document.offers[i];
        out += (i ? ",\n  {" : "\n  {");
        out += "\"name\": " + json::StringText(o.name) +
               ", \"amount\": " + json::NumberText(o.amount) +
               ", \"term\": " + std::to_string(o.termYears) +
               ", \"rate\": " + json::NumberText(o.ratePercent) +
               ", \"costs\": " + json::NumberText(o.costs);
        if (o.ratePlan.kind != RatePlan::Kind::Fixed)
            out += ", \"rate_plan\": " + json::StringText(RatePlanText(o.ratePlan));
        if (o.mortgageInsurance.kind == MortgageInsurance::Kind::Monthly)
            out += ", \"mi_monthly\": " + json::NumberText(o.mortgageInsurance.value);
        else if (o.mortgageInsurance.kind == MortgageInsurance::Kind::AnnualRate)
            out += ", \"mi_rate\": " + json::NumberText(o.mortgageInsurance.value);
        if (o.homeValue != 0)
            out += ", \"home_value\": " + json::NumberText(o.homeValue);
        out += "}";
    }
    return out + "]}\n";
}

std::string ComparisonJson(const Comparison& comparison, const std::vector<Offer>& offers) {
    std::string out = "{\"offers\": [";
    for (std::size_t i = 0; i < comparison.offers.size(); ++i) {
        const OfferResult& r = comparison.offers[i];
        out += i ? ", " : "";
        out += "{\"name\": " + json::StringText(i < offers.size() ? offers[i].name : "") +
               ", \"payment\": " + json::NumberText(r.schedule.payment) +
               ", \"apr\": " + json::NumberText(r.schedule.apr) +
               ", \"cost_at_horizon\": " + json::NumberText(r.costAtHorizon) +
               ", \"break_even_month\": " +
               (r.breakEvenMonth ? std::to_string(*r.breakEvenMonth) : "null") + "}";
    }
    out += "], \"cheapest_by_year\": [";
    for (std::size_t y = 0; y < comparison.cheapestByYear.size(); ++y)
        out += (y ? ", " : "") + std::to_string(comparison.cheapestByYear[y]);
    return out + "]}";
}

std::string ExtraResultJson(const ExtraResult& result) {
    return "{\"months\": " + std::to_string(result.months) +
           ", \"total_interest\": " + json::NumberText(result.totalInterest) +
           ", \"months_saved\": " + std::to_string(result.monthsSaved) +
           ", \"interest_saved\": " + json::NumberText(result.interestSaved) + "}";
}

} // namespace calc
