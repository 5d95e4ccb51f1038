#pragma once

#include <string>

namespace calc {

// The user's conventions for money and numbers, passed in as a value so that the engine has
// no global state. The defaults are those of the United States.
struct NumberConventions {
    std::string currencySymbol = "$";
    // Patterns for a currency amount: "¤" stands for the symbol, "n" for the digits.
    std::string positiveCurrency = "¤n";
    std::string negativeCurrency = "(¤n)";
    std::string thousandsSeparator = ",";
    std::string decimalSeparator = ".";
};

// A decimal rounding of a double, halves away from zero.
struct RoundedDecimal {
    bool negative = false;   // never set for a result of zero
    std::string whole = "0"; // digits before the point
    std::string fraction;    // exactly the requested number of digits
};

// Rounds |value| to at most `decimals` decimals and at most `significant` significant digits.
// The double is first read to 15 significant digits, so that binary noise such as
// 8.7495000000000001 does not decide a half.
RoundedDecimal RoundDecimal(double value, int decimals, int significant = 15);

// An amount in the locale's currency form with `decimals` decimals and at most `significant`
// significant digits (halves away from zero).
std::string CurrencyText(double value, int decimals, const NumberConventions& nc = {},
                         int significant = 15);

// The general number form: at most `significant` significant digits, no trailing zeros, a
// decimal separator only when there is a fraction: 8.54321 with 5 digits -> "8.5432".
std::string GeneralText(double value, int significant, const NumberConventions& nc = {});

// A plain number with `decimals` decimals (at most `significant` significant digits), the
// locale's decimal separator, no grouping.
std::string FixedText(double value, int decimals, const NumberConventions& nc = {},
                      int significant = 15);

// An amount in whole units of the locale's currency: 95000 -> "$95,000".
std::string AmountText(double value, const NumberConventions& nc = {});

// A rate cell: a blank, the value with three decimals (at most five significant digits), and
// "%": 8.750224 -> " 8.750%".
std::string RateText(double value, const NumberConventions& nc = {});

// A percentage with three decimals and "%", no blank before it: 183.21297 -> "183.213%".
std::string PercentText(double value, const NumberConventions& nc = {});

// Digits of a whole number grouped in threes with `separator`.
std::string GroupThousands(const std::string& digits, const std::string& separator);

} // namespace calc
