#include "calc/TableCsv.h"

#include <cmath>

namespace calc {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// A bare number: the form's decimal separator, no grouping, no currency.
std::string Number(const CsvForm& form, double value, int decimals, int significant = 15) {
    NumberConventions plain;
    plain.decimalSeparator = std::string(1, form.decimalSeparator);
    return std::isfinite(value) ? FixedText(value, decimals, plain, significant) : std::string();
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string CellField(const CsvForm& form, int col, int row, const std::string& text,
                      const std::optional<double>& value) {
    if (value)
        return row == 0 || col == 0 ? Number(form, *value, 2) : Number(form, *value, 3, 5);
    const std::string shown = Trimmed(text);
    return shown.empty() ? std::string() : CsvText(shown);
}

// A line of plain numbers, "," between them and "." before decimals, in `form`.
std::string InForm(std::string line, const CsvForm& form) {
    for (char& ch : line)
        if (ch == ',')
            ch = form.fieldSeparator;
        else if (ch == '.')
            ch = form.decimalSeparator;
    return line + kLineEnd;
}

} // namespace

CsvForm CsvFormFor(const NumberConventions& nc) {
    if (nc.decimalSeparator == ",")
        return CsvForm{';', ','};
    return CsvForm{};
}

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
                        const TableValues& values, const CsvLabels& labels, const CsvForm& form) {
    std::string out = kByteOrderMark;
    auto line = [&](const std::string& label, const std::string& number) {
        out += CsvText(label) + form.fieldSeparator + number + kLineEnd;
    };
    line(labels.price, Number(form, in.price, 2));
    line(labels.downPercent, Number(form, in.downPercent, 4));
    line(labels.term, std::to_string(in.termYears));
    line(labels.rate, Number(form, in.ratePercent, 4));
    line(labels.downPayment, Number(form, figures.downPayment, 2));
    line(labels.loan, Number(form, figures.loan, 2));
    line(labels.payment, Number(form, figures.payment, 2));
    line(labels.fees, Number(form, figures.fees, 2));
    line(labels.apr, Number(form, figures.apr, 4));
    out += kLineEnd;

    for (int r = 0; r < kTableRows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        for (int c = 0; c < kTableCols; ++c) {
            const auto col = static_cast<std::size_t>(c);
            if (c > 0)
                out += form.fieldSeparator;
            out += CellField(form, c, r, texts[row][col], values[row][col]);
        }
        out += kLineEnd;
    }
    return out;
}

std::string ScheduleCsvHead(const CsvForm& form) {
    return kByteOrderMark + InForm(kScheduleCsvHeader, form);
}

std::string ScheduleCsvRow(int month, const ScheduleRow& row, const CsvForm& form) {
    return InForm(ScheduleCsvLine(month, row), form);
}

} // namespace calc
