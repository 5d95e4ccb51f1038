#include "report/LoanEstimateReport.h"

#include "platform/core/EngineText.h"
#include "platform/gui/Fonts.h"

#include <QLocale>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <string>
#include <vector>

namespace report {

namespace {

using print::Band;
using print::Element;
using print::Label;

constexpr int kLineHeight = 17;
constexpr int kTextSize = 12;
constexpr int kLeft = 25;
constexpr int kRight = 760;
constexpr int kIndent = 40;
constexpr int kFigureValueLeft = 480; // a figure's caption ends here, its value follows
constexpr int kFigureValueWidth = 160;
// The Projected Payments table: the row captions, then up to four columns of years.
constexpr int kTableCaptionWidth = 205;
constexpr int kTableColumnsLeft = 250;
constexpr int kTableColumnWidth = 125;
constexpr int kTableColumns = 4;

QString Text(const std::string& text) {
    return platform::EngineText(text);
}

// `text` broken into lines no wider than `width` in `font`, where Qt breaks text.
QStringList BrokenLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// One line below the title: a heading, a figure with its value, a line of the Projected
// Payments table or a note.
struct Row {
    enum Kind { Blank, Heading, Figure, TotalFigure, TableCaptions, TableRow, Note };
    Kind kind = Blank;
    QStringList texts; // caption and value; a table's caption and cells; a note's text
};

} // namespace

// What one preparation prints, shared by the elements its pages hold.
struct LoanEstimateReport::Run {
    std::vector<Row> rows;
    QFont font = platform::ArialPixels(kTextSize);
    QFont bold = platform::ArialPixels(kTextSize, true);
    QFont heading = platform::ArialPixels(15, true);
    int nextRow = 0;
};

class LoanEstimateReport::Line : public Element {
public:
    std::shared_ptr<const Run> run;
    int row = -1; // none: draws nothing

    void paint(QPainter& p, QPoint origin) const override {
        if (!run || row < 0)
            return;
        const Row& r = run->rows[static_cast<std::size_t>(row)];
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
        const auto box = [&](int left, int width) {
            return QRect(left, 1, width, 15).translated(origin);
        };
        p.setPen(Qt::black);
        switch (r.kind) {
        case Row::Blank:
            break;
        case Row::Heading:
            p.setFont(run->heading);
            p.drawText(box(kLeft, kRight - kLeft), flags | Qt::AlignLeft, r.texts.value(0));
            p.drawLine(origin + QPoint(kLeft, kLineHeight - 1),
                       origin + QPoint(kRight, kLineHeight - 1));
            break;
        case Row::Figure:
        case Row::TotalFigure:
            p.setFont(r.kind == Row::TotalFigure ? run->bold : run->font);
            p.drawText(box(kIndent, kFigureValueLeft - kIndent), flags | Qt::AlignLeft,
                       r.texts.value(0));
            p.setFont(run->bold);
            p.drawText(box(kFigureValueLeft, kFigureValueWidth), flags | Qt::AlignRight,
                       r.texts.value(1));
            break;
        case Row::TableCaptions:
        case Row::TableRow: {
            const bool captions = r.kind == Row::TableCaptions;
            p.setFont(run->bold);
            p.drawText(box(kIndent, kTableCaptionWidth), flags | Qt::AlignLeft, r.texts.value(0));
            p.setFont(captions ? run->bold : run->font);
            for (int c = 0; c < kTableColumns && c + 1 < r.texts.size(); ++c)
                p.drawText(box(kTableColumnsLeft + c * kTableColumnWidth, kTableColumnWidth),
                           flags | Qt::AlignRight, r.texts[c + 1]);
            if (captions)
                p.drawLine(origin + QPoint(kIndent, kLineHeight - 1),
                           origin + QPoint(kRight - 10, kLineHeight - 1));
            break;
        }
        case Row::Note:
            p.setFont(run->font);
            p.drawText(box(kIndent, kRight - kIndent), flags | Qt::AlignLeft, r.texts.value(0));
            break;
        }
    }
    std::shared_ptr<const Element> snapshot() const override {
        return std::make_shared<Line>(*this);
    }
};

LoanEstimateReport::LoanEstimateReport() {
    report_.title = tr("Loan Estimate Figures");
    report_.topMargin = 48;
    report_.beforePrint = [this] { beforePrint(); };
    report_.needData = [this] { return needData(); };
    Band* title = report_.addBand(Band::Title, 44);
    title_ = title->add<Label>(QRect(kLeft, 0, kRight - kLeft, 32), Qt::AlignLeft, 27, true);
    line_ = report_.addBand(Band::Detail, kLineHeight)->add<Line>();
}

LoanEstimateReport::~LoanEstimateReport() = default;

void LoanEstimateReport::setData(LoanEstimateData data) {
    data_ = std::move(data);
    // Named before preparing: the progress window of a preparation shows the title.
    report_.title = tr("Loan Estimate Figures");
}

void LoanEstimateReport::beforePrint() {
    auto run = std::make_shared<Run>();
    const calc::LoanInputs& loan = data_.loan;
    const calc::DisclosureInputs& in = data_.inputs;
    const calc::DisclosureFigures& f = data_.figures;
    const calc::NumberConventions& nc = data_.conventions;
    const calc::LoanFigures loanFigures = calc::ComputeLoanFigures(loan);
    std::vector<Row>& rows = run->rows;

    const auto add = [&](Row::Kind kind, QStringList texts = {}) {
        rows.push_back({kind, std::move(texts)});
    };
    const auto figure = [&](const QString& caption, const QString& value) {
        add(Row::Figure, {caption, value});
    };
    // §1026.37(o)(4), §1026.38(t)(4): cents, whole dollars, and percentages to three
    // decimals without trailing zeros.
    const auto cents = [&](double value) { return Text(calc::CurrencyText(value, 2, nc)); };
    const auto dollars = [&](double value) { return Text(calc::AmountText(value, nc)); };
    // §1026.37(o)(4)(i)(B): the loan amount in cents, cut at the point when it is whole; the
    // price alike.
    const auto amount = [&](double value) {
        return std::round(value * 100) == std::round(value) * 100 ? dollars(value) : cents(value);
    };
    const auto percent = [&](double value) {
        std::string digits = calc::FixedText(value, 3, nc);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.size() >= nc.decimalSeparator.size() &&
            digits.compare(digits.size() - nc.decimalSeparator.size(), std::string::npos,
                           nc.decimalSeparator) == 0)
            digits.erase(digits.size() - nc.decimalSeparator.size());
        return tr("%1 %").arg(Text(digits));
    };
    const auto range = [&](const QString& low, const QString& high) {
        return low == high ? low : tr("%1 – %2").arg(low, high);
    };
    const auto months = [&](int count) {
        return count == 1 ? tr("1 month") : tr("%1 months").arg(count);
    };

