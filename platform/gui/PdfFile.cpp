/*
 * Writes report pages to a PDF file and reports every failure as a PdfWriteError naming the file
 * and the reason. Normally the bytes go through QSaveFile and are committed only after every page
 * has been painted. An existing target that is not a regular file is written in place instead,
 * then flushed and closed, with each step checked.
 */
#include "platform/gui/PdfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace platform::report {

PdfWriteError::PdfWriteError(const QString& path, const QString& reason)
    : PrintError(QCoreApplication::translate("platform::report::ReportPrinter",
                                             "%1 cannot be written: %2.")
                     .arg(QDir::toNativeSeparators(path), reason)
                     .toStdString()),
      path(path), reason(reason) {}

void WritePdf(const std::vector<Page>& pages, const QString& path, const QString& title,
              const QPageLayout& layout, int resolution,
              const std::function<void(int, int)>& pageDone) {
    // Replacing a device with a plain file (as QSaveFile would, run as root) is never meant.
    const QFileInfo target(path);
    std::unique_ptr<QFileDevice> file;
    // Anything that exists and is not a regular file is opened with QFile; a missing file or a
    // regular one goes through QSaveFile.
    if (target.exists() && !target.isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    // A lambda, so the reason is the file's error string at the moment of failure.
    const auto failed = [&] { return PdfWriteError(path, file->errorString()); };
    if (!file->open(QIODevice::WriteOnly))
        throw failed();
    try {
        QPdfWriter pdf(file.get());
        pdf.setPageLayout(layout);
        pdf.setResolution(resolution);
        pdf.setTitle(title);
        PaintPages(
            pages, pdf,
            [] {
                return QCoreApplication::translate("platform::report::ReportPrinter",
                                                   "The chart could not be written.");
            },
            pageDone);
    } catch (const PrintError&) {
        // A device that stopped taking bytes fails the next page: the write is the cause.
        if (file->error() != QFileDevice::NoError)
            throw failed();
        throw;
    }
    // Only the QSaveFile path commits; without the commit the temporary file is discarded and the
    // old content stays.
    if (auto* saved = dynamic_cast<QSaveFile*>(file.get())) {
        if (!saved->commit())
            throw failed();
        return;
    }
    // For a file written in place, flush and close can each bring up a write error that painting
    // did not see.
    if (!file->flush())
        throw failed();
    file->close();
    if (file->error() != QFileDevice::NoError)
        throw failed();
}

} // namespace platform::report
