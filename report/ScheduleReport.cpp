#include "report/ScheduleReport.h"

#include "platform/core/EngineText.h"
#include "platform/gui/Fonts.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

#include <string>

namespace report {

namespace {

using print::Band;
using print::Element;
using print::Label;
using print::Shape;

constexpr auto kRight = Qt::AlignRight;
constexpr auto kLeft = Qt::AlignLeft;
constexpr int kDrawFlags =
    Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;

// The table's columns, month first; every text is right-aligned in its box.
constexpr int kColumns = 5;
constexpr int kTableLeft = 60;
constexpr int kTableRight = 750;
constexpr int kColumnRights[kColumns] = {150, 300, 450, 600, kTableRight};
constexpr int kColumnWidths[kColumns] = {90, 140, 140, 140, 140};
constexpr int kLineHeight = 17;
constexpr int kTextSize = 12;

QRect ColumnBox(int column, int top) {
    return QRect(kColumnRights[column] + 1 - kColumnWidths[column], top, kColumnWidths[column], 15);
}

} // namespace

// What one preparation prints, shared by the elements that its pages hold.
struct ScheduleReport::Run {
    ScheduleReportData data;
    calc::NumberConventions nc;
    QFont font = platform::ArialPixels(kTextSize);
    QFont bold = platform::ArialPixels(kTextSize, true);
    int rows = 0;      // months; row `rows` is the totals line
    int nextRow = 0;   // the row the next detail line prints
    QString totalText; // the totals line's caption

    QString money(double value) const {
        return platform::EngineText(calc::CurrencyText(value, 2, nc));
    }

    std::array<QString, kColumns> texts(int row) const {
        if (row >= rows) {
            const calc::LoanCalculations& c = data.calculations;
            return {totalText, money(c.totalOfPayments), money(c.totalInterest),
                    money(c.totalPrincipal), QString()};
        }
        const calc::ScheduleRow& r = data.schedule->row(row);
        return {platform::EngineText(
                    calc::GroupThousands(std::to_string(row + 1), nc.thousandsSeparator)),
                money(r.payment), money(r.interest), money(r.principal), money(r.balance)};
    }
};

// One month's line, or the totals line after the last month: it holds its row number only and
// formats its texts when its page is drawn.
class ScheduleReport::Line : public Element {
public:
    std::shared_ptr<const Run> run;
    int row = 0;

    void paint(QPainter& p, QPoint origin) const override {
        const bool totals = row >= run->rows;
        p.setFont(totals ? run->bold : run->font);
        p.setPen(QPen(Qt::black, 1));
        if (totals)
            p.drawLine(origin + QPoint(kTableLeft, 0), origin + QPoint(kTableRight, 0));
        const std::array<QString, kColumns> texts = run->texts(row);
        for (int c = 0; c < kColumns; ++c)
            p.drawText(ColumnBox(c, 1).translated(origin), kDrawFlags, texts[c]);
    }
    std::shared_ptr<const Element> snapshot() const override {
        return std::make_shared<Line>(*this);
    }
};

ScheduleReport::ScheduleReport(const calc::NumberConventions& conventions) : nc_(conventions) {
    report_.title = tr("Amortization Schedule");
    report_.topMargin = 48;
    report_.beforePrint = [this] { beforePrint(); };
    report_.needData = [this] { return needData(); };
    buildTitle();
    buildPageHeader();
    buildDetail();
}

ScheduleReport::~ScheduleReport() = default;

void ScheduleReport::setData(ScheduleReportData data) {
    data_ = std::move(data);
    // Named before preparing: the progress window of a preparation shows the title.
    report_.title = tr("Amortization Schedule");
}

void ScheduleReport::buildTitle() {
    Band* band = report_.addBand(Band::Title, 212);
    band->beforePrint = [this] { fillTitle(); };
    title_ = band->add<Label>(QRect(25, 0, 735, 32), kLeft, 27, true);
    // Two columns of eight: the loan on the left, its disclosure figures on the right.
    constexpr int kRows = 8;
    for (int i = 0; i < 2 * kRows; ++i) {
        const bool left = i < kRows;
        const int top = 44 + (i % kRows) * 19;
        titleCaptions_[i] = band->add<Label>(
            left ? QRect(25, top, 176, 15) : QRect(385, top, 216, 15), kRight, kTextSize);
        titleValues_[i] = band->add<Label>(
            left ? QRect(210, top, 160, 15) : QRect(610, top, 140, 15), kRight, kTextSize, true);
    }
}

void ScheduleReport::buildPageHeader() {
    Band* band = report_.addBand(Band::PageHeader, 28);
    for (int c = 0; c < kColumns; ++c)
        columnCaptions_[c] = band->add<Label>(ColumnBox(c, 5), kRight, kTextSize, true);
    band->add<Shape>(Shape::HorizontalLine, QRect(kTableLeft, 22, kTableRight - kTableLeft, 4));
}

void ScheduleReport::buildDetail() {
    Band* band = report_.addBand(Band::Detail, kLineHeight);
    line_ = band->add<Line>();
}

void ScheduleReport::beforePrint() {
    auto run = std::make_shared<Run>();
    run->data = data_;
    run->nc = nc_;
    run->rows = data_.schedule ? data_.schedule->rowCount() : 0;
    run->totalText = tr("Total");
    run_ = run;
    line_->run = run;

    title_->caption = report_.title;
    const QString columns[kColumns] = {tr("Month"), tr("Payment"), tr("Interest"), tr("Principal"),
                                       tr("Balance")};
    for (int c = 0; c < kColumns; ++c)
        columnCaptions_[c]->caption = columns[c];
    // One time for every page of the run.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    footer_.start(report_, tr("Printed at %1 %2")
                               .arg(locale.toString(now.date(), QLocale::ShortFormat),
                                    locale.toString(now.time(), QLocale::LongFormat)));
}

