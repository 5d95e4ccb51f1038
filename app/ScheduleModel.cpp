#include "app/ScheduleModel.h"

#include "platform/core/EngineText.h"

#include <QFont>

#include <algorithm>
#include <string>

namespace app {

ScheduleModel::ScheduleModel(const calc::NumberConventions& conventions, QObject* parent)
    : QAbstractTableModel(parent), nc_(conventions) {}

void ScheduleModel::setSchedule(std::shared_ptr<const calc::AmortizationSchedule> schedule,
                                const calc::LoanCalculations& calculations) {
    beginResetModel();
    schedule_ = std::move(schedule);
    calculations_ = calculations;
    endResetModel();
}

void ScheduleModel::clear() {
    setSchedule(nullptr, {});
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !schedule_)
        return 0;
    return months() + 1;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString ScheduleModel::money(double value) const {
    return platform::EngineText(calc::CurrencyText(value, 2, nc_));
}

QString ScheduleModel::month(int number) const {
    return platform::EngineText(
        calc::GroupThousands(std::to_string(number), nc_.thousandsSeparator));
}

QString ScheduleModel::text(int row, int column) const {
    if (isTotalsRow(row)) {
        switch (column) {
        case Month:
            return tr("Total");
        case Payment:
            return money(calculations_.totalOfPayments);
        case Interest:
            return money(calculations_.totalInterest);
        case Principal:
            return money(calculations_.totalPrincipal);
        default:
            return {};
        }
    }
    const calc::ScheduleRow& r = schedule_->row(row);
    switch (column) {
    case Month:
        return month(row + 1);
    case Payment:
        return money(r.payment);
    case Interest:
        return money(r.interest);
    case Principal:
        return money(r.principal);
    case Balance:
        return money(r.balance);
    default:
        return {};
    }
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::FontRole:
        if (isTotalsRow(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: {
        const QString captions[ColumnCount] = {tr("Month"), tr("Payment"), tr("Interest"),
                                               tr("Principal"), tr("Balance")};
        return captions[section];
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QString ScheduleModel::widestText(int column) const {
    // For a loan with a positive rate the totals are the widest payment, interest and principal
    // texts, and the opening balance the widest balance; the user can widen a column for the
    // rare loan where they are not.
    QString widest = headerData(column, Qt::Horizontal).toString();
    auto consider = [&widest](const QString& text) {
        if (text.size() > widest.size())
            widest = text;
    };
    if (column == Month) {
        consider(tr("Total"));
        consider(month(std::max(months(), 1)));
    } else if (schedule_) {
        consider(text(months(), column));
        if (column == Balance && months() > 0)
            consider(money(schedule_->row(0).balance + schedule_->row(0).principal));
    }
    return widest;
}

void ScheduleModel::retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (schedule_)
        emit dataChanged(index(months(), 0), index(months(), 0));
}

} // namespace app
