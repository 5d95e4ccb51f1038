#pragma once

#include "platform/gui/Fonts.h"
#include "platform/widgets/Placement.h"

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

// Black or white, whichever reads better on `background`.
QColor TextColourOn(const QColor& background);

// A background the program chooses comes with the text colour that reads on it (its role's
// partner: Text on Base, WindowText on Window, ButtonText on Button), so that a dark colour
// scheme never puts its light text on the program's light colour. A transparent background
// shows the parent's, and leaves the text to the scheme.
void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Screen readers read each window of the program's own (a plain widget made a window) as a
// window, or a dialog, as they read Qt's main windows and dialogs; Qt alone reads it as a
// filler, which they pass over. Once is enough; more calls change nothing.
void ReadWindowsAsWindows();

} // namespace platform
