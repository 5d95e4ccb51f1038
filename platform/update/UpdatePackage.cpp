/*
 * Downloads an update into a new owner-only folder and then starts it from there. The folder is
 * made under the first parent folder that can be created and lets programs run. The constructor
 * picks the folder and opens the file, the caller writes through file(), close() makes the file
 * read-and-run only, keepCopyAt() may copy it elsewhere, and start() runs it or hands it to the
 * desktop. A note in the folder holds the pid of the process using it, first this one and then the
 * started update. CleanLeftovers() on a later run removes this user's folders whose note names no
 * running process. The folder goes with the package unless start() succeeds.
 */
#include "platform/update/UpdatePackage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Each package folder is named with this prefix plus random characters, and CleanLeftovers() finds
// folders by the same prefix, so the two must stay in step.
constexpr const char* kFolderPrefix = "tallowind-update-";
// The process using a folder; a name no update file can have (they never begin with a dot).
constexpr const char* kUserNote = ".pid";

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Makes a missing folder owner-only, its missing parents as usual.
bool MakePrivateFolder(const QString& path, QString* why) {
    // A folder that already exists is accepted with whatever mode it has. Only a folder made here
    // gets 0700, and its parents made by mkpath get the default mode.
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (!QDir().mkpath(info.absolutePath())) {
        *why = QCoreApplication::translate("platform::UpdatePackage", "cannot make %1")
                   .arg(Native(info.absolutePath()));
        return false;
    }
    // mkdir with 0700 (less the umask) keeps the folder from ever existing with wider rights.
    // EEXIST is accepted because the folder may have appeared since the isDir() check.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        *why = QCoreApplication::translate("platform::UpdatePackage", "cannot make %1: %2")
                   .arg(Native(path), qt_error_string(errno));
        return false;
    }
    return true;
}

// Signal 0 only asks whether the process exists. EPERM means it exists under another user, so it
// counts as running. A pid of zero or below is never running, which is why a note of 0 lets the
// folder go.
bool Running(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

bool UpdatePackage::AllowsRunning(const QString& folder) {
    // If statvfs fails, for example on an unreadable path, the parent counts as not letting
    // programs run, and the constructor skips it.
    struct statvfs fs;
    return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 &&
           (fs.f_flag & ST_NOEXEC) == 0;
}

QStringList UpdatePackage::DefaultParents() {
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Tallowind");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The temporary folder is tried first. The cache folder is added only when the platform
    // reports one, so the list has one or two entries.
    QStringList parents{QDir::tempPath()};
    if (!cache.isEmpty())
        parents << QDir(cache).filePath(name + QStringLiteral("/updates"));
    return parents;
}

void UpdatePackage::CleanLeftovers(const QStringList& parents) {
    for (const QString& parent : parents) {
        const QDir dir(parent);
        const QStringList names =
            dir.entryList({QLatin1String(kFolderPrefix) + QLatin1Char('*')},
                          QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            struct stat st;
            // lstat is used instead of stat, so a link named like a package folder is skipped, not
            // followed. A folder owned by another user, possible in a shared temporary folder, is
            // left alone.
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::geteuid())
                continue; // another user's, or not a folder of ours
            QFile note(QDir(path).filePath(QLatin1String(kUserNote)));
            bool read = false;
            // At most 32 bytes are read. A missing, unreadable or non-numeric note leaves read
            // false, and the folder is removed as a cut-off download. For example, "4213\n" gives
            // pid 4213, and the folder is kept while that process lives.
            const qint64 pid =
                note.open(QIODevice::ReadOnly) ? note.read(32).trimmed().toLongLong(&read) : 0;
            if (read && Running(pid))
                continue; // a download or an update under way
            QDir(path).removeRecursively();
        }
    }
}

