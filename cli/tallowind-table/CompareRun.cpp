#include "cli/tallowind-table/CompareRun.h"

#include "calc/AmortizationSchedule.h"
#include "calc/AppendixJ.h"
#include "calc/CompareDocument.h"
#include "calc/MathError.h"
#include "cli/tallowind-table/FlowsRun.h"
#include "cli/tallowind-table/ScheduleOutput.h"
#include "cli/tallowind-table/TableJson.h"
#include "cli/tallowind-table/TableRequest.h"
#include "cli/tallowind-table/ToolTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <utility>
#include <vector>

namespace tool {

namespace {

using texts::Text;
using texts::Tr;

std::optional<double> ParseAmount(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !(value >= 0) ||
        !(value <= calc::kMaxAmount))
        return std::nullopt;
    return value;
}

std::optional<int> ParseMonth(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1 ||
        value > calc::kLongestScheduleMonths)
        return std::nullopt;
    return value;
}

// "MONTH=AMOUNT,MONTH=AMOUNT,...".
bool ParseOnce(std::string_view text, std::vector<calc::OneTimePayment>& out) {
    if (text.empty())
        return false;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos)
            return false;
        const std::optional<int> month = ParseMonth(part.substr(0, eq));
        const std::optional<double> amount = ParseAmount(part.substr(eq + 1));
        if (!month || !amount || out.size() >= calc::kMostOneTimePayments)
            return false;
        out.push_back({*month, *amount});
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// An offer's name as a terminal may show it: control characters as '?'.
std::string Printable(std::string text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            ch = '?';
    return text;
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
    const std::string pad(width - std::min(width, DisplayWidth(text)), ' ');
    return right ? pad + text : text + pad;
}

// Caption and value lines, the values lined up.
std::string CaptionLines(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::size_t width = 0;
    for (const auto& [caption, value] : lines)
        width = std::max(width, DisplayWidth(caption));
    std::string out;
    for (const auto& [caption, value] : lines)
        out += Padded(caption, width + 1, false) + value + "\n";
    return out;
}

} // namespace

bool IsExtraValueOption(std::string_view option) {
    return option == "--extra-monthly" || option == "--extra-from" || option == "--extra-once" ||
           option == "--biweekly-from";
}

bool IsExtraFlag(std::string_view option) {
    return option == "--keep-term" || option == "--biweekly";
}

std::optional<std::string> SetExtraOption(ExtraOptions& options, std::string_view option,
                                          std::optional<std::string_view> value) {
    if (options.firstOption.empty())
        options.firstOption = std::string(option);
    const std::string name(option);
    const std::string_view text = value.value_or("");
    if (option == "--keep-term") {
        options.extras.keepTerm = true;
    } else if (option == "--biweekly") {
        options.biweekly = true;
    } else if (option == "--extra-monthly") {
        const std::optional<double> amount = ParseAmount(text);
        if (!amount)
            return Text(texts::kNegativeNumber, {name, Quoted(text)});
        options.extras.monthly = *amount;
        options.extraMonthly = true;
    } else if (option == "--extra-from") {
        const std::optional<int> month = ParseMonth(text);
        if (!month)
            return Text(texts::kInvalidMonth, {name, Quoted(text)});
        options.extras.fromMonth = *month;
        options.extraFrom = true;
    } else if (option == "--extra-once") {
        if (!ParseOnce(text, options.extras.oneTime))
            return Text(texts::kInvalidExtraOnce, {Quoted(text)});
    } else if (option == "--biweekly-from") {
        const std::optional<calc::CivilDate> date = calc::ParseIsoDate(text);
        if (!date || *date < calc::kFirstDate || *date > calc::kLastDate)
            return Text(texts::kInvalidDate, {name, Quoted(text)});
        options.biweeklyFrom = date;
    }
    return std::nullopt;
}

std::optional<std::string> ExtraUsageComplaint(const ExtraOptions& options) {
    // A monthly extra of 0 from some month is no extra at all, not a missing option.
    if (options.extraFrom && !options.extraMonthly)
        return Text(texts::kNeedsOption, {"--extra-from", "--extra-monthly"});
    if (options.extras.keepTerm && options.extras.oneTime.empty())
        return Text(texts::kNeedsOption, {"--keep-term", "--extra-once"});
    if (options.biweeklyFrom && !options.biweekly)
        return Text(texts::kNeedsOption, {"--biweekly-from", "--biweekly"});
    return std::nullopt;
}

ResolvedExtras ResolveExtras(const ExtraOptions& options, int months,
                             const calc::CivilDate& today) {
    ResolvedExtras out;
    out.extras = options.extras;
    const std::string term = std::to_string(std::max(months, 0));
    const auto beyond = [&](const char* option, int month) {
        out.complaint = Text(texts::kMonthBeyondTerm, {option, std::to_string(month), term});
        return out;
    };
    if (months < 1)
        return beyond(options.firstOption.c_str(), 1);
    if (options.extras.fromMonth > months)
        return beyond("--extra-from", options.extras.fromMonth);
    for (const calc::OneTimePayment& p : options.extras.oneTime)
        if (p.month > months)
            return beyond("--extra-once", p.month);
    if (options.biweekly) {
        // The first biweekly payment is the first monthly one: month 1 is its calendar month.
        const calc::CivilDate start =
            options.biweeklyFrom.value_or(calc::AddMonths({today.year, today.month, 1}, 1, 1));
        out.extras.biweekly = calc::Biweekly{start, start};
    }
    return out;
}

