#pragma once

class QWidget;

// Where the program's windows show: inside the work area of their screen (the screen less its
// panels and docks), at any size of screen and any scale.
namespace platform {

// Places a window, frame included, in the middle of the work area of its screen, at the size
// its layout gives it; a resizable window larger than the work area is shrunk to fit. A window
// not yet shown is placed again as it shows, at its final size and before it reaches the
// screen; the window manager adds the frame only once the window is shown, so a window not yet
// framed is placed once more as soon as its frame is known. After that the user's own moves
// and sizes are left alone.
void CentreOnScreen(QWidget* window);

} // namespace platform
