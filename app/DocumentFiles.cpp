#include "app/DocumentFiles.h"

#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace app {

QString StartFolder(const QString& folder) {
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() || !QDir(documents).exists() ? QDir::homePath() : documents;
}

QString AskOpenPath(const DocumentOpenAsker& asker, QWidget* parent, const QString& caption,
                    const QString& folder, const QString& filter) {
    const QString start = StartFolder(folder);
    return asker ? asker(parent, caption, start, filter)
                 : QFileDialog::getOpenFileName(parent, caption, start, filter);
}

std::optional<QByteArray> ReadDocumentBytes(QWidget* parent, const QString& path, qint64 limit,
                                            const DocumentReadTexts& texts) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::ShowInformation(parent, texts.title,
                                  texts.unreadable.arg(name, file.errorString()));
        return std::nullopt;
    }
    // At most one byte past the limit: a pipe or a device has no size and may never end.
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        platform::ShowInformation(parent, texts.title, texts.tooLarge.arg(name));
        return std::nullopt;
    }
    return bytes;
}

QString AskSaveJsonPath(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& current, const QString& proposedName,
                        const QString& folder) {
    const QString proposed =
        current.isEmpty() ? QDir(StartFolder(folder)).filePath(proposedName) : current;
    QString path = platform::AskSaveFileName({parent, caption, proposed, {filter}}).path;
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    return path;
}

} // namespace app
