#include "platform/widgets/PictureField.h"

#include "platform/core/EngineText.h"
#include "platform/widgets/Looks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include <cmath>

namespace platform {

// Takes any text that, stripped of the currency symbol, thousands separators and blanks, is
// an optional minus sign, at most as many whole digits as the picture has, and at most as
// many decimals; a whole number also within the picture's range.
class PictureField::Validator : public QValidator {
public:
    explicit Validator(PictureField* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override {
        const QString bare = field_->bareText(input);
        const QString point =
            QRegularExpression::escape(platform::EngineText(field_->nc_.decimalSeparator));
        const Picture& picture = field_->picture_;
        const QString pattern =
            QStringLiteral("-?\\d{0,%1}").arg(picture.wholeDigits()) +
            (picture.decimals() > 0
                 ? QStringLiteral("(%1\\d{0,%2})?").arg(point).arg(picture.decimals())
                 : QString());
        if (!QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                 .match(bare)
                 .hasMatch())
            return Invalid;
        if (picture.integer() && !picture.accepts(bare.toInt()))
            return Invalid;
        return Acceptable;
    }

private:
    PictureField* field_;
};

PictureField::PictureField(const Picture& picture, QWidget* parent)
    : QLineEdit(parent), picture_(picture) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Validator(this));
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { value_ = parse(text); });
    showValue();
}

QString PictureField::bareText(const QString& text) const {
    QString bare = text;
    if (!nc_.currencySymbol.empty())
        bare.remove(platform::EngineText(nc_.currencySymbol));
    if (!nc_.thousandsSeparator.empty())
        bare.remove(platform::EngineText(nc_.thousandsSeparator));
    bare.remove(QRegularExpression(QStringLiteral("[\\s()]")));
    return bare;
}

double PictureField::parse(const QString& text) const {
    QString bare = bareText(text);
    bare.replace(platform::EngineText(nc_.decimalSeparator), QStringLiteral("."));
    bool ok = false;
    const double value = bare.toDouble(&ok);
    return ok ? value : 0.0;
}

QString PictureField::format(double value) const {
    if (picture_.integer())
        return QString::number(static_cast<long long>(std::llround(value)));
    return platform::EngineText(picture_.currency()
                                    ? calc::CurrencyText(value, picture_.decimals(), nc_)
                                    : calc::FixedText(value, picture_.decimals(), nc_));
}

void PictureField::showValue() {
    setText(format(value_));
    fitText();
}

void PictureField::fitText() {
    if (!isReadOnly())
        return;
    QFont f = font();
    if (basePixelSize_ == 0)
        basePixelSize_ = QFontInfo(f).pixelSize();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int room = width() - 2 * frame - 6;
    int size = basePixelSize_;
    f.setPixelSize(size);
    while (size > 6 && QFontMetrics(f).horizontalAdvance(text()) > room)
        f.setPixelSize(--size);
    if (f != font())
        setFont(f);
}

void PictureField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

double PictureField::asDouble() const {
    return value_;
}

void PictureField::setAsDouble(double value) {
    value_ = picture_.integer() ? std::round(value) : value;
    showValue();
}

int PictureField::asInteger() const {
    return static_cast<int>(std::lround(value_));
}

void PictureField::setAsInteger(int value) {
    setAsDouble(value);
}

void PictureField::setReadOnlyField(bool readOnly) {
    setReadOnly(readOnly);
    basePixelSize_ = 0;
    setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    if (readOnly)
        SetBackground(this, QPalette::Base, QColor(Qt::yellow)); // with black text on it
    else
        setPalette(QPalette()); // the colour scheme's own, and any scheme that comes later
    fitText();
}

void PictureField::setConventions(const calc::NumberConventions& conventions) {
    nc_ = conventions;
    showValue();
}

void PictureField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the mouse press that may have brought the focus has placed its caret.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void PictureField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    value_ = parse(text());
    showValue();
    // A menu opening or another window taking over does not move the focus within the window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit exited();
}

void PictureField::keyPressEvent(QKeyEvent* event) {
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && text() == before &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        QApplication::beep();
}

} // namespace platform
