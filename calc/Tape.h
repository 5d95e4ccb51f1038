#pragma once

#include "calc/AppendixJ.h"
#include "calc/CivilDate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// One loan of a loan tape checked as the tool's loan form computes it.
namespace calc {

struct TapeLoan {
    double amount = 0;                    // the loan amount, dollars
    int termYears = 0;                    // whole years
    double ratePercent = 0;               // the note rate, annual percent
    double fees = 0;                      // prepaid finance charges, dollars
    std::optional<CivilDate> closingDate; // both or neither
    std::optional<CivilDate> firstPaymentDate;
    DisclosedFigures disclosed;
};

struct TapeResult {
    double apr = 0; // percent, unrounded
    double amountFinanced = 0;
    double financeCharge = 0;
    double totalOfPayments = 0;
    bool regular = true;
    std::optional<Verdict> aprVerdict;
    std::optional<Verdict> financeChargeVerdict;
    std::optional<Verdict> totalOfPaymentsVerdict;
    std::string error; // empty when the loan computed; the tool's message otherwise
};

// Limits on a tape's loans, beyond the engine's own on amounts and dates.
inline constexpr int kLongestTapeTermYears = 100;
inline constexpr double kHighestTapeRatePercent = 100;

// The loan's flows are one advance of amount - fees on the closing date and the amortization
// schedule's payments monthly from the first payment date; without dates, whole months from
// the advance. Never throws: a loan that cannot be computed gets its `error`, which names the
// field: "term: outside 1 to 100 years: 0", "first_payment_date: not after the closing date
// 2025-03-14", or the engine's text of a math error.
TapeResult CheckTapeLoan(const TapeLoan& loan);

// The result columns appended to each row of a checked tape, in this order.
inline constexpr std::array<std::string_view, 12> kTapeResultColumns = {
    "apr",
    "amount_financed",
    "finance_charge",
    "total_of_payments",
    "regular",
    "apr_accurate",
    "apr_rule",
    "finance_charge_accurate",
    "finance_charge_rule",
    "total_of_payments_accurate",
    "total_of_payments_rule",
    "error"};

// The texts of those columns for one result, before any CSV quoting:
// - apr, amount_financed, finance_charge, total_of_payments: the tool's JSON number form
//   (json::NumberText), the shortest text that reads back as the same double, whole numbers
//   without a point: "6.853741290527436", "196000", "1330.6";
// - regular and the *_accurate columns: "true" or "false";
// - the *_rule columns: the rule as the regulation cites it, "1026.22(a)(2)";
// - a verdict's two columns are empty when its figure was not disclosed;
// - error: empty when the loan computed; otherwise the message, and every other column empty.
std::array<std::string, kTapeResultColumns.size()> TapeResultTexts(const TapeResult& result);

} // namespace calc
