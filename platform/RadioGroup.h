#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace platform {

// A group of radio items laid out in columns, read by the index of the checked item.
class RadioGroup : public QWidget {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const; // -1 when no item is checked
    void setItemIndex(int index);
    int count() const;

signals:
    // The user picked an item, by mouse or keyboard.
    void clicked();

private:
    QButtonGroup* group_;
};

} // namespace platform
