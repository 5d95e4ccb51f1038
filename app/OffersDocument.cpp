#include "app/OffersDocument.h"

#include "calc/Json.h"

#include <cmath>

namespace app {

namespace {

using calc::json::Value;

// Outside input: a document of offers is a few hundred bytes.
constexpr std::size_t kLongestDocument = 64 * 1024;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw OffersDocumentError(where + ": " + what);
}

// A required member; `where` names the object, empty for the document itself.
const Value& Member(const Value& object, const char* key, const std::string& where) {
    const Value* v = object.find(key);
    if (!v)
        Fail(where.empty() ? std::string(key) : where + "." + key, "missing");
    return *v;
}

double Number(const Value& v, const std::string& where) {
    if (v.kind != Value::Kind::Number)
        Fail(where, std::string("not a number but ") + calc::json::KindName(v.kind));
    return v.number;
}

int WholeYears(const Value& v, const std::string& where) {
    const double n = Number(v, where);
    if (!(n >= 1 && n <= calc::kLongestOfferYears) || n != std::floor(n))
        Fail(where, "not a whole number of years from 1 to " +
                        std::to_string(calc::kLongestOfferYears) + ": " + v.text);
    return static_cast<int>(n);
}

double Amount(const Value& v, const std::string& where, bool positive) {
    const double n = Number(v, where);
    if (positive ? !(n > 0) : !(n >= 0))
        Fail(where, std::string(positive ? "not above 0" : "negative") + ": " + v.text);
    if (n > 1e11)
        Fail(where, "more than 100000000000: " + v.text);
    if (std::abs(n * 100 - std::round(n * 100)) > 1e-6 * std::max(1.0, n))
        Fail(where, "more than two decimals: " + v.text);
    return n;
}

calc::Offer ReadOffer(const Value& v, std::size_t index) {
    const std::string where = "offers[" + std::to_string(index) + "]";
    if (v.kind != Value::Kind::Object)
        Fail(where, std::string("not an object but ") + calc::json::KindName(v.kind));
    for (const auto& [key, value] : v.members)
        if (key != "name" && key != "amount" && key != "term" && key != "rate" && key != "costs" &&
            key != "mi_monthly")
            Fail(where + "." + key, "unknown member");
    calc::Offer offer;
    offer.name = "Offer " + std::to_string(index + 1);
    if (const Value* name = v.find("name")) {
        if (name->kind != Value::Kind::String)
            Fail(where + ".name",
                 std::string("not a string but ") + calc::json::KindName(name->kind));
        if (name->text.size() > calc::kLongestOfferName)
            Fail(where + ".name",
                 "longer than " + std::to_string(calc::kLongestOfferName) + " bytes");
        offer.name = name->text;
    }
    offer.amount = Amount(Member(v, "amount", where), where + ".amount", true);
    offer.termYears = WholeYears(Member(v, "term", where), where + ".term");
    offer.ratePercent = Number(Member(v, "rate", where), where + ".rate");
    if (!(offer.ratePercent >= 0 && offer.ratePercent <= 100))
        Fail(where + ".rate", "outside 0 to 100 percent: " + v.find("rate")->text);
    if (const Value* costs = v.find("costs"))
        offer.costs = Amount(*costs, where + ".costs", false);
    if (const Value* mi = v.find("mi_monthly")) {
        offer.mortgageInsurance.kind = calc::MortgageInsurance::Kind::Monthly;
        offer.mortgageInsurance.value = Amount(*mi, where + ".mi_monthly", false);
    }
    return offer;
}

} // namespace

OffersDocument ReadOffersDocument(std::string_view text) {
    Value root;
    try {
        calc::json::Limits limits;
        limits.longestDocument = kLongestDocument;
        root = calc::json::Parse(text, limits);
    } catch (const calc::json::ParseError& e) {
        throw OffersDocumentError(std::string("not JSON: ") + e.what());
    }
    if (root.kind != Value::Kind::Object)
        Fail("the document", std::string("not an object but ") + calc::json::KindName(root.kind));
    for (const auto& [key, value] : root.members)
        if (key != "horizon" && key != "offers")
            Fail(key, "unknown member");
    OffersDocument document;
    document.horizonYears = WholeYears(Member(root, "horizon", {}), "horizon");
    const Value& offers = Member(root, "offers", {});
    if (offers.kind != Value::Kind::Array)
        Fail("offers", std::string("not an array but ") + calc::json::KindName(offers.kind));
    if (offers.items.size() < std::size_t(calc::kFewestOffers) ||
        offers.items.size() > std::size_t(calc::kMostOffers))
        Fail("offers", "not " + std::to_string(calc::kFewestOffers) + " to " +
                           std::to_string(calc::kMostOffers) + " offers but " +
                           std::to_string(offers.items.size()));
    for (std::size_t i = 0; i < offers.items.size(); ++i)
        document.offers.push_back(ReadOffer(offers.items[i], i));
    return document;
}

std::string OffersDocumentJson(const OffersDocument& document) {
    using calc::json::NumberText;
    std::string out =
        "{\"horizon\": " + std::to_string(document.horizonYears) + ",\n \"offers\": [";
    for (std::size_t i = 0; i < document.offers.size(); ++i) {
        const calc::Offer& o = document.offers[i];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"name\": " + calc::json::StringText(o.name) +
               ", \"amount\": " + NumberText(o.amount) +
               ", \"term\": " + std::to_string(o.termYears) +
               ", \"rate\": " + NumberText(o.ratePercent) + ", \"costs\": " + NumberText(o.costs);
        if (o.mortgageInsurance.kind == calc::MortgageInsurance::Kind::Monthly)
            out += ", \"mi_monthly\": " + NumberText(o.mortgageInsurance.value);
        out += "}";
    }
    out += "\n ]}\n";
    return out;
}

} // namespace app
