#pragma once

class QLayout;
class QScrollArea;
class QWidget;

namespace app {

// Lays `content` out in a scroll area above `buttons`, so that a screen too small for the
// window scrolls its content and keeps the buttons in view; the window first takes the size of
// the whole content (placing it on the screen shrinks it where the screen is smaller).
QScrollArea* ScrollingContent(QWidget* window, QWidget* content, QLayout* buttons);

// Sizes the area made by ScrollingContent to the whole content, up to what the screen holds.
void FitToContent(QWidget* window, QScrollArea* scroll);

} // namespace app
