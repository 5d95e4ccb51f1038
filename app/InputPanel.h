#pragma once

#include "calc/AprTable.h"
#include "calc/FeeItems.h"

#include <QWidget>

#include <array>

class QAction;

namespace platform {
class PictureField;
class RadioGroup;
} // namespace platform

namespace app {

class TFixedFeesPanel;
struct LastValues;

// The loan's inputs over the table: the entry fields and the results beside them, the two
// increment groups, the Itemize Fixed Fees button and the fee panel that opens over them. It
// reads what the user entered as the engine's inputs and shows what a run derives; the window
// decides when a run goes.
class InputPanel : public QWidget {
    Q_OBJECT
public:
    // `calcFixed` is the Itemize Fixed Fees command, whose button stands beside the total.
    InputPanel(const calc::NumberConventions& conventions, QAction* calcFixed, QWidget* parent);

    // As the entry fields and increments stand.
    calc::LoanInputs inputs() const;
    // The fee panel's items and its total, which the user may have typed over their sum.
    calc::FeeItems feeItems() const;
    double feesTotal() const;

    // The stored values of the entered fields.
    void showStored(const LastValues& values);
    void showDownPayment(double downPayment);
    void showFigures(const calc::LoanFigures& figures);
    // Tells assistive technology the results' values, once a run has completed.
    void announceResults();
    // The default inputs, no results, and every fee item 0.
    void reset();
    // The fee items summed into the panel's total and Total Fixed Fees.
    calc::FeeItems addFees();
    // While the fee panel is open, the controls under it are disabled, so that Tab stays on it.
    void setFeesOpen(bool open);
    bool feesOpen() const;

    platform::PictureField* edtPurchasePrice = nullptr;
    platform::PictureField* edtDownPaymentPercent = nullptr;
    platform::PictureField* edtDownPayment = nullptr;
    platform::PictureField* edtLoan = nullptr;
    platform::PictureField* edtTerm = nullptr;
    platform::PictureField* edtInterest = nullptr;
    platform::PictureField* edtPayment = nullptr;
    platform::PictureField* edtFixedFees = nullptr;
    platform::PictureField* edtAPR = nullptr;
    platform::RadioGroup* rgLoan = nullptr;
    platform::RadioGroup* rgFixed = nullptr;
    TFixedFeesPanel* pnlFixedFees = nullptr;

signals:
    // The user left an entry or result field, or picked an increment: `control` is it.
    void inputLeft(QObject* control);
    void feeItemLeft();   // the focus left a fee item or the fees' total
    void feesOkClicked(); // the fee panel's OK
    void feesTitleClicked();

private:
    void createFields(const calc::NumberConventions& conventions);
    void createIncrementGroups();
    // Down payment, loan amount, payment, total fixed fees and APR: what a run derives.
    std::array<platform::PictureField*, 5> resultFields() const;
    void followAssistiveTechnology(bool listening);
};

} // namespace app
