#pragma once

#include <QToolButton>

class QAction;

namespace platform {

// A flat tool button that runs its action when clicked and follows the action's enabled and
// visible state, so that a command changes everywhere at once. It shows the action's picture,
// or a caption of its own; it never takes the keyboard focus, and its hint goes to the status
// bar only: it pops up no tool tip.
class GraphicButton : public QToolButton {
    Q_OBJECT
  public:
    explicit GraphicButton(QAction* action, QWidget* parent = nullptr);

    void setCaption(const QString& caption, bool bold = false);

  protected:
    bool event(QEvent* event) override;
};

} // namespace platform
