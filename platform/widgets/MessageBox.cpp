/*
 * Shows message boxes and save dialogs through replaceable seams. Each function first checks its
 * function-local Seam; when a replacement is set it receives the request, otherwise a real Qt
 * dialog is shown. The Set functions install a replacement and return the one replaced.
 * AskCsvExportPath builds on AskSaveFileName and AskYesNo, so replacing those two seams covers it
 * as well.
 */
#include "platform/widgets/MessageBox.h"

#include "platform/core/Seam.h"
#include "platform/widgets/Looks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

namespace platform {

namespace {

// Messages may break their lines as "\n\r" or "\r\n"; the box would draw every carriage
// return as a line break of its own, leaving an empty line in each break.
QString OneBreakPerLine(const QString& text) {
    // The two-character breaks come before the lone "\r", so each pair becomes one "\n": "a\r\nb"
    // and "a\rb" both become "a\nb".
    static const QRegularExpression lineBreak(QStringLiteral("\n\r|\r\n|\r"));
    // replace() works in place and the argument is const, hence the copy.
    QString shown = text;
    return shown.replace(lineBreak, QStringLiteral("\n"));
}

int ShowBox(const MessageRequest& request, QMessageBox::Icon icon,
            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, request.title, OneBreakPerLine(request.text), buttons, request.parent);
    // Sized before centring, so it is centred at its final size.
    box.adjustSize();
    CentreOnScreen(&box);
    return box.exec();
}

Seam<bool(const MessageRequest&)>& Answerer() {
    static Seam<bool(const MessageRequest&)> answerer;
    return answerer;
}

Seam<SaveAnswer(const SaveRequest&)>& SaveSeam() {
    static Seam<SaveAnswer(const SaveRequest&)> asker;
    return asker;
}

Seam<void(const MessageRequest&)>& Shower() {
    static Seam<void(const MessageRequest&)> shower;
    return shower;
}

} // namespace

void ShowInformation(QWidget* parent, const QString& title, const QString& text) {
    const MessageRequest request{parent, title, text};
    if (Shower())
        Shower()(request);
    else
        ShowBox(request, QMessageBox::Information, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    const MessageRequest request{parent, title, text};
    if (Answerer())
        return Answerer()(request);
    // Any result other than Yes counts as No.
    return ShowBox(request, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer) {
    return Answerer().replace(std::move(answerer));
}

SaveAnswer AskSaveFileName(const SaveRequest& request) {
    if (SaveSeam())
        return SaveSeam()(request);
    QFileDialog dialog(request.parent, request.caption, request.proposedPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // A cancelled dialog yields an empty path with filter index 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The chosen filter's position in request.filters, or -1 if the dialog reports a filter not in
    // the list.
    return {dialog.selectedFiles().first(),
            static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()))};
}

QString AskCsvExportPath(QWidget* parent, const QString& caption, const QString& proposedName,
                         const QString& lastFolder) {
    QString folder = lastFolder;
    // Falls back from the last folder to the documents folder, then to the home folder; each must
    // exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString csvFiles = QCoreApplication::translate("platform::Export", "CSV files (*.csv)");
    const QString allFiles = QCoreApplication::translate("platform::Export", "All files (*)");
    // The CSV filter is index 0 and "All files" index 1, which the test below relies on.
    const SaveAnswer answer = AskSaveFileName(
        {parent, caption, QDir(folder).filePath(proposedName), {csvFiles, allFiles}});
    QString path = answer.path;
    // The path is returned unchanged when cancelled, when "All files" was chosen, or when it
    // already ends in .csv in any case; "report" with the CSV filter becomes "report.csv".
    if (path.isEmpty() || answer.filterIndex != 0 ||
        path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return path;
    path += QLatin1String(".csv");
    // The dialog checked only "report", so the user is asked about "report.csv"; No gives an empty
    // path, as a cancel does.
    if (QFileInfo::exists(path) &&
        !AskYesNo(parent, caption,
                  QCoreApplication::translate("platform::Export",
                                              "%1 already exists.\nDo you want to replace it?")
                      .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

SaveAsker SetSaveAsker(SaveAsker asker) {
    return SaveSeam().replace(std::move(asker));
}

MessageShower SetMessageShower(MessageShower shower) {
    return Shower().replace(std::move(shower));
}

} // namespace platform
