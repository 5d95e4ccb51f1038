#include "platform/update/UpdatePackage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

namespace platform {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

UpdatePackage::UpdatePackage(const QString& fileName)
    : dir_(QDir::temp().filePath(QStringLiteral("tallowind-update-XXXXXX"))) {
    // The folder is made owner-only (mkdtemp); say so again rather than rely on it.
    if (!dir_.isValid() || !QFile::setPermissions(dir_.path(), kOwnerOnly)) {
        error_ = QCoreApplication::translate("platform::UpdatePackage",
                                             "Cannot make a private folder for the download: %1")
                     .arg(dir_.errorString());
        return;
    }
    file_.setFileName(dir_.filePath(fileName));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        error_ = QCoreApplication::translate("platform::UpdatePackage", "Cannot write %1: %2")
                     .arg(Native(file_.fileName()), file_.errorString());
}

UpdatePackage::~UpdatePackage() = default;

bool UpdatePackage::close() {
    const bool written = file_.isOpen() && file_.flush() && file_.error() == QFile::NoError;
    file_.close();
    if (!written) {
        error_ = QCoreApplication::translate("platform::UpdatePackage", "Cannot write %1: %2")
                     .arg(Native(file_.fileName()), file_.errorString());
        return false;
    }
    // Read and run from here on; nothing writes to it any more.
    return file_.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
}

bool UpdatePackage::keepCopyAt(const QString& path) {
    QFile in(file_.fileName());
    QSaveFile out(path);
    auto failed = [&](const QString& why) {
        out.cancelWriting();
        error_ = QCoreApplication::translate("platform::UpdatePackage", "Cannot save %1: %2")
                     .arg(Native(path), why);
        return false;
    };
    if (!in.open(QIODevice::ReadOnly))
        return failed(in.errorString());
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return failed(in.errorString());
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return failed(out.errorString());
    }
    if (!out.commit())
        return failed(out.errorString());
    return true;
}

bool UpdatePackage::start(const QString& runParams) {
    const QString path = file_.fileName();
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(4);
    file.close();
    bool started = false;
    if (head.startsWith("#!") || head.startsWith("\x7f"
                                                 "ELF"))
        started = QProcess::startDetached(path, QProcess::splitCommand(runParams), dir_.path());
    else
        started = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (started)
        dir_.setAutoRemove(false); // the started update still needs its file
    return started;
}

} // namespace platform
