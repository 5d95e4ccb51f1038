#pragma once

#include <QString>

// What the chart prints, read when the chart is prepared: the main window's fields by their
// control names ("edtPurchasePrice", "edtOriginationFees", ...) and its table's cells.
class ChartSource {
public:
    virtual ~ChartSource() = default;
    virtual double fieldValue(const QString& name) const = 0;
    virtual QString gridCell(int col, int row) const = 0; // empty where the grid has no cell
    virtual int gridRowCount() const = 0;
};
