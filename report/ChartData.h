#pragma once

#include "calc/AprTable.h"
#include "calc/FeeItems.h"

#include <QList>
#include <QStringList>

namespace report {

// What the chart prints, as values: the loan's inputs and figures, the itemised fixed fees
// (the items are the chart's own fields, so that each prints by name) and the table's texts.
struct ChartData : calc::FeeItems {
    // The loan, as the main window's entry fields hold it.
    double purchasePrice = 0;
    double downPaymentPercent = 0;
    double downPayment = 0;
    double loan = 0;
    int termYears = 0;
    double interestRate = 0; // percent
    double payment = 0;
    double totalFixedFees = 0; // the main window's total
    double apr = 0;            // percent

    // The fee panel's own total, which the user may have typed over the items' sum.
    double feesTotal = 0;

    // The table's cell texts row by row, the header row first, eight to a row; a row may be
    // shorter, and its missing cells print empty.
    QList<QStringList> rows;
};

// The chart of a filled table: its inputs, its figures and cells, and the fees as itemised.
// The window prints its last run this way and the table tool the engine's.
ChartData BuildChartData(const calc::LoanInputs& inputs, const calc::FilledTable& table,
                         const calc::FeeItems& fees, double feesTotal);

} // namespace report
