/*
 * Lays radio buttons out column by column and gives each the id of its place in the list, so the
 * group's checked id is the item index and a user's click comes out as clicked.
 */
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace platform {

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    // Rows are the item count divided by the columns, rounded up. With 5 items in 2 columns there
    // are 3 rows: items 0 to 2 fill the first column, and 3 and 4 the second.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        group_->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index with no button is ignored. setChecked does not emit clicked, so only the user's
    // picks reach the signal.
    if (QAbstractButton* button = group_->button(index))
        button->setChecked(true);
}

int RadioGroup::count() const {
    return static_cast<int>(group_->buttons().size());
}

} // namespace platform
