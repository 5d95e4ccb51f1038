#pragma once

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// The fonts, colours and placement of the program's windows.
namespace platform {

// Arial (metric-compatible Liberation Sans where Arial is not installed) at a character height
// in pixels, as every window of the program asks for it.
inline QFont ArialPixels(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

inline void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

inline void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

// Places a window in the middle of the screen's work area.
inline void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace platform
