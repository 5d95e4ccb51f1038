#include "cli/tallowind-table/FlowsRun.h"

#include "calc/FlowsDocument.h"
#include "calc/FlowsText.h"
#include "calc/Json.h"
#include "cli/tallowind-table/ScheduleOutput.h"
#include "cli/tallowind-table/TableJson.h"
#include "cli/tallowind-table/TableRequest.h"
#include "cli/tallowind-table/ToolTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tool {

namespace {

using texts::Text;
using texts::Tr;

// Dollars and at most two decimals, as a document's amounts: "1330.60", "-12", "0.5".
std::optional<double> ParseCents(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits)
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        const std::size_t point = at++;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == point + 1 || at - point - 1 > 2)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (!std::isfinite(value) || std::fabs(value) > calc::kMaxAmount * calc::kMaxFlows)
        return std::nullopt;
    return value;
}

// The verdicts' words are the engine's, shared with the window and the printed report.
std::string FlowsTr(const char* text) {
    return Tr(text, calc::kFlowsTextContext);
}

} // namespace

bool FlowsOverrides::any() const {
    return disclosedApr || disclosedFinanceCharge || disclosedTotalOfPayments || context ||
           noteAmount || notDwelling;
}

void FlowsOverrides::applyTo(calc::FlowsRequest& request) const {
    if (disclosedApr)
        request.disclosed.apr = disclosedApr;
    if (disclosedFinanceCharge)
        request.disclosed.financeCharge = disclosedFinanceCharge;
    if (disclosedTotalOfPayments)
        request.disclosed.totalOfPayments = disclosedTotalOfPayments;
    if (context)
        request.context = *context;
    if (noteAmount)
        request.noteAmount = noteAmount;
    if (notDwelling)
        request.dwelling = false;
}

bool IsFlowsValueOption(std::string_view option) {
    return option == "--disclosed-finance-charge" || option == "--disclosed-total-of-payments" ||
           option == "--context" || option == "--note-amount" || option == "--closing-date" ||
           option == "--first-payment-date" || option == "--flows-out";
}

bool IsFlowsFlag(std::string_view option) {
    return option == "--not-dwelling" || option == "--ignore-odd-period";
}

std::optional<std::string> SetFlowsOption(FlowsOptions& options, std::string_view option,
                                          std::string_view value) {
    if (options.firstOption.empty())
        options.firstOption = option;
    FlowsOverrides& o = options.overrides;
    if (option == "--not-dwelling") {
        o.notDwelling = true;
    } else if (option == "--ignore-odd-period") {
        options.ignoreOddPeriod = true;
    } else if (option == "--context") {
        o.context = calc::VerdictContextFromName(value);
        if (!o.context)
            return Text(texts::kUnknownContext, {Quoted(value)});
    } else if (option == "--closing-date" || option == "--first-payment-date") {
        const std::optional<calc::CivilDate> date = calc::ParseIsoDate(value);
        if (!date || *date < calc::kFirstDate || *date > calc::kLastDate)
            return Text(texts::kInvalidDate, {option, Quoted(value)});
        (option == "--closing-date" ? options.closingDate : options.firstPaymentDate) = date;
    } else if (option == "--flows-out") {
        if (value.empty())
            return Text(texts::kMissingValue, {option});
        if (value == "-")
            return Text(texts::kFlowsOutNeedsFile);
        options.flowsOut = std::string(value);
    } else {
        const std::optional<double> amount = ParseCents(value);
        const bool positive = option != "--disclosed-finance-charge";
        if (!amount || (positive && *amount <= 0))
            return Text(texts::kInvalidAmount, {option, Quoted(value)});
        (option == "--note-amount"                   ? o.noteAmount
         : option == "--disclosed-total-of-payments" ? o.disclosedTotalOfPayments
                                                     : o.disclosedFinanceCharge) = amount;
    }
    return std::nullopt;
}

std::string FlowsReportText(const calc::FlowsResult& result, const calc::NumberConventions& nc) {
    const auto money = [&](double amount) { return calc::CurrencyText(amount, 2, nc); };
    const std::pair<std::string, std::string> figures[] = {
        {Tr(texts::kAprCaption), calc::AprFigureText(result.apr, nc) + " %"},
        {Tr(texts::kUnitPeriodCaption),
         Text(texts::kUnitPeriodValue,
              {result.unitPeriod.name(), calc::GeneralText(result.periodsPerYear, 15, nc)})},
        {Tr(texts::kAmountFinancedCaption), money(result.amountFinanced)},
        {Tr(texts::kFinanceChargeCaption), money(result.financeCharge)},
        {Tr(texts::kTotalOfPaymentsCaption), money(result.totalOfPayments)},
        {Tr(texts::kTransactionCaption),
         FlowsTr(result.regular ? calc::kRegular : calc::kIrregular)},
    };
    std::size_t captionWidth = 0;
    for (const auto& [caption, value] : figures)
        captionWidth = std::max(captionWidth, DisplayWidth(caption));
    std::string out;
    for (const auto& [caption, value] : figures)
        out += caption + std::string(captionWidth + 1 - DisplayWidth(caption), ' ') + value + "\n";
    const std::vector<calc::VerdictLine> verdicts = calc::VerdictLines(result, nc, &FlowsTr);
    if (!verdicts.empty())
        out += "\n";
    for (const calc::VerdictLine& line : verdicts)
        out += line.text + "\n";
    return out;
}

std::optional<std::string> ReadWhole(InputSource& in, std::size_t longest) {
    std::string bytes;
    char buffer[64 * 1024];
    while (const std::size_t n = in.read(buffer, sizeof buffer)) {
        if (bytes.size() + n > longest)
            return std::nullopt;
        bytes.append(buffer, n);
    }
    return bytes;
}

RowResult FlowsRow(long long row, const std::string& line, const FlowsOverrides& overrides) {
    const std::string lead = "{\"row\": " + std::to_string(row) + ", \"id\": ";
    std::string id = "null";
    try {
        calc::json::Limits limits;
        limits.longestDocument = kLongestFlowsLine;
        calc::json::Value document;
        try {
            document = calc::json::Parse(line, limits);
        } catch (const calc::json::ParseError& e) {
            throw calc::FlowsError(std::string("not JSON: ") + e.what());
        }
        // The document's label names its row even when the rest of it is wrong.
        if (const calc::json::Value* label = document.find("id");
            label && label->kind == calc::json::Value::Kind::String)
            id = calc::json::StringText(label->text);
        calc::FlowsRequest request = calc::ReadFlowsDocument(document);
        overrides.applyTo(request);
        const std::string result = calc::FlowsResultJson(calc::ComputeFlowsApr(request));
        return {lead + id + ", " + result.substr(1)};
    } catch (const calc::FlowsError& e) {
        return {lead + id + ", \"error\": " + calc::json::StringText(e.what()) + "}", true};
    }
}

BatchOutcome RunFlowsBatch(InputSource& in, OutputSink& out, const FlowsOverrides& overrides,
                           const std::string& inputName, int workers) {
    LineBatchSettings settings;
    settings.longestLine = kLongestFlowsLine;
    settings.job = [overrides](long long row, const std::string& line) {
        return FlowsRow(row, line, overrides);
    };
    settings.failedRow = [](long long row, const std::string& message) {
        return "{\"row\": " + std::to_string(row) +
               ", \"id\": null, \"error\": " + calc::json::StringText(message) + "}";
    };
    settings.inputName = inputName;
    settings.workers = workers;
    return RunLineBatch(in, out, settings);
}

} // namespace tool
