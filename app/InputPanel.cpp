#include "app/InputPanel.h"

#include "app/EntryPictures.h"
#include "app/Settings.h"
#include "app/TFixedFeesPanel.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/RadioGroup.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>

#include <functional>

namespace app {

namespace {

const QStringList kIncrementCaptions = {" 100",  " 250",  " 500",  " 1000", " 2000",
                                        " 2500", " 3000", " 4000", " 5000", " 7500"};
constexpr int kDefaultIncrement = 3;

// Tells whether assistive technology (a screen reader) listens: at once, and at every change,
// for one may start or stop while the program runs.
class AssistiveTechnologyWatch : public QObject, public QAccessible::ActivationObserver {
public:
    AssistiveTechnologyWatch(std::function<void(bool)> changed, QObject* parent)
        : QObject(parent), changed_(std::move(changed)) {
        QAccessible::installActivationObserver(this);
        changed_(QAccessible::isActive());
    }
    ~AssistiveTechnologyWatch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override { changed_(active); }

private:
    std::function<void(bool)> changed_;
};

} // namespace

InputPanel::InputPanel(const calc::NumberConventions& conventions, QAction* calcFixed,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setAccessibleName(tr("Loan inputs"));
    createFields(conventions);

    auto* btnCalcFixed = new platform::GraphicButton(calcFixed, this);
    btnCalcFixed->setObjectName(QStringLiteral("btnCalcFixed"));
    btnCalcFixed->setGeometry(436, 61, 24, 24);
    btnCalcFixed->setIconSize(QSize(18, 18));
    // Named by what it does; its hint tells how.
    btnCalcFixed->setAccessibleName(QString(calcFixed->text()).remove(QLatin1Char('&')));
    btnCalcFixed->setAccessibleDescription(btnCalcFixed->statusTip().trimmed());

    createIncrementGroups();

    pnlFixedFees = new TFixedFeesPanel(conventions, this);
    pnlFixedFees->setGeometry(7, 1, 598, 130);
    pnlFixedFees->hide();
    connect(pnlFixedFees, &TFixedFeesPanel::fieldExited, this, [this] { emit feeItemLeft(); });
    connect(pnlFixedFees, &TFixedFeesPanel::okClicked, this, [this] { emit feesOkClicked(); });
    connect(pnlFixedFees, &TFixedFeesPanel::titleClicked, this,
            [this] { emit feesTitleClicked(); });

    // The entry fields in reading order, then the results, which take a Tab stop only while
    // assistive technology listens. Then come the increment groups and the table (made after
    // this panel) by the order of their making: setTabOrder ignores a group, which takes no
    // focus itself, only its checked item does.
    setTabOrder(edtPurchasePrice, edtDownPaymentPercent);
    setTabOrder(edtDownPaymentPercent, edtTerm);
    setTabOrder(edtTerm, edtInterest);
    setTabOrder(edtInterest, edtDownPayment);
    setTabOrder(edtDownPayment, edtLoan);
    setTabOrder(edtLoan, edtPayment);
    setTabOrder(edtPayment, edtFixedFees);
    setTabOrder(edtFixedFees, edtAPR);
    new AssistiveTechnologyWatch([this](bool listening) { followAssistiveTechnology(listening); },
                                 this);
}

void InputPanel::createFields(const calc::NumberConventions& conventions) {
    struct FieldSpec {
        platform::PictureField** field;
        const char* name;
        const char* caption;
        const platform::Picture& picture;
        bool readOnly;
        int left;
        int top;
        int width;
    };
    constexpr int rowTops[] = {20, 62, 104};
    const FieldSpec specs[] = {
        {&edtPurchasePrice, "edtPurchasePrice", QT_TR_NOOP("Purchase Price"), entry::kPurchasePrice,
         false, 158, rowTops[0], 100},
        {&edtDownPaymentPercent, "edtDownPaymentPercent", QT_TR_NOOP("Percent Down"),
         entry::kDownPaymentPercent, false, 158, rowTops[1], 100},
        {&edtDownPayment, "edtDownPayment", QT_TR_NOOP("Down Payment"), entry::kMoney, true, 158,
         rowTops[2], 100},
        {&edtLoan, "edtLoan", QT_TR_NOOP("Loan Amount"), entry::kMoney, true, 263, rowTops[0], 100},
        {&edtTerm, "edtTerm", QT_TR_NOOP("Term in Years"), entry::kTerm, false, 263, rowTops[1],
         100},
        {&edtInterest, "edtInterest", QT_TR_NOOP("Interest Rate"), entry::kInterest, false, 263,
         rowTops[2], 100},
        {&edtPayment, "edtPayment", QT_TR_NOOP("Payment (P&&I)"), entry::kMoney, true, 367,
         rowTops[0], 67},
        {&edtFixedFees, "edtFixedFees", QT_TR_NOOP("Total Fixed Fees"), entry::kFees, true, 367,
         rowTops[1], 67},
        {&edtAPR, "edtAPR", QT_TR_NOOP("APR"), entry::kPercent, true, 367, rowTops[2], 67},
    };
    for (const FieldSpec& s : specs) {
        auto* field = new platform::PictureField(s.picture, this);
        field->setObjectName(QLatin1String(s.name));
        field->setConventions(conventions);
        field->setReadOnlyField(s.readOnly);
        field->setGeometry(s.left, s.top, s.width, 22);
        // "&&" shows one ampersand, as in "Payment (P&&I)".
        auto* label = new QLabel(tr(s.caption), this);
        label->setGeometry(s.left, s.top - 15, 100, 14);
        label->setBuddy(field);
        field->setAccessibleName(
            QString(label->text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
        *s.field = field;
        connect(field, &platform::PictureField::exited, this,
                [this, field] { emit inputLeft(field); });
    }
}

void InputPanel::createIncrementGroups() {
    auto group = [this](platform::RadioGroup** group, const char* name, const char* caption,
                        int left) {
        auto* label = new QLabel(tr(caption), this);
        label->setGeometry(left + 4, 3, 148, 14);
        *group = new platform::RadioGroup(kIncrementCaptions, 2, this);
        (*group)->setObjectName(QLatin1String(name));
        (*group)->setGeometry(left, 18, 150, 108);
        (*group)->setItemIndex(kDefaultIncrement);
        QString groupName = label->text();
        if (groupName.endsWith(QLatin1Char(':')))
            groupName.chop(1); // the group's name, not a caption that leads to it
        (*group)->setGroupName(groupName);
        connect(*group, &platform::RadioGroup::clicked, this,
                [this, g = *group] { emit inputLeft(g); });
    };
    group(&rgLoan, "rgLoan", QT_TR_NOOP("Purchase Price Increment:"), 4);
    group(&rgFixed, "rgFixed", QT_TR_NOOP("Fixed Fees Increment:"), 462);
}

calc::LoanInputs InputPanel::inputs() const {
    calc::LoanInputs in;
    in.fees = edtFixedFees->asDouble();
    in.price = edtPurchasePrice->asDouble();
    in.downPercent = edtDownPaymentPercent->asDouble();
    in.termYears = edtTerm->asInteger();
    in.ratePercent = edtInterest->asDouble();
    in.loanStep = calc::IncrementStep(rgLoan->itemIndex());
    in.feeStep = calc::IncrementStep(rgFixed->itemIndex());
    return in;
}

calc::FeeItems InputPanel::feeItems() const {
    return pnlFixedFees->items();
}

double InputPanel::feesTotal() const {
    return pnlFixedFees->total();
}

void InputPanel::showStored(const LastValues& values) {
    edtPurchasePrice->setAsDouble(values.price);
    edtDownPaymentPercent->setAsDouble(values.downPercent);
    edtTerm->setAsInteger(values.term);
    edtInterest->setAsDouble(values.interest);
}

void InputPanel::showDownPayment(double downPayment) {
    edtDownPayment->setAsDouble(downPayment);
}

void InputPanel::showFigures(const calc::LoanFigures& figures) {
    edtAPR->setAsDouble(figures.apr);
    edtFixedFees->setAsDouble(figures.fees);
    edtLoan->setAsDouble(figures.loan);
    edtPayment->setAsDouble(figures.payment);
}

void InputPanel::reset() {
    showStored(LastValues{});
    for (platform::PictureField* field : resultFields())
        field->setAsDouble(0);
    pnlFixedFees->clearItems();
}

calc::FeeItems InputPanel::addFees() {
    const calc::FeeItems fees = pnlFixedFees->items();
    pnlFixedFees->setTotal(fees.total());
    edtFixedFees->setAsDouble(fees.total());
    return fees;
}

bool InputPanel::feesOpen() const {
    return pnlFixedFees->isVisible();
}

void InputPanel::setFeesOpen(bool open) {
    // The focus moves before anything is hidden or disabled, so that the field losing it runs
    // its exit handling as it would for a click elsewhere.
    if (open) {
        pnlFixedFees->show();
        pnlFixedFees->raise();
        pnlFixedFees->firstItem()->setFocus(Qt::OtherFocusReason);
    } else if (pnlFixedFees->isVisible()) {
        edtPurchasePrice->setEnabled(true);
        edtPurchasePrice->setFocus(Qt::OtherFocusReason);
    }
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != pnlFixedFees)
            w->setEnabled(!open);
    pnlFixedFees->setVisible(open);
}

std::array<platform::PictureField*, 5> InputPanel::resultFields() const {
    return {edtDownPayment, edtLoan, edtPayment, edtFixedFees, edtAPR};
}

void InputPanel::announceResults() {
    // Each field reports its own text changes as the run writes it; a screen reader learns
    // here that the run is done and these are its results.
    for (platform::PictureField* field : resultFields()) {
        QAccessibleValueChangeEvent changed(field, field->text());
        QAccessible::updateAccessibility(&changed);
    }
}

void InputPanel::followAssistiveTechnology(bool listening) {
    // A screen reader reads what has the focus: its user reaches the results by Tab after the
    // inputs. Without one they stay out of the way of typing, as read-only fields do.
    for (platform::PictureField* field : resultFields())
        field->setFocusPolicy(listening ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace app
