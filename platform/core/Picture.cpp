#include "platform/core/Picture.h"

#include <cmath>

namespace platform {

Picture::Picture(const QString& mask) {
    currency_ = mask.contains(QLatin1Char('$'));
    integer_ = mask.contains(QLatin1Char('i'));
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? mask : mask.left(point);
    wholeDigits_ = static_cast<int>(whole.count(QLatin1Char('#')) + whole.count(QLatin1Char('i')));
    decimals_ = point < 0 ? 0 : static_cast<int>(mask.mid(point + 1).count(QLatin1Char('#')));
    if (integer_)
        wholeDigits_ -= 1; // the sign's place
}

Picture::Picture(const QString& mask, int minimum, int maximum) : Picture(mask) {
    range_.emplace(minimum, maximum);
}

bool Picture::accepts(double value) const {
    if (!std::isfinite(value) || std::fabs(value) >= std::pow(10.0, wholeDigits_))
        return false;
    if (range_ && (value < range_->first || value > range_->second))
        return false;
    // Exactly the value that its text with the picture's decimals stands for, so that a value
    // the field cannot show is not held behind a rounded text.
    return QString::number(value, 'f', decimals_).toDouble() == value;
}

} // namespace platform
