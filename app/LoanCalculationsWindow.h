#pragma once

#include "app/LoanWindow.h"
#include "calc/AppendixJ.h"
#include "calc/Disclosure.h"
#include "calc/TextForms.h"
#include "print/ui/ReportPrinter.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;

namespace print {
class TfrmPreview;
}
namespace report {
class LoanEstimateReport;
}

namespace app {

// "Loan Calculations": the figures of the Loan Estimate and the Closing Disclosure for the
// loan of the last calculation, its fee items and the disclosure inputs, in the Closing
// Disclosure's words and order and rounded as its forms show them; and the Appendix J verdict
// on a disclosed APR.
class LoanCalculationsWindow : public LoanWindow {
    Q_OBJECT
public:
    explicit LoanCalculationsWindow(const calc::NumberConventions& conventions,
                                    QWidget* parent = nullptr);
    ~LoanCalculationsWindow() override;

    // The printer the "Loan Estimate Figures" print on, as the printer setup left it; Print
    // Preview is offered once there is one and figures to print.
    void setPrinter(std::function<QPrinter&()> printer);
    QAction* previewAction() const { return preview_; }
    // The preview window, once the figures have been previewed.
    print::TfrmPreview* previewWindow() const { return previewWindow_; }

    // Follows the session's loan as LoanWindow::follow does, with the fee items of each run
    // and the session's disclosure inputs, computing again when these change.
    void followSession(const LoanSession& session);

    // The disclosed APR as typed, in percent; empty while the field holds no number.
    std::optional<double> disclosedApr() const;
    // The figures shown, none without a loan or when the inputs make no disclosure.
    const std::optional<calc::DisclosureFigures>& figures() const { return figures_; }

protected:
    void showLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures) override;
    void showNoLoan() override;
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Figure {
        TotalOfPayments,
        FinanceCharge,
        AmountFinanced,
        Apr,
        Tip,
        MonthlyTaxes,
        In5YearsPaid,
        In5YearsPrincipal,
        ClosingCosts,
        CashToClose,
        Payment,
        FinalPayment,
        Payments,
        FigureCount
    };
    struct Field {
        QLabel* caption;
        QLineEdit* value;
    };
    struct Schedule; // the first and last payments of the schedule under the rate plan

    QGroupBox* createProjectedPayments();
    void showFigures();
    void showProjectedPayments();
    void showTolerance();
    void previewFigures();
    QString noAprText() const;
    QString money(double value) const;
    QString dollars(double value) const;
    QString rate(double percent) const;

    calc::NumberConventions nc_;
    calc::LoanInputs loan_; // of the figures shown
    calc::FeeItems fees_;
    calc::DisclosureInputs inputs_;
    std::optional<calc::DisclosureFigures> figures_;
    std::optional<calc::FlowsRequest> flows_; // of the figures shown, for the APR's verdict
    double payment_ = 0, finalPayment_ = 0;
    int payments_ = 0;
    QString error_;      // why the inputs make no disclosure
    bool noApr_ = false; // nothing is financed: no rate exists

    QScrollArea* scroll_ = nullptr;
    std::array<Field, FigureCount> fields_{};
    QGroupBox* calculations_;
    QGroupBox* projected_;
    // Projected Payments: up to four columns of years, each a heading and four figures, read
    // as "Years 1–7, Mortgage Insurance"; the unused columns are hidden.
    static constexpr int kProjectedColumns = 4;
    static constexpr int kProjectedRows = 4;
    std::array<QLabel*, kProjectedRows> projectedRowCaptions_{};
    std::array<QLabel*, kProjectedColumns> projectedYears_{};
    std::array<std::array<QLineEdit*, kProjectedRows>, kProjectedColumns> projectedCells_{};
    QGroupBox* in5Years_;
    QGroupBox* cash_;
    QLabel* notFinanceCharges_;
    QLabel* status_;
    QGroupBox* tolerance_;
    QLabel* disclosedCaption_;
    QLineEdit* disclosed_;
    QLabel* percentSign_;
    QLabel* result_;

    std::function<QPrinter&()> printer_;
    QAction* preview_;
    std::unique_ptr<report::LoanEstimateReport> report_; // made at the first preview
    print::ReportPrinter reportPrinter_;
    print::TfrmPreview* previewWindow_ = nullptr;
};

} // namespace app
