#include "platform/session/SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kShown = "shown\n";
constexpr qint64 kLongestLine = 64;

// The user's runtime folder, made owner-only when it is named but missing; empty unless it
// is a real folder of this user that nobody else may enter.
QString PrivateRuntimeFolder() {
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    if (!named.isEmpty())
        ::mkdir(named.constData(), 0700); // fails harmlessly when it is there already
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    struct stat st {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return {};
    return folder;
}

// The graphical session: the display this start shows its windows on.
QString Session() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("console");
    QString key;
    for (const QChar c : display)
        key += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    return key.left(32);
}

} // namespace

QString SingleInstance::lockPath(const QString& applicationTitle) {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty())
        return {};
    return QStringLiteral("%1/%2-%3-%4.lock")
        .arg(folder, applicationTitle, QString::number(::geteuid()), Session());
}

SingleInstance::SingleInstance(const QString& applicationTitle, QObject* parent) : QObject(parent) {
    const QString lockFile = lockPath(applicationTitle);
    if (lockFile.isEmpty()) {
        qWarning("%s: no private runtime folder (XDG_RUNTIME_DIR); other instances are not "
                 "looked for",
                 qPrintable(applicationTitle));
        return;
    }
    socketPath_ = lockFile.chopped(int(qstrlen(".lock"))) + QStringLiteral(".socket");
    lock_ = std::make_unique<QLockFile>(lockFile);
    lock_->setStaleLockTime(0); // stale only when its owner is gone, however old
    if (lock_->tryLock(0))
        listen();
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
}

void SingleInstance::listen() {
    QLocalServer::removeServer(socketPath_); // a socket a crashed instance left behind
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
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
    });
    if (!server_->listen(socketPath_))
        qWarning("Cannot listen on %s: %s; later starts open windows of their own",
                 qPrintable(socketPath_), qPrintable(server_->errorString()));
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
