#include "cli/tallowind-table/TableJson.h"

#include "calc/Json.h"
#include "cli/tallowind-table/ToolTexts.h"
#include "product/Product.h"

#include <string_view>

namespace tool {

std::string NumberText(double value) {
    return calc::json::NumberText(value);
}

std::string JsonString(const std::string& text) {
    return calc::json::StringText(text);
}

TableResult ComputeTableResult(const TableRequest& request, const calc::NumberConventions& nc,
                               const calc::Yield& yield) {
    return calc::ComputeTableResult(request.inputs, request.disclosedApr, nc, yield);
}

std::string TableJson(const TableResult& result, std::optional<long long> row) {
    return calc::TableResultJson(result, row);
}

std::string ErrorJson(long long row, const std::string& message) {
    return "{\"row\": " + std::to_string(row) + ", \"error\": " + JsonString(message) + "}";
}

std::string MathErrorLine() {
    // Its first paragraph, each line break as a blank.
    const std::string message = texts::Tr(product::kMathErrorText, product::kTextContext);
    const std::string_view text = message;
    std::string line;
    for (std::size_t at = 0; at < text.size() && !text.substr(at).starts_with("\n\r\n\r");) {
        const bool lineBreak = text.substr(at).starts_with("\n\r");
        line += lineBreak ? ' ' : text[at];
        at += lineBreak ? 2 : 1;
    }
    return line;
}

} // namespace tool
