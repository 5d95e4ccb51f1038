#pragma once

// The offers document of the Compare Offers window, the shape the table tool's --compare reads:
//
//   {"horizon": 7,
//    "offers": [{"name": "No points", "amount": 300000, "term": 30, "rate": 6.5, "costs": 3000},
//               {"name": "Two points", "amount": 300000, "term": 30, "rate": 6, "costs": 9000,
//                "mi_monthly": 125}]}
//
// "horizon" (whole years, 1 to 100) and "offers" (two to four) are required; an offer needs
// "amount", "term" and "rate"; "name" is "Offer N" and "costs" 0 when left out; "mi_monthly"
// is monthly mortgage insurance, none when left out.

#include "calc/Compare.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A document that is not one of offers: what() names the place, as in
// `offers[1].term: not a whole number of years from 1 to 100: 0`, or "not JSON: at byte 12: …".
class OffersDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OffersDocument {
    int horizonYears = 7;
    std::vector<calc::Offer> offers;
};

// Reads an offers document; unknown members, wrong kinds and values out of range are refused.
// Throws OffersDocumentError.
OffersDocument ReadOffersDocument(std::string_view text);

// The document that reads back as `document`: one offer a line.
std::string OffersDocumentJson(const OffersDocument& document);

} // namespace app
