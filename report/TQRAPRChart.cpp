#include "report/TQRAPRChart.h"

#include "platform/core/EngineText.h"
#include "platform/core/Translations.h"
#include "product/Product.h"

namespace report {

namespace {

using print::Band;
using print::DateTimeLabel;
using print::Label;
using print::Shape;

constexpr auto kRight = Qt::AlignRight;
constexpr auto kLeft = Qt::AlignLeft;
constexpr auto kCentre = Qt::AlignHCenter;

// Header values: label, value, form.
enum class Form { Money, Percent, Term };
struct HeaderValue {
    const char* label;
    double ChartData::*value;
    Form form;
};
constexpr HeaderValue kHeaderValues[] = {
    {"lblPurchasePrice", &ChartData::purchasePrice, Form::Money},
    {"lblDownPaymentPercent", &ChartData::downPaymentPercent, Form::Percent},
    {"lblDownPaymentAmount", &ChartData::downPayment, Form::Money},
    {"lblLoanAmount", &ChartData::loan, Form::Money},
    {"lblLoanTerm", nullptr, Form::Term},
    {"lblInterestRate", &ChartData::interestRate, Form::Percent},
    {"lblPayment", &ChartData::payment, Form::Money},
    {"lblTotalFixedFees", &ChartData::totalFixedFees, Form::Money},
    {"lblAPR", &ChartData::apr, Form::Percent},
    {"lblOriginationFee", &ChartData::originationFees, Form::Money},
    {"lblPoints", &ChartData::points, Form::Money},
    {"lblPMI", &ChartData::prepaidInterest, Form::Money},
    {"lblMIP", &ChartData::insurancePremiums, Form::Money},
    {"lblBuydown", &ChartData::buydownFunds, Form::Money},
    {"lblFloodCheck", &ChartData::floodCheckFee, Form::Money},
    {"lblTaxServicing", &ChartData::taxServicingFee, Form::Money},
    {"lblOtherFees", &ChartData::otherFees, Form::Money},
    {"lblTotalFixed", &ChartData::feesTotal, Form::Money},
};

} // namespace

TQRAPRChart::TQRAPRChart(const calc::NumberConventions& conventions) : FConventions(conventions) {
    Rep.title = tr("of Annual Percentage Rates");
    Rep.beforePrint = [this] { RepBeforePrint(); };
    Rep.needData = [this] { return RepNeedData(); };
    buildTitle();
    buildPageHeader();
    buildDetail();
    buildPageFooter();
}

Label* TQRAPRChart::named(const QString& name, Label* label) {
    FLabels[name] = label;
    return label;
}

Label* TQRAPRChart::label(const QString& name) const {
    const auto it = FLabels.find(name);
    return it == FLabels.end() ? nullptr : it->second;
}

void TQRAPRChart::buildTitle() {
    Band* title = Rep.addBand(Band::Title, 136);
    named("lblTitle", title->add<Label>(QRect(25, 80, 444, 32), kLeft, 27, true, false,
                                        QCoreApplication::translate(product::kTextContext,
                                                                    product::kChartTitle)));
}

void TQRAPRChart::buildPageHeader() {
    Band* band = Rep.addBand(Band::PageHeader, 264);
    band->beforePrint = [this] { PageHeaderBeforePrint(); };
    band->add<Shape>(Shape::HorizontalLine, QRect(25, 3, 735, 4));
    auto caption = [band](int left, int top, int width, int height, int size, bool bold,
                          const char* text) {
        band->add<Label>(QRect(left, top, width, height), kRight, size, bold, false, tr(text));
    };
    caption(123, 18, 160, 16, 13, true, QT_TR_NOOP("Mortgage Loan Variables"));
    caption(565, 18, 70, 16, 13, true, QT_TR_NOOP("Fixed Fees"));

    struct Row {
        int left, top, width;
        const char* text;
    };
    constexpr Row loanCaptions[] = {{106, 41, 87, QT_TR_NOOP("Purchase Price:")},
                                    {93, 60, 100, QT_TR_NOOP("Down Payment %:")},
                                    {62, 79, 131, QT_TR_NOOP("Down Payment Amount:")},
                                    {117, 97, 76, QT_TR_NOOP("Loan Amount:")},
                                    {130, 117, 63, QT_TR_NOOP("Loan Term:")},
                                    {120, 135, 73, QT_TR_NOOP("Interest Rate:")},
                                    {98, 154, 95, QT_TR_NOOP("Monthly Payment:")},
                                    {100, 173, 93, QT_TR_NOOP("Total Fixed Fees:")},
                                    {166, 192, 27, QT_TR_NOOP("APR:")}};
    for (const Row& r : loanCaptions)
        caption(r.left, r.top, r.width, 15, 12, false, r.text);
    constexpr int valueTops[] = {41, 60, 79, 98, 117, 135, 154, 173, 192};
    for (int i = 0; i < 9; ++i)
        named(QLatin1String(kHeaderValues[i].label),
              band->add<Label>(QRect(210, valueTops[i], 88, 15), kRight, 12, true));

    constexpr Row feeCaptions[] = {{504, 42, 87, QT_TR_NOOP("Origination Fee:")},
                                   {553, 61, 38, QT_TR_NOOP("Points:")},
                                   {454, 80, 137, QT_TR_NOOP("Prepaid Mortage Interest:")},
                                   {418, 99, 173, QT_TR_NOOP("Mortgage Insurance Premiums:")},
                                   {500, 118, 91, QT_TR_NOOP("Buydown Funds:")},
                                   {495, 136, 96, QT_TR_NOOP("Flood Check Fee:")},
                                   {492, 155, 99, QT_TR_NOOP("Tax Servicing Fee:")},
                                   {527, 174, 64, QT_TR_NOOP("Other Fees:")},
                                   {561, 193, 30, QT_TR_NOOP("Total:")}};
    for (const Row& r : feeCaptions)
        caption(r.left, r.top, r.width, 15, 12, false, r.text);
    for (int i = 9; i < 18; ++i) {
        // Sized to the text, right edge at 676.
        const int top = feeCaptions[i - 9].top;
        named(QLatin1String(kHeaderValues[i].label),
              band->add<Label>(QRect(576, top, 101, 15), kRight, 12, i == 17, true));
    }

    band->add<Shape>(Shape::HorizontalLine, QRect(25, 226, 735, 4));
    caption(52, 246, 82, 15, 12, true, QT_TR_NOOP("Loan Amounts"));
    band->add<Shape>(Shape::HorizontalLine, QRect(177, 256, 84, 6), 3);
    caption(271, 245, 335, 16, 13, true,
            QT_TR_NOOP("Annual Percentage Rates by Loan's Total Fixed Fees"));
    band->add<Shape>(Shape::HorizontalLine, QRect(616, 256, 84, 6), 3);
}

void TQRAPRChart::buildDetail() {
    Band* band = Rep.addBand(Band::Detail, 24);
    struct Box {
        int left, width, labelLeft;
    };
    constexpr Box boxes[] = {{46, 90, 50},   {137, 85, 138}, {223, 85, 224}, {309, 85, 310},
                             {395, 85, 397}, {481, 85, 483}, {567, 85, 569}, {653, 86, 655}};
    for (int i = 0; i < 8; ++i) {
        band->add<Shape>(Shape::Rectangle, QRect(boxes[i].left, 0, boxes[i].width, 22));
        named(QStringLiteral("lblColumn%1").arg(i + 1),
              band->add<Label>(QRect(boxes[i].labelLeft, 3, 82, 15), kCentre, 12));
    }
}

void TQRAPRChart::buildPageFooter() {
    Band* band = Rep.addBand(Band::PageFooter, 109);
    band->add<Shape>(Shape::HorizontalLine, QRect(25, 2, 735, 4));
    named("lblApplicationTitle", band->add<Label>(QRect(25, 4, 200, 14), kLeft, 11, false, true));
    band->add<DateTimeLabel>(QRect(309, 5, 300, 14), kLeft, 11, false, true, tr("Printed at "));
    named("lblURL", band->add<Label>(QRect(642, 4, 118, 14), kRight, 11));
    band->add<Label>(QRect(36, 33, 713, 14), kLeft, 11, false, false,
                     tr("NOTE:  While effort was made to ensure the accuracy of these "
                        "calculations, there is NO WARRANTY, expressed or implied, for the "
                        "accuracy or the"));
    band->add<Label>(QRect(36, 47, 713, 14), kLeft, 11, false, false,
                     tr("applicability of this information to your particular financial "
                        "situation.  Please consult your own qualified advisor before making any "
                        "financial decisions."));
}

void TQRAPRChart::RepBeforePrint() {
    // A file of the chart carries the whole title; the report's own title is the print job's.
    Rep.document = {QCoreApplication::translate(product::kTextContext, product::kChartTitle),
                    QLatin1String(product::kMakerName),
                    QStringLiteral("%1 %2").arg(QLatin1String(product::kAppTitle),
                                                QLatin1String(product::kVersionText))};
    label("lblTitle")->rect.moveTop(80);
    label("lblApplicationTitle")->caption = QLatin1String(product::kTitleWithVersion);
    label("lblURL")->caption = QLatin1String(product::kHomePage);
    ReportRow = 0;
}

bool TQRAPRChart::RepNeedData() {
    const QStringList cells = FData.rows.value(ReportRow);
    // The engine's captions in the header row are English, whoever filled the rows.
    for (int c = 0; c < 8; ++c)
        label(QStringLiteral("lblColumn%1").arg(c + 1))->caption =
            platform::TableCellText(cells.value(c));
    ++ReportRow;
    return FData.rows.size() >= ReportRow;
}

QString TQRAPRChart::money(double value) const {
    return platform::EngineText(calc::CurrencyText(value, 2, FConventions, 10));
}

QString TQRAPRChart::percent(double value) const {
    return platform::EngineText(calc::GeneralText(value, 5, FConventions)) + QLatin1Char('%');
}

QString TQRAPRChart::term(int years) {
    // English prints the plural whatever the number ("1 Years"); a translation may make it
    // singular.
    return tr("%n Years", nullptr, years);
}

void TQRAPRChart::PageHeaderBeforePrint() {
    for (const HeaderValue& v : kHeaderValues) {
        const double value = v.value ? FData.*v.value : FData.termYears;
        QString text;
        switch (v.form) {
        case Form::Money:
            text = money(value);
            break;
        case Form::Percent:
            text = percent(value);
            break;
        case Form::Term:
            text = term(FData.termYears);
            break;
        }
        label(QLatin1String(v.label))->caption = text;
    }
}

} // namespace report
