#pragma once

#include "calc/TextForms.h"

#include <QLineEdit>

namespace platform {

// A right-aligned numeric entry field whose picture mask decides which keys it takes and how
// its value shows: "$#,###,###.##" (money), "###.####" (percent), "iiiiii" (whole number).
// '$' stands for the currency symbol and ',' for the thousands separator of the conventions
// given; '#' and 'i' for a digit (a leading minus sign is allowed), '.' for the decimal point.
class PictureField : public QLineEdit {
    Q_OBJECT
public:
    explicit PictureField(const QString& picture, QWidget* parent = nullptr);

    double asDouble() const;
    void setAsDouble(double value);
    int asInteger() const;
    void setAsInteger(int value);
    // Range of a whole-number field; a key that would leave it is rejected.
    void setRange(int minimum, int maximum);

    // Read-only fields are yellow and are skipped by Tab, but a click still focuses them. A
    // value wider than the field is shown whole in a smaller font, never cut.
    void setReadOnlyField(bool readOnly);
    void setConventions(const calc::NumberConventions& conventions);

    int wholeDigits() const { return wholeDigits_; }
    int decimals() const { return decimals_; }

signals:
    // The focus left the field for another control of the window.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Validator;
    QString bareText(const QString& text) const;
    double parse(const QString& text) const;
    QString format(double value) const;
    void showValue();
    void fitText();

    bool currency_ = false;
    bool integer_ = false;
    int wholeDigits_ = 0;
    int decimals_ = 0;
    int minimum_ = -32768;
    int maximum_ = 32767;
    double value_ = 0;
    int basePixelSize_ = 0;
    calc::NumberConventions nc_;
};

} // namespace platform