UpdatePackage::UpdatePackage(const QString& fileName, const QStringList& parents,
                             const RunCheck& allowsRunning) {
    // Gathers why each parent was passed over, so the final error lists every refusal, joined with
    // "; ".
    QStringList passedOver;
    for (const QString& parent : parents) {
        QString why;
        if (!MakePrivateFolder(parent, &why)) {
            passedOver << why;
            continue;
        }
        if (!allowsRunning(parent)) {
            passedOver << QCoreApplication::translate(
                              "platform::UpdatePackage",
                              "%1 does not let programs run (it is mounted noexec)")
                              .arg(Native(parent));
            continue;
        }
        // QTemporaryDir replaces the trailing XXXXXX with random characters and removes the folder
        // and its contents when destroyed, unless start() turns that off.
        auto dir = std::make_unique<QTemporaryDir>(
            QDir(parent).filePath(QLatin1String(kFolderPrefix) + QStringLiteral("XXXXXX")));
        // The folder is made owner-only (mkdtemp); say so again rather than rely on it.
        if (!dir->isValid() || !QFile::setPermissions(dir->path(), kOwnerOnly)) {
            passedOver << QCoreApplication::translate("platform::UpdatePackage",
                                                      "cannot make a folder in %1: %2")
                              .arg(Native(parent), dir->errorString());
            continue;
        }
        // The first usable parent wins, and later ones are not tried.
        dir_ = std::move(dir);
        break;
    }
    if (!dir_) {
        error_ = QCoreApplication::translate(
                     "platform::UpdatePackage",
                     "Cannot make a private folder from which the update can run: %1.")
                     .arg(passedOver.join(QStringLiteral("; ")));
        return;
    }
    // The note names this process so that CleanLeftovers() run by another instance keeps the
    // folder while the download is under way.
    noteUser(QCoreApplication::applicationPid());
    // The file is opened with NewOnly, so an existing entry of that name in the folder is never
    // reused or truncated.
    file_.setFileName(dir_->filePath(fileName));
    // Messages name no file of the folder: it goes as soon as the package fails.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        error_ =
            QCoreApplication::translate("platform::UpdatePackage", "Cannot write the download: %1")
                .arg(file_.errorString());
}

UpdatePackage::~UpdatePackage() = default;

QString UpdatePackage::folder() const {
    return dir_ ? dir_->path() : QString();
}

void UpdatePackage::noteUser(qint64 pid) {
    // Best effort: without the note a later start takes the folder for a cut-off download.
    QSaveFile note(dir_->filePath(QLatin1String(kUserNote)));
    if (note.open(QIODevice::WriteOnly) && note.write(QByteArray::number(pid) + '\n') > 0)
        note.commit();
}

bool UpdatePackage::close() {
    // The flush result and the error state are checked before closing, because close() reports no
    // failure. A file that never opened counts as not written.
    const bool written = file_.isOpen() && file_.flush() && file_.error() == QFile::NoError;
    file_.close();
    if (!written) {
        error_ =
            QCoreApplication::translate("platform::UpdatePackage", "Cannot write the download: %1")
                .arg(file_.errorString());
        return false;
    }
    // Read and run from here on; nothing writes to it any more.
    return file_.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
}

bool UpdatePackage::keepCopyAt(const QString& path) {
    // The copy is read back from the checked file by its path. QSaveFile writes to a temporary
    // file, and only commit() replaces what is at path.
    QFile in(file_.fileName());
    QSaveFile out(path);
    // Every failure path cancels the save before returning, so the destination keeps its old
    // content.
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
        // A read of zero bytes marks the end of the file, and a negative one is an error. The file
        // is copied in 64 KiB pieces.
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
    // Only the first four bytes decide. "#!" marks a script and 0x7F "ELF" a binary. Anything
    // else, including an unreadable file with an empty head, goes to the desktop handler.
    if (head.startsWith("#!") || head.startsWith("\x7f"
                                                 "ELF")) {
        QProcess process;
        process.setProgram(path);
        // splitCommand applies shell-like quoting but no shell runs, so there is no expansion or
        // redirection. For example, --quiet "a b" gives two arguments.
        process.setArguments(QProcess::splitCommand(runParams));
        process.setWorkingDirectory(dir_->path());
        qint64 pid = 0;
        // startDetached lets the update outlive this process. Its pid then replaces this process's
        // pid in the note, so the folder is kept while the update runs.
        if (!process.startDetached(&pid)) {
            error_ = process.errorString();
            return false;
        }
        noteUser(pid);
    } else {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            error_ = QCoreApplication::translate("platform::UpdatePackage",
                                                 "No program is set to open files of this type.");
            return false;
        }
        noteUser(0); // the handler's process is not known: the next start removes it
    }
    dir_->setAutoRemove(false); // the started update still needs its file
    return true;
}

} // namespace platform
