#include "calc/FlowsText.h"

#include <cmath>

namespace calc {

namespace {

std::string Translated(const char* text, const TextTranslator& translate) {
    return translate ? translate(text) : std::string(text);
}

std::string MoneyVerdictText(const char* name, const Verdict& v, const NumberConventions& nc,
                             const TextTranslator& translate) {
    const auto money = [&](double amount) { return CurrencyText(amount, 2, nc); };
    // In cents, so that a difference of binary noise reads as none.
    const long long cents = std::llround(v.difference * 100);
    const std::string against =
        cents == 0 ? Translated(kEqualTo, translate)
                   : FillText(cents < 0 ? kAmountBelow : kAmountAbove,
                              {money(std::fabs(static_cast<double>(cents)) / 100)}, translate);
    return FillText(v.accurate ? kFigureAccurate : kFigureNotAccurate,
                    {Translated(name, translate), money(v.actual + v.difference), against,
                     money(v.actual), money(v.tolerance), v.rule},
                    translate);
}

} // namespace

std::string FillText(const char* pattern, const std::vector<std::string>& args,
                     const TextTranslator& translate) {
    const std::string text = Translated(pattern, translate);
    std::string out;
    for (const char* at = text.c_str(); *at; ++at) {
        const std::size_t index = at[0] == '%' && at[1] >= '1' && at[1] <= '9'
                                      ? static_cast<std::size_t>(at[1] - '1')
                                      : args.size();
        if (index < args.size()) {
            out += args[index];
            ++at;
        } else
            out += *at;
    }
    return out;
}

std::string AprFigureText(double percent, const NumberConventions& nc) {
    return FixedText(percent, 3, nc);
}

std::string AprVerdictText(const Verdict& v, const NumberConventions& nc,
                           const TextTranslator& translate) {
    const std::string given = AprFigureText(v.actual + v.difference, nc);
    const std::string actual = AprFigureText(v.actual, nc);
    const std::string resulting = v.financeChargeApr ? AprFigureText(*v.financeChargeApr, nc) : "";
    // §1026.22(a)(4) and (a)(5) make an APR accurate for what its finance charge is, not for
    // its distance from the actual one.
    if (v.accurate && v.rule.ends_with("(a)(4)"))
        return FillText(kAprFromFinanceCharge, {given, resulting, actual, v.rule}, translate);
    if (v.accurate && v.rule.ends_with("(a)(5)"))
        return FillText(kAprCloserThanFinanceCharge, {given, actual, resulting, v.rule}, translate);
    // §1026.22(a)(3): an irregular transaction's tolerance is 1/4 point.
    const std::string tolerance =
        Translated(v.tolerance > 0.125 ? kOneQuarterPoint : kOneEighthPoint, translate);
    if (v.accurate)
        return FillText(kAprAccurate, {given, tolerance, actual, v.rule}, translate);
    return FillText(kAprNotAccurate,
                    {given, AprFigureText(std::fabs(v.difference), nc), actual, tolerance, v.rule},
                    translate);
}

std::string FinanceChargeVerdictText(const Verdict& v, const NumberConventions& nc,
                                     const TextTranslator& translate) {
    return MoneyVerdictText(kFinanceChargeName, v, nc, translate);
}

std::string TotalOfPaymentsVerdictText(const Verdict& v, const NumberConventions& nc,
                                       const TextTranslator& translate) {
    return MoneyVerdictText(kTotalOfPaymentsName, v, nc, translate);
}

std::vector<VerdictLine> VerdictLines(const FlowsResult& result, const NumberConventions& nc,
                                      const TextTranslator& translate) {
    std::vector<VerdictLine> lines;
    if (const auto& v = result.aprVerdict)
        lines.push_back({v->accurate, AprVerdictText(*v, nc, translate)});
    if (const auto& v = result.financeChargeVerdict)
        lines.push_back({v->accurate, FinanceChargeVerdictText(*v, nc, translate)});
    if (const auto& v = result.totalOfPaymentsVerdict)
        lines.push_back({v->accurate, TotalOfPaymentsVerdictText(*v, nc, translate)});
    return lines;
}

} // namespace calc
