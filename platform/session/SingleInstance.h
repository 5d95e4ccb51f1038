#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QTimer;

namespace platform {

// One running instance per user and graphical session. The first start holds a lock and
// listens on a local socket, both in a folder private to the user (owner-only, made so when
// missing) and named after the application, the user and the display, so other users and
// other sessions never meet them. The folder is the user's runtime folder; when that is not
// named, or is not private to the user (another user's, or open to others), a folder under
// the user's cache is used instead, and standard error says why. A later start asks the first
// to come to the front and ends only when it answers; a lock whose holder does not answer, or
// no private folder at all, never keeps a start from opening its window. A lock left by a
// crashed instance is recognised as stale and taken over.
//
// The running instance gives each caller kCallerMs to say what it wants and holds at most
// kMostCallers at once, closing further ones at once; the listening socket stays through
// every error, a lack of descriptors included, and takes callers again as soon as it can.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later start waits for the running instance's answer.
    static constexpr int kAnswerMs = 2000;
    // How long the running instance waits for a caller's request.
    static constexpr int kCallerMs = 2000;
    // How many callers the running instance holds at once.
    static constexpr int kMostCallers = 8;

    explicit SingleInstance(const QString& applicationTitle, QObject* parent = nullptr);
    ~SingleInstance() override;

    // For a later start: asks the running instance to bring its window forward. True only
    // when it said it did; this start then ends. False for the first start, and when no
    // running instance answers within kAnswerMs: this start opens its own window.
    bool handOverToRunning();

    // The lock file for this user and session; empty without a private folder for it.
    static QString lockPath(const QString& applicationTitle);

signals:
    // In the first instance: a later start asked for the main window.
    void activationRequested();

private:
    void listen();
    void acceptCallers();
    void serve(int descriptor);
    void resumeAccepting();

    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    int listener_ = -1;
    QSocketNotifier* accepting_ = nullptr;
    QTimer* retry_ = nullptr; // takes callers again after running out of descriptors
    int callers_ = 0;
};

} // namespace platform
