#include "app/LoanCalculationsWindow.h"

#include "app/DisclosureInputsWindow.h"
#include "app/LoanSession.h"
#include "app/ScrollingContent.h"
#include "calc/FlowsText.h"
#include "platform/core/EngineText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"
#include "print/ui/TfrmPreview.h"
#include "report/LoanEstimateReport.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace app {

namespace {

// An APR as a person types it: up to three whole digits and six decimals, the decimal
// separator of the user's conventions.
class AprValidator : public QValidator {
public:
    AprValidator(const QString& point, QObject* parent)
        : QValidator(parent),
          pattern_(QRegularExpression::anchoredPattern(
              QStringLiteral("\\d{0,3}(%1\\d{0,6})?").arg(QRegularExpression::escape(point)))) {}

    State validate(QString& input, int&) const override {
        return pattern_.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression pattern_;
};

// A caption without its colon, as a screen reader names the field it labels.
QString NameOf(const QString& caption) {
    return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption;
}

// The Projected Payments table's rows.
enum ProjectedRow { PrincipalInterest, MortgageInsurance, Escrow, Total };

} // namespace

// The schedule's first and last payments and its length, as the rate plan makes it.
struct LoanCalculationsWindow::Schedule : calc::ScheduleSink {
    double first = 0, last = 0;
    int months = 0;
    void rowKnown(int month, const calc::ScheduleRow& row) override {
        if (month == 1)
            first = row.payment;
        last = row.payment;
        months = month;
    }
};

LoanCalculationsWindow::LoanCalculationsWindow(const calc::NumberConventions& conventions,
                                               QWidget* parent)
    : LoanWindow(parent), nc_(conventions) {
    setObjectName(QStringLiteral("frmLoanCalculations"));
    static constexpr const char* kNames[FigureCount] = {"totalOfPayments",
                                                        "financeCharge",
                                                        "amountFinanced",
                                                        "apr",
                                                        "tip",
                                                        "monthlyTaxes",
                                                        "in5YearsPaid",
                                                        "in5YearsPrincipal",
                                                        "totalClosingCosts",
                                                        "cashToClose",
                                                        "payment",
                                                        "finalPayment",
                                                        "payments"};

    // Read-only fields: a person can tab to each figure and copy it, and a screen reader
    // reads its caption as its name and the figure as its value.
    auto form = [this](std::initializer_list<Figure> figures, QWidget* parent) {
        auto* layout = new QFormLayout;
        layout->setLabelAlignment(Qt::AlignLeft);
        layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (Figure f : figures) {
            Field& field = fields_[f];
            field.caption = new QLabel(parent);
            field.value = new QLineEdit(parent);
            field.value->setObjectName(QLatin1String(kNames[f]));
            field.value->setReadOnly(true);
            field.value->setFrame(false);
            field.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            field.value->setMinimumWidth(
                field.value->fontMetrics().horizontalAdvance(QStringLiteral("$00,000,000,000.00")) +
                8);
            // Read as text of the window, not as a box to type into.
            platform::SetBackground(field.value, QPalette::Base, Qt::transparent);
            field.caption->setBuddy(field.value);
            layout->addRow(field.caption, field.value);
        }
        return layout;
    };
    auto group = [](QWidget* parent) {
        auto* box = new QGroupBox(parent);
        return box;
    };

    auto* content = new QWidget(this);
    auto* top = new QVBoxLayout(content);
    top->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    top->addLayout(columns);

    // §1026.38(o): the Closing Disclosure's Loan Calculations, in its order.
    calculations_ = group(this);
    calculations_->setLayout(
        form({TotalOfPayments, FinanceCharge, AmountFinanced, Apr, Tip}, calculations_));
    left->addWidget(calculations_);
    notFinanceCharges_ = new QLabel(this);
    notFinanceCharges_->setObjectName(QStringLiteral("notFinanceCharges"));
    notFinanceCharges_->setWordWrap(true);
    notFinanceCharges_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                Qt::TextSelectableByKeyboard);
    notFinanceCharges_->setFocusPolicy(Qt::TabFocus);
    left->addWidget(notFinanceCharges_);
    in5Years_ = group(this);
    in5Years_->setLayout(form({In5YearsPaid, In5YearsPrincipal}, in5Years_));
    left->addWidget(in5Years_);
    cash_ = group(this);
    cash_->setLayout(form({ClosingCosts, CashToClose}, cash_));
    left->addWidget(cash_);
    left->addLayout(form({Payment, FinalPayment, Payments}, this));
    left->addStretch();

