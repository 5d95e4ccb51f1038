#include "platform/widgets/PictureField.h"

#include "platform/core/EngineText.h"
#include "platform/widgets/Looks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
    for (const QChar mark : negativeMarks())
        if (mark != QLatin1Char('-'))
            bare.remove(mark);
    return bare;
}

// What the negative currency form adds to the positive one: the parentheses of "($500.00)",
// the minus of "$-500.00" or "-500,00 €".
QString PictureField::negativeMarks() const {
    if (!picture_.currency())
        return {};
    const QString positive = platform::EngineText(nc_.positiveCurrency);
    QString marks;
    for (const QChar c : platform::EngineText(nc_.negativeCurrency))
        if (!c.isSpace() && c != QChar(u'¤') && c != QLatin1Char('n') && !positive.contains(c) &&
            !marks.contains(c))
            marks += c;
    return marks;
}

// Whether a text shows a negative value, in the field's own negative form or with a minus.
bool PictureField::negative(const QString& text) const {
    QString rest = text;
    if (!nc_.currencySymbol.empty())
        rest.remove(platform::EngineText(nc_.currencySymbol));
    if (rest.contains(QLatin1Char('-')) || rest.contains(QChar(0x2212)))
        return true;
    for (const QChar mark : negativeMarks())
        if (rest.contains(mark))
            return true;
    return false;
}

double PictureField::parse(const QString& text) const {
    QString bare = bareText(text);
    bare.remove(QLatin1Char('-'));
    bare.replace(platform::EngineText(nc_.decimalSeparator), QStringLiteral("."));
    bool ok = false;
    const double value = bare.toDouble(&ok);
    if (!ok)
        return 0.0;
    return negative(text) ? -value : value;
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
    switch (event->reason()) {
    case Qt::PopupFocusReason:        // back from a menu: as before it
    case Qt::ActiveWindowFocusReason: // the window's return: entered when it went, if ever
        break;
    case Qt::MouseFocusReason: // the press that brought the focus enters
        entered_ = false;
        break;
    default:
        entered_ = true;
    }
    // After the mouse press that may have brought the focus has placed its caret.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void PictureField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Whatever window comes next, a click on the return enters the field anew.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        entered_ = false;
    // A text that still shows the value keeps it whole: reading it back would round it to
    // the decimals shown.
    if (text() != format(value_))
        value_ = parse(text());
    showValue();
    // A menu opening or another window taking over does not move the focus within the window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit exited();
}

void PictureField::mousePressEvent(QMouseEvent* event) {
    // The window system may hand over the window before the click that brought it, and the
    // selection made for its return is then gone by the time the click places its caret.
    const bool entering = !entered_ || !isActiveWindow();
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (entering)
        selectAll();
    entered_ = true;
}

void PictureField::keyPressEvent(QKeyEvent* event) {
    entered_ = true;
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && text() == before &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        QApplication::beep();
}

} // namespace platform
