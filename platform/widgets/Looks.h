#pragma once

#include "platform/gui/Fonts.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// The fonts, colours and placement of the program's windows.
namespace platform {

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
