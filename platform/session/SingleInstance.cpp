#include "platform/session/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kShown = "shown\n";
constexpr qint64 kLongestLine = 64;
// Callers taken in one go before the window gets its turn again.
constexpr int kCallersPerTurn = 64;
// How soon the listener tries again after running out of descriptors, unless a caller ends first.
constexpr int kRetryMs = 200;

// Where the lock and the socket live, and why that is not the runtime folder (empty when it
// is). No path: no folder private to this user was found.
struct LockFolder {
    QString path;
    QString why;
    bool shared = false; // a home folder that other machines may share
};

QString Mode(mode_t mode) {
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// A folder of this user that nobody else may enter, made (owner-only) when missing.
LockFolder ChooseFolder(const QString& applicationTitle) {
    QString why;
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    if (named.isEmpty()) {
        why = QStringLiteral("XDG_RUNTIME_DIR is not set");
    } else {
        ::mkdir(named.constData(), 0700); // fails harmlessly when it is there already
        const QString shown = QFile::decodeName(named);
        struct stat st {};
        if (::lstat(named.constData(), &st) != 0)
            why = QStringLiteral("the runtime folder %1 cannot be used (%2)")
                      .arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
        else if (!S_ISDIR(st.st_mode))
            why = QStringLiteral("the runtime folder %1 is not a folder").arg(shown);
        else if (st.st_uid != ::geteuid())
            why = QStringLiteral("the runtime folder %1 belongs to another user (UID %2)")
                      .arg(shown)
                      .arg(st.st_uid);
        else if ((st.st_mode & 077) != 0)
            why = QStringLiteral("the runtime folder %1 is open to other users (mode %2)")
                      .arg(shown, Mode(st.st_mode));
        else
            return {shown, {}};
    }

    // Someone who can plant the runtime folder could hold the lock or answer in the running
    // instance's place: the user's own cache folder serves instead.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = cache + QLatin1Char('/') + applicationTitle;
    const QByteArray encoded = QFile::encodeName(folder);
    QDir().mkpath(cache);
    ::mkdir(encoded.constData(), 0700);
    // Opened without following a link, so that the folder checked is the folder closed.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    const bool own = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    const bool closed = own && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    if (fd >= 0)
        ::close(fd);
    if (!closed)
        return {{},
                QStringLiteral("%1, and %2 is not private to this user either; other instances "
                               "are not looked for")
                    .arg(why, folder)};
    return {folder,
            QStringLiteral("%1; the one-instance lock is kept in %2 instead").arg(why, folder),
            true};
}

// A part of a file name: letters and digits kept, anything else an underscore.
QString NamePart(const QString& text) {
    QString part;
    for (const QChar c : text)
        part += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    return part.left(32);
}

// The graphical session: the display this start shows its windows on.
QString Session() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("console");
    return NamePart(display);
}

QString LockFile(const LockFolder& folder, const QString& applicationTitle) {
    QString name =
        QStringLiteral("%1-%2-%3").arg(applicationTitle, QString::number(::geteuid()), Session());
    // Display ":0" on one machine is not ":0" on another that mounts the same home.
    if (folder.shared)
        name += QLatin1Char('-') + NamePart(QSysInfo::machineHostName());
    return folder.path + QLatin1Char('/') + name + QStringLiteral(".lock");
}

} // namespace

QString SingleInstance::lockPath(const QString& applicationTitle) {
    const LockFolder folder = ChooseFolder(applicationTitle);
    return folder.path.isEmpty() ? QString() : LockFile(folder, applicationTitle);
}

SingleInstance::SingleInstance(const QString& applicationTitle, QObject* parent) : QObject(parent) {
    const LockFolder folder = ChooseFolder(applicationTitle);
    if (!folder.why.isEmpty())
        qWarning("%s: %s", qPrintable(applicationTitle), qPrintable(folder.why));
    if (folder.path.isEmpty())
        return;
    const QString lockFile = LockFile(folder, applicationTitle);
    socketPath_ = lockFile.chopped(int(qstrlen(".lock"))) + QStringLiteral(".socket");
    lock_ = std::make_unique<QLockFile>(lockFile);
    lock_->setStaleLockTime(0); // stale only when its owner is gone, however old
    if (lock_->tryLock(0))
        listen();
}

SingleInstance::~SingleInstance() {
    if (listener_ < 0)
        return;
    delete accepting_;
    accepting_ = nullptr;
    ::close(listener_);
    ::unlink(QFile::encodeName(socketPath_).constData()); // still ours: the lock is held
}

// A socket of its own rather than QLocalServer, which closes itself and deletes its socket on
// the first failed accept (as when the process is out of descriptors), after which every
// later start would open a window of its own.
void SingleInstance::listen() {
    const QByteArray path = QFile::encodeName(socketPath_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    auto fail = [&](const char* step) {
        qWarning("Cannot listen on %s (%s: %s); later starts open windows of their own",
                 qPrintable(socketPath_), step, std::strerror(errno));
        if (listener_ >= 0)
            ::close(listener_);
        listener_ = -1;
    };
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return fail("name");
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ::unlink(path.constData()); // a socket a crashed instance left behind
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return fail("socket");
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail("bind");
    if (::chmod(path.constData(), 0600) != 0 || ::listen(listener_, SOMAXCONN) != 0) {
        ::unlink(path.constData());
        return fail("listen");
    }
    accepting_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(accepting_, &QSocketNotifier::activated, this, &SingleInstance::acceptCallers);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, &SingleInstance::resumeAccepting);
}

void SingleInstance::acceptCallers() {
    for (int taken = 0; taken < kCallersPerTurn; ++taken) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            if (callers_ < kMostCallers)
                serve(fd);
            else
                ::close(fd); // enough callers wait already: this one is refused at once
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory: callers wait in the queue until one held ends or a
        // moment passes. The socket stays, and the queue is not polled meanwhile.
        accepting_->setEnabled(false);
        retry_->start();
        return;
    }
}

void SingleInstance::resumeAccepting() {
    retry_->stop();
    accepting_->setEnabled(true);
}

void SingleInstance::serve(int descriptor) {
    auto* peer = new QLocalSocket(this);
    if (!peer->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete peer;
        return;
    }
    ++callers_;
    connect(peer, &QObject::destroyed, this, [this] {
        --callers_;
        if (accepting_ && !accepting_->isEnabled())
            resumeAccepting(); // a descriptor is free again
    });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    // A caller that says nothing, or only part of a line, is not waited for long.
    QTimer::singleShot(kCallerMs, peer, [peer] {
        peer->abort();
        peer->deleteLater();
    });
    connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (!peer->canReadLine() && peer->bytesAvailable() < kLongestLine)
            return;
        if (peer->readLine(kLongestLine) == kActivate) {
            emit activationRequested();
            peer->write(kShown);
        }
        peer->disconnectFromServer();
    });
}

bool SingleInstance::handOverToRunning() {
    if (!lock_ || lock_->isLocked() || lock_->error() != QLockFile::LockFailedError)
        return false;
    const QDeadlineTimer deadline(kAnswerMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    QByteArray answer;
    if (socket.waitForConnected(int(deadline.remainingTime()))) {
        socket.write(kActivate);
        while (!answer.contains('\n') && answer.size() < kLongestLine &&
               socket.waitForReadyRead(int(deadline.remainingTime())))
            answer += socket.read(kLongestLine);
    }
    if (answer == kShown)
        return true;
    qWarning("Another instance holds %s but did not answer within %d ms; opening a window of "
             "this one's own",
             qPrintable(lock_->fileName()), kAnswerMs);
    return false;
}

} // namespace platform
