#pragma once

#include "print/engine/Report.h"
#include "tests/support/ProgramOutput.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <vector>

// Draws prepared pages into the PDF `pdf` on US Letter, as the printer does, and reads each
// page's text back with pdftotext, its layout kept.
inline QStringList PrintedText(const std::vector<print::Page>& pages, const QString& pdf) {
    {
        QPdfWriter writer(pdf);
        writer.setResolution(print::kDpi);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins({});
        QPainter painter(&writer);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            pages[i].paint(painter);
        }
    }
    QStringList text = ProgramOutput("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    if (!text.isEmpty() && text.last().trimmed().isEmpty())
        text.removeLast(); // after the last page's form feed
    return text;
}
