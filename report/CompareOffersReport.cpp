#include "report/CompareOffersReport.h"

#include "platform/core/EngineText.h"
#include "platform/gui/Fonts.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace report {

namespace {

constexpr int kLeft = 25;
constexpr int kRight = 760;
constexpr int kCaptionWidth = 230;
constexpr int kLineHeight = 18;
constexpr int kTableTop = 50;
constexpr int kChartHeight = 520;
// The page below the top margin, less the footer and the bottom margin: one band holds it all.
constexpr int kBandHeight = 1056 - 48 - 34 - 38;

QString Text(const std::string& text) {
    return platform::EngineText(text);
}

} // namespace

class CompareOffersReport::TableElement : public print::Element {
public:
    std::shared_ptr<const ComparisonTable> table;

    void paint(QPainter& p, QPoint origin) const override {
        if (!table)
            return;
        const QFont font = platform::ArialPixels(12);
        const QFont bold = platform::ArialPixels(12, true);
        const int columns = std::max<int>(1, static_cast<int>(table->offers.size()));
        const int columnWidth = (kRight - kLeft - kCaptionWidth) / columns;
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        const auto cell = [&](int column, int row) {
            return QRect(kLeft + kCaptionWidth + column * columnWidth,
                         kTableTop + row * kLineHeight, columnWidth - 6, kLineHeight)
                .translated(origin);
        };
        p.setPen(Qt::black);
        p.setFont(bold);
        for (int c = 0; c < table->offers.size(); ++c)
            p.drawText(
                cell(c, 0), flags | Qt::AlignRight,
                p.fontMetrics().elidedText(table->offers[c], Qt::ElideRight, columnWidth - 6));
        p.drawLine(origin + QPoint(kLeft, kTableTop + kLineHeight),
                   origin + QPoint(kRight, kTableTop + kLineHeight));
        int row = 1;
        for (const ComparisonRow& r : table->rows) {
            if (r.kind == ComparisonRow::Result && row > 1 &&
                table->rows[static_cast<std::size_t>(row - 2)].kind == ComparisonRow::Input) {
                p.drawLine(origin + QPoint(kLeft, kTableTop + row * kLineHeight + 2),
                           origin + QPoint(kRight, kTableTop + row * kLineHeight + 2));
            }
            p.setFont(r.kind == ComparisonRow::Result ? bold : font);
            p.drawText(QRect(kLeft, kTableTop + row * kLineHeight, kCaptionWidth, kLineHeight)
                           .translated(origin),
                       flags | Qt::AlignLeft, r.caption);
            p.setFont(font);
            for (int c = 0; c < r.cells.size(); ++c)
                p.drawText(cell(c, row), flags | Qt::AlignRight, r.cells[c]);
            ++row;
        }
    }
    std::shared_ptr<const print::Element> snapshot() const override {
        return std::make_shared<TableElement>(*this);
    }
};

class CompareOffersReport::ChartElement : public print::Element {
public:
    std::shared_ptr<const CostChartData> data;
    int top = 0;

    void paint(QPainter& p, QPoint origin) const override {
        if (!data)
            return;
        CostChart::paint(p,
                         QRectF(QRect(kLeft, top, kRight - kLeft, kChartHeight).translated(origin)),
                         *data, platform::ArialPixels(11), Qt::black, Qt::white);
    }
    std::shared_ptr<const print::Element> snapshot() const override {
        return std::make_shared<ChartElement>(*this);
    }
};

CompareOffersReport::CompareOffersReport() {
    report_.title = tr("Compare Offers");
    report_.topMargin = 48;
    report_.beforePrint = [this] { beforePrint(); };
    print::Band* band = report_.addBand(print::Band::Title, kBandHeight);
    title_ = band->add<print::Label>(QRect(kLeft, 0, kRight - kLeft, 32), Qt::AlignLeft, 27, true);
    table_ = band->add<TableElement>();
    chart_ = band->add<ChartElement>();
}

CompareOffersReport::~CompareOffersReport() = default;

void CompareOffersReport::setData(CompareOffersData data) {
    data_ = std::move(data);
    report_.title = tr("Compare Offers");
}

QString CompareOffersReport::breakEvenText(const std::optional<int>& month, bool first) {
    if (first)
        return QStringLiteral("—");
    return month ? tr("month %1").arg(*month) : tr("none");
}

QString CompareOffersReport::cheapestWord() {
    return tr("Cheapest");
}

