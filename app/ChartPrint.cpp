#include "app/ChartPrint.h"

#include "print/ui/PrinterSetup.h"
#include "print/ui/TfrmPreview.h"
#include "report/TQRAPRChart.h"

#include <QPrinter>

namespace app {

ChartPrint::ChartPrint(const calc::NumberConventions& conventions) : conventions_(conventions) {}

ChartPrint::~ChartPrint() = default;

QPrinter& ChartPrint::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void ChartPrint::showPrinterSetup(QWidget* owner) {
    print::ShowPrinterSetup(owner, printer());
}

void ChartPrint::preview(report::ChartData data, QWidget* owner) {
    if (!chart_)
        chart_ = std::make_unique<report::TQRAPRChart>(conventions_);
    chart_->setData(std::move(data));
    pages_.progressCaption = tr("Preparing APR Chart");
    chart_->Rep.fitToPaper(printer().pageLayout().pageSize());
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(chart_->Rep, owner);
    if (!preview_)
        preview_ = new print::TfrmPreview(pages_, printer(), owner);
    preview_->showModal();
}

} // namespace app
