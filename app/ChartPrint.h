#pragma once

#include "calc/TextForms.h"
#include "print/ui/ReportPrinter.h"
#include "report/ChartData.h"

#include <QCoreApplication>

#include <memory>

class QPrinter;
class QWidget;

namespace print {
class TfrmPreview;
}

namespace report {
class TQRAPRChart;
}

namespace app {

// The APR chart's printing: the printer it goes to, as the printer setup left it, the chart
// report, and the preview that shows the prepared pages and prints them.
class ChartPrint {
    Q_DECLARE_TR_FUNCTIONS(app::ChartPrint)

public:
    explicit ChartPrint(const calc::NumberConventions& conventions);
    ~ChartPrint();

    // Made at the first print or printer setup: a printer connects to the print service.
    QPrinter& printer();
    void showPrinterSetup(QWidget* owner);

    // Prepares the chart of `data`, one portrait page on the printer's paper, then shows the
    // page in the preview over `owner` until it closes.
    void preview(report::ChartData data, QWidget* owner);
    print::TfrmPreview* previewWindow() const { return preview_; } // none before the first

private:
    calc::NumberConventions conventions_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<report::TQRAPRChart> chart_; // made at the first print
    print::ReportPrinter pages_;
    print::TfrmPreview* preview_ = nullptr; // made at the first preview, owned by its owner
};

} // namespace app
