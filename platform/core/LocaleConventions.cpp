/*
 * Turns a Qt locale into the engine's number conventions. Separators and symbol come straight from
 * the locale, while where the symbol and sign go is learned by formatting a sample amount without
 * decimals and replacing its digits with "n" and its symbol with "¤".
 */
#include "platform/core/LocaleConventions.h"

#include <QLocale>

namespace platform {

calc::NumberConventions ConventionsFor(const QLocale& locale) {
    calc::NumberConventions nc;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    // A locale with no symbol of its own keeps the defaults of a fresh NumberConventions.
    if (locale.language() == QLocale::C || symbol.isEmpty())
        return nc;

    nc.currencySymbol = symbol.toStdString();
    nc.thousandsSeparator = locale.groupSeparator().toStdString();
    nc.decimalSeparator = locale.decimalPoint().toStdString();

    // Learn where the symbol and the sign go from a formatted sample amount.
    const QString digits = locale.toString(1234567);
    auto pattern = [&](double sample, const std::string& fallback) {
        QString text = locale.toCurrencyString(sample, symbol, 0);
        // When the sample does not contain both pieces as read, the default pattern stays; for
        // example "$1,234,567" yields "¤n".
        if (!text.contains(digits) || !text.contains(symbol))
            return fallback;
        text.replace(digits, QStringLiteral("n"));
        text.replace(symbol, QStringLiteral("¤"));
        return text.toStdString();
    };
    nc.positiveCurrency = pattern(1234567, nc.positiveCurrency);
    nc.negativeCurrency = pattern(-1234567, nc.negativeCurrency);
    return nc;
}

calc::NumberConventions UserConventions() {
    return ConventionsFor(QLocale::system());
}

} // namespace platform
