#pragma once

#include "app/LoanWindow.h"
#include "calc/Compare.h"
#include "calc/LoanCalculations.h"
#include "calc/TextForms.h"
#include "print/ui/ReportPrinter.h"
#include "report/ScheduleReport.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrinter;
class QTableView;

namespace print {
class TfrmPreview;
} // namespace print

namespace app {

class ScheduleModel;

// "Amortization Schedule": every month of the last calculation's loan in a table with a totals
// line, printed through the print preview and exported as comma-separated values. On request
// the schedule carries extra principal, until the next run of the loan shows the plain one.
class AmortizationScheduleWindow : public LoanWindow {
    Q_OBJECT
public:
    // Prints on the printer `printer` gives when asked (the one the printer setup chose).
    AmortizationScheduleWindow(const calc::NumberConventions& conventions,
                               std::function<QPrinter&()> printer, QWidget* parent = nullptr);
    ~AmortizationScheduleWindow() override;

    // Opens the window showing the loan's schedule with `extras` (as the Extra Payments window
    // computes it). The next run of the loan, or a reset, shows the plain schedule again.
    // Throws as open() does, and calc::CompareError for extras the loan cannot take.
    void openWithExtras(const calc::ExtraPayments& extras);
    bool showsExtras() const { return extras_.has_value(); }

    QAction* previewAction() const { return preview_; }
    QAction* exportAction() const { return export_; }

    ScheduleModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // The preview window, once the schedule has been previewed.
    print::TfrmPreview* previewWindow() const { return previewWindow_; }

protected:
    void showLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures) override;
    void showNoLoan() override;
    void retranslate() override;

private:
    void showSummary();
    void fitColumns();
    void previewSchedule();
    void exportCsv();
    bool writeCsv(const QString& path);

    calc::NumberConventions nc_;
    std::function<QPrinter&()> printer_;
    report::ScheduleReportData shown_; // what the table shows, for the printout
    ScheduleModel* model_;
    QTableView* table_;
    QLabel* summary_;
    QAction* preview_;
    QAction* export_;
    report::ScheduleReport report_;
    print::ReportPrinter reportPrinter_;
    print::TfrmPreview* previewWindow_ = nullptr;
    QString exportFolder_;
    std::optional<calc::ExtraPayments> extras_; // while the schedule shows them
    std::optional<calc::ExtraResult> extraResult_;
    bool applyingExtras_ = false; // showLoan keeps extras_ only inside openWithExtras
};

} // namespace app
