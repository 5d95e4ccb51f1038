#pragma once

#include "print/engine/Report.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace print {

// Prepared pages and what the program does with them: show a progress window while it
// prepares or prints, hold the pages while a preview shows them, print them.
class ReportPrinter {
    Q_DECLARE_TR_FUNCTIONS(print::ReportPrinter)

public:
    QString progressCaption;

    // The pages of one preparation, held by the printer while this lives; the printer lets go
    // of them at its end (a long schedule's pages take much memory).
    class [[nodiscard]] PreparedPages {
    public:
        explicit PreparedPages(ReportPrinter& printer) : printer_(printer) {}
        PreparedPages(const PreparedPages&) = delete;
        PreparedPages& operator=(const PreparedPages&) = delete;
        ~PreparedPages() { printer_.release(); }

    private:
        ReportPrinter& printer_;
    };

    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The title of the report whose pages are prepared: the name its print job takes.
    const QString& documentName() const { return documentName_; }

    // The progress window's line: "Preparing report of ...", "Printing report of ...".
    enum Work { Preparing, Printing };
    static QString progressLine(Work work, const QString& title);

    // Prepares `report` under a progress window; the caller then shows the pages (a preview
    // of them prints them) while the returned value lives.
    PreparedPages prepare(Report& report, QWidget* parent);
    // Prints every prepared page on `device`, in the pages' orientation and scaled to fit the
    // device's page, under a progress window whose bar follows the pages. Throws PrintError,
    // with the reason, when the device cannot be painted on.
    void print(QPagedPaintDevice& device, const QString& documentName, QWidget* parent) const;

private:
    void release();

    std::vector<Page> pages_;
    QString documentName_;
    DocumentInfo document_; // what a PDF file of the pages says of itself
};

} // namespace print
