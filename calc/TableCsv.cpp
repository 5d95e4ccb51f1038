#include "calc/TableCsv.h"

#include <cmath>

namespace calc {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Spreadsheets read "." as the decimal point of a CSV number whatever their locale.
std::string Number(double value, int decimals, int significant = 15) {
    return std::isfinite(value) ? FixedText(value, decimals, NumberConventions{}, significant)
                                : std::string();
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string CellField(int col, int row, const std::string& text,
                      const std::optional<double>& value) {
    if (value)
        return row == 0 || col == 0 ? Number(*value, 2) : Number(*value, 3, 5);
    const std::string shown = Trimmed(text);
    return shown.empty() ? std::string() : CsvText(shown);
}

} // namespace

std::string CsvText(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + '"';
}

std::string AprTableCsv(const LoanInputs& in, const LoanFigures& figures, const TableTexts& texts,
                        const TableValues& values, const CsvLabels& labels) {
    std::string out = kByteOrderMark;
    auto line = [&](const std::string& label, const std::string& number) {
        out += CsvText(label) + "," + number + kLineEnd;
    };
    line(labels.price, Number(in.price, 2));
    line(labels.downPercent, Number(in.downPercent, 4));
    line(labels.term, std::to_string(in.termYears));
    line(labels.rate, Number(in.ratePercent, 4));
    line(labels.downPayment, Number(figures.downPayment, 2));
    line(labels.loan, Number(figures.loan, 2));
    line(labels.payment, Number(figures.payment, 2));
    line(labels.fees, Number(figures.fees, 2));
    line(labels.apr, Number(figures.apr, 4));
    out += kLineEnd;

    for (int r = 0; r < kTableRows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        for (int c = 0; c < kTableCols; ++c) {
            const auto col = static_cast<std::size_t>(c);
            if (c > 0)
                out += ',';
            out += CellField(c, r, texts[row][col], values[row][col]);
        }
        out += kLineEnd;
    }
    return out;
}

} // namespace calc
