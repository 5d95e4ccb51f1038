#include "platform/widgets/Looks.h"

#include <QAccessibleWidget>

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

QAccessibleInterface* WindowRole(const QString& className, QObject* object) {
    // Only a class that Qt reads as a plain widget reaches its QWidget base here.
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    switch (widget->windowType()) {
    case Qt::Window:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog:
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    default:
        return nullptr; // a part of a window, a pop-up, a splash
    }
}

} // namespace

void ReadWindowsAsWindows() {
    static const bool installed = (QAccessible::installFactory(WindowRole), true);
    Q_UNUSED(installed);
}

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