    // The loan.
    add(Row::Heading, {tr("Loan")});
    figure(tr("Purchase Price"), amount(loan.price));
    figure(tr("Loan Amount"), amount(loanFigures.loan));
    figure(tr("Loan Term"),
           loan.termYears == 1 ? tr("1 year") : tr("%1 years").arg(loan.termYears));
    const calc::RatePlan& plan = in.ratePlan;
    if (plan.kind == calc::RatePlan::Kind::Steps && !plan.steps.empty()) {
        QStringList steps;
        for (std::size_t i = 0; i + 1 < plan.steps.size(); ++i)
            steps << tr("%1 for %2")
                         .arg(percent(plan.steps[i].ratePercent), months(plan.steps[i].months));
        const QString last = percent(plan.steps.back().ratePercent);
        figure(tr("Interest Rate"),
               steps.isEmpty() ? last
                               : tr("%1, then %2").arg(steps.join(QStringLiteral(", ")), last));
    } else if (plan.kind == calc::RatePlan::Kind::Arm) {
        const calc::AdjustableRate& arm = plan.arm;
        figure(tr("Interest Rate"), tr("%1 for %2, then adjusting every %3")
                                        .arg(percent(arm.initialRate), months(arm.initialMonths),
                                             months(arm.adjustEvery)));
        figure(tr("Fully Indexed Rate"), percent(arm.fullyIndexedRate));
        figure(tr("Adjustment Caps (first, later, lifetime)"),
               tr("%1 / %2 / %3 points")
                   .arg(Text(calc::GeneralText(arm.firstCap, 6, nc)),
                        Text(calc::GeneralText(arm.periodicCap, 6, nc)),
                        Text(calc::GeneralText(arm.lifetimeCap, 6, nc))));
    } else
        figure(tr("Interest Rate"), percent(loan.ratePercent));

