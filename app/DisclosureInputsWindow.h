#pragma once

#include "calc/Disclosure.h"
#include "calc/TextForms.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace platform {
class Picture;
class PictureField;
} // namespace platform

namespace app {

class DateField;
class LoanSession;

// "Disclosure Inputs": what the disclosure figures need beyond the loan, edited in the loan
// session: each fee item's Loan Estimate section and whether it is a finance charge, monthly
// mortgage insurance, escrow, the rate plan, the dates and the cash to close. Each valid change
// goes to the session at once; an invalid one is named in a message beside its field, and the
// session keeps the last valid value.
class DisclosureInputsWindow : public QWidget {
    Q_OBJECT
public:
    DisclosureInputsWindow(const calc::NumberConventions& conventions, LoanSession& session,
                           QWidget* parent = nullptr);

    // Shows the window in front, restored if it was minimised.
    void showInFront();

    // A fee item's name as the fee panel captions it, in the user's language.
    static QString feeItemCaption(calc::FeeItem item);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct FeeRow {
        QLabel* name;
        QLineEdit* amount;
        QComboBox* section;
        QCheckBox* financeCharge;
    };

    QGroupBox* createFees();
    QGroupBox* createMortgageInsurance();
    QGroupBox* createEscrow();
    QGroupBox* createRatePlan();
    QGroupBox* createDates();
    QGroupBox* createCash();
    QLabel* message(QWidget* parent, const char* name);
    platform::PictureField* amountField(const platform::Picture& picture, QWidget* parent,
                                        const char* name);
    void retranslate();

    // The controls' values to the session, each part that is valid.
    void commit();
    // The session's values to the controls.
    void showInputs();
    void showFees();
    void showEnabled();

    calc::NumberConventions nc_;
    LoanSession& session_;
    bool committing_ = false;
    bool ready_ = false; // the controls show the session's values

    QLabel* feesCaption_;
    QGroupBox* feesBox_;
    std::array<QLabel*, 4> feeHeaders_{};
    std::array<FeeRow, calc::kFeeItemCount> fees_{};

    QGroupBox* miBox_;
    QLabel* miKindCaption_;
    QComboBox* miKind_;
    QLabel* miMonthlyCaption_;
    platform::PictureField* miMonthly_;
    QLabel* miRateCaption_;
    platform::PictureField* miRate_;
    QLabel* miMessage_;

    QGroupBox* escrowBox_;
    QLabel* taxesCaption_;
    platform::PictureField* taxes_;
    QLabel* insuranceCaption_;
    platform::PictureField* insurance_;
    QLabel* escrowMessage_;

    QGroupBox* planBox_;
    QLabel* planKindCaption_;
    QComboBox* planKind_;
    QLabel* stepsCaption_;
    QLineEdit* steps_;
    QLabel* stepsHint_;
    QLabel* initialRateCaption_;
    platform::PictureField* initialRate_;
    QLabel* initialMonthsCaption_;
    platform::PictureField* initialMonths_;
    QLabel* fullyIndexedCaption_;
    platform::PictureField* fullyIndexed_;
    QLabel* everyCaption_;
    platform::PictureField* every_;
    QLabel* capsCaption_;
    platform::PictureField* firstCap_;
    platform::PictureField* periodicCap_;
    platform::PictureField* lifetimeCap_;
    QLabel* planMessage_;

    QGroupBox* datesBox_;
    QCheckBox* useDates_;
    QLabel* closingCaption_;
    DateField* closing_;
    QLabel* firstPaymentCaption_;
    DateField* firstPayment_;
    QLabel* datesMessage_;

    QGroupBox* cashBox_;
    QLabel* depositCaption_;
    platform::PictureField* deposit_;
    QLabel* creditsCaption_;
    platform::PictureField* credits_;
    QLabel* cashMessage_;

    QScrollArea* scroll_ = nullptr;
    QPushButton* restore_;
    QPushButton* close_;
};

} // namespace app
