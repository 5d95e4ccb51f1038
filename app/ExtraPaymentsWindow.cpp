#include "app/ExtraPaymentsWindow.h"

#include "app/DateField.h"
#include "app/EntryPictures.h"
#include "app/ScheduleModel.h"
#include "calc/AmortizationSchedule.h"
#include "calc/CivilDate.h"
#include "calc/LoanCalculations.h"
#include "calc/MathError.h"
#include "platform/core/EngineText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/PictureField.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace app {

namespace {

const platform::Picture kMonth(QStringLiteral("iiiiii"), 0, calc::kLongestScheduleMonths);

QString NameOf(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    return name.endsWith(QLatin1Char(':')) ? name.chopped(1) : name;
}

} // namespace

ExtraPaymentsWindow::ExtraPaymentsWindow(const calc::NumberConventions& conventions,
                                         QWidget* parent)
    : LoanWindow(parent), nc_(conventions) {
    setObjectName(QStringLiteral("frmExtraPayments"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(createInputs(), 1);
    columns->addWidget(createResults(), 1);
    layout->addLayout(columns);
    scheduleCaption_ = new QLabel(this);
    model_ = new ScheduleModel(nc_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("scheduleWithExtras"));
    table_->setModel(model_);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    scheduleCaption_->setBuddy(table_);
    layout->addWidget(scheduleCaption_);
    layout->addWidget(table_, 1);
    showInSchedule_ = new QPushButton(this);
    showInSchedule_->setObjectName(QStringLiteral("showInSchedule"));
    connect(showInSchedule_, &QPushButton::clicked, this, platform::Guarded([this] {
                if (result_)
                    emit scheduleWanted(extras());
            }));
    auto* commands = new QHBoxLayout;
    commands->addWidget(showInSchedule_);
    commands->addStretch();
    commands->addWidget(addCommandButton(closeAction(), this));
    layout->addLayout(commands);
    retranslate();
    showNoLoan();
    resize(900, 720);
}

ExtraPaymentsWindow::~ExtraPaymentsWindow() = default;

QWidget* ExtraPaymentsWindow::createInputs() {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("extrasBox"));
    auto* form = new QFormLayout(box);
    auto changed = [this] { compute(); };

    monthlyCaption_ = new QLabel(box);
    monthly_ = new platform::PictureField(entry::kMoney, box);
    monthly_->setConventions(nc_);
    monthly_->setObjectName(QStringLiteral("monthlyExtra"));
    monthlyCaption_->setBuddy(monthly_);
    connect(monthly_, &QLineEdit::textEdited, this, changed);
    form->addRow(monthlyCaption_, monthly_);

    fromCaption_ = new QLabel(box);
    from_ = new platform::PictureField(kMonth, box);
    from_->setObjectName(QStringLiteral("extraFrom"));
    from_->setAsInteger(1);
    fromCaption_->setBuddy(from_);
    connect(from_, &QLineEdit::textEdited, this, changed);
    form->addRow(fromCaption_, from_);

    oneTimeCaption_ = new QLabel(box);
    oneTime_ = new QTableWidget(0, 2, box);
    oneTime_->setObjectName(QStringLiteral("oneTime"));
    oneTime_->setTabKeyNavigation(false);
    oneTime_->verticalHeader()->hide();
    oneTime_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    oneTime_->setMaximumHeight(oneTime_->fontMetrics().height() * 8);
    oneTimeCaption_->setBuddy(oneTime_);
    connect(oneTime_, &QTableWidget::itemChanged, this, changed);
    addOneTime_ = new QPushButton(box);
    addOneTime_->setObjectName(QStringLiteral("addOneTime"));
    removeOneTime_ = new QPushButton(box);
    removeOneTime_->setObjectName(QStringLiteral("removeOneTime"));
    connect(addOneTime_, &QPushButton::clicked, this, &ExtraPaymentsWindow::addOneTime);
    connect(removeOneTime_, &QPushButton::clicked, this, &ExtraPaymentsWindow::removeOneTime);
    auto* oneTimeButtons = new QHBoxLayout;
    oneTimeButtons->addWidget(addOneTime_);
    oneTimeButtons->addWidget(removeOneTime_);
    oneTimeButtons->addStretch();
    auto* oneTimeColumn = new QVBoxLayout;
    oneTimeColumn->addWidget(oneTime_);
    oneTimeColumn->addLayout(oneTimeButtons);
    form->addRow(oneTimeCaption_, oneTimeColumn);

    keepTerm_ = new QCheckBox(box);
    keepTerm_->setObjectName(QStringLiteral("keepTerm"));
    connect(keepTerm_, &QCheckBox::toggled, this, changed);
    form->addRow(keepTerm_);

    // As "From the Main Window" of the APR Verification proposes: the first day of the month
    // after next.
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(2);
    firstCaption_ = new QLabel(box);
    first_ = new DateField(box);
    first_->setObjectName(QStringLiteral("firstPaymentDate"));
    first_->setDate(first);
    firstCaption_->setBuddy(first_);
    connect(first_, &QDateEdit::dateChanged, this, changed);
    form->addRow(firstCaption_, first_);

    biweekly_ = new QCheckBox(box);
    biweekly_->setObjectName(QStringLiteral("biweekly"));
    connect(biweekly_, &QCheckBox::toggled, this, changed);
    form->addRow(biweekly_);
    biweeklyStartCaption_ = new QLabel(box);
    biweeklyStart_ = new DateField(box);
    biweeklyStart_->setObjectName(QStringLiteral("biweeklyStart"));
    biweeklyStart_->setDate(first);
    biweeklyStart_->setEnabled(false);
    biweeklyStartCaption_->setBuddy(biweeklyStart_);
    connect(biweekly_, &QCheckBox::toggled, biweeklyStart_, &QWidget::setEnabled);
    connect(biweeklyStart_, &QDateEdit::dateChanged, this, changed);
    form->addRow(biweeklyStartCaption_, biweeklyStart_);
    return box;
}

QWidget* ExtraPaymentsWindow::createResults() {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("resultsBox"));
    auto* layout = new QVBoxLayout(box);
    status_ = new QLabel(box);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(status_);
    static constexpr const char* kNames[ResultCount] = {
        "months", "monthsSaved", "interestSaved", "totalInterest", "payoffDate", "payoffWithout"};
    auto* form = new QFormLayout;
    for (int r = 0; r < ResultCount; ++r) {
        Figure& f = figuresShown_[static_cast<std::size_t>(r)];
        f.caption = new QLabel(box);
        f.value = new QLineEdit(box);
        f.value->setObjectName(QLatin1String(kNames[r]));
        f.value->setReadOnly(true);
        f.value->setFrame(false);
        platform::SetBackground(f.value, QPalette::Base, Qt::transparent);
        f.caption->setBuddy(f.value);
        form->addRow(f.caption, f.value);
    }
    layout->addLayout(form);
    layout->addStretch();
    return box;
}

