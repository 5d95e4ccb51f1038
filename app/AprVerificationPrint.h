#pragma once

#include "print/ui/ReportPrinter.h"
#include "report/AprVerificationReport.h"

#include <QCoreApplication>

#include <memory>

class QPrinter;
class QWidget;

namespace print {
class TfrmPreview;
}

namespace app {

// The APR Verification's printing: the printer, as the printer setup left it, the report, the
// preview that shows the prepared pages and prints them, and the PDF file of the same pages.
class AprVerificationPrint {
    Q_DECLARE_TR_FUNCTIONS(app::AprVerificationPrint)

public:
    AprVerificationPrint();
    ~AprVerificationPrint();

    // Made at the first print: a printer connects to the print service.
    QPrinter& printer();

    // Prepares the report of `data` on the printer's paper, then shows the pages in the
    // preview over `owner` until it closes.
    void preview(report::AprVerificationData data, QWidget* owner);
    // Asks for the printer, then prints the prepared pages. A failure is shown over `owner`.
    void print(report::AprVerificationData data, QWidget* owner);
    // Writes the prepared pages as a PDF file at `path`, on the printer's paper. Empty on
    // success, else a sentence naming the file and the reason.
    QString writePdf(report::AprVerificationData data, const QString& path, QWidget* owner);

private:
    void prepareOn(report::AprVerificationData data);

    std::unique_ptr<QPrinter> printer_;
    report::AprVerificationReport report_;
    print::ReportPrinter pages_;
    print::TfrmPreview* preview_ = nullptr; // made at the first preview, owned by its owner
};

} // namespace app
