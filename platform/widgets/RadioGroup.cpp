#include "platform/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

namespace platform {

namespace {

// Qt reads a plain widget as a filler, which screen readers pass over; a group is announced
// with its name as the focus enters it.
QAccessibleInterface* GroupRole(const QString& className, QObject* object) {
    if (className != QLatin1String(RadioGroup::staticMetaObject.className()) || !object ||
        !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
}

} // namespace

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)),
      rows_((static_cast<int>(items.size()) + columns - 1) / columns) {
    static const bool roleKnown = (QAccessible::installFactory(GroupRole), true);
    Q_UNUSED(roleKnown);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        // The focus policy is the group's (updateTabStop); no item takes the focus on a click
        // of its own, see eventFilter.
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
        group_->addButton(button, i);
        grid->addWidget(button, i % rows_, i / rows_);
    }
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
    connect(group_, &QButtonGroup::idToggled, this, &RadioGroup::updateTabStop);
    updateTabStop();
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = group_->button(index))
        button->setChecked(true);
}

void RadioGroup::setGroupName(const QString& name) {
    setAccessibleName(name);
    for (QAbstractButton* button : group_->buttons())
        button->setAccessibleName(name + QLatin1Char(' ') + button->text().trimmed());
}

int RadioGroup::count() const {
    return static_cast<int>(group_->buttons().size());
}

void RadioGroup::updateTabStop() {
    // Tab lands on the checked item, or on the first while none is checked.
    QAbstractButton* stop = group_->checkedButton() ? group_->checkedButton() : group_->button(0);
    for (QAbstractButton* button : group_->buttons())
        button->setFocusPolicy(button == stop ? Qt::TabFocus : Qt::NoFocus);
}

int RadioGroup::neighbour(int index, int key) const {
    const int n = count();
    switch (key) {
    case Qt::Key_Up:
        return (index + n - 1) % n;
    case Qt::Key_Down:
        return (index + 1) % n;
    case Qt::Key_Left:
        return index - rows_ >= 0 ? index - rows_ : index;
    case Qt::Key_Right:
        return index + rows_ < n ? index + rows_ : index;
    default:
        return -1;
    }
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The left button picks an item and takes the focus there. Any other leaves the focus
        // where it is: a right click opens the pop-up menu, and the field being edited must not
        // run its exit for it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            button->setFocus(Qt::MouseFocusReason);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int to = (key->modifiers() & ~Qt::KeypadModifier)
                           ? -1
                           : neighbour(group_->id(button), key->key());
        if (to < 0)
            return false;
        if (to != group_->id(button)) {
            QAbstractButton* next = group_->button(to);
            next->setFocus(Qt::TabFocusReason);
            next->click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