    right->addWidget(createProjectedPayments());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("disclosureStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(status_);

    tolerance_ = new QGroupBox(this);
    auto* toleranceLayout = new QVBoxLayout(tolerance_);
    auto* entry = new QHBoxLayout;
    disclosedCaption_ = new QLabel(tolerance_);
    disclosed_ = new QLineEdit(tolerance_);
    disclosed_->setObjectName(QStringLiteral("disclosedApr"));
    disclosed_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    disclosed_->setValidator(
        new AprValidator(platform::EngineText(nc_.decimalSeparator), disclosed_));
    disclosed_->setMaximumWidth(
        disclosed_->fontMetrics().horizontalAdvance(QStringLiteral("000.0000000")) + 12);
    disclosed_->installEventFilter(this);
    disclosedCaption_->setBuddy(disclosed_);
    percentSign_ = new QLabel(QStringLiteral("%"), tolerance_);
    entry->addWidget(disclosedCaption_);
    entry->addWidget(disclosed_);
    entry->addWidget(percentSign_);
    entry->addStretch();
    toleranceLayout->addLayout(entry);
    result_ = new QLabel(tolerance_);
    result_->setObjectName(QStringLiteral("toleranceResult"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    toleranceLayout->addWidget(result_);
    right->addWidget(tolerance_);
    right->addStretch();

    preview_ = new QAction(this);
    preview_->setObjectName(QStringLiteral("actPreview"));
    preview_->setIcon(QIcon(QStringLiteral(":/images/print-preview.svg")));
    preview_->setEnabled(false);
    addAction(preview_);
    connect(preview_, &QAction::triggered, this, platform::Guarded([this] { previewFigures(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addCommandButton(preview_, this));
    buttons->addStretch();
    buttons->addWidget(addCommandButton(closeAction(), this));
    scroll_ = ScrollingContent(this, content, buttons);

    connect(disclosed_, &QLineEdit::textChanged, this,
            platform::Guarded([this] { showTolerance(); }));
    // The disclosed APR first, ready for typing; then the figures from the top.
    QWidget* previous = disclosed_;
    for (const Field& field : fields_) {
        setTabOrder(previous, field.value);
        previous = field.value;
        if (&field == &fields_[Tip]) {
            setTabOrder(previous, notFinanceCharges_);
            previous = notFinanceCharges_;
            // Projected Payments column by column.
            for (const auto& column : projectedCells_)
                for (QLineEdit* cell : column) {
                    setTabOrder(previous, cell);
                    previous = cell;
                }
        }
    }
    retranslate();
    showNoLoan();
    FitToContent(this, scroll_);
}

LoanCalculationsWindow::~LoanCalculationsWindow() = default;

void LoanCalculationsWindow::setPrinter(std::function<QPrinter&()> printer) {
    printer_ = std::move(printer);
    preview_->setEnabled(printer_ && figures_);
}

void LoanCalculationsWindow::previewFigures() {
    if (!printer_ || !figures_)
        return;
    if (!report_)
        report_ = std::make_unique<report::LoanEstimateReport>();
    report_->setData({loan_, inputs_, *figures_, nc_, {}});
    // One page of the paper the printer setup chose.
    report_->report().fitToPaper(printer_().pageLayout().pageSize());
    reportPrinter_.progressCaption = tr("Preparing Loan Estimate Figures");
    if (!previewWindow_)
        previewWindow_ = new print::TfrmPreview(reportPrinter_, printer_(), this);
    const print::ReportPrinter::PreparedPages prepared =
        reportPrinter_.prepare(report_->report(), this);
    previewWindow_->showModal();
}

QGroupBox* LoanCalculationsWindow::createProjectedPayments() {
    projected_ = new QGroupBox(this);
    auto* layout = new QVBoxLayout(projected_);
    auto* grid = new QGridLayout;
    for (int r = 0; r < kProjectedRows; ++r) {
        projectedRowCaptions_[r] = new QLabel(projected_);
        projectedRowCaptions_[r]->setWordWrap(true);
        grid->addWidget(projectedRowCaptions_[r], r + 1, 0);
    }
    for (int c = 0; c < kProjectedColumns; ++c) {
        projectedYears_[c] = new QLabel(projected_);
        projectedYears_[c]->setObjectName(QStringLiteral("projectedYears_%1").arg(c));
        projectedYears_[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(projectedYears_[c], 0, c + 1);
        for (int r = 0; r < kProjectedRows; ++r) {
            auto* cell = new QLineEdit(projected_);
            cell->setObjectName(QStringLiteral("projected_%1_%2").arg(r).arg(c));
            cell->setReadOnly(true);
            cell->setFrame(false);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setMinimumWidth(
                cell->fontMetrics().horizontalAdvance(QStringLiteral("$00,000 min, $00,000 max")));
            platform::SetBackground(cell, QPalette::Base, Qt::transparent);
            grid->addWidget(cell, r + 1, c + 1);
            projectedCells_[c][r] = cell;
        }
    }
    layout->addLayout(grid);
    layout->addLayout([this] {
        auto* f = new QFormLayout;
        Field& field = fields_[MonthlyTaxes];
        field.caption = new QLabel(projected_);
        field.caption->setWordWrap(true);
        field.value = new QLineEdit(projected_);
        field.value->setObjectName(QStringLiteral("monthlyTaxes"));
        field.value->setReadOnly(true);
        field.value->setFrame(false);
        field.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::SetBackground(field.value, QPalette::Base, Qt::transparent);
        field.caption->setBuddy(field.value);
        f->addRow(field.caption, field.value);
        return f;
    }());
    return projected_;
}

void LoanCalculationsWindow::retranslate() {
    setWindowTitle(tr("Loan Calculations"));
    const QString captions[FigureCount] = {
        tr("Total of Payments:"),
        tr("Finance Charge:"),
        tr("Amount Financed:"),
        tr("Annual Percentage Rate (APR):"),
        tr("Total Interest Percentage (TIP):"),
        tr("Estimated Taxes, Insurance & Assessments (a month):"),
        tr("Total you will have paid:"),
        tr("Principal you will have paid off:"),
        tr("Total Closing Costs:"),
        tr("Cash to Close:"),
        tr("Monthly Principal & Interest:"),
        tr("Final Payment:"),
        tr("Number of Payments:"),
    };
    for (int f = 0; f < FigureCount; ++f) {
        // The caption is the value's buddy for the screen reader only: no mnemonic.
        fields_[f].caption->setText(
            QString(captions[f]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        fields_[f].value->setAccessibleName(NameOf(captions[f]));
    }
    fields_[In5YearsPaid].value->setAccessibleName(tr("In 5 years, total you will have paid"));
    fields_[In5YearsPrincipal].value->setAccessibleName(
        tr("In 5 years, principal you will have paid off"));
    calculations_->setTitle(tr("Loan Calculations"));
    projected_->setTitle(tr("Projected Payments"));
    const QString rows[kProjectedRows] = {tr("Principal & Interest"), tr("Mortgage Insurance"),
                                          tr("Estimated Escrow"),
                                          tr("Estimated Total Monthly Payment")};
    for (int r = 0; r < kProjectedRows; ++r)
        projectedRowCaptions_[r]->setText(rows[r]); // no buddy: "&" shows as it is
    in5Years_->setTitle(tr("In 5 Years"));
    cash_->setTitle(tr("Cash to Close"));
    notFinanceCharges_->setAccessibleName(tr("Fees that are not finance charges"));
    status_->setAccessibleName(tr("Status"));
    // The area, its scroll bars and their holders: read as the figures they scroll.
    for (QWidget* w : scroll_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != scroll_->widget())
            w->setAccessibleName(tr("Figures"));
    for (QWidget* w : {static_cast<QWidget*>(scroll_), scroll_->widget(),
                       static_cast<QWidget*>(scroll_->verticalScrollBar()),
                       static_cast<QWidget*>(scroll_->horizontalScrollBar())})
        w->setAccessibleName(tr("Figures"));
    tolerance_->setTitle(tr("APR Tolerance"));
    preview_->setText(tr("&Print Preview..."));
    preview_->setStatusTip(tr("Preview the printed Loan Estimate Figures and print them"));
    preview_->setShortcuts({QKeySequence::mnemonic(preview_->text()), QKeySequence::Print});
    disclosedCaption_->setText(tr("&Disclosed APR:"));
    disclosed_->setAccessibleName(tr("Disclosed APR in percent"));
    percentSign_->setAccessibleName(tr("percent"));
    showFigures(); // a figure may be a word
    showTolerance();
    LoanWindow::retranslate();
}

void LoanCalculationsWindow::followSession(const LoanSession& session) {
    // The run's fees before LoanWindow::follow's handler computes its loan.
    connect(&session, &LoanSession::runCompleted, this,
            [this](const LoanRun& run) { fees_ = run.fees; });
    connect(&session, &LoanSession::disclosureChanged, this, platform::Guarded([this, &session] {
        inputs_ = session.disclosureInputs();
        recompute();
    }));
    inputs_ = session.disclosureInputs();
    if (const auto& run = session.lastRun())
        fees_ = run->fees;
    follow(session);
}

void LoanCalculationsWindow::showLoan(const calc::LoanInputs& inputs,
                                      const calc::LoanFigures& loanFigures) {
    figures_.reset();
    flows_.reset();
    error_.clear();
    noApr_ = false;
    loan_ = inputs;
    const calc::FeeItems fees = DisclosedFeeItems(inputs, fees_);
    try {
        Schedule schedule;
        figures_ = calc::ComputeDisclosure(inputs, fees, inputs_, &schedule);
        flows_ = calc::DisclosureFlows(inputs, fees, inputs_);
        payment_ = schedule.first;
        finalPayment_ = schedule.last;
        payments_ = schedule.months;
    } catch (const calc::DisclosureError& e) {
        figures_.reset();
        error_ = tr("No disclosure for these inputs: %1").arg(platform::EngineText(e.what()));
    } catch (const calc::FlowsError& e) {
        figures_.reset();
        // Nothing is financed when the prepaid finance charges reach the loan; other flows
        // without an APR say why themselves.
        double prepaid = 0;
        for (std::size_t i = 0; i < calc::kFeeItems.size(); ++i)
            if (inputs_.treatments[i].financeCharge)
                prepaid += calc::FeeAmount(fees, calc::kFeeItems[i]);
        noApr_ = calc::Round2(prepaid) >= calc::Round2(loanFigures.loan);
        if (!noApr_)
            error_ = tr("No APR exists for these payments: %1").arg(platform::EngineText(e.what()));
    } catch (...) {
        figures_.reset();
        flows_.reset();
        throw;
    }
    showFigures();
    showTolerance();
}

void LoanCalculationsWindow::showNoLoan() {
    figures_.reset();
    flows_.reset();
    error_.clear();
    noApr_ = false;
    showFigures();
    showTolerance();
}

QString LoanCalculationsWindow::noAprText() const {
    return tr("No APR exists, because the prepaid finance charges are not less than the loan "
              "amount.");
}

QString LoanCalculationsWindow::money(double value) const {
    return platform::EngineText(calc::CurrencyText(value, 2, nc_));
}

QString LoanCalculationsWindow::dollars(double value) const {
    return platform::EngineText(calc::AmountText(value, nc_));
}

QString LoanCalculationsWindow::rate(double percent) const {
    // §1026.37(o)(4)(ii): three decimals at most, no trailing zeros.
    QString text = platform::EngineText(calc::FixedText(percent, 3, nc_));
    const QString point = platform::EngineText(nc_.decimalSeparator);
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text + QLatin1Char('%');
}

void LoanCalculationsWindow::showFigures() {
    std::array<QString, FigureCount> texts;
    QString notFinance;
    if (figures_) {
        const calc::DisclosureFigures& d = *figures_;
        texts = {money(d.totalOfPayments),
                 money(d.financeCharge),
                 money(d.amountFinanced),
                 rate(d.apr),
                 rate(d.tip),
                 dollars(d.monthlyTaxesInsurance),
                 dollars(d.in5YearsPaid),
                 dollars(d.in5YearsPrincipal),
                 dollars(d.totalClosingCosts),
                 dollars(d.cashToClose),
                 money(payment_),
                 money(finalPayment_),
                 platform::EngineText(
                     calc::GroupThousands(std::to_string(payments_), nc_.thousandsSeparator))};
        QStringList names;
        for (calc::FeeItem item : d.notFinanceCharges)
            names << DisclosureInputsWindow::feeItemCaption(item);
        notFinance = names.isEmpty()
                         ? tr("Every fee is a finance charge.")
                         : tr("Not finance charges: %1.").arg(names.join(tr(", ", "list")));
    }
    if (noApr_)
        texts[Apr] = tr("None", "no APR exists");
    for (int f = 0; f < FigureCount; ++f) {
        fields_[f].value->setText(texts[f]);
        fields_[f].value->setCursorPosition(0);
    }
    notFinanceCharges_->setText(notFinance);
    preview_->setEnabled(printer_ && figures_);
    status_->setText(noApr_ ? noAprText() : error_);
    status_->setVisible(!status_->text().isEmpty());
    platform::SetTextColour(status_, QColor(Qt::darkRed));
    showProjectedPayments();
    // Once the content's layout has taken what it now shows.
    if (scroll_)
        QTimer::singleShot(0, this, [this] { FitToContent(this, scroll_); });
}

void LoanCalculationsWindow::showProjectedPayments() {
    const int columns = figures_ ? static_cast<int>(figures_->projectedPayments.size()) : 0;
    // §1026.37(c)(1)(iii), (c)(2): a range is shown by its least and greatest payment.
    auto range = [this](double low, double high, bool cents) {
        const QString a = cents ? money(low) : dollars(low),
                      b = cents ? money(high) : dollars(high);
        return a == b ? a : tr("%1 min, %2 max", "a range of payments").arg(a, b);
    };
    for (int c = 0; c < kProjectedColumns; ++c) {
        const bool shown = c < columns;
        std::array<QString, kProjectedRows> cells;
        QString years;
        if (shown) {
            const calc::ProjectedPaymentsColumn& col =
                figures_->projectedPayments[static_cast<std::size_t>(c)];
            years = col.fromYear == col.toYear
                        ? tr("Year %1").arg(col.fromYear)
                        : tr("Years %1–%2", "a column of years").arg(col.fromYear).arg(col.toYear);
            cells = {range(col.principalInterestMin, col.principalInterestMax, true),
                     col.mortgageInsurance == 0 ? QStringLiteral("—")
                                                : dollars(col.mortgageInsurance),
                     dollars(col.escrow), range(col.totalMin, col.totalMax, false)};
        }
        projectedYears_[c]->setText(years);
        // Without a loan the first column stays, empty, to keep the table's place.
        projectedYears_[c]->setVisible(shown || c == 0);
        for (int r = 0; r < kProjectedRows; ++r) {
            QLineEdit* cell = projectedCells_[c][r];
            cell->setText(cells[r]);
            cell->setCursorPosition(0);
            cell->setVisible(shown || c == 0);
            const QString row = projectedRowCaptions_[r]->text();
            cell->setAccessibleName(
                years.isEmpty()
                    ? row
                    : tr("%1, %2", "a column's years, then a row's name").arg(years, row));
        }
    }
}

std::optional<double> LoanCalculationsWindow::disclosedApr() const {
    QString text = disclosed_->text();
    text.replace(platform::EngineText(nc_.decimalSeparator), QStringLiteral("."));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void LoanCalculationsWindow::showTolerance() {
    const std::optional<double> disclosed = disclosedApr();
    QString text;
    bool outside = false;
    if (!figures_ && error_.isEmpty() && !noApr_) {
        text = tr("No loan has been calculated yet.");
    } else if (!figures_) {
        text = noApr_ ? noAprText()
                      : tr("No APR to check: the disclosure figures cannot be computed.");
    } else if (!disclosed) {
        text = tr("Type the APR you were given to check it against this APR.");
    } else {
        // App. J: the verdict on the disclosed APR for the flows of the figures shown, in the
        // words of the APR Verification window and the table tool.
        calc::FlowsRequest request = *flows_;
        request.disclosed = {};
        request.disclosed.apr = *disclosed;
        try {
            const calc::FlowsResult checked = calc::ComputeFlowsApr(request);
            const calc::Verdict& v = *checked.aprVerdict;
            const calc::TextTranslator translate = [](const char* source) {
                return QCoreApplication::translate(calc::kFlowsTextContext, source).toStdString();
            };
            const QString word = QCoreApplication::translate(
                calc::kFlowsTextContext, v.accurate ? calc::kAccurateWord : calc::kNotAccurateWord);
            outside = !v.accurate;
            text = tr("%1 — %2", "a verdict's word, then its sentence")
                       .arg(word, platform::EngineText(calc::AprVerdictText(v, nc_, translate)));
        } catch (const calc::FlowsError& e) {
            text = platform::EngineText(e.what());
        }
    }
    result_->setText(text);
    platform::SetTextColour(result_,
                            outside ? QColor(Qt::darkRed) : palette().color(QPalette::WindowText));
    // Heard with the field, as the result changes with each key.
    disclosed_->setAccessibleDescription(text);
}

bool LoanCalculationsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The keypad's decimal key types the user's decimal separator, whichever it is.
    if (watched == disclosed_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString point = platform::EngineText(nc_.decimalSeparator);
        if ((key->modifiers() & Qt::KeypadModifier) &&
            (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma) && key->text() != point) {
            disclosed_->insert(point);
            return true;
        }
    }
    return LoanWindow::eventFilter(watched, event);
}

} // namespace app
