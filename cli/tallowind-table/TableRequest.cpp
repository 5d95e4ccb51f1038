#include "cli/tallowind-table/TableRequest.h"

#include "cli/tallowind-table/ToolTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tool {

namespace {

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseYears(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

double* NumberOf(TableRequest& request, Field field) {
    calc::LoanInputs& in = request.inputs;
    switch (field) {
    case Field::Price:
        return &in.price;
    case Field::DownPercent:
        return &in.downPercent;
    case Field::Rate:
        return &in.ratePercent;
    case Field::Fees:
        return &in.fees;
    case Field::LoanStep:
        return &in.loanStep;
    case Field::FeeStep:
        return &in.feeStep;
    case Field::Term:
    case Field::DisclosedApr:
        break;
    }
    return nullptr;
}

} // namespace

std::string_view ColumnName(Field field) {
    switch (field) {
    case Field::Price:
        return "price";
    case Field::DownPercent:
        return "down_percent";
    case Field::Term:
        return "term";
    case Field::Rate:
        return "rate";
    case Field::Fees:
        return "fees";
    case Field::LoanStep:
        return "loan_step";
    case Field::FeeStep:
        return "fee_step";
    case Field::DisclosedApr:
        return "disclosed_apr";
    }
    return {};
}

std::string OptionName(Field field) {
    std::string name = "--" + std::string(ColumnName(field));
    for (char& ch : name)
        if (ch == '_')
            ch = '-';
    return name;
}

std::optional<Field> FieldForColumn(std::string_view column) {
    for (const Field field : kFields)
        if (ColumnName(field) == column)
            return field;
    return std::nullopt;
}

std::optional<Field> FieldForOption(std::string_view option) {
    for (const Field field : kFields)
        if (OptionName(field) == option)
            return field;
    return std::nullopt;
}

std::string ColumnList() {
    std::string list;
    for (const Field field : kFields)
        list += (list.empty() ? "" : ", ") + std::string(ColumnName(field));
    return list;
}

std::optional<std::string> SetField(TableRequest& request, Field field, std::string_view text,
                                    std::string_view name) {
    if (field == Field::Term) {
        const std::optional<int> years = ParseYears(text);
        if (!years)
            return texts::Text(texts::kInvalidTerm, {name, Quoted(text)});
        request.inputs.termYears = *years;
        return std::nullopt;
    }
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        return texts::Text(texts::kInvalidNumber, {name, Quoted(text)});
    if (field == Field::DisclosedApr)
        request.disclosedApr = *value;
    else
        *NumberOf(request, field) = *value;
    return std::nullopt;
}

std::string Quoted(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == limit)
            return out + "...";
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch < 0x7f) {
            out += static_cast<char>(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", ch);
            out += hex;
        }
    }
    return out;
}

} // namespace tool
