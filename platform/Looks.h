#pragma once

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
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

// Places a window, frame included, in the middle of the work area of its screen, at the size
// its layout gives it; a resizable window larger than the work area is shrunk to fit. The
// window manager adds the frame only once the window is shown, so a window not yet framed is
// placed again as soon as its frame is known.
void CentreOnScreen(QWidget* window);

} // namespace platform
