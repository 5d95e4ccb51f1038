#pragma once

#include "calc/AmortizationSchedule.h"
#include "calc/LoanCalculations.h"
#include "calc/TextForms.h"

#include <QAbstractTableModel>

#include <memory>

namespace app {

// An amortization schedule as a table: one row per month (Month, Payment, Interest,
// Principal, Balance), then a totals line. Texts are formatted only for the rows a view asks
// for, so the longest schedule's 393,204 months cost no more to show than a year's.
class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Month, Payment, Interest, Principal, Balance, ColumnCount };

    explicit ScheduleModel(const calc::NumberConventions& conventions, QObject* parent = nullptr);

    // Shows `schedule` with the totals of `calculations`; a null schedule empties the table.
    void setSchedule(std::shared_ptr<const calc::AmortizationSchedule> schedule,
                     const calc::LoanCalculations& calculations);
    void clear();

    const std::shared_ptr<const calc::AmortizationSchedule>& schedule() const { return schedule_; }
    int months() const { return schedule_ ? schedule_->rowCount() : 0; }
    bool isTotalsRow(int row) const { return schedule_ && row == months(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The widest text a column can show, for sizing it without visiting every row.
    QString widestText(int column) const;
    // The captions follow the current language.
    void retranslate();

private:
    QString text(int row, int column) const;
    QString money(double value) const;
    QString month(int number) const;

    calc::NumberConventions nc_;
    std::shared_ptr<const calc::AmortizationSchedule> schedule_;
    calc::LoanCalculations calculations_;
};

} // namespace app
