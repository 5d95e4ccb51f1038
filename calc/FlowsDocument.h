#pragma once

// The flows document: a loan's advances and payments as JSON, read into a request of the
// Appendix J engine and written back, and the engine's result as JSON.
//
//   {"unit_period": "month",
//    "advances": [{"date": "2025-03-14", "amount": 196820.00}],
//    "payments": [{"date": "2025-05-01", "amount": 1330.60, "count": 359, "every": "month"},
//                 {"date": "2055-04-01", "amount": 1336.54}],
//    "disclosed": {"apr": 7.125, "finance_charge": 282201.94, "total_of_payments": 479021.94},
//    "context": "disclosure", "dwelling": true, "note_amount": 200000.00, "id": "any text"}
//
// Only "advances" and "payments" are required. An entry is dated ("date") or positional ("t"
// whole unit-periods and the fraction "f" from the first advance), all of a document alike;
// "count" > 1 makes it a series, which needs "every"; "day" (1 to 31 or "end") is the day of
// the month a dated series by month, 2 months, quarter, 6 months or year keeps.

#include "calc/AppendixJ.h"
#include "calc/Json.h"

#include <string>
#include <string_view>

namespace calc {

// Reads a flows document. Throws FlowsError naming what is wrong where: "not JSON: at byte 12:
// …" for a text that is not JSON, else the entry and the field, as in
// `payments[2].date: not a date "2025-02-30"`: unknown members, wrong kinds, missing fields,
// amounts that are not positive, above 1e11 or with more than two decimals, dates out of
// 1900-01-01 to 2299-12-31, series without "every", dated and positional entries mixed,
// positional ones without "unit_period", more than 100,000 flows in all.
FlowsRequest ReadFlowsDocument(std::string_view text);
FlowsRequest ReadFlowsDocument(const json::Value& document);

// The request as a flows document that reads back as the same request: one entry a line.
std::string FlowsDocumentJson(const FlowsRequest& request);

// The result as one line of JSON: {"apr", "unit_period", "unit_periods_per_year",
// "amount_financed", "finance_charge", "total_of_payments", "regular", "flows": [{"kind",
// "date", "t", "f", "amount"}], "verdicts": {"apr", "finance_charge", "total_of_payments"}},
// numbers at full precision; "verdicts" holds only the figures disclosed, each {"accurate",
// "rule", "tolerance", "difference"}.
std::string FlowsResultJson(const FlowsResult& result);

} // namespace calc
