#include "app/DisclosureInputsWindow.h"

#include "app/DateField.h"
#include "app/EntryPictures.h"
#include "app/LoanSession.h"
#include "app/ScrollingContent.h"
#include "platform/core/EngineText.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/PictureField.h"
#include "platform/widgets/Placement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace app {

namespace {

constexpr calc::FeeSection kSections[] = {calc::FeeSection::A, calc::FeeSection::B,
                                          calc::FeeSection::C, calc::FeeSection::E,
                                          calc::FeeSection::F, calc::FeeSection::H};

// Months of a rate plan: no plan runs longer than the longest term.
const platform::Picture kMonths(QStringLiteral("iiiiiii"), 0, calc::kLongestScheduleMonths);

QString NameOf(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    return name.endsWith(QLatin1Char(':')) ? name.chopped(1) : name;
}

QString ObjectName(const char* prefix, calc::FeeItem item) {
    const std::string_view name = calc::FeeItemName(item);
    return QLatin1String(prefix) + QLatin1Char('_') +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QString DisclosureInputsWindow::feeItemCaption(calc::FeeItem item) {
    switch (item) {
    case calc::FeeItem::OriginationFees:
        return tr("Origination Fees");
    case calc::FeeItem::Points:
        return tr("Points");
    case calc::FeeItem::PrepaidInterest:
        return tr("Prepaid Interest");
    case calc::FeeItem::InsurancePremiums:
        return tr("Insurance Premiums");
    case calc::FeeItem::BuydownFunds:
        return tr("Buydown Funds");
    case calc::FeeItem::FloodCheckFee:
        return tr("Flood Check Fee");
    case calc::FeeItem::TaxServicingFee:
        return tr("Tax Servicing Fee");
    case calc::FeeItem::OtherFees:
        break;
    }
    return tr("Other Fees");
}

DisclosureInputsWindow::DisclosureInputsWindow(const calc::NumberConventions& conventions,
                                               LoanSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), nc_(conventions), session_(session) {
    setObjectName(QStringLiteral("frmDisclosureInputs"));
    setFont(platform::ArialPixels(11));
    platform::ReadWindowsAsWindows();

    auto* content = new QWidget(this);
    auto* top = new QVBoxLayout(content);
    top->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->addWidget(createFees());
    left->addWidget(createMortgageInsurance());
    left->addWidget(createEscrow());
    left->addStretch();
    right->addWidget(createRatePlan());
    right->addWidget(createDates());
    right->addWidget(createCash());
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    top->addLayout(columns);

    restore_ = new QPushButton(this);
    restore_->setObjectName(QStringLiteral("restoreDefaults"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("btnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restore_);
    buttons->addStretch();
    buttons->addWidget(close_);
    scroll_ = ScrollingContent(this, content, buttons);
    connect(restore_, &QPushButton::clicked, this, [this] { session_.setDisclosureInputs({}); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);

    // Each choice shown whole.
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Down the left column, then the right, then the buttons.
    QList<QWidget*> order;
    for (const FeeRow& row : fees_)
        order << row.section << row.financeCharge;
    order << miKind_ << miMonthly_ << miRate_ << taxes_ << insurance_ << planKind_ << steps_
          << initialRate_ << initialMonths_ << fullyIndexed_ << every_ << firstCap_ << periodicCap_
          << lifetimeCap_ << useDates_ << closing_ << firstPayment_ << deposit_ << credits_
          << restore_ << close_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(&session_, &LoanSession::disclosureChanged, this, [this] {
        if (!committing_)
            showInputs();
    });
    connect(&session_, &LoanSession::feesChanged, this, &DisclosureInputsWindow::showFees);
    retranslate();
    showInputs();
    showFees();
    ready_ = true;
    FitToContent(this, scroll_);
    QTimer::singleShot(0, this, [this] { FitToContent(this, scroll_); }); // once laid out
    platform::CentreOnScreen(this);
}

void DisclosureInputsWindow::showInFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QLabel* DisclosureInputsWindow::message(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    platform::SetTextColour(label, QColor(Qt::darkRed));
    label->hide();
    return label;
}

platform::PictureField* DisclosureInputsWindow::amountField(const platform::Picture& picture,
                                                            QWidget* parent, const char* name) {
    auto* field = new platform::PictureField(picture, parent);
    field->setConventions(nc_);
    field->setObjectName(QLatin1String(name));
    connect(field, &platform::PictureField::exited, this, &DisclosureInputsWindow::commit);
    return field;
}

QGroupBox* DisclosureInputsWindow::createFees() {
    feesBox_ = new QGroupBox(this);
    auto* layout = new QVBoxLayout(feesBox_);
    feesCaption_ = new QLabel(feesBox_);
    layout->addWidget(feesCaption_);
    auto* grid = new QGridLayout;
    for (std::size_t h = 0; h < feeHeaders_.size(); ++h) {
        feeHeaders_[h] = new QLabel(feesBox_);
        grid->addWidget(feeHeaders_[h], 0, static_cast<int>(h));
    }
    for (std::size_t i = 0; i < fees_.size(); ++i) {
        const calc::FeeItem item = calc::kFeeItems[i];
        FeeRow& row = fees_[i];
        row.name = new QLabel(feesBox_);
        row.amount = new QLineEdit(feesBox_);
        row.amount->setObjectName(ObjectName("amount", item));
        row.amount->setReadOnly(true);
        row.amount->setFrame(false);
        row.amount->setFocusPolicy(Qt::ClickFocus); // shown here, typed in the fee panel
        row.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::SetBackground(row.amount, QPalette::Base, Qt::transparent);
        row.section = new QComboBox(feesBox_);
        row.section->setObjectName(ObjectName("section", item));
        row.financeCharge = new QCheckBox(feesBox_);
        row.financeCharge->setObjectName(ObjectName("financeCharge", item));
        row.name->setBuddy(row.section);
        const int r = static_cast<int>(i) + 1;
        grid->addWidget(row.name, r, 0);
        grid->addWidget(row.amount, r, 1);
        grid->addWidget(row.section, r, 2);
        grid->addWidget(row.financeCharge, r, 3, Qt::AlignCenter);
        connect(row.section, &QComboBox::currentIndexChanged, this,
                &DisclosureInputsWindow::commit);
        connect(row.financeCharge, &QCheckBox::toggled, this, &DisclosureInputsWindow::commit);
    }
    feesCaption_->setBuddy(fees_[0].section);
    layout->addLayout(grid);
    return feesBox_;
}

QGroupBox* DisclosureInputsWindow::createMortgageInsurance() {
    miBox_ = new QGroupBox(this);
    auto* form = new QFormLayout(miBox_);
    miKindCaption_ = new QLabel(miBox_);
    miKind_ = new QComboBox(miBox_);
    miKind_->setObjectName(QStringLiteral("miKind"));
    miKindCaption_->setBuddy(miKind_);
    form->addRow(miKindCaption_, miKind_);
    miMonthlyCaption_ = new QLabel(miBox_);
    miMonthly_ = amountField(entry::kMoney, miBox_, "miMonthly");
    miMonthlyCaption_->setBuddy(miMonthly_);
    form->addRow(miMonthlyCaption_, miMonthly_);
    miRateCaption_ = new QLabel(miBox_);
    miRate_ = amountField(entry::kPercent, miBox_, "miRate");
    miRateCaption_->setBuddy(miRate_);
    form->addRow(miRateCaption_, miRate_);
    miMessage_ = message(miBox_, "miMessage");
    form->addRow(miMessage_);
    connect(miKind_, &QComboBox::currentIndexChanged, this, &DisclosureInputsWindow::commit);
    return miBox_;
}

QGroupBox* DisclosureInputsWindow::createEscrow() {
    escrowBox_ = new QGroupBox(this);
    auto* form = new QFormLayout(escrowBox_);
    taxesCaption_ = new QLabel(escrowBox_);
    taxes_ = amountField(entry::kMoney, escrowBox_, "yearlyTaxes");
    taxesCaption_->setBuddy(taxes_);
    form->addRow(taxesCaption_, taxes_);
    insuranceCaption_ = new QLabel(escrowBox_);
    insurance_ = amountField(entry::kMoney, escrowBox_, "yearlyInsurance");
    insuranceCaption_->setBuddy(insurance_);
    form->addRow(insuranceCaption_, insurance_);
    escrowMessage_ = message(escrowBox_, "escrowMessage");
    form->addRow(escrowMessage_);
    return escrowBox_;
}

QGroupBox* DisclosureInputsWindow::createRatePlan() {
    planBox_ = new QGroupBox(this);
    auto* form = new QFormLayout(planBox_);
    planKindCaption_ = new QLabel(planBox_);
    planKind_ = new QComboBox(planBox_);
    planKind_->setObjectName(QStringLiteral("ratePlanKind"));
    planKindCaption_->setBuddy(planKind_);
    form->addRow(planKindCaption_, planKind_);
    stepsCaption_ = new QLabel(planBox_);
    steps_ = new QLineEdit(planBox_);
    steps_->setObjectName(QStringLiteral("steps"));
    steps_->setMaxLength(200);
    steps_->setPlaceholderText(QStringLiteral("12@5.75,12@6.75,7.75"));
    stepsCaption_->setBuddy(steps_);
    form->addRow(stepsCaption_, steps_);
    stepsHint_ = new QLabel(planBox_);
    stepsHint_->setWordWrap(true);
    form->addRow(stepsHint_);
    auto row = [&](QLabel*& caption, platform::PictureField*& field,
                   const platform::Picture& picture, const char* name) {
        caption = new QLabel(planBox_);
        field = amountField(picture, planBox_, name);
        caption->setBuddy(field);
        form->addRow(caption, field);
    };
    row(initialRateCaption_, initialRate_, entry::kPercent, "armInitialRate");
    row(initialMonthsCaption_, initialMonths_, kMonths, "armInitialMonths");
    row(fullyIndexedCaption_, fullyIndexed_, entry::kPercent, "armFullyIndexedRate");
    row(everyCaption_, every_, kMonths, "armEvery");
    capsCaption_ = new QLabel(planBox_);
    firstCap_ = amountField(entry::kPercent, planBox_, "armFirstCap");
    periodicCap_ = amountField(entry::kPercent, planBox_, "armPeriodicCap");
    lifetimeCap_ = amountField(entry::kPercent, planBox_, "armLifetimeCap");
    capsCaption_->setBuddy(firstCap_);
    auto* caps = new QHBoxLayout;
    caps->addWidget(firstCap_);
    caps->addWidget(periodicCap_);
    caps->addWidget(lifetimeCap_);
    form->addRow(capsCaption_, caps);
    planMessage_ = message(planBox_, "ratePlanMessage");
    form->addRow(planMessage_);
    connect(planKind_, &QComboBox::currentIndexChanged, this, &DisclosureInputsWindow::commit);
    // Taken once typed: the texts on the way to a plan ("1", "12") are plans of their own.
    connect(steps_, &QLineEdit::editingFinished, this, &DisclosureInputsWindow::commit);
    return planBox_;
}

QGroupBox* DisclosureInputsWindow::createDates() {
    datesBox_ = new QGroupBox(this);
    auto* form = new QFormLayout(datesBox_);
    useDates_ = new QCheckBox(datesBox_);
    useDates_->setObjectName(QStringLiteral("useDates"));
    form->addRow(useDates_);
    closingCaption_ = new QLabel(datesBox_);
    closing_ = new DateField(datesBox_);
    closing_->setObjectName(QStringLiteral("closingDate"));
    closingCaption_->setBuddy(closing_);
    form->addRow(closingCaption_, closing_);
    firstPaymentCaption_ = new QLabel(datesBox_);
    firstPayment_ = new DateField(datesBox_);
    firstPayment_->setObjectName(QStringLiteral("firstPaymentDate"));
    firstPaymentCaption_->setBuddy(firstPayment_);
    form->addRow(firstPaymentCaption_, firstPayment_);
    datesMessage_ = message(datesBox_, "datesMessage");
    form->addRow(datesMessage_);
    connect(useDates_, &QCheckBox::toggled, this, &DisclosureInputsWindow::commit);
    connect(closing_, &QDateEdit::dateChanged, this, &DisclosureInputsWindow::commit);
    connect(firstPayment_, &QDateEdit::dateChanged, this, &DisclosureInputsWindow::commit);
    return datesBox_;
}

QGroupBox* DisclosureInputsWindow::createCash() {
    cashBox_ = new QGroupBox(this);
    auto* form = new QFormLayout(cashBox_);
    depositCaption_ = new QLabel(cashBox_);
    deposit_ = amountField(entry::kMoney, cashBox_, "deposit");
    depositCaption_->setBuddy(deposit_);
    form->addRow(depositCaption_, deposit_);
    creditsCaption_ = new QLabel(cashBox_);
    credits_ = amountField(entry::kMoney, cashBox_, "sellerCredits");
    creditsCaption_->setBuddy(credits_);
    form->addRow(creditsCaption_, credits_);
    cashMessage_ = message(cashBox_, "cashMessage");
    form->addRow(cashMessage_);
    return cashBox_;
}

void DisclosureInputsWindow::retranslate() {
    setWindowTitle(tr("Disclosure Inputs"));
    feesBox_->setTitle(tr("Fee Treatment"));
    feesCaption_->setText(tr("&Fee items: the Loan Estimate section of each, and whether it is "
                             "a prepaid finance charge"));
    feesCaption_->setWordWrap(true);
    feeHeaders_[0]->setText(tr("Fee item"));
    feeHeaders_[1]->setText(tr("Amount"));
    feeHeaders_[2]->setText(tr("Section"));
    feeHeaders_[3]->setText(tr("Finance charge"));
    const QString sections[] = {tr("A: Origination Charges"),
                                tr("B: Services You Cannot Shop For"),
                                tr("C: Services You Can Shop For"),
                                tr("E: Taxes and Other Government Fees"),
                                tr("F: Prepaids"),
                                tr("H: Other")};
    for (std::size_t i = 0; i < fees_.size(); ++i) {
        const QString name = feeItemCaption(calc::kFeeItems[i]);
        FeeRow& row = fees_[i];
        row.name->setText(name);
        row.amount->setAccessibleName(tr("%1 amount").arg(name));
        row.section->setAccessibleName(tr("%1 section").arg(name));
        row.financeCharge->setAccessibleName(tr("%1 is a finance charge").arg(name));
        const QSignalBlocker block(row.section);
        const int current = std::max(0, row.section->currentIndex());
        row.section->clear();
        for (const QString& s : sections)
            row.section->addItem(s);
        row.section->setCurrentIndex(current);
    }

    miBox_->setTitle(tr("Mortgage Insurance"));
    miKindCaption_->setText(tr("&Mortgage insurance:"));
    miKind_->setAccessibleName(tr("Mortgage insurance"));
    {
        const QSignalBlocker block(miKind_);
        const int current = std::max(0, miKind_->currentIndex());
        miKind_->clear();
        miKind_->addItems({tr("None"), tr("Monthly amount"), tr("Annual rate")});
        miKind_->setCurrentIndex(current);
    }
    miMonthlyCaption_->setText(tr("Monthly &amount:"));
    miMonthly_->setAccessibleName(tr("Monthly mortgage insurance amount"));
    miRateCaption_->setText(tr("Annual rat&e (% of the loan):"));
    miRate_->setAccessibleName(tr("Mortgage insurance annual rate in percent of the loan"));

    escrowBox_->setTitle(tr("Escrow"));
    taxesCaption_->setText(tr("&Yearly property taxes:"));
    taxes_->setAccessibleName(tr("Yearly property taxes"));
    insuranceCaption_->setText(tr("Yearly homeowner's i&nsurance:"));
    insurance_->setAccessibleName(tr("Yearly homeowner's insurance"));

    planBox_->setTitle(tr("Rate Plan"));
    planKindCaption_->setText(tr("&Rate plan:"));
    planKind_->setAccessibleName(tr("Rate plan"));
    {
        const QSignalBlocker block(planKind_);
        const int current = std::max(0, planKind_->currentIndex());
        planKind_->clear();
        planKind_->addItems(
            {tr("Fixed (the interest rate)"), tr("Steps"), tr("Discounted adjustable rate")});
        planKind_->setCurrentIndex(current);
    }
    stepsCaption_->setText(tr("&Steps:"));
    steps_->setAccessibleName(tr("Steps"));
    stepsHint_->setText(tr("Months@rate for each step, separated by commas; the last rate alone "
                           "holds for the rest of the term. A 2-1 buydown at 7.75%: "
                           "12@5.75,12@6.75,7.75"));
    steps_->setToolTip(stepsHint_->text());
    initialRateCaption_->setText(tr("&Initial rate (%):"));
    initialRate_->setAccessibleName(tr("Initial rate in percent"));
    initialMonthsCaption_->setText(tr("Initial mont&hs:"));
    initialMonths_->setAccessibleName(tr("Initial months"));
    fullyIndexedCaption_->setText(tr("Fully inde&xed rate (%):"));
    fullyIndexed_->setAccessibleName(tr("Fully indexed rate in percent, index plus margin"));
    everyCaption_->setText(tr("Adjusts e&very (months):"));
    every_->setAccessibleName(tr("Adjusts every so many months"));
    capsCaption_->setText(tr("Ca&ps (first, periodic, lifetime):"));
    firstCap_->setAccessibleName(tr("First adjustment cap in percentage points"));
    periodicCap_->setAccessibleName(tr("Periodic cap in percentage points"));
    lifetimeCap_->setAccessibleName(tr("Lifetime cap in percentage points"));

    datesBox_->setTitle(tr("Dates"));
    useDates_->setText(tr("&Use dates (the APR of the dated payments)"));
    useDates_->setAccessibleName(tr("Use dates"));
    closingCaption_->setText(tr("Closin&g date:"));
    closing_->setAccessibleName(tr("Closing date"));
    firstPaymentCaption_->setText(tr("First pa&yment date:"));
    firstPayment_->setAccessibleName(tr("First payment date"));

    cashBox_->setTitle(tr("Cash to Close"));
    depositCaption_->setText(tr("Dep&osit:"));
    deposit_->setAccessibleName(tr("Deposit"));
    creditsCaption_->setText(tr("Se&ller credits:"));
    credits_->setAccessibleName(tr("Seller credits"));

    // The area, its scroll bars and their holders: read as the inputs they scroll.
    for (QWidget* w : scroll_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != scroll_->widget())
            w->setAccessibleName(tr("Inputs"));
    for (QWidget* w : {static_cast<QWidget*>(scroll_), scroll_->widget(),
                       static_cast<QWidget*>(scroll_->verticalScrollBar()),
                       static_cast<QWidget*>(scroll_->horizontalScrollBar())})
        w->setAccessibleName(tr("Inputs"));
    restore_->setText(tr("Restore &Defaults"));
    restore_->setAccessibleName(tr("Restore Defaults"));
    close_->setText(tr("&Close"));
    close_->setAccessibleName(tr("Close"));
    for (QLabel* m : {miMessage_, escrowMessage_, planMessage_, datesMessage_, cashMessage_})
        m->setAccessibleName(tr("Message"));
    commit(); // the messages in the new language
}

void DisclosureInputsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void DisclosureInputsWindow::showEnabled() {
    const int mi = miKind_->currentIndex();
    miMonthly_->setEnabled(mi == 1);
    miRate_->setEnabled(mi == 2);
    const int plan = planKind_->currentIndex();
    steps_->setEnabled(plan == 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{initialRate_, initialMonths_, fullyIndexed_, every_,
                                         firstCap_, periodicCap_, lifetimeCap_})
        w->setEnabled(plan == 2);
    closing_->setEnabled(useDates_->isChecked());
    firstPayment_->setEnabled(useDates_->isChecked());
}

void DisclosureInputsWindow::showFees() {
    const calc::FeeItems fees = session_.fees();
    for (std::size_t i = 0; i < fees_.size(); ++i)
        fees_[i].amount->setText(platform::EngineText(
            calc::CurrencyText(calc::FeeAmount(fees, calc::kFeeItems[i]), 2, nc_)));
}

void DisclosureInputsWindow::showInputs() {
    const calc::DisclosureInputs& v = session_.disclosureInputs();
    const QList<QWidget*> controls = findChildren<QWidget*>();
    std::vector<QSignalBlocker> blocks;
    blocks.reserve(static_cast<std::size_t>(controls.size()));
    for (QWidget* w : controls)
        blocks.emplace_back(w);
    for (std::size_t i = 0; i < fees_.size(); ++i) {
        const auto* s =
            std::find(std::begin(kSections), std::end(kSections), v.treatments[i].section);
        fees_[i].section->setCurrentIndex(static_cast<int>(s - std::begin(kSections)));
        fees_[i].financeCharge->setChecked(v.treatments[i].financeCharge);
    }
    miKind_->setCurrentIndex(static_cast<int>(v.mortgageInsurance.kind));
    const bool monthly = v.mortgageInsurance.kind == calc::MortgageInsurance::Kind::Monthly;
    const bool rated = v.mortgageInsurance.kind == calc::MortgageInsurance::Kind::AnnualRate;
    miMonthly_->setAsDouble(monthly ? v.mortgageInsurance.value : 0);
    miRate_->setAsDouble(rated ? v.mortgageInsurance.value : 0);
    taxes_->setAsDouble(v.escrow.yearlyTaxes);
    insurance_->setAsDouble(v.escrow.yearlyInsurance);

    const calc::RatePlan& plan = v.ratePlan;
    planKind_->setCurrentIndex(static_cast<int>(plan.kind));
    const QString text = QString::fromStdString(calc::RatePlanText(plan));
    steps_->setText(plan.kind == calc::RatePlan::Kind::Steps
                        ? text.mid(text.indexOf(QLatin1Char(':')) + 1)
                        : QString());
    const calc::AdjustableRate arm =
        plan.kind == calc::RatePlan::Kind::Arm ? plan.arm : calc::AdjustableRate{};
    initialRate_->setAsDouble(arm.initialRate);
    initialMonths_->setAsInteger(arm.initialMonths);
    fullyIndexed_->setAsDouble(arm.fullyIndexedRate);
    every_->setAsInteger(arm.adjustEvery);
    firstCap_->setAsDouble(arm.firstCap);
    periodicCap_->setAsDouble(arm.periodicCap);
    lifetimeCap_->setAsDouble(arm.lifetimeCap);

    const bool dated = v.closingDate && v.firstPaymentDate;
    useDates_->setChecked(dated);
    if (dated) {
        closing_->setDate(ToQDate(*v.closingDate));
        firstPayment_->setDate(ToQDate(*v.firstPaymentDate));
    } else {
        // A closing today and the first payment on the first of the month after next.
        const QDate today = QDate::currentDate();
        closing_->setDate(today);
        firstPayment_->setDate(QDate(today.year(), today.month(), 1).addMonths(2));
    }
    deposit_->setAsDouble(v.deposit);
    credits_->setAsDouble(v.sellerCredits);
    for (QLabel* m : {miMessage_, escrowMessage_, planMessage_, datesMessage_, cashMessage_}) {
        m->clear();
        m->hide();
    }
    showEnabled();
}

void DisclosureInputsWindow::commit() {
    if (!ready_)
        return; // the controls do not show the session's values yet
    showEnabled();
    calc::DisclosureInputs v = session_.disclosureInputs(); // the last valid values
    for (std::size_t i = 0; i < fees_.size(); ++i)
        v.treatments[i] = {kSections[std::max(0, fees_[i].section->currentIndex())],
                           fees_[i].financeCharge->isChecked()};

    // Each part takes its new values only when they are valid; else its message says why.
    auto show = [](QLabel* label, QWidget* field, const QString& text) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
        if (field)
            field->setAccessibleDescription(text);
    };
    auto negative = [this](platform::PictureField* field, QLabel* caption, QString* why) {
        if (field->isEnabled() && field->asDouble() < 0 && why->isEmpty())
            *why = tr("%1 cannot be negative.").arg(NameOf(caption->text()));
    };

    QString why;
    const calc::MortgageInsurance mi{
        static_cast<calc::MortgageInsurance::Kind>(std::max(0, miKind_->currentIndex())),
        miKind_->currentIndex() == 1   ? miMonthly_->asDouble()
        : miKind_->currentIndex() == 2 ? miRate_->asDouble()
                                       : 0.0};
    negative(miMonthly_, miMonthlyCaption_, &why);
    negative(miRate_, miRateCaption_, &why);
    if (why.isEmpty())
        v.mortgageInsurance = mi;
    show(miMessage_, miKind_, why);

    why.clear();
    negative(taxes_, taxesCaption_, &why);
    negative(insurance_, insuranceCaption_, &why);
    if (why.isEmpty())
        v.escrow = {taxes_->asDouble(), insurance_->asDouble()};
    show(escrowMessage_, taxes_, why);

    why.clear();
    try {
        calc::RatePlan plan;
        const int kind = planKind_->currentIndex();
        if (kind == 1) {
            const QString text = steps_->text().trimmed();
            if (text.isEmpty())
                throw calc::DisclosureError(tr("Steps: type the months and rate of each step, "
                                               "such as 12@5.75,12@6.75,7.75.")
                                                .toStdString());
            plan = calc::ParseRatePlan(
                (text.startsWith(QLatin1String("steps:")) ? text : QStringLiteral("steps:") + text)
                    .toStdString());
        } else if (kind == 2) {
            plan.kind = calc::RatePlan::Kind::Arm;
            plan.arm = {initialRate_->asDouble(),  initialMonths_->asInteger(),
                        fullyIndexed_->asDouble(), every_->asInteger(),
                        firstCap_->asDouble(),     periodicCap_->asDouble(),
                        lifetimeCap_->asDouble()};
            // The text form's reading checks the plan as the table tool checks it.
            plan = calc::ParseRatePlan(calc::RatePlanText(plan));
        }
        v.ratePlan = plan;
    } catch (const calc::DisclosureError& e) {
        why = platform::EngineText(e.what());
    }
    show(planMessage_, planKind_->currentIndex() == 1 ? static_cast<QWidget*>(steps_) : planKind_,
         why);

    why.clear();
    if (!useDates_->isChecked()) {
        v.closingDate.reset();
        v.firstPaymentDate.reset();
    } else if (firstPayment_->date() <= closing_->date()) {
        why = tr("First payment date: it must come after the closing date.");
    } else {
        v.closingDate = ToCivilDate(closing_->date());
        v.firstPaymentDate = ToCivilDate(firstPayment_->date());
    }
    show(datesMessage_, firstPayment_, why);

    why.clear();
    negative(deposit_, depositCaption_, &why);
    negative(credits_, creditsCaption_, &why);
    if (why.isEmpty()) {
        v.deposit = deposit_->asDouble();
        v.sellerCredits = credits_->asDouble();
    }
    show(cashMessage_, deposit_, why);

    // A message shown or gone: the window fits its content again, once laid out.
    QTimer::singleShot(0, this, [this] { FitToContent(this, scroll_); });
    const QScopedValueRollback busy(committing_, true);
    session_.setDisclosureInputs(v);
}

} // namespace app
