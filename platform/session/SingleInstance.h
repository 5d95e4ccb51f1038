#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace platform {

// One running instance per user and graphical session. The first start holds a lock and
// listens on a local socket, both in the user's private runtime folder (owner-only, made so
// when missing) and named after the application, the user and the display, so other users
// and other sessions never meet them. A later start asks the first to come to the front and
// ends only when it answers; a lock whose holder does not answer, or no private folder at
// all, never keeps a start from opening its window. A lock left by a crashed instance is
// recognised as stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later start waits for the running instance's answer.
    static constexpr int kAnswerMs = 2000;

    explicit SingleInstance(const QString& applicationTitle, QObject* parent = nullptr);
    ~SingleInstance() override;

    // For a later start: asks the running instance to bring its window forward. True only
    // when it said it did; this start then ends. False for the first start, and when no
    // running instance answers within kAnswerMs: this start opens its own window.
    bool handOverToRunning();

    // The lock file for this user and session; empty without a private runtime folder.
    static QString lockPath(const QString& applicationTitle);

signals:
    // In the first instance: a later start asked for the main window.
    void activationRequested();

private:
    void listen();

    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace platform