void ExtraPaymentsWindow::retranslate() {
    setWindowTitle(tr("Extra Payments"));
    findChild<QGroupBox*>(QStringLiteral("extrasBox"))->setTitle(tr("Extra Principal"));
    findChild<QGroupBox*>(QStringLiteral("resultsBox"))->setTitle(tr("Results"));
    monthlyCaption_->setText(tr("Extra each &month:"));
    monthly_->setAccessibleName(tr("Extra each month"));
    fromCaption_->setText(tr("&From month:"));
    from_->setAccessibleName(tr("Extra from month"));
    oneTimeCaption_->setText(tr("&One-time amounts:"));
    oneTime_->setAccessibleName(tr("One-time amounts"));
    oneTime_->setHorizontalHeaderLabels({tr("Month"), tr("Amount")});
    addOneTime_->setText(tr("&Add Amount"));
    removeOneTime_->setText(tr("&Remove Amount"));
    showInSchedule_->setText(tr("S&how in Amortization Schedule"));
    for (QPushButton* b : {addOneTime_, removeOneTime_, showInSchedule_})
        b->setAccessibleName(NameOf(b->text()));
    keepTerm_->setText(tr("&Keep the term: a lower payment after each one-time amount"));
    keepTerm_->setAccessibleName(tr("Keep the term"));
    firstCaption_->setText(tr("First &payment date:"));
    first_->setAccessibleName(tr("First payment date"));
    biweekly_->setText(tr("&Biweekly: half the payment every two weeks"));
    biweekly_->setAccessibleName(tr("Biweekly"));
    biweeklyStartCaption_->setText(tr("Biweekly s&tart:"));
    biweeklyStart_->setAccessibleName(tr("Biweekly start"));
    status_->setAccessibleName(tr("Status"));
    const QString captions[ResultCount] = {
        tr("Months to payoff:"), tr("Months saved:"), tr("Interest saved:"),
        tr("Total interest:"),   tr("Payoff date:"),  tr("Payoff date without extras:")};
    for (int r = 0; r < ResultCount; ++r) {
        figuresShown_[static_cast<std::size_t>(r)].caption->setText(captions[r]);
        figuresShown_[static_cast<std::size_t>(r)].value->setAccessibleName(NameOf(captions[r]));
    }
    scheduleCaption_->setText(tr("&Schedule with extras:"));
    table_->setAccessibleName(tr("Schedule with extras"));
    model_->retranslate();
    showResult();
    LoanWindow::retranslate();
}

