#include "app/LoanCalculationsWindow.h"

#include "platform/core/EngineText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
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

} // namespace

LoanCalculationsWindow::LoanCalculationsWindow(const calc::NumberConventions& conventions,
                                               QWidget* parent)
    : LoanWindow(parent), nc_(conventions) {
    setObjectName(QStringLiteral("frmLoanCalculations"));
    static constexpr const char* kNames[FigureCount] = {
        "amountFinanced", "financeCharge",     "totalOfPayments", "apr",          "tip",
        "in5YearsPaid",   "in5YearsPrincipal", "payment",         "finalPayment", "payments"};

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

    auto* top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetMinimumSize);
    top->addLayout(form({AmountFinanced, FinanceCharge, TotalOfPayments, Apr, Tip}, this));
    in5Years_ = new QGroupBox(this);
    in5Years_->setLayout(form({In5YearsPaid, In5YearsPrincipal}, in5Years_));
    top->addWidget(in5Years_);
    top->addLayout(form({Payment, FinalPayment, Payments}, this));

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
    top->addWidget(tolerance_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addCommandButton(closeAction(), this));
    top->addLayout(buttons);

    connect(disclosed_, &QLineEdit::textChanged, this,
            platform::Guarded([this] { showTolerance(); }));
    // The disclosed APR first, ready for typing; then the figures from the top.
    QWidget* previous = disclosed_;
    for (const Field& field : fields_) {
        setTabOrder(previous, field.value);
        previous = field.value;
    }
    retranslate();
    showNoLoan();
}

void LoanCalculationsWindow::retranslate() {
    setWindowTitle(tr("Loan Calculations"));
    const QString captions[FigureCount] = {
        tr("Amount Financed:"),
        tr("Finance Charge:"),
        tr("Total of Payments:"),
        tr("Annual Percentage Rate (APR):"),
        tr("Total Interest Percentage (TIP):"),
        tr("Total you will have paid:"),
        tr("Principal you will have paid off:"),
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
    in5Years_->setTitle(tr("In 5 Years"));
    tolerance_->setTitle(tr("APR Tolerance"));
    disclosedCaption_->setText(tr("&Disclosed APR:"));
    disclosed_->setAccessibleName(tr("Disclosed APR in percent"));
    percentSign_->setAccessibleName(tr("percent"));
    showFigures(); // a figure may be a word
    showTolerance();
    LoanWindow::retranslate();
}

void LoanCalculationsWindow::showLoan(const calc::LoanInputs&, const calc::LoanFigures& figures) {
    calculations_ = calc::ComputeLoanCalculations(figures);
    showFigures();
    showTolerance();
}

void LoanCalculationsWindow::showNoLoan() {
    calculations_.reset();
    showFigures();
    showTolerance();
}

void LoanCalculationsWindow::showFigures() {
    std::array<QString, FigureCount> texts;
    if (calculations_) {
        const calc::LoanCalculations& c = *calculations_;
        auto money = [this](double value) {
            return platform::EngineText(calc::CurrencyText(value, 2, nc_));
        };
        texts = {money(c.amountFinanced),
                 money(c.financeCharge),
                 money(c.totalOfPayments),
                 c.aprExists ? platform::EngineText(calc::PercentText(c.apr, nc_))
                             : tr("None", "no APR exists"),
                 platform::EngineText(calc::PercentText(c.totalInterestPercentage, nc_)),
                 money(c.in5YearsPaid),
                 money(c.in5YearsPrincipal),
                 money(c.payment),
                 money(c.finalPayment),
                 platform::EngineText(
                     calc::GroupThousands(std::to_string(c.payments), nc_.thousandsSeparator))};
    }
    for (int f = 0; f < FigureCount; ++f) {
        fields_[f].value->setText(texts[f]);
        fields_[f].value->setCursorPosition(0);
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
    if (!calculations_) {
        text = tr("No loan has been calculated yet.");
    } else if (!calculations_->aprExists) {
        text = tr("No APR exists, because the fees are not less than the loan amount.");
    } else if (!disclosed) {
        text = tr("Type the APR you were given to check it against this APR.");
    } else {
        const calc::AprTolerance t = calc::CheckAprTolerance(*disclosed, calculations_->apr);
        const QString difference = platform::EngineText(calc::AprDifferenceText(t, nc_));
        outside = !t.within;
        text = t.within ? tr("Within tolerance (difference %1)").arg(difference)
                        : tr("Outside tolerance (difference %1)").arg(difference);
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
