#pragma once

#include <QList>
#include <QStringList>

// What the chart prints, as values: the loan's inputs and figures, the itemised fixed fees and
// the table's texts. The window fills it from its fields and grid when it prints; the table
// tool fills it from the engine.
struct ChartData {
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

    // The fixed fees as the itemisation panel holds them, and the panel's own total.
    double originationFees = 0;
    double points = 0;
    double prepaidInterest = 0;
    double insurancePremiums = 0;
    double buydownFunds = 0;
    double floodCheckFee = 0;
    double taxServicingFee = 0;
    double otherFees = 0;
    double feesTotal = 0;

    // The table's cell texts row by row, the header row first, eight to a row; a row may be
    // shorter, and its missing cells print empty.
    QList<QStringList> rows;
};
