/*
 * Wraps a QAction in a flat tool button. The constructor copies the action's icon and status tip
 * once. A lambda keeps the button's enabled and visible state in step with the action's changed
 * signal, and a click triggers the action. setCaption replaces the icon with plain or bold text.
 */
#include "platform/GraphicButton.h"

#include <QAction>
#include <QEvent>

namespace platform {

GraphicButton::GraphicButton(QAction* action, QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcon(action->icon());
    setStatusTip(action->statusTip());
    auto follow = [this, action] {
        setEnabled(action->isEnabled());
        setVisible(action->isVisible());
    };
    // Runs once now, because changed fires only on later changes of the action.
    follow();
    connect(action, &QAction::changed, this, follow);
    connect(this, &QToolButton::clicked, action, &QAction::trigger);
}

void GraphicButton::setCaption(const QString& caption, bool bold) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setText(caption);
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

bool GraphicButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true;
    return QToolButton::event(event);
}

} // namespace platform
