/*
 * Decides at construction whether this process is the first for its title and user. The process
 * that gets the lock file without waiting also listens on a local server under the same name. A
 * later process fails to take the lock, connects to that server and sends an activation line.
 * name_ joins the title and the user name, so different users do not see each other's instance.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

namespace {

// USER, else USERNAME, else a fixed name.
QString UserName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user.isEmpty() ? QStringLiteral("user") : user;
}

const QByteArray kActivate = "activate\n";

} // namespace

SingleInstance::SingleInstance(const QString& applicationTitle, QObject* parent)
    : QObject(parent), name_(applicationTitle + QLatin1Char('-') + UserName()),
      lock_(QDir::temp().filePath(name_ + QStringLiteral(".lock"))) {
    lock_.setStaleLockTime(0); // stale only when its owner is gone, however old
    first_ = lock_.tryLock(0);
    if (!first_)
        return;
    QLocalServer::removeServer(name_); // a socket a crashed instance left behind
    server_ = new QLocalServer(this);
    // Only the same user may connect to the socket.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // trimmed drops the line break, so any message that starts with "activate" counts.
                // Closing the connection afterwards ends the later process's wait in
                // activateFirst.
                if (peer->readAll().startsWith(kActivate.trimmed()))
                    emit activationRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    server_->listen(name_);
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
}

bool SingleInstance::activateFirst(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    // Waits for the first instance to close its end after reading; the result depends only on
    // whether the bytes were written.
    socket.waitForDisconnected(timeoutMs);
    return sent;
}

} // namespace platform
