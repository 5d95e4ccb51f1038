#pragma once

#include "calc/TextForms.h"

// Conventions of a locale unlike the United States': symbol after the amount, "." grouping,
// "," decimals, minus sign for negative amounts.
inline calc::NumberConventions German() {
    calc::NumberConventions nc;
    nc.currencySymbol = "€";
    nc.positiveCurrency = "n ¤";
    nc.negativeCurrency = "-n ¤";
    nc.thousandsSeparator = ".";
    nc.decimalSeparator = ",";
    return nc;
}