    // §1026.38(o): the Closing Disclosure's Loan Calculations, in its order.
    add(Row::Blank);
    add(Row::Heading, {tr("Loan Calculations")});
    figure(tr("Total of Payments"), cents(f.totalOfPayments));
    figure(tr("Finance Charge"), cents(f.financeCharge));
    figure(tr("Amount Financed"), cents(f.amountFinanced));
    figure(tr("Annual Percentage Rate (APR)"), percent(f.apr));
    figure(tr("Total Interest Percentage (TIP)"), percent(f.tip));

    // §1026.37(c): a column for each span of years.
    add(Row::Blank);
    add(Row::Heading, {tr("Projected Payments")});
    QStringList captions{tr("Payment Calculation")}, principalInterest{tr("Principal & Interest")},
        insurance{tr("Mortgage Insurance")}, escrow{tr("Estimated Escrow")},
        total{tr("Estimated Total Monthly Payment")};
    for (const calc::ProjectedPaymentsColumn& c : f.projectedPayments) {
        captions << (c.fromYear == c.toYear ? tr("Year %1").arg(c.fromYear)
                                            : tr("Years %1 – %2").arg(c.fromYear).arg(c.toYear));
        principalInterest << range(cents(c.principalInterestMin), cents(c.principalInterestMax));
        insurance << (c.mortgageInsurance == 0 ? QStringLiteral("—")
                                               : dollars(c.mortgageInsurance));
        escrow << dollars(c.escrow);
        total << range(dollars(c.totalMin), dollars(c.totalMax));
    }
    add(Row::TableCaptions, captions);
    add(Row::TableRow, principalInterest);
    add(Row::TableRow, insurance);
    add(Row::TableRow, escrow);
    add(Row::TableRow, total);
    add(Row::Blank);
    figure(tr("Estimated Taxes, Insurance & Assessments"),
           tr("%1 a month").arg(dollars(f.monthlyTaxesInsurance)));

    // §1026.37(l)(1).
    add(Row::Blank);
    add(Row::Heading, {tr("In 5 Years")});
    figure(tr("Paid in principal, interest, mortgage insurance and loan costs"),
           dollars(f.in5YearsPaid));
    figure(tr("Principal paid off"), dollars(f.in5YearsPrincipal));

    // §1026.37(h)(1), a purchase.
    add(Row::Blank);
    add(Row::Heading, {tr("Cash to Close")});
    figure(tr("Total Closing Costs"), dollars(f.totalClosingCosts));
    figure(tr("Down Payment"), dollars(loanFigures.downPayment));
    figure(tr("Deposit"), dollars(-in.deposit));
    figure(tr("Seller Credits"), dollars(-in.sellerCredits));
    add(Row::TotalFigure, {tr("Cash to Close"), dollars(f.cashToClose)});

    add(Row::Blank);
    QStringList items;
    for (calc::FeeItem item : f.notFinanceCharges) {
        switch (item) {
        case calc::FeeItem::OriginationFees:
            items << tr("Origination Fees");
            break;
        case calc::FeeItem::Points:
            items << tr("Points");
            break;
        case calc::FeeItem::PrepaidInterest:
            items << tr("Prepaid Interest");
            break;
        case calc::FeeItem::InsurancePremiums:
            items << tr("Insurance Premiums");
            break;
        case calc::FeeItem::BuydownFunds:
            items << tr("Buydown Funds");
            break;
        case calc::FeeItem::FloodCheckFee:
            items << tr("Flood Check Fee");
            break;
        case calc::FeeItem::TaxServicingFee:
            items << tr("Tax Servicing Fee");
            break;
        case calc::FeeItem::OtherFees:
            items << tr("Other Fees");
            break;
        }
    }
    const QString note = items.isEmpty() ? tr("Every fee item is a finance charge.")
                                         : tr("Fee items that are not finance charges: %1.")
                                               .arg(items.join(QStringLiteral(", ")));
    for (const QString& line : BrokenLines(note, run->font, kRight - kIndent))
        add(Row::Note, {line});

    run_ = run;
    line_->run = run;
    title_->caption = report_.title;
    const QDate date = data_.printDate.isValid() ? data_.printDate : QDate::currentDate();
    footer_.start(report_, tr("Printed on %1").arg(QLocale().toString(date, QLocale::ShortFormat)));
}

bool LoanEstimateReport::needData() {
    if (run_->nextRow >= static_cast<int>(run_->rows.size()))
        return false;
    line_->row = run_->nextRow++;
    return true;
}

} // namespace report
