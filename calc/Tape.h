#pragma once

#include "calc/AppendixJ.h"
#include "calc/CivilDate.h"

#include <optional>
#include <string>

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

// The loan's flows are one advance of amount - fees on the closing date and the amortization
// schedule's payments monthly from the first payment date; without dates, whole months from
// the advance. Never throws: a loan that cannot be computed gets its `error`.
TapeResult CheckTapeLoan(const TapeLoan& loan);

} // namespace calc
