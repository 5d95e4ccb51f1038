#include "print/ui/ReportPrinter.h"

#include "print/engine/PdfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>

namespace print {

QString ReportPrinter::progressLine(Work work, const QString& title) {
    return (work == Preparing ? tr("Preparing report %1") : tr("Printing report %1")).arg(title);
}

namespace {

// The progress window of a preparation or a print; it lives as long as the work.
class Progress {
public:
    Progress(const QString& caption, const QString& line, QWidget* parent)
        : dialog_(line, QString(), 0, 0, parent), bar_(new QProgressBar) {
        dialog_.setBar(bar_); // moved by hand: the dialog's own setValue lets user input in
        dialog_.setWindowTitle(caption);
        dialog_.setMinimumDuration(0);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // A long print (thousands of pages of a schedule) shows how far it has got, a hundred
    // times at most.
    void pageDone(int done, int total) {
        if (done != total && done % std::max(1, total / 100) != 0)
            return;
        bar_->setRange(0, total);
        bar_->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog dialog_;
    QProgressBar* bar_;
};

} // namespace

ReportPrinter::PreparedPages ReportPrinter::prepare(Report& report, QWidget* parent) {
    {
        Progress progress(progressCaption, progressLine(Preparing, report.title), parent);
        pages_ = report.prepare();
    }
    documentName_ = report.title;
    document_ = report.document;
    if (document_.title.isEmpty())
        document_.title = report.title;
    return PreparedPages(*this);
}

void ReportPrinter::release() {
    pages_ = {};
    documentName_.clear();
    document_ = {};
}

namespace {

// Why painting on `device` could not begin, in the user's words.
QString WhyNotOpened(QPagedPaintDevice& device) {
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (!printer)
        return ReportPrinter::tr("The chart could not be written.");
    if (printer->outputFormat() == QPrinter::NativeFormat)
        return printer->printerName().isEmpty()
                   ? ReportPrinter::tr("No printer is available.")
                   : ReportPrinter::tr("The printer %1 could not be opened.")
                         .arg(printer->printerName());
    // Without a print device Qt turns the printer into a PDF writer with no file.
    const QString path = printer->outputFileName();
    if (path.isEmpty())
        return ReportPrinter::tr("No printer is available.");
    // Opened as the PDF writer opens it, for the system's reason; appending truncates nothing.
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return ReportPrinter::tr("%1 cannot be written: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    file.close();
    if (!existed)
        file.remove();
    return ReportPrinter::tr("%1 cannot be written.").arg(QDir::toNativeSeparators(path));
}

} // namespace

void ReportPrinter::print(QPagedPaintDevice& device, const QString& documentName,
                          QWidget* parent) const {
    Progress progress(progressCaption, progressLine(Printing, documentName), parent);
    const auto pageDone = [&progress](int done, int total) { progress.pageDone(done, total); };
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (printer && printer->outputFormat() == QPrinter::PdfFormat &&
        !printer->outputFileName().isEmpty()) {
        // Qt's PDF printer does not say when its file fails; the file written here does.
        QPageLayout layout = printer->pageLayout();
        layout.setMargins(QMarginsF());
        layout.setMinimumMargins(QMarginsF());
        WritePdf(pages_, printer->outputFileName(), document_, layout, printer->resolution(),
                 pageDone);
        return;
    }
    if (printer) {
        printer->setDocName(documentName);
        printer->setFullPage(true);
    }
    PaintPages(
        pages_, device, [&device] { return WhyNotOpened(device); }, pageDone);
}

} // namespace print
