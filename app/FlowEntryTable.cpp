#include "app/FlowEntryTable.h"

#include "app/DateField.h"
#include "app/EntryPictures.h"
#include "platform/core/EngineText.h"
#include "platform/widgets/PictureField.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>

namespace app {

namespace {

constexpr calc::PeriodUnit kUnits[] = {calc::PeriodUnit::Day,       calc::PeriodUnit::Week,
                                       calc::PeriodUnit::TwoWeeks,  calc::PeriodUnit::FourWeeks,
                                       calc::PeriodUnit::Semimonth, calc::PeriodUnit::Month,
                                       calc::PeriodUnit::TwoMonths, calc::PeriodUnit::Quarter,
                                       calc::PeriodUnit::SixMonths, calc::PeriodUnit::Year};

// A value's text as the table shows it.
QString CellText(int column, const QVariant& value, const calc::NumberConventions& nc) {
    switch (column) {
    case FlowEntryTable::Date:
        return QLocale().toString(value.toDate(), DateField::format());
    case FlowEntryTable::Amount:
        return platform::EngineText(calc::CurrencyText(value.toDouble(), 2, nc));
    case FlowEntryTable::Count:
        return QLocale().toString(value.toInt());
    case FlowEntryTable::Every:
        return FlowEntryTable::unitText(static_cast<calc::PeriodUnit>(value.toInt()));
    case FlowEntryTable::Day:
        return FlowEntryTable::dayText(value.toInt());
    }
    return {};
}

// A cell keeps its value as it is (a date, a number, a unit's code) and gives a screen reader
// the text the table shows for it.
class EntryItem : public QTableWidgetItem {
public:
    EntryItem(int column, const calc::NumberConventions& nc) : column_(column), nc_(nc) {}

