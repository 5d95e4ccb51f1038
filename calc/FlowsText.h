#pragma once

// The Appendix J result in words, the same in the window, the printed report and the table
// tool. Each text is one whole English literal with %1, %2, ... where a value goes, so that a
// translation can reorder a sentence; the caller passes its translator in.

#include "calc/AppendixJ.h"
#include "calc/TextForms.h"

#include <functional>
#include <string>
#include <vector>

namespace calc {

// The translation context of the texts below.
inline constexpr const char* kFlowsTextContext = "calc::FlowsText";

// Marks a text for the translation tools (they read the mark as QT_TRANSLATE_NOOP) and answers
// it as it is; the engine itself never translates.
constexpr const char* Translatable(const char* /*context*/, const char* text) {
    return text;
}

// Answers a text of kFlowsTextContext in the user's language, as UTF-8; empty: English.
using TextTranslator = std::function<std::string(const char* text)>;

inline constexpr const char* kOneEighthPoint = Translatable("calc::FlowsText", "1/8 point");
inline constexpr const char* kOneQuarterPoint = Translatable("calc::FlowsText", "1/4 point");
inline constexpr const char* kAprAccurate =
    Translatable("calc::FlowsText", "APR %1 % is accurate: within %2 of the actual %3 % (%4)");
inline constexpr const char* kAprNotAccurate =
    Translatable("calc::FlowsText",
                 "APR %1 % is not accurate: %2 point from the actual %3 %, more than %4 (%5)");
inline constexpr const char* kAprFromFinanceCharge =
    Translatable("calc::FlowsText",
                 "APR %1 % is accurate: it is the %2 % that results from the disclosed finance "
                 "charge, which is accurate; the actual APR is %3 % (%4)");
inline constexpr const char* kAprCloserThanFinanceCharge =
    Translatable("calc::FlowsText",
                 "APR %1 % is accurate: it errs in the direction of the finance charge and is "
                 "closer to the actual %2 % than the %3 % that results from the disclosed "
                 "finance charge (%4)");
inline constexpr const char* kFinanceChargeName = Translatable("calc::FlowsText", "Finance charge");
inline constexpr const char* kTotalOfPaymentsName =
    Translatable("calc::FlowsText", "Total of payments");
inline constexpr const char* kFigureAccurate =
    Translatable("calc::FlowsText", "%1 %2 is accurate: %3 the actual %4, tolerance %5 (%6)");
inline constexpr const char* kFigureNotAccurate =
    Translatable("calc::FlowsText", "%1 %2 is not accurate: %3 the actual %4, tolerance %5 (%6)");
inline constexpr const char* kAmountBelow = Translatable("calc::FlowsText", "%1 below");
inline constexpr const char* kAmountAbove = Translatable("calc::FlowsText", "%1 above");
inline constexpr const char* kEqualTo = Translatable("calc::FlowsText", "equal to");
// The outcome as one word beside its sentence, so that it never rests on colour alone.
inline constexpr const char* kAccurateWord = Translatable("calc::FlowsText", "Accurate");
inline constexpr const char* kNotAccurateWord = Translatable("calc::FlowsText", "Not accurate");
inline constexpr const char* kRegular = Translatable("calc::FlowsText", "regular");
inline constexpr const char* kIrregular = Translatable("calc::FlowsText", "irregular");

// `pattern` translated, with %1 ... %9 replaced by `args` in one pass, so that a value holding
// "%2" stays as it is.
std::string FillText(const char* pattern, const std::vector<std::string>& args,
                     const TextTranslator& translate = {});

// An APR in percent with three decimals, no "%": 7.1249 -> "7.125".
std::string AprFigureText(double percent, const NumberConventions& nc = {});

// A verdict in words with its rule, `disclosed` being the figure judged:
// "APR 7.125 % is accurate: within 1/8 point of the actual 7.124 % (1026.22(a)(2))",
// "Finance charge $282,201.94 is accurate: $0.50 below the actual $282,202.44, tolerance
// $100.00 (1026.18(d)(1))".
std::string AprVerdictText(const Verdict& verdict, const NumberConventions& nc = {},
                           const TextTranslator& translate = {});
std::string FinanceChargeVerdictText(const Verdict& verdict, const NumberConventions& nc = {},
                                     const TextTranslator& translate = {});
std::string TotalOfPaymentsVerdictText(const Verdict& verdict, const NumberConventions& nc = {},
                                       const TextTranslator& translate = {});

struct VerdictLine {
    bool accurate = false;
    std::string text;
};

// One line for each figure disclosed: the APR, the finance charge, the total of payments.
std::vector<VerdictLine> VerdictLines(const FlowsResult& result, const NumberConventions& nc = {},
                                      const TextTranslator& translate = {});

} // namespace calc
