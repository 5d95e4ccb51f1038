#pragma once

// Loan offers to compare as a small JSON document, read and written back, and a comparison's
// result as JSON.
//
//   {"horizon": 7,
//    "offers": [{"name": "No points", "amount": 200000, "term": 30, "rate": 7, "costs": 0},
//               {"name": "Two points", "amount": 200000, "term": 30, "rate": 6.5,
//                "costs": 4000}]}
//
// An offer needs "amount", "term" (whole years) and "rate" (percent); "name" (default
// "Offer N") and "costs" (upfront points and fees, default 0) are optional, and so are
// "rate_plan" (the disclosure's text form, "steps:12@5,12@6,7"), "mi_monthly" or "mi_rate"
// (monthly mortgage insurance) and "home_value" (what its 78 % is of; default the amount).

#include "calc/Compare.h"
#include "calc/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A document is small: a few offers. Longer texts are refused before they are parsed.
inline constexpr std::size_t kLongestCompareDocument = 64 * 1024;

struct CompareDocument {
    int horizonYears = 5;
    std::vector<Offer> offers;

    bool operator==(const CompareDocument&) const = default;
};

// Reads a document. Throws CompareError naming what is wrong where: "not JSON: at byte 12: …",
// or the entry and the field, as in `offers[1].rate: expected a number from 0 to 100, found
// 120`: unknown members, wrong kinds, missing fields, fewer than 2 or more than 4 offers,
// a term or horizon that is not 1 to 100 whole years, negative costs, a name longer than
// kLongestOfferName bytes, a rate plan that does not read, both "mi_monthly" and "mi_rate".
CompareDocument ReadCompareDocument(std::string_view text);

// The document that reads back as `document`: one offer a line.
std::string CompareDocumentJson(const CompareDocument& document);

// The comparison as one line of JSON: {"offers": [{"name", "payment", "apr",
// "cost_at_horizon", "break_even_month"}], "cheapest_by_year": [offer index, …]}; the
// break-even against the first offer, null for the first and where there is none; the
// cheapest offer (from 0) at the end of each year 1 … the longest term.
std::string ComparisonJson(const Comparison& comparison, const std::vector<Offer>& offers);

// {"months", "total_interest", "months_saved", "interest_saved"}.
std::string ExtraResultJson(const ExtraResult& result);

} // namespace calc