void ExtraPaymentsWindow::addOneTime() {
    const QSignalBlocker block(oneTime_);
    const int row = oneTime_->rowCount();
    oneTime_->insertRow(row);
    auto* month = new QTableWidgetItem;
    month->setData(Qt::EditRole,
                   row == 0 ? 12 : oneTime_->item(row - 1, 0)->data(Qt::EditRole).toInt() + 12);
    auto* amount = new QTableWidgetItem;
    amount->setData(Qt::EditRole, 1000.0);
    oneTime_->setItem(row, 0, month);
    oneTime_->setItem(row, 1, amount);
    oneTime_->setCurrentCell(row, 0);
    oneTime_->setFocus();
    compute();
}

void ExtraPaymentsWindow::removeOneTime() {
    const int row = oneTime_->currentRow() >= 0 ? oneTime_->currentRow() : oneTime_->rowCount() - 1;
    if (row < 0)
        return;
    oneTime_->removeRow(row);
    compute();
}

calc::ExtraPayments ExtraPaymentsWindow::extras() const {
    calc::ExtraPayments e;
    e.monthly = monthly_->asDouble();
    e.fromMonth = from_->asInteger();
    for (int r = 0; r < oneTime_->rowCount(); ++r) {
        const QTableWidgetItem* month = oneTime_->item(r, 0);
        const QTableWidgetItem* amount = oneTime_->item(r, 1);
        if (month && amount)
            e.oneTime.push_back(
                {month->data(Qt::EditRole).toInt(), amount->data(Qt::EditRole).toDouble()});
    }
    e.keepTerm = keepTerm_->isChecked();
    if (biweekly_->isChecked())
        e.biweekly =
            calc::Biweekly{ToCivilDate(first_->date()), ToCivilDate(biweeklyStart_->date())};
    return e;
}

void ExtraPaymentsWindow::showLoan(const calc::LoanInputs&, const calc::LoanFigures& figures) {
    figures_ = figures;
    compute();
}

void ExtraPaymentsWindow::showNoLoan() {
    figures_.reset();
    result_.reset();
    error_.clear();
    model_->clear();
    showResult();
}

void ExtraPaymentsWindow::compute() {
    if (!figures_) {
        showResult();
        return;
    }
    result_.reset();
    error_.clear();
    auto schedule = std::make_shared<calc::AmortizationSchedule>();
    try {
        result_ = calc::ScheduleWithExtras(*figures_, extras(), schedule.get());
    } catch (const calc::CompareError& e) {
        error_ = platform::EngineText(e.what());
    } catch (const calc::EMathError& e) {
        error_ = platform::EngineText(e.what());
    }
    if (result_) {
        calc::LoanCalculations totals;
        totals.totalOfPayments = result_->totalPayments;
        totals.totalInterest = result_->totalInterest;
        totals.totalPrincipal = calc::Round2(result_->totalPayments - result_->totalInterest);
        totals.payments = result_->months;
        model_->setSchedule(std::move(schedule), totals);
    } else {
        model_->clear();
    }
    showResult();
}

void ExtraPaymentsWindow::showResult() {
    std::array<QString, ResultCount> texts;
    if (result_ && figures_) {
        const calc::ExtraResult& r = *result_;
        const auto money = [this](double v) {
            return platform::EngineText(calc::CurrencyText(v, 2, nc_));
        };
        const auto count = [this](int n) {
            return platform::EngineText(
                calc::GroupThousands(std::to_string(n), nc_.thousandsSeparator));
        };
        const calc::CivilDate first = ToCivilDate(first_->date());
        const auto payoff = [&](int months) {
            return QLocale().toString(
                ToQDate(calc::AddMonths(first, std::max(0, months - 1), first.day)),
                QLocale::ShortFormat);
        };
        texts = {count(r.months),        count(r.monthsSaved), money(r.interestSaved),
                 money(r.totalInterest), payoff(r.months),     payoff(r.months + r.monthsSaved)};
        status_->setText(r.monthsSaved > 0 ? tr("Paid off %1 months sooner, saving %2 of interest.")
                                                 .arg(count(r.monthsSaved), money(r.interestSaved))
                                           : tr("Paid off in %1 months.").arg(count(r.months)));
        platform::SetTextColour(status_, palette().color(QPalette::WindowText));
    } else if (!figures_) {
        status_->setText(tr("No loan has been calculated yet."));
        platform::SetTextColour(status_, palette().color(QPalette::WindowText));
    } else {
        status_->setText(tr("Cannot compute: %1").arg(error_));
        platform::SetTextColour(status_, QColor(Qt::darkRed));
    }
    showInSchedule_->setEnabled(result_.has_value());
    for (int f = 0; f < ResultCount; ++f) {
        figuresShown_[static_cast<std::size_t>(f)].value->setText(
            texts[static_cast<std::size_t>(f)]);
        figuresShown_[static_cast<std::size_t>(f)].value->setCursorPosition(0);
    }
}

} // namespace app
