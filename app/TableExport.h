#pragma once

#include "calc/TextForms.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace app {

struct LoanRun;

// Asks where to save `text` as a CSV file (see platform::AskCsvExportPath), proposing
// `proposedName` in `folder`, and saves it there whole. Once saved, `folder` is the file's
// folder; a failure to save is explained over `parent`. True when saved.
bool SaveCsvExport(QWidget* parent, const QString& caption, const QString& proposedName,
                   const QByteArray& text, QString& folder);

// A run's filled table saved as a CSV file the user names, with the inputs and figures of the
// run, in the form the user's spreadsheet reads.
class TableExport {
    Q_DECLARE_TR_FUNCTIONS(app::TableExport)

public:
    explicit TableExport(const calc::NumberConventions& conventions) : conventions_(conventions) {}

    // The file's text, its captions in the user's language as the grid shows them.
    QByteArray csv(const LoanRun& run) const;
    // Made before the dialog, the file describes the table as it stood when asked for. A
    // failure to save is shown over `parent`.
    void save(const LoanRun& run, QWidget* parent);

private:
    calc::NumberConventions conventions_;
    QString folder_; // where the last export went, for the next one
};

} // namespace app