void ScheduleReport::fillTitle() {
    const Run& run = *run_;
    const calc::LoanInputs& in = run.data.inputs;
    const calc::LoanFigures& f = run.data.figures;
    const calc::LoanCalculations& c = run.data.calculations;
    auto percent = [&](double value) {
        return platform::EngineText(calc::GeneralText(value, 5, run.nc)) + QLatin1Char('%');
    };
    const QString years = platform::EngineText(calc::GeneralText(in.termYears, 15));
    const std::pair<QString, QString> rows[] = {
        {tr("Purchase Price:"), run.money(in.price)},
        {tr("Down Payment:"), tr("%1 (%2)").arg(run.money(f.downPayment), percent(in.downPercent))},
        {tr("Loan Amount:"), run.money(f.loan)},
        {tr("Loan Term:"),
         in.termYears == 1 ? tr("%1 Year").arg(years) : tr("%1 Years").arg(years)},
        {tr("Interest Rate:"), percent(in.ratePercent)},
        {tr("Monthly Payment:"), run.money(c.payment)},
        {tr("Total Fixed Fees:"), run.money(f.fees)},
        {tr("APR:"), platform::EngineText(calc::PercentText(c.apr, run.nc))},
        {tr("Amount Financed:"), run.money(c.amountFinanced)},
        {tr("Finance Charge:"), run.money(c.financeCharge)},
        {tr("Total of Payments:"), run.money(c.totalOfPayments)},
        {tr("Total Interest Percentage (TIP):"),
         platform::EngineText(calc::PercentText(c.totalInterestPercentage, run.nc))},
        {tr("Paid in 5 Years:"), run.money(c.in5YearsPaid)},
        {tr("Principal Paid Off in 5 Years:"), run.money(c.in5YearsPrincipal)},
        {tr("Final Payment:"), run.money(c.finalPayment)},
        {tr("Number of Payments:"), platform::EngineText(calc::GroupThousands(
                                        std::to_string(c.payments), run.nc.thousandsSeparator))},
    };
    for (std::size_t i = 0; i < titleValues_.size(); ++i) {
        titleCaptions_[i]->caption = rows[i].first;
        titleValues_[i]->caption = rows[i].second;
    }
}

bool ScheduleReport::needData() {
    // The months, then the totals line.
    if (run_->nextRow > run_->rows)
        return false;
    line_->row = run_->nextRow++;
    return true;
}

} // namespace report
