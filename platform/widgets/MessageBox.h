#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace platform {

// A modal message box with one OK button. Tests replace the shower to answer boxes
// themselves; the program uses the default, a QMessageBox centred on the screen.
struct MessageRequest {
    QWidget* parent = nullptr;
    QString title;
    QString text;
};

using MessageShower = std::function<void(const MessageRequest&)>;

void ShowInformation(QWidget* parent, const QString& title, const QString& text);

// Installs `shower` and returns the one it replaces; an empty function restores the default.
MessageShower SetMessageShower(MessageShower shower);

// A modal question with Yes and No buttons: true for Yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);
using QuestionAnswerer = std::function<bool(const MessageRequest&)>;
QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer);

// A modal save-file dialog that asks before overwriting and needs an existing folder.
struct SaveRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString proposedPath;
    QStringList filters; // "Application files (*.EXE)", ...
};
struct SaveAnswer {
    QString path;        // empty when cancelled
    int filterIndex = 0; // the file type chosen
};
SaveAnswer AskSaveFileName(const SaveRequest& request);
using SaveAsker = std::function<SaveAnswer(const SaveRequest&)>;
SaveAsker SetSaveAsker(SaveAsker asker);

// Asks where to export a file of comma-separated values named `proposedName`: in
// `lastFolder`, else the user's documents folder, else the home folder (a dialog given a folder
// that is not there opens in the working folder instead). ".csv" is added when the CSV type is
// chosen and the name lacks it, asking before that name replaces a file, since the dialog
// asked only about the name as typed. Empty when the user cancels.
QString AskCsvExportPath(QWidget* parent, const QString& caption, const QString& proposedName,
                         const QString& lastFolder);

} // namespace platform
