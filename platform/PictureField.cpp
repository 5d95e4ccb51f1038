/*
 * The picture given to the constructor sets the field's flags and digit counts, and a validator
 * reads them to accept or reject each edit. value_ is the only store of the number: setters round
 * or store it and then reformat the text, getters read it without looking at the text, and user
 * edits update it at once. Leaving the field reparses the text and shows the value in its
 * formatted form. Read-only fields shrink their font until the text fits.
 */
#include "platform/PictureField.h"

#include "platform/Looks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include <cmath>

namespace platform {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Takes any text that, stripped of the currency symbol, thousands separators and blanks, is
// an optional minus sign, at most as many whole digits as the picture has, and at most as
// many decimals.
class PictureField::Validator : public QValidator {
public:
    explicit Validator(PictureField* field) : QValidator(field), field_(field) {}

    // Example with "." as the decimal separator and the picture "$#,###,###.##": the pattern is
    // -?\d{0,7}(\.\d{0,2})?, so "1,234.5" (bare "1234.5") passes, and an eighth whole digit or a
    // third decimal makes the edit Invalid, which QLineEdit refuses.
    State validate(QString& input, int&) const override {
        const QString bare = field_->bareText(input);
        const QString point = QRegularExpression::escape(Q(field_->nc_.decimalSeparator));
        const QString pattern =
            QStringLiteral("-?\\d{0,%1}").arg(field_->wholeDigits_) +
            (field_->decimals_ > 0
                 ? QStringLiteral("(%1\\d{0,%2})?").arg(point).arg(field_->decimals_)
                 : QString());
        if (!QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                 .match(bare)
                 .hasMatch())
            return Invalid;
        // For whole-number fields, the number that toInt gives (0 when it fails) must also lie
        // within the range set by setRange.
        if (field_->integer_) {
            const int value = bare.toInt();
            if (value < field_->minimum_ || value > field_->maximum_)
                return Invalid;
        }
        return Acceptable;
    }

private:
    PictureField* field_;
};

PictureField::PictureField(const QString& picture, QWidget* parent) : QLineEdit(parent) {
    // Counts: "$#,###,###.##" gives 7 whole digits and 2 decimals, and "###.####" gives 3 and 4.
    // "iiiiii" counts 6 whole digits and no decimals before the override below.
    currency_ = picture.contains('$');
    integer_ = picture.contains('i');
    const int point = picture.indexOf('.');
    const QString whole = point < 0 ? picture : picture.left(point);
    wholeDigits_ = static_cast<int>(whole.count('#') + whole.count('i'));
    decimals_ = point < 0 ? 0 : static_cast<int>(picture.mid(point + 1).count('#'));
    if (integer_)
        wholeDigits_ = 5; // the sixth place holds the sign of -32768

    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Validator(this));
    // textEdited fires only for the user's edits and not for setText, so showValue does not feed
    // back into value_.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { value_ = parse(text); });
    showValue();
}

// Removes the currency symbol and the thousands separator of the current conventions, then every
// blank and parenthesis; a symbol that is empty in the conventions is not removed.
QString PictureField::bareText(const QString& text) const {
    QString bare = text;
    if (!nc_.currencySymbol.empty())
        bare.remove(Q(nc_.currencySymbol));
    if (!nc_.thousandsSeparator.empty())
        bare.remove(Q(nc_.thousandsSeparator));
    bare.remove(QRegularExpression(QStringLiteral("[\\s()]")));
    return bare;
}

// Example with "," as the decimal separator and "." as the thousands separator: "1.234,5" strips
// to "1234,5", becomes "1234.5" and parses as 1234.5. Text that does not parse, such as an empty
// field, gives 0.
double PictureField::parse(const QString& text) const {
    QString bare = bareText(text);
    bare.replace(Q(nc_.decimalSeparator), QStringLiteral("."));
    bool ok = false;
    const double value = bare.toDouble(&ok);
    return ok ? value : 0.0;
}

QString PictureField::format(double value) const {
    if (integer_)
        return QString::number(static_cast<long long>(std::llround(value)));
    return Q(currency_ ? calc::CurrencyText(value, decimals_, nc_)
                       : calc::FixedText(value, decimals_, nc_));
}

void PictureField::showValue() {
    setText(format(value_));
    fitText();
}

// Only read-only fields change their font. basePixelSize_ keeps the size found on the first fit,
// so a field that shrank can grow back when it widens or its text gets shorter; setReadOnlyField
// clears it so the size is measured again. The size drops one pixel at a time until the text fits
// the width less both frames and six pixels, but never below 6.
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
    value_ = integer_ ? std::round(value) : value;
    showValue();
}

int PictureField::asInteger() const {
    return static_cast<int>(std::lround(value_));
}

void PictureField::setAsInteger(int value) {
    setAsDouble(value);
}

void PictureField::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void PictureField::setReadOnlyField(bool readOnly) {
    setReadOnly(readOnly);
    basePixelSize_ = 0;
    setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    SetBackground(this, QPalette::Base,
                  readOnly ? QColor(Qt::yellow) : QApplication::palette().color(QPalette::Base));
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
        // hasFocus is checked again because the focus may have moved on before the deferred call
        // runs.
        if (hasFocus())
            selectAll();
    });
}

void PictureField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The typed text is replaced by the formatted form of the same number.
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
    // A printable key that left the text as it was, as when the validator refuses it, beeps; Ctrl
    // and Alt chords are shortcuts and stay silent.
    if (!typed.isEmpty() && typed.at(0).isPrint() && text() == before &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        QApplication::beep();
}

} // namespace platform
