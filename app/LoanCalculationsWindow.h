#pragma once

#include "app/LoanWindow.h"
#include "calc/LoanCalculations.h"
#include "calc/TextForms.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace app {

// "Loan Calculations": the figures a US mortgage disclosure shows beside the APR, for the
// loan of the last calculation, and a check of a disclosed APR against the APR's tolerance.
class LoanCalculationsWindow : public LoanWindow {
    Q_OBJECT
public:
    explicit LoanCalculationsWindow(const calc::NumberConventions& conventions,
                                    QWidget* parent = nullptr);

    // The disclosed APR as typed, in percent; empty while the field holds no number.
    std::optional<double> disclosedApr() const;

protected:
    void showLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures) override;
    void showNoLoan() override;
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Figure {
        AmountFinanced,
        FinanceCharge,
        TotalOfPayments,
        Apr,
        Tip,
        In5YearsPaid,
        In5YearsPrincipal,
        Payment,
        FinalPayment,
        Payments,
        FigureCount
    };
    struct Field {
        QLabel* caption;
        QLineEdit* value;
    };

    void showFigures();
    void showTolerance();

    calc::NumberConventions nc_;
    std::optional<calc::LoanCalculations> calculations_;
    std::array<Field, FigureCount> fields_{};
    QGroupBox* in5Years_;
    QGroupBox* tolerance_;
    QLabel* disclosedCaption_;
    QLineEdit* disclosed_;
    QLabel* percentSign_;
    QLabel* result_;
};

} // namespace app
