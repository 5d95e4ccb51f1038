#pragma once

#include "calc/TextForms.h"
#include "platform/core/Picture.h"

#include <QLineEdit>

namespace platform {

// A right-aligned numeric entry field whose picture decides which keys it takes and how its
// value shows, with the currency symbol and separators of the conventions given. A key that
// would leave the picture (or its range) is rejected.
class PictureField : public QLineEdit {
    Q_OBJECT
public:
    explicit PictureField(const Picture& picture, QWidget* parent = nullptr);

    double asDouble() const;
    void setAsDouble(double value);
    int asInteger() const;
    void setAsInteger(int value);

    // Read-only fields are yellow and are skipped by Tab, but a click still focuses them. A
    // value wider than the field is shown whole in a smaller font, never cut.
    void setReadOnlyField(bool readOnly);
    void setConventions(const calc::NumberConventions& conventions);

signals:
    // The focus left the field for another control of the window.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Validator;
    QString bareText(const QString& text) const;
    QString negativeMarks() const;
    bool negative(const QString& text) const;
    double parse(const QString& text) const;
    QString format(double value) const;
    void showValue();
    void fitText();

    Picture picture_;
    double value_ = 0;
    int basePixelSize_ = 0;
    // The user has entered the field: a click places the caret. Until then (after a change of
    // window, or when the focus came by a click) a click selects the whole text.
    bool entered_ = false;
    calc::NumberConventions nc_;
};

} // namespace platform
