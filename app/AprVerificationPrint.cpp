#include "app/AprVerificationPrint.h"

#include "platform/widgets/MessageBox.h"
#include "print/engine/PdfFile.h"
#include "print/ui/TfrmPreview.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace app {

AprVerificationPrint::AprVerificationPrint() = default;

AprVerificationPrint::~AprVerificationPrint() = default;

QPrinter& AprVerificationPrint::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void AprVerificationPrint::prepareOn(report::AprVerificationData data) {
    report_.setData(std::move(data));
    pages_.progressCaption = tr("Preparing APR Verification");
    report_.report().fitToPaper(printer().pageLayout().pageSize());
}

void AprVerificationPrint::preview(report::AprVerificationData data, QWidget* owner) {
    prepareOn(std::move(data));
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(report_.report(), owner);
    if (!preview_)
        preview_ = new print::TfrmPreview(pages_, printer(), owner);
    preview_->showModal();
}

void AprVerificationPrint::print(report::AprVerificationData data, QWidget* owner) {
    QPrintDialog dialog(&printer(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    prepareOn(std::move(data));
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(report_.report(), owner);
    try {
        pages_.print(printer(), pages_.documentName(), owner);
    } catch (const print::PrintError& e) {
        platform::ShowInformation(owner, tr("Print"), QString::fromStdString(e.what()));
    }
}

QString AprVerificationPrint::writePdf(report::AprVerificationData data, const QString& path,
                                       QWidget* owner) {
    prepareOn(std::move(data));
    const print::ReportPrinter::PreparedPages prepared = pages_.prepare(report_.report(), owner);
    try {
        // A PDF printer's pages go to print::WritePdf: the file is replaced whole or not at all.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setPageLayout(printer().pageLayout());
        pages_.print(pdf, pages_.documentName(), owner);
    } catch (const print::PdfWriteError& e) {
        return tr("%1 could not be written: %2").arg(QFileInfo(path).fileName(), e.reason);
    } catch (const print::PrintError& e) {
        return tr("%1 could not be written: %2")
            .arg(QFileInfo(path).fileName(), QString::fromStdString(e.what()));
    }
    return {};
}

} // namespace app
