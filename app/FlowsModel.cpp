#include "app/FlowsModel.h"

#include "app/DateField.h"
#include "calc/TableCsv.h"
#include "platform/core/EngineText.h"

#include <QDate>
#include <QLocale>

namespace app {

FlowsModel::FlowsModel(const calc::NumberConventions& conventions, QObject* parent)
    : QAbstractTableModel(parent), nc_(conventions) {}

void FlowsModel::setFlows(std::shared_ptr<const std::vector<calc::Flow>> flows) {
    beginResetModel();
    flows_ = std::move(flows);
    endResetModel();
}

int FlowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !flows_ ? 0 : static_cast<int>(flows_->size());
}

int FlowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString FlowsModel::text(int row, int column) const {
    const calc::Flow& flow = (*flows_)[static_cast<std::size_t>(row)];
    switch (column) {
    case Kind:
        return flow.kind == calc::FlowKind::Advance ? tr("Advance") : tr("Payment");
    case Date:
        // The dates as the entry tables show them, their years whole.
        return flow.date ? QLocale().toString(ToQDate(*flow.date), DateField::format()) : QString();
    case T:
        return QLocale().toString(flow.t);
    case F:
        return QLocale().toString(flow.f, 'f', 6);
    case Amount:
        return platform::EngineText(calc::CurrencyText(flow.amount, 2, nc_));
    }
    return {};
}

QVariant FlowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !flows_ || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() != Kind)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FlowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Kind:
        return tr("Flow");
    case Date:
        return tr("Date");
    case T:
        return tr("t", "whole unit-periods from the first advance");
    case F:
        return tr("f", "fraction of a unit-period");
    case Amount:
        return tr("Amount");
    }
    return {};
}

QByteArray FlowsModel::csv() const {
    const calc::CsvForm form = calc::CsvFormFor(nc_);
    const auto number = [&form](double value, int decimals) {
        std::string text = QString::number(value, 'f', decimals).toStdString();
        for (char& c : text)
            if (c == '.')
                c = form.decimalSeparator;
        return text;
    };
    // A byte order mark, so that spreadsheets take the text as UTF-8, as the other exports do.
    std::string out = "\xEF\xBB\xBF";
    for (int c = 0; c < ColumnCount; ++c) {
        if (c)
            out += form.fieldSeparator;
        out += calc::CsvText(headerData(c, Qt::Horizontal).toString().toStdString());
    }
    out += "\r\n";
    for (int row = 0; row < rowCount(); ++row) {
        const calc::Flow& flow = (*flows_)[static_cast<std::size_t>(row)];
        out += calc::CsvText(text(row, Kind).toStdString());
        out += form.fieldSeparator;
        // ISO dates, which every spreadsheet reads as dates whatever its locale.
        out += flow.date ? calc::IsoDateText(*flow.date) : std::string();
        out += form.fieldSeparator;
        out += std::to_string(flow.t);
        out += form.fieldSeparator;
        out += number(flow.f, 6);
        out += form.fieldSeparator;
        out += number(flow.amount, 2);
        out += "\r\n";
    }
    return QByteArray::fromStdString(out);
}

QStringList FlowsModel::widestTexts(int column) const {
    switch (column) {
    case Kind:
        return {tr("Advance"), tr("Payment")};
    case Date: {
        // Two-digit days and months in every order a locale writes them.
        const QString format = DateField::format();
        return {QLocale().toString(QDate(2088, 12, 28), format),
                QLocale().toString(QDate(2088, 10, 30), format)};
    }
    case T:
        // A day as the unit-period over the longest stream: six digits.
        return {QLocale().toString(888888)};
    case F:
        return {QLocale().toString(0.888888, 'f', 6)};
    case Amount:
        // An amount is an entry's, within the money picture.
        return {platform::EngineText(calc::CurrencyText(-8888888.88, 2, nc_)),
                platform::EngineText(calc::CurrencyText(8888888.88, 2, nc_))};
    }
    return {};
}

void FlowsModel::retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount())
        emit dataChanged(index(0, Kind), index(rowCount() - 1, Kind));
}

} // namespace app
