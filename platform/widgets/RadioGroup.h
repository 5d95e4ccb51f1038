#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace platform {

// A group of radio items laid out in columns, read by the index of the checked item. As radio
// groups do on every desktop, the group is one stop of the Tab order, on its checked item, and
// the arrow keys move the check: Up and Down to the previous and next item, Left and Right to
// the neighbouring column. Screen readers read it as a group.
class RadioGroup : public QWidget {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const; // -1 when no item is checked
    void setItemIndex(int index);
    int count() const;

    // The group's name for screen readers; each item is read as the name followed by its
    // caption ("Purchase Price Increment 1000"), so that the items of two groups with the same
    // captions are told apart.
    void setGroupName(const QString& name);

signals:
    // The user picked an item, by mouse or keyboard.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTabStop();
    int neighbour(int index, int key) const; // -1 for a key that does not move the check

    QButtonGroup* group_;
    int rows_;
};

} // namespace platform
