#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace platform {

// The picture mask of a numeric entry field, and what it lets the field hold: "$#,###,###.##"
// (money), "###.####" (percent), "iiiiii" (whole number). '$' stands for the currency symbol
// and ',' for the thousands separator; '#' and 'i' for a digit, '.' for the decimal point; a
// leading minus sign is allowed. A whole-number picture gives one of its places to the sign
// and may narrow its values to a range.
class Picture {
public:
    explicit Picture(const QString& mask);
    Picture(const QString& mask, int minimum, int maximum);

    bool currency() const { return currency_; }
    bool integer() const { return integer_; }
    int wholeDigits() const { return wholeDigits_; }
    int decimals() const { return decimals_; }

    // Whether a field with this picture can hold `value`: no more whole digits and decimals
    // than the picture has, and within the range where it has one.
    bool accepts(double value) const;

private:
    bool currency_ = false;
    bool integer_ = false;
    int wholeDigits_ = 0;
    int decimals_ = 0;
    std::optional<std::pair<int, int>> range_;
};

} // namespace platform
