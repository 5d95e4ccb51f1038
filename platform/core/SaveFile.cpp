/*
 * Writes a whole byte array through QSaveFile, so the target changes only on commit, and turns any
 * failure into a translated sentence.
 */
#include "platform/core/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace platform {

QString SaveFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write counts as failure too, and an uncommitted QSaveFile discards its temporary
    // file when destroyed.
    const bool saved =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (saved)
        return {};
    return QCoreApplication::translate("platform::SaveFile", "%1 cannot be written: %2.")
        .arg(QDir::toNativeSeparators(path), file.errorString());
}

} // namespace platform
