#pragma once

#include "print/engine/Report.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class QFileDevice;

namespace print {

// The PDF file itself could not be written (a full disk, a folder that is not there).
class PdfWriteError : public PrintError {
public:
    PdfWriteError(const QString& path, const QString& reason);
    QString path;
    QString reason; // the system's words
};

// Writes `pages` as a PDF file at `path`, on `layout`'s paper at `resolution` dots per inch,
// calling `pageDone` after each page. The file's document information is `info`: its Title,
// Author and Creator. A plain file is replaced whole or not at all; anything else (a device, a
// pipe) is written straight. Qt's PDF engine does not tell when a write fails, so the file
// does, once it is finished: PdfWriteError. Other failures: PrintError.
void WritePdf(const std::vector<Page>& pages, const QString& path, const DocumentInfo& info,
              const QPageLayout& layout, int resolution,
              const std::function<void(int, int)>& pageDone = {});

// The same onto `device`, already open for writing (the standard output): written straight and
// flushed, not closed. A failure names the file `name`.
void WritePdf(const std::vector<Page>& pages, QFileDevice& device, const QString& name,
              const DocumentInfo& info, const QPageLayout& layout, int resolution,
              const std::function<void(int, int)>& pageDone = {});

} // namespace print
