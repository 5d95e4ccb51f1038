#include "cli/tallowind-table/ScheduleOutput.h"

#include "calc/AmortizationSchedule.h"
#include "calc/CompareDocument.h"
#include "cli/tallowind-table/CompareRun.h"
#include "cli/tallowind-table/TableJson.h"
#include "cli/tallowind-table/ToolTexts.h"

#include <algorithm>
#include <array>

namespace tool {

namespace {

constexpr int kColumns = 5; // month, payment, interest, principal, balance

std::string MonthText(int month, const calc::NumberConventions& nc) {
    return calc::GroupThousands(std::to_string(month), nc.thousandsSeparator);
}

// The extremes of each amount column: the currency text of an amount is no narrower than that
// of any amount of its sign with fewer digits, so these decide the columns' widths.
class ColumnExtremes : public calc::ScheduleSink {
public:
    void rowKnown(int month, const calc::ScheduleRow& row) override {
        lastMonth_ = month;
        const double values[] = {row.payment, row.interest, row.principal, row.balance};
        for (int c = 0; c < kColumns - 1; ++c) {
            highest_[c] = std::max(highest_[c], values[c]);
            lowest_[c] = std::min(lowest_[c], values[c]);
        }
    }
    // Widens `width` (in characters, month column first) to every text of the rows seen.
    void widen(std::array<std::size_t, kColumns>& width, const calc::NumberConventions& nc) const {
        width[0] = std::max(width[0], DisplayWidth(MonthText(lastMonth_, nc)));
        for (int c = 0; c < kColumns - 1; ++c)
            for (const double value : {highest_[c], lowest_[c]})
                width[c + 1] =
                    std::max(width[c + 1], DisplayWidth(calc::CurrencyText(value, 2, nc)));
    }

private:
    int lastMonth_ = 0;
    std::array<double, kColumns - 1> highest_{};
    std::array<double, kColumns - 1> lowest_{};
};

class TextRows : public calc::ScheduleSink {
public:
    TextRows(const std::array<std::size_t, kColumns>& width, const calc::NumberConventions& nc,
             OutputSink& out)
        : width_(width), nc_(nc), out_(out) {}

    void line(const std::array<std::string, kColumns>& cells) {
        std::string text;
        for (int c = 0; c < kColumns; ++c) {
            text.append(c ? 2 : 0, ' ');
            text.append(width_[c] - std::min(width_[c], DisplayWidth(cells[c])), ' ');
            text += cells[c];
        }
        text.erase(text.find_last_not_of(' ') + 1); // the totals line has no balance
        out_.write(text += '\n');
    }
    void rowKnown(int month, const calc::ScheduleRow& row) override {
        line({MonthText(month, nc_), money(row.payment), money(row.interest), money(row.principal),
              money(row.balance)});
    }
    std::string money(double value) const { return calc::CurrencyText(value, 2, nc_); }

private:
    const std::array<std::size_t, kColumns>& width_;
    const calc::NumberConventions& nc_;
    OutputSink& out_;
};

class CsvRows : public calc::ScheduleSink {
public:
    explicit CsvRows(OutputSink& out) : out_(out) {}
    void rowKnown(int month, const calc::ScheduleRow& row) override {
        out_.write(calc::ScheduleCsvLine(month, row) + '\n');
    }

private:
    OutputSink& out_;
};

class JsonRows : public calc::ScheduleSink {
public:
    explicit JsonRows(OutputSink& out) : out_(out) {}
    void rowKnown(int month, const calc::ScheduleRow& row) override {
        out_.write((month > 1 ? ",\n[" : "\n[") + std::to_string(month) + ", " +
                   NumberText(row.payment) + ", " + NumberText(row.interest) + ", " +
                   NumberText(row.principal) + ", " + NumberText(row.balance) + "]");
    }

private:
    OutputSink& out_;
};

} // namespace

std::size_t DisplayWidth(const std::string& text) {
    std::size_t width = 0;
    for (const unsigned char ch : text)
        width += (ch & 0xC0) != 0x80;
    return width;
}

void WriteSchedule(const calc::LoanFigures& figures, Format format,
                   const calc::NumberConventions& nc, OutputSink& out,
                   const calc::ExtraPayments* extras) {
    // With extra principal the rows are ScheduleWithExtras' and its sums are the totals.
    calc::ExtraResult extra;
    const auto compute = [&](calc::ScheduleSink* rows) {
        if (!extras)
            return calc::ComputeSchedule(figures, rows);
        extra = calc::ScheduleWithExtras(figures, *extras, rows);
        calc::ScheduleTotals sums;
        sums.payments = extra.months;
        sums.totalPayments = extra.totalPayments;
        sums.totalInterest = extra.totalInterest;
        sums.totalPrincipal = calc::Round2(extra.totalPayments - extra.totalInterest);
        return sums;
    };
    ColumnExtremes extremes;
    const calc::ScheduleTotals totals = compute(&extremes);
    switch (format) {
    case Format::Text: {
        using namespace texts;
        const std::array<std::string, kColumns> captions = {
            Tr(kMonthCaption), Tr(kPaymentCaption), Tr(kInterestCaption), Tr(kPrincipalCaption),
            Tr(kBalanceCaption)};
        std::array<std::size_t, kColumns> width{};
        TextRows rows(width, nc, out);
        const std::array<std::string, kColumns> totalLine = {
            Tr(kTotalCaption), rows.money(totals.totalPayments), rows.money(totals.totalInterest),
            rows.money(totals.totalPrincipal), std::string()};
        for (int c = 0; c < kColumns; ++c)
            width[c] = std::max(DisplayWidth(captions[c]), DisplayWidth(totalLine[c]));
        extremes.widen(width, nc);
        rows.line(captions);
        compute(&rows);
        rows.line(totalLine);
        if (extras) {
            out.write("\n");
            out.write(ExtraText(extra, nc));
        }
        break;
    }
    case Format::Csv: {
        out.write(std::string(calc::kScheduleCsvHeader) + '\n');
        CsvRows rows(out);
        compute(&rows);
        break;
    }
    case Format::Json: {
        out.write("{\"schedule\": [");
        JsonRows rows(out);
        compute(&rows);
        out.write(totals.payments ? "\n]" : "]");
        if (extras)
            out.write(", \"extra\": " + calc::ExtraResultJson(extra));
        out.write("}\n");
        break;
    }
    }
    out.flush();
}

} // namespace tool
