#include "app/TableExport.h"

#include "app/LoanSession.h"
#include "calc/TableCsv.h"
#include "platform/core/EngineText.h"
#include "platform/core/SaveFile.h"
#include "platform/core/Translations.h"
#include "platform/widgets/MessageBox.h"

#include <QFileInfo>

namespace app {

QByteArray TableExport::csv(const LoanRun& run) const {
    calc::TableTexts texts = run.table->cells;
    for (auto& row : texts)
        for (std::string& text : row)
            text = platform::TableCellText(platform::EngineText(text)).toStdString();
    calc::CsvLabels labels;
    labels.price = tr("Purchase Price").toStdString();
    labels.downPercent = tr("Percent Down").toStdString();
    labels.term = tr("Term in Years").toStdString();
    labels.rate = tr("Interest Rate").toStdString();
    labels.downPayment = tr("Down Payment").toStdString();
    labels.loan = tr("Loan Amount").toStdString();
    labels.payment = tr("Payment (P&I)").toStdString();
    labels.fees = tr("Total Fixed Fees").toStdString();
    labels.apr = tr("APR").toStdString();
    // Semicolons and decimal commas where the locale writes decimals with a comma.
    return QByteArray::fromStdString(calc::AprTableCsv(
        run.inputs, run.figures, texts, run.table->values, labels, calc::CsvFormFor(conventions_)));
}

bool SaveCsvExport(QWidget* parent, const QString& caption, const QString& proposedName,
                   const QByteArray& text, QString& folder) {
    const QString path = platform::AskCsvExportPath(parent, caption, proposedName, folder);
    if (path.isEmpty())
        return false;
    const QString failure = platform::SaveFile(path, text);
    if (!failure.isEmpty()) {
        platform::ShowInformation(parent, TableExport::tr("Information"), failure);
        return false;
    }
    folder = QFileInfo(path).absolutePath();
    return true;
}

void TableExport::save(const LoanRun& run, QWidget* parent) {
    SaveCsvExport(parent, tr("Export Table"), tr("apr-table.csv"), csv(run), folder_);
}

} // namespace app
