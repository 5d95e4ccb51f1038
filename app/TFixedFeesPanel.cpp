#include "app/TFixedFeesPanel.h"

#include "app/EntryPictures.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/PictureField.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace app {

namespace {

struct ItemSpec {
    const char* name;
    const char* caption;
    int left;
    int top;
    int tabOrder;
};

// In summation order; the tab order runs across the rows instead.
constexpr ItemSpec kItems[] = {
    {"edtOriginationFees", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Origination Fees"), 17, 47,
     0},
    {"edtPoints", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Points"), 17, 89, 4},
    {"edtPrepaidMortgageInterest", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Prepaid Interest"),
     135, 47, 1},
    {"edtMortgageInsurancePremiums",
     QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Insurance Premiums"), 135, 89, 5},
    {"edtBuydownFunds", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Buydown Funds"), 253, 47, 2},
    {"edtFloodCheckFee", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Flood Check Fee"), 253, 89, 6},
    {"edtTaxServicingFee", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Tax Servicing Fee"), 371, 47,
     3},
    {"edtOtherFees", QT_TRANSLATE_NOOP("app::TFixedFeesPanel", "Other Fees"), 371, 89, 7},
};

} // namespace

TFixedFeesPanel::TFixedFeesPanel(const calc::NumberConventions& conventions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnlFixedFees"));
    setAutoFillBackground(true);

    auto* title = new QLabel(tr("Fixed Fees Entry"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(platform::ArialPixels(16, true));
    title->move(8, 6);
    title->adjustSize();
    title->installEventFilter(this);
    lblTitle = title;

    auto field = [&](const char* name, const char* caption, int left, int top, int height,
                     bool boldCaption = false) {
        auto* f = new platform::PictureField(entry::kMoney, this);
        f->setObjectName(QLatin1String(name));
        f->setConventions(conventions);
        f->setGeometry(left, top, 93, height);
        auto* label = new QLabel(tr(caption), this);
        label->setGeometry(left, top - 15, 110, 14);
        label->setBuddy(f);
        label->setFont(platform::ArialPixels(11, boldCaption));
        connect(f, &platform::PictureField::exited, this, &TFixedFeesPanel::fieldExited);
        return f;
    };
    std::array<platform::PictureField*, 8> byTab{};
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const ItemSpec& s = kItems[i];
        FItems[i] = field(s.name, s.caption, s.left, s.top, 22);
        byTab[static_cast<std::size_t>(s.tabOrder)] = FItems[i];
    }

    edtTotal = field("edtTotal", QT_TR_NOOP("TOTAL"), 488, 47, 23, true);
    edtTotal->setFont(platform::ArialPixels(12, true));
    edtTotal->setReadOnlyField(true);

    auto* ok = new QPushButton(tr(" &OK"), this);
    ok->setObjectName(QStringLiteral("btnCloseFixedFees"));
    ok->setAccessibleName(ok->text().remove(QLatin1Char('&')).trimmed()); // without the blank
    ok->setGeometry(487, 88, 95, 25);
    ok->setStatusTip(tr("Click to close Fixed Fees Entry"));
    connect(ok, &QPushButton::clicked, this, &TFixedFeesPanel::okClicked);

    for (std::size_t i = 0; i + 1 < byTab.size(); ++i)
        setTabOrder(byTab[i], byTab[i + 1]);
    setTabOrder(byTab.back(), ok);
}

void TFixedFeesPanel::setTotal(double total) {
    edtTotal->setAsDouble(total);
}

double TFixedFeesPanel::total() const {
    return edtTotal->asDouble();
}

calc::FeeItems TFixedFeesPanel::items() const {
    auto value = [this](std::size_t i) { return FItems[i]->asDouble(); };
    // The fields in the items' order.
    return {value(0), value(1), value(2), value(3), value(4), value(5), value(6), value(7)};
}

void TFixedFeesPanel::clearItems() {
    for (platform::PictureField* item : FItems)
        item->setAsDouble(0);
    edtTotal->setAsDouble(0);
}

bool TFixedFeesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTitle && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit titleClicked();
    return QWidget::eventFilter(watched, event);
}

} // namespace app
