#pragma once

#include "calc/AppendixJ.h"
#include "calc/TextForms.h"

#include <QTableWidget>

#include <string>
#include <vector>

namespace app {

// An editable table of dated flow entries: the advances (Date, Amount) or the payments (First
// date, Amount, Count, Every, Day). A date is typed in the user's locale or picked from a
// calendar, an amount in the money picture. Insert adds a row after the current one, Delete
// removes the current row (while no cell is being edited).
class FlowEntryTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { Date, Amount, Count, Every, Day, ColumnCount };
    enum class Kind { Advances, Payments };

    FlowEntryTable(Kind kind, const calc::NumberConventions& conventions,
                   QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    std::vector<calc::FlowEntry> entries() const;
    // Why the table cannot show `entries`, naming the entry and field, as
    // "payments[2].amount: ...": a positional entry, an amount beyond the money picture, a
    // series of advances. Empty when it can.
    std::string refusal(const std::vector<calc::FlowEntry>& entries) const;
    // Shows `entries`, which refusal() accepts.
    void setEntries(const std::vector<calc::FlowEntry>& entries);

    // A row after the current one (at the end when none), its values following the row above;
    // the new row becomes current.
    void addRow();
    void removeCurrentRow();
    void retranslate();

    // The words of a unit of a series, and of a series' day of the month.
    static QString unitText(calc::PeriodUnit unit);
    static QString dayText(int day);

signals:
    void entriesChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void setRow(int row, const calc::FlowEntry& entry);

    Kind kind_;
    calc::NumberConventions nc_;
};

} // namespace app
