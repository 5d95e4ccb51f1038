#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace app {

// Where a file dialog opens: the last folder used, else the documents, else home; a folder
// that is gone since (the settings file may name one) is passed over.
QString StartFolder(const QString& folder);

// Asks for a document to open: (parent, caption, folder, filter) -> path, empty when cancelled.
using DocumentOpenAsker =
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

// The path of a document to open, asked of `asker` when one is set (tests answer themselves),
// else of the file dialog, starting in StartFolder(folder). Empty when cancelled.
QString AskOpenPath(const DocumentOpenAsker& asker, QWidget* parent, const QString& caption,
                    const QString& folder, const QString& filter);

// What ReadDocumentBytes tells the user, already in their language.
struct DocumentReadTexts {
    QString title;      // the message's title
    QString unreadable; // %1 the file's name, %2 why it could not be read
    QString tooLarge;   // %1 the file's name
};

// The bytes of the document at `path`, none when it cannot be read or holds more than `limit`
// bytes; the reason is shown over `parent`.
std::optional<QByteArray> ReadDocumentBytes(QWidget* parent, const QString& path, qint64 limit,
                                            const DocumentReadTexts& texts);

// Where to save a JSON document, asked with the save dialog: proposing `current` (the path the
// window shows), else `proposedName` in StartFolder(folder). ".json" is added when no suffix
// is typed; empty when cancelled.
QString AskSaveJsonPath(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& current, const QString& proposedName, const QString& folder);

} // namespace app
