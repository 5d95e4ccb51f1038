#include "platform/widgets/GraphicButton.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>

namespace platform {

namespace {

// A caption as read aloud: "&&" is one ampersand, a single "&" only marks the Alt letter.
QString Spoken(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        spoken += caption[i];
    }
    return spoken.trimmed();
}

} // namespace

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
        setCheckable(action->isCheckable());
        setChecked(action->isChecked());
    };
    follow();
    connect(action, &QAction::changed, this, follow);
    // A checkable button checks itself on a click, and the action toggles with it.
    connect(this, &QToolButton::clicked, action, &QAction::trigger);
    nameSelf();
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
    nameSelf();
}

void GraphicButton::nameSelf() {
    const QString name = Spoken(text().isEmpty() ? statusTip() : text());
    if (!accessibleName().isEmpty() && accessibleName() != ownName_)
        return; // named by its owner
    ownName_ = name;
    setAccessibleName(name);
}

bool GraphicButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !popUpHints_)
        return true;
    return QToolButton::event(event);
}

void GraphicButton::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    if (option->state & QStyle::State_On) {
        option->state &= ~QStyle::State_On;
        if (!isDown())
            option->state |= QStyle::State_Raised;
    }
}

} // namespace platform
