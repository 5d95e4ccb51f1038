#include "calc/TextForms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace calc {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Adds one unit in the last place of a digit string; returns true when it grew a digit.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

const char* NotANumberText(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

RoundedDecimal RoundDecimal(double value, int decimals, int significant) {
    RoundedDecimal out;
    out.fraction.assign(static_cast<std::size_t>(std::max(decimals, 0)), '0');
    if (value == 0.0 || !std::isfinite(value))
        return out;

    // "d.dddddddddddddde+XX": 15 significant digits and the decimal exponent.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits(1, buf[0]);
    digits.append(buf + 2, 14);
    int intDigits = std::atoi(std::strchr(buf, 'e') + 1) + 1; // digits before the point

    const int keepDecimals = std::min(decimals, significant - intDigits);
    const int keep = intDigits + keepDecimals; // digits of `digits` that survive
    if (keep < 0)
        return out;
    if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp && Increment(digits))
            ++intDigits;
    }
    if (digits.find_first_not_of('0') == std::string::npos)
        return out;

    // Lay the kept digits out around the point.
    if (intDigits > 0) {
        if (static_cast<int>(digits.size()) < intDigits)
            digits.append(static_cast<std::size_t>(intDigits) - digits.size(), '0');
        out.whole = digits.substr(0, static_cast<std::size_t>(intDigits));
        digits.erase(0, static_cast<std::size_t>(intDigits));
    } else {
        digits.insert(0, static_cast<std::size_t>(-intDigits), '0');
    }
    for (std::size_t i = 0; i < out.fraction.size() && i < digits.size(); ++i)
        out.fraction[i] = digits[i];
    out.negative = value < 0;
    return out;
}

std::string GroupThousands(const std::string& digits, const std::string& separator) {
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

std::string CurrencyText(double value, int decimals, const NumberConventions& nc, int significant) {
    if (!std::isfinite(value))
        return NotANumberText(value);
    const RoundedDecimal r = RoundDecimal(value, decimals, significant);
    std::string number = GroupThousands(r.whole, nc.thousandsSeparator);
    if (decimals > 0)
        number += nc.decimalSeparator + r.fraction;
    const std::string& pattern = r.negative ? nc.negativeCurrency : nc.positiveCurrency;
    // The symbol goes in last, so that an "n" inside it is left alone.
    return ReplaceAll(ReplaceAll(pattern, "n", number), "¤", nc.currencySymbol);
}

std::string AmountText(double value, const NumberConventions& nc) {
    return CurrencyText(value, 0, nc);
}

std::string FixedText(double value, int decimals, const NumberConventions& nc, int significant) {
    if (!std::isfinite(value))
        return NotANumberText(value);
    const RoundedDecimal r = RoundDecimal(value, decimals, significant);
    std::string text = (r.negative ? "-" : "") + r.whole;
    if (decimals > 0)
        text += nc.decimalSeparator + r.fraction;
    return text;
}

std::string GeneralText(double value, int significant, const NumberConventions& nc) {
    if (!std::isfinite(value))
        return NotANumberText(value);
    RoundedDecimal r = RoundDecimal(value, significant, significant);
    const std::size_t last = r.fraction.find_last_not_of('0');
    r.fraction.erase(last == std::string::npos ? 0 : last + 1);
    std::string text = (r.negative ? "-" : "") + r.whole;
    if (!r.fraction.empty())
        text += nc.decimalSeparator + r.fraction;
    return text;
}

std::string RateText(double value, const NumberConventions& nc) {
    std::string text(1, ' ');
    text += FixedText(value, 3, nc, 5);
    return text + '%';
}

std::string PercentText(double value, const NumberConventions& nc) {
    return FixedText(value, 3, nc) + "%";
}

} // namespace calc
