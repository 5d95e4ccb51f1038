#pragma once

#include "app/LoanWindow.h"
#include "calc/LoanCalculations.h"
#include "calc/TextForms.h"
#include "platform/Report.h"
#include "report/ScheduleReport.h"

#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QTableView;
class ScheduleModel;
class TfrmPreview;

// "Amortization Schedule": every month of the last calculation's loan in a table with a totals
// line, printed through the print preview and exported as comma-separated values.
class AmortizationScheduleWindow : public LoanWindow {
    Q_OBJECT
public:
    // Prints on `printer` (the one the printer setup chose); the printout's footer names
    // `applicationTitle`.
    AmortizationScheduleWindow(const calc::NumberConventions& conventions, QPrinter& printer,
                               const QString& applicationTitle, QWidget* parent = nullptr);
    ~AmortizationScheduleWindow() override;

    QAction* previewAction() const { return preview_; }
    QAction* exportAction() const { return export_; }

    ScheduleModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // The preview window, once the schedule has been previewed.
    TfrmPreview* previewWindow() const { return previewWindow_; }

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
    QPrinter& printer_;
    QString applicationTitle_;
    ScheduleReportData shown_; // what the table shows, for the printout
    ScheduleModel* model_;
    QTableView* table_;
    QLabel* summary_;
    QAction* preview_;
    QAction* export_;
    ScheduleReport report_;
    platform::report::ReportPrinter reportPrinter_;
    TfrmPreview* previewWindow_ = nullptr;
    QString exportFolder_;
};