ComparisonTable CompareOffersReport::table(const CompareOffersData& data) {
    ComparisonTable t;
    if (!data.comparison)
        return t;
    const calc::Comparison& c = *data.comparison;
    const calc::NumberConventions& nc = data.conventions;
    const auto cents = [&](double v) { return Text(calc::CurrencyText(v, 2, nc)); };
    const auto dollars = [&](double v) { return Text(calc::CurrencyText(v, 0, nc)); };
    const auto percent = [&](double v) { return Text(calc::PercentText(v, nc)); };
    bool insurance = false;
    for (const calc::Offer& o : data.offers) {
        t.offers << QString::fromStdString(o.name);
        insurance = insurance || o.mortgageInsurance.kind != calc::MortgageInsurance::Kind::None;
    }
    const auto row = [&](ComparisonRow::Kind kind, const QString& caption, auto cellOf) {
        ComparisonRow r{kind, caption, {}};
        for (std::size_t i = 0; i < c.offers.size() && i < data.offers.size(); ++i)
            r.cells << cellOf(i);
        t.rows.push_back(std::move(r));
    };
    const auto input = ComparisonRow::Input;
    const auto result = ComparisonRow::Result;
    row(input, tr("Loan amount"), [&](std::size_t i) { return cents(data.offers[i].amount); });
    // Singular and plural chosen here: the program has no English catalogue to choose them.
    const auto years = [](int n) { return n == 1 ? tr("1 year") : tr("%1 years").arg(n); };
    row(input, tr("Term"), [&](std::size_t i) { return years(data.offers[i].termYears); });
    row(input, tr("Interest rate"),
        [&](std::size_t i) { return percent(data.offers[i].ratePercent); });
    row(input, tr("Upfront costs"), [&](std::size_t i) { return cents(data.offers[i].costs); });
    if (insurance)
        row(input, tr("Mortgage insurance a month"), [&](std::size_t i) {
            const calc::MortgageInsurance& mi = data.offers[i].mortgageInsurance;
            return mi.kind == calc::MortgageInsurance::Kind::Monthly ? cents(mi.value)
                                                                     : QStringLiteral("—");
        });
    row(result, tr("Monthly payment"),
        [&](std::size_t i) { return cents(c.offers[i].schedule.payment); });
    row(result, tr("APR"), [&](std::size_t i) { return percent(c.offers[i].schedule.apr); });
    row(result, tr("In 5 Years: paid"),
        [&](std::size_t i) { return dollars(c.offers[i].schedule.in5YearsPaid); });
    row(result, tr("In 5 Years: principal paid off"),
        [&](std::size_t i) { return dollars(c.offers[i].schedule.in5YearsPrincipal); });
    row(result, tr("Cost at %1", "a span of years").arg(years(c.horizonYears)),
        [&](std::size_t i) { return cents(c.offers[i].costAtHorizon); });
    row(result, tr("Cheapest at %1", "a span of years").arg(years(c.horizonYears)),
        [&](std::size_t i) {
            return static_cast<int>(i) == c.cheapestAtHorizon ? cheapestWord() : QString();
        });
    row(result, tr("Break-even against %1").arg(t.offers.value(0)),
        [&](std::size_t i) { return breakEvenText(c.offers[i].breakEvenMonth, i == 0); });
    return t;
}

CostChartData CompareOffersReport::chart(const CompareOffersData& data) {
    CostChartData chart;
    chart.conventions = data.conventions;
    if (!data.comparison)
        return chart;
    for (std::size_t i = 0; i < data.comparison->offers.size() && i < data.offers.size(); ++i)
        chart.lines.push_back({QString::fromStdString(data.offers[i].name),
                               data.comparison->offers[i].schedule.cost});
    chart.horizonMonth = 12 * data.comparison->horizonYears;
    return chart;
}

void CompareOffersReport::beforePrint() {
    auto shownTable = std::make_shared<ComparisonTable>(table(data_));
    table_->table = shownTable;
    chart_->data = std::make_shared<CostChartData>(chart(data_));
    const int rows = static_cast<int>(shownTable->rows.size()) + 1;
    chart_->top = kTableTop + rows * kLineHeight + 40;
    title_->caption = report_.title;
    const QDate date = data_.printDate.isValid() ? data_.printDate : QDate::currentDate();
    footer_.start(report_, tr("Printed on %1").arg(QLocale().toString(date, QLocale::ShortFormat)));
}

} // namespace report
