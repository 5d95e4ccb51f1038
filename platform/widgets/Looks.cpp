#include "platform/widgets/Looks.h"

#include <cmath>

namespace platform {

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QPalette::ColorRole TextRoleOn(QPalette::ColorRole background) {
    switch (background) {
    case QPalette::Window:
        return QPalette::WindowText;
    case QPalette::Button:
        return QPalette::ButtonText;
    case QPalette::Highlight:
        return QPalette::HighlightedText;
    case QPalette::ToolTipBase:
        return QPalette::ToolTipText;
    default:
        return QPalette::Text;
    }
}

} // namespace

QColor TextColourOn(const QColor& background) {
    // Black on it gives (L + 0.05) / 0.05, white 1.05 / (L + 0.05): equal at L = 0.179.
    return Luminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    if (colour.alpha() > 0)
        p.setColor(TextRoleOn(role), TextColourOn(colour));
    widget->setPalette(p);
}

} // namespace platform