    QVariant data(int role) const override {
        if (role == Qt::AccessibleTextRole)
            return CellText(column_, QTableWidgetItem::data(Qt::EditRole), nc_);
        return QTableWidgetItem::data(role);
    }

private:
    int column_;
    const calc::NumberConventions& nc_; // the table's, which holds the item
};

// The editor of each column, and each value's text as the table shows it.
class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(const calc::NumberConventions& nc, QObject* parent)
        : QStyledItemDelegate(parent), nc_(nc) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        switch (index.column()) {
        case FlowEntryTable::Date: {
            auto* edit = new DateField(parent);
            edit->setAccessibleName(FlowEntryTable::tr("Date"));
            return edit;
        }
        case FlowEntryTable::Amount: {
            auto* field = new platform::PictureField(entry::kMoney, parent);
            field->setConventions(nc_);
            field->setAccessibleName(FlowEntryTable::tr("Amount"));
            return field;
        }
        case FlowEntryTable::Count: {
            auto* spin = new QSpinBox(parent);
            spin->setRange(1, static_cast<int>(calc::kMaxFlows));
            spin->setGroupSeparatorShown(true);
            spin->setAccessibleName(FlowEntryTable::tr("Count"));
            return spin;
        }
        case FlowEntryTable::Every: {
            auto* box = new QComboBox(parent);
            for (calc::PeriodUnit unit : kUnits)
                box->addItem(FlowEntryTable::unitText(unit), static_cast<int>(unit));
            box->setAccessibleName(FlowEntryTable::tr("Every"));
            return box;
        }
        case FlowEntryTable::Day: {
            auto* box = new QComboBox(parent);
            box->addItem(FlowEntryTable::dayText(0), 0);
            for (int day = 1; day <= 31; ++day)
                box->addItem(FlowEntryTable::dayText(day), day);
            box->addItem(FlowEntryTable::dayText(calc::kMonthEnd), calc::kMonthEnd);
            box->setAccessibleName(FlowEntryTable::tr("Day of the month"));
            return box;
        }
        }
        return nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QVariant value = index.data(Qt::EditRole);
        switch (index.column()) {
        case FlowEntryTable::Date:
            static_cast<QDateEdit*>(editor)->setDate(value.toDate());
            break;
        case FlowEntryTable::Amount:
            static_cast<platform::PictureField*>(editor)->setAsDouble(value.toDouble());
            static_cast<platform::PictureField*>(editor)->selectAll();
            break;
        case FlowEntryTable::Count:
            static_cast<QSpinBox*>(editor)->setValue(value.toInt());
            break;
        default: {
            auto* box = static_cast<QComboBox*>(editor);
            box->setCurrentIndex(std::max(0, box->findData(value.toInt())));
        }
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        QVariant value;
        switch (index.column()) {
        case FlowEntryTable::Date:
            value = static_cast<QDateEdit*>(editor)->date();
            break;
        case FlowEntryTable::Amount:
            value = static_cast<platform::PictureField*>(editor)->asDouble();
            break;
        case FlowEntryTable::Count:
            static_cast<QSpinBox*>(editor)->interpretText();
            value = static_cast<QSpinBox*>(editor)->value();
            break;
        default:
            value = static_cast<QComboBox*>(editor)->currentData();
        }
        if (model->data(index, Qt::EditRole) != value)
            model->setData(index, value, Qt::EditRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = CellText(index.column(), index.data(Qt::EditRole), nc_);
        if (index.column() == FlowEntryTable::Amount || index.column() == FlowEntryTable::Count)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    calc::NumberConventions nc_;
};

} // namespace

FlowEntryTable::FlowEntryTable(Kind kind, const calc::NumberConventions& conventions,
                               QWidget* parent)
    : QTableWidget(0, kind == Kind::Advances ? 2 : ColumnCount, parent), kind_(kind),
      nc_(conventions) {
    setItemDelegate(new EntryDelegate(nc_, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table for the next control; the arrows move from cell to cell.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::itemChanged, this, &FlowEntryTable::entriesChanged);
    retranslate();
}

QString FlowEntryTable::unitText(calc::PeriodUnit unit) {
    switch (unit) {
    case calc::PeriodUnit::Day:
        return tr("Day");
    case calc::PeriodUnit::Week:
        return tr("Week");
    case calc::PeriodUnit::TwoWeeks:
        return tr("2 weeks");
    case calc::PeriodUnit::FourWeeks:
        return tr("4 weeks");
    case calc::PeriodUnit::Semimonth:
        return tr("Half month");
    case calc::PeriodUnit::Month:
        return tr("Month");
    case calc::PeriodUnit::TwoMonths:
        return tr("2 months");
    case calc::PeriodUnit::Quarter:
        return tr("Quarter");
    case calc::PeriodUnit::SixMonths:
        return tr("6 months");
    case calc::PeriodUnit::Year:
        return tr("Year");
    }
    return {};
}

QString FlowEntryTable::dayText(int day) {
    if (day == 0)
        return tr("First date's day");
    if (day == calc::kMonthEnd)
        return tr("Month end");
    return QLocale().toString(day);
}

void FlowEntryTable::retranslate() {
    QStringList captions = {tr("Date"), tr("Amount")};
    if (kind_ == Kind::Payments) {
        captions = {tr("First date"), tr("Amount"), tr("Count"), tr("Every"), tr("Day")};
        setAccessibleName(tr("Payments"));
        setAccessibleDescription(tr("Insert adds a payment, Delete removes the current one"));
    } else {
        setAccessibleName(tr("Advances"));
        setAccessibleDescription(tr("Insert adds an advance, Delete removes the current one"));
    }
    setHorizontalHeaderLabels(captions);
    viewport()->update();
}

void FlowEntryTable::setRow(int row, const calc::FlowEntry& entry) {
    const QVariant values[ColumnCount] = {
        entry.date ? ToQDate(*entry.date) : QDate::currentDate(), entry.amount,
        static_cast<int>(entry.count),
        static_cast<int>(entry.every.value_or(calc::PeriodUnit::Month)), entry.day};
    for (int c = 0; c < columnCount(); ++c) {
        auto* cell = new EntryItem(c, nc_);
        cell->setData(Qt::EditRole, values[c]);
        setItem(row, c, cell);
    }
}

std::vector<calc::FlowEntry> FlowEntryTable::entries() const {
    std::vector<calc::FlowEntry> out;
    for (int row = 0; row < rowCount(); ++row) {
        calc::FlowEntry e;
        e.date = ToCivilDate(item(row, Date)->data(Qt::EditRole).toDate());
        e.amount = item(row, Amount)->data(Qt::EditRole).toDouble();
        if (kind_ == Kind::Payments) {
            e.count = item(row, Count)->data(Qt::EditRole).toInt();
            e.every = static_cast<calc::PeriodUnit>(item(row, Every)->data(Qt::EditRole).toInt());
            e.day = item(row, Day)->data(Qt::EditRole).toInt();
            // A single payment keeps its day only where a series' month end needs it.
            if (e.count == 1 && !calc::IsMonthlyType(*e.every) && e.day == 0)
                e.every.reset();
        }
        out.push_back(e);
    }
    return out;
}

std::string FlowEntryTable::refusal(const std::vector<calc::FlowEntry>& entries) const {
    const std::string name = kind_ == Kind::Advances ? "advances" : "payments";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string where = name + "[" + std::to_string(i) + "].";
        if (!entries[i].date)
            return where + "date: " + tr("this window holds dated entries only").toStdString();
        if (!entry::kMoney.accepts(entries[i].amount))
            return where + "amount: " + tr("more than this window's amounts hold").toStdString();
        if (kind_ == Kind::Advances && entries[i].count != 1)
            return where + "count: " + tr("this window holds single advances only").toStdString();
    }
    return {};
}

void FlowEntryTable::setEntries(const std::vector<calc::FlowEntry>& entries) {
    const QSignalBlocker block(this);
    setRowCount(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        setRow(static_cast<int>(i), entries[i]);
    emit entriesChanged();
}

void FlowEntryTable::addRow() {
    const int current = currentRow();
    const int row = current < 0 ? rowCount() : current + 1;
    calc::FlowEntry entry;
    entry.date = ToCivilDate(QDate::currentDate());
    if (row > 0) {
        // The row above's values; a payment one month after the row above's date.
        const QDate above = item(row - 1, Date)->data(Qt::EditRole).toDate();
        entry.date = ToCivilDate(kind_ == Kind::Payments ? above.addMonths(1) : above);
        entry.amount = item(row - 1, Amount)->data(Qt::EditRole).toDouble();
    } else if (kind_ == Kind::Payments) {
        entry.date = ToCivilDate(QDate::currentDate().addMonths(1));
    }
    {
        const QSignalBlocker block(this);
        insertRow(row);
        setRow(row, entry);
    }
    setCurrentCell(row, Date);
    emit entriesChanged();
}

void FlowEntryTable::removeCurrentRow() {
    const int row = currentRow();
    if (row < 0)
        return;
    removeRow(row);
    emit entriesChanged();
}

void FlowEntryTable::keyPressEvent(QKeyEvent* event) {
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Insert) {
            addRow();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            removeCurrentRow();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

bool FlowEntryTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    // The key that opens an amount's field is its first character. The field selects its
    // whole text once it has the focus, a turn of the event loop later, and the next key would
    // then replace what this one typed: the caret goes after it instead.
    if (trigger == AnyKeyPressed && index.column() == Amount)
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTimer::singleShot(0, field, [field] {
                field->deselect();
                field->end(false);
            });
    return true;
}

} // namespace app
