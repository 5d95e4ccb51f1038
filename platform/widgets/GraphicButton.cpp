#include "platform/widgets/GraphicButton.h"

#include <QAction>
#include <QEvent>

namespace platform {

GraphicButton::GraphicButton(QAction* action, QWidget* parent, bool popUpHints)
    : QToolButton(parent), popUpHints_(popUpHints) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcon(action->icon());
    setStatusTip(action->statusTip());
    if (popUpHints)
        setToolTip(action->statusTip().trimmed());
    auto follow = [this, action] {
        setEnabled(action->isEnabled());
        setVisible(action->isVisible());
    };
    follow();
    connect(action, &QAction::changed, this, follow);
    connect(this, &QToolButton::clicked, action, &QAction::trigger);
}

void GraphicButton::setCaption(const QString& caption, bool bold, bool besidePicture) {
    setToolButtonStyle(besidePicture ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    // A flat caption alone reads as a label: it keeps a button face to look clickable.
    setAutoRaise(besidePicture);
    setText(caption);
    // The caption's "&" letter is the action's shortcut; the button registering it as well
    // would make Qt reject both as ambiguous.
    setShortcut(QKeySequence());
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

bool GraphicButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !popUpHints_)
        return true;
    return QToolButton::event(event);
}

} // namespace platform
