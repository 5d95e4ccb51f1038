#pragma once

#include "calc/AppendixJ.h"
#include "calc/TextForms.h"

#include <QAbstractTableModel>

#include <memory>

namespace app {

// The flows of an Appendix J result as a read-only table: Kind, Date, t, f, Amount. Texts are
// formatted only for the rows a view asks for, so that 100,000 flows show at once.
class FlowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Kind, Date, T, F, Amount, ColumnCount };

    explicit FlowsModel(const calc::NumberConventions& conventions, QObject* parent = nullptr);

    // Shows `flows`; null empties the table.
    void setFlows(std::shared_ptr<const std::vector<calc::Flow>> flows);
    const std::shared_ptr<const std::vector<calc::Flow>>& flows() const { return flows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table as comma-separated values for the user's spreadsheet: the captions as shown,
    // ISO dates and plain numbers; semicolons and decimal commas where the user's decimal
    // separator is a comma; UTF-8 with a byte order mark, CRLF line ends.
    QByteArray csv() const;
    void retranslate();

    // The widest texts `column` can show, whatever the flows: a view sizes the column to them
    // once, and it stands still as results come and go.
    QStringList widestTexts(int column) const;

private:
    QString text(int row, int column) const;

    calc::NumberConventions nc_;
    std::shared_ptr<const std::vector<calc::Flow>> flows_;
};

} // namespace app
