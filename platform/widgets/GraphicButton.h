#pragma once

#include <QToolButton>

class QAction;

namespace platform {

// A tool button that runs its action when clicked and follows the action's enabled, visible and
// checked state, so that a command changes everywhere at once. It shows the action's picture,
// flat until the mouse is over it, or a caption of its own on a raised button face; it never
// takes the keyboard focus, and its hint goes to the status bar only: it pops up no tool tip.
//
// A screen reader reads its caption, or the hint of a picture alone, without the leading blank
// and the "&"; an owner's own accessible name stands. The check of a checkable action is read as
// the button's state; the caption shows it on the screen, so the face is drawn as unchecked.
class GraphicButton : public QToolButton {
    Q_OBJECT
public:
    // With `popUpHints` the hint also pops up as a tool tip, as it does in the preview.
    explicit GraphicButton(QAction* action, QWidget* parent = nullptr, bool popUpHints = false);

    // A caption instead of the picture (on a button face), or beside it (flat). Its "&" letter
    // is underlined but left to the action's shortcut.
    void setCaption(const QString& caption, bool bold = false, bool besidePicture = false);

protected:
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionToolButton* option) const override;

private:
    void nameSelf();

    bool popUpHints_;
    QString ownName_; // the accessible name this button gave itself
};

} // namespace platform