calc::CivilDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string ExtraText(const calc::ExtraResult& result, const calc::NumberConventions& nc) {
    return Tr(texts::kExtraPaymentsHeading) + "\n" +
           CaptionLines(
               {{Tr(texts::kPaidOffCaption),
                 Text(texts::kPaidOffValue,
                      {std::to_string(result.months), std::to_string(result.monthsSaved)})},
                {Tr(texts::kTotalInterestCaption), calc::CurrencyText(result.totalInterest, 2, nc)},
                {Tr(texts::kInterestSavedCaption),
                 calc::CurrencyText(result.interestSaved, 2, nc)}});
}

std::string WithExtraJson(const std::string& object, const calc::ExtraResult& result) {
    const std::size_t brace = object.rfind('}');
    if (brace == std::string::npos)
        return object;
    return object.substr(0, brace) + ", \"extra\": " + calc::ExtraResultJson(result) +
           object.substr(brace);
}

std::string ComparisonText(const calc::Comparison& comparison,
                           const std::vector<calc::Offer>& offers,
                           const calc::NumberConventions& nc) {
    const std::size_t count = comparison.offers.size();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(Printable(i < offers.size() ? offers[i].name : std::string()));

    // A row of captions and one cell for each offer.
    std::vector<std::vector<std::string>> rows;
    rows.push_back({std::string()});
    rows.back().insert(rows.back().end(), names.begin(), names.end());
    const auto row = [&](const char* caption, auto cell) {
        std::vector<std::string> line = {Tr(caption)};
        for (std::size_t i = 0; i < count; ++i)
            line.push_back(cell(comparison.offers[i]));
        rows.push_back(std::move(line));
    };
    row(texts::kPaymentCaption,
        [&](const calc::OfferResult& r) { return calc::CurrencyText(r.schedule.payment, 2, nc); });
    row(texts::kOfferAprCaption,
        [&](const calc::OfferResult& r) { return calc::FixedText(r.schedule.apr, 4, nc) + "%"; });
    row(texts::kOfferIn5YearsCaption, [&](const calc::OfferResult& r) {
        return calc::CurrencyText(r.schedule.in5YearsPaid, 2, nc);
    });
    row(texts::kCostAtHorizonCaption,
        [&](const calc::OfferResult& r) { return calc::CurrencyText(r.costAtHorizon, 2, nc); });
    bool first = true;
    row(texts::kBreakEvenCaption, [&](const calc::OfferResult& r) {
        const bool isFirst = std::exchange(first, false);
        if (isFirst)
            return std::string("—");
        return r.breakEvenMonth
                   ? calc::GroupThousands(std::to_string(*r.breakEvenMonth), nc.thousandsSeparator)
                   : Tr(texts::kNoBreakEven);
    });

    std::vector<std::size_t> width(count + 1, 0);
    for (const auto& line : rows)
        for (std::size_t c = 0; c < line.size(); ++c)
            width[c] = std::max(width[c], DisplayWidth(line[c]));
    std::string out =
        CaptionLines({{Tr(texts::kHorizonCaption),
                       Text(texts::kHorizonValue, {std::to_string(comparison.horizonYears)})}}) +
        "\n";
    for (const auto& line : rows) {
        std::string text = Padded(line[0], width[0], false);
        for (std::size_t c = 1; c < line.size(); ++c)
            text += "  " + Padded(line[c], width[c], true);
        out += text + "\n";
    }

    // The cheapest offer, year by year, as runs of years.
    std::string byYear;
    const std::vector<int>& cheapest = comparison.cheapestByYear;
    for (std::size_t y = 0; y < cheapest.size();) {
        std::size_t end = y;
        while (end + 1 < cheapest.size() && cheapest[end + 1] == cheapest[y])
            ++end;
        const std::string& name = names[static_cast<std::size_t>(cheapest[y])];
        byYear += (byYear.empty() ? "" : "; ") +
                  (end == y ? Text(texts::kCheapestYear, {std::to_string(y + 1), name})
                            : Text(texts::kCheapestYears,
                                   {std::to_string(y + 1), std::to_string(end + 1), name}));
        y = end + 1;
    }
    out += '\n';
    out += CaptionLines({{Tr(texts::kCheapestAtHorizonCaption),
                          names[static_cast<std::size_t>(comparison.cheapestAtHorizon)]},
                         {Tr(texts::kCheapestByYearCaption), byYear}});
    return out;
}

int RunCompare(InputSource& in, const std::string& inputName, Format format,
               const calc::NumberConventions& nc, OutputSink& out, std::string& complaint) {
    std::optional<std::string> text;
    try {
        text = ReadWhole(in, calc::kLongestCompareDocument + 3);
    } catch (const InputFailed& e) {
        complaint = Text(texts::kCannotRead, {inputName, e.reason});
        return 2;
    }
    // The byte order mark an editor may write: the document starts after it.
    std::string_view document = text ? std::string_view(*text) : std::string_view();
    if (document.starts_with("\xEF\xBB\xBF"))
        document.remove_prefix(3);
    if (!text || document.size() > calc::kLongestCompareDocument) {
        complaint = Text(texts::kDocumentTooLong,
                         {inputName, std::to_string(calc::kLongestCompareDocument)});
        return 2;
    }
    calc::CompareDocument offers;
    calc::Comparison comparison;
    try {
        offers = calc::ReadCompareDocument(document);
        comparison = calc::CompareOffers(offers.offers, offers.horizonYears);
    } catch (const calc::CompareError& e) {
        complaint = inputName + ": " + e.what();
        return 2;
    } catch (const calc::EMathError&) {
        complaint = MathErrorLine();
        return 1;
    }
    out.write(format == Format::Json ? calc::ComparisonJson(comparison, offers.offers) + "\n"
                                     : ComparisonText(comparison, offers.offers, nc));
    out.flush();
    return 0;
}

} // namespace tool
