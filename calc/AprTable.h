#pragma once

#include "calc/Loan.h"
#include "calc/TextForms.h"

#include <array>
#include <optional>
#include <string>

namespace calc {

inline constexpr int kTableCols = 8;
inline constexpr int kTableRows = 12;
inline constexpr int kEnteredLoanRow = 6; // row of the entered loan amount
inline constexpr int kRateCol = 1;        // the "  IR %  " column
inline constexpr int kFirstFeeCol = 2;    // the fee columns follow the rate column

inline constexpr const char* kCornerText = "Loan / Fees";
inline constexpr const char* kRateHeaderText = "  IR %  ";

// Dollar steps of the two increment choices, by item index.
inline constexpr std::array<double, 10> kIncrementSteps = {100,  250,  500,  1000, 2000,
                                                           2500, 3000, 4000, 5000, 7500};

// Step for an increment choice; no choice (or an index out of range) steps by 0.
double IncrementStep(int index);

struct LoanInputs {
    double price = 100000;     // P, dollars
    double downPercent = 0;    // d, percent of the price
    int termYears = 30;        // T
    double ratePercent = 8.75; // R, annual
    double fees = 0;           // F, total fixed fees in dollars
    double loanStep = 1000;    // S, dollars between rows
    double feeStep = 1000;     // G, dollars between fee columns

    bool operator==(const LoanInputs&) const = default;
};

struct LoanFigures {
    double downPayment = 0; // D
    double loan = 0;        // L
    double payment = 0;     // M
    double apr = 0;         // percent per year
    double fees = 0;        // F, handed back unchanged
    int months = 0;
    double monthlyRate = 0; // r, the note rate per month as a fraction
};

// Receives results in the order they become known, so that a window can show each at once
// and a math error leaves exactly what was handed out so far.
class AprTableSink {
public:
    virtual ~AprTableSink() = default;
    virtual void downPaymentKnown(double /*downPayment*/) {}
    virtual void figuresKnown(const LoanFigures& /*figures*/) {}
    // Called once before the first cell when the table is filled: the grid should be emptied.
    virtual void tableStarts() {}
    // Each cell as soon as it is known: its text and, for an amount or a rate, the number the
    // text was formatted from (the corner and the rate column's caption have none), so that
    // copies and exports can carry plain numbers.
    virtual void cellKnown(int col, int row, const std::string& text,
                           std::optional<double> value) = 0;
};

// The loan amount of table row `row` (1 to kTableRows - 1): the entered loan on
// kEnteredLoanRow, one loan step more on each row below it and less on each row above.
double TableRowLoan(const LoanInputs& in, int row);
// The fixed fees of the `index`th fee column (0 for the entered fees, one fee step more on each
// next one); it stands at table column kFirstFeeCol + index.
double TableColumnFees(const LoanInputs& in, int index);

// Derives D, L, M and the APR and, when `fillTable` is set, every cell of the APR spread
// table, handing each to `sink` as soon as it is known. The header row comes first, then the
// header column, the rate column and the fee columns, each column top to bottom. A math error
// propagates from the failing value; nothing after it is handed out.
LoanFigures ComputeAprTable(const LoanInputs& in, bool fillTable, AprTableSink& sink,
                            const NumberConventions& nc = {}, const Yield& yield = {});

// The figures alone, as a run that does not fill the table computes them.
LoanFigures ComputeLoanFigures(const LoanInputs& in, const Yield& yield = {});

// The texts a filled table holds, for callers that want the whole grid at once.
using TableTexts = std::array<std::array<std::string, kTableCols>, kTableRows>; // [row][col]
// The numbers behind those texts; none where a cell shows a caption or nothing.
using TableValues = std::array<std::array<std::optional<double>, kTableCols>, kTableRows>;

struct FilledTable {
    LoanFigures figures;
    TableTexts cells;
    TableValues values;
};

FilledTable ComputeFilledTable(const LoanInputs& in, const NumberConventions& nc = {},
                               const Yield& yield = {});

} // namespace calc
