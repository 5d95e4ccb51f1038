// Starts the real program (offscreen) from a program folder of its own, with a runtime folder
// of its own, so that no other instance on this machine takes part.

#include "platform/session/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Environment = QMap<QString, QString>;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondStartBringsTheFirstForwardAndEnds_data();
    void secondStartBringsTheFirstForwardAndEnds();
    void killedInstanceDoesNotBlockTheNextStart();
    void otherUsersAndSessionsNeverStopAStart_data();
    void otherUsersAndSessionsNeverStopAStart();
    void heldLockWithoutAnAnswerStillOpens_data();
    void heldLockWithoutAnAnswerStillOpens();
    void missingRuntimeFolderIsMadePrivate();

private:
    QProcess* start(const Environment& changes = {});
    bool waitUntilRunning(QProcess* p); // the start-up write shows creation has finished
    // Whether a start that had to wait for an answer opened instead of ending.
    static bool staysOpen(QProcess* p) {
        return !p->waitForFinished(platform::SingleInstance::kAnswerMs + 1500) &&
               p->state() == QProcess::Running;
    }
    // Whether `running` is the instance: a further start hands over to it.
    bool handsOverTo(QProcess* running);
    QString iniPath() const { return dir->path() + "/TLWDIni.ini"; }
    static QString privateFolder(const QString& path) {
        return QDir().mkpath(path) &&
                       QFile::setPermissions(path,
                                             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
                   ? path
                   : QString();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QTemporaryDir> scratch;
    QString runtime;
    QList<QProcess*> processes;
};

void SingleInstanceTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QStringLiteral(TALLOWIND_EXE), dir->path() + "/tallowind"));
    QFile(dir->path() + "/tallowind").setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // This test's own user folder and session, seen by the program and by lockPath() here.
    runtime = privateFolder(scratch->filePath("run"));
    QVERIFY(!runtime.isEmpty());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("DISPLAY", ":instance-test");
    qunsetenv("WAYLAND_DISPLAY");
}

void SingleInstanceTest::cleanup() {
    for (QProcess* p : processes) {
        p->kill();
        p->waitForFinished();
        delete p;
    }
    processes.clear();
}

QProcess* SingleInstanceTest::start(const Environment& changes) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        env.insert(it.key(), it.value());
    p->setProcessEnvironment(env);
    p->start(dir->path() + "/tallowind", {});
    processes << p;
    return p;
}

bool SingleInstanceTest::waitUntilRunning(QProcess* p) {
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (QFile::exists(iniPath()) && p->state() == QProcess::Running)
            return true;
        QTest::qWait(50);
    }
    return false;
}

bool SingleInstanceTest::handsOverTo(QProcess* running) {
    // A start ends without a window only once the running window has come forward and said
    // so; without that answer it opens a window of its own.
    QProcess* further = start();
    return further->waitForFinished(10000) && further->exitStatus() == QProcess::NormalExit &&
           further->exitCode() == 0 && running->state() == QProcess::Running;
}

void SingleInstanceTest::secondStartBringsTheFirstForwardAndEnds_data() {
    QTest::addColumn<bool>("placeTaken");
    QTest::newRow("settings file") << false;
    // A read finds nothing there, and a write fails with a message box that nobody would
    // answer here: the second start would never end.
    QTest::newRow("settings file's place taken") << true;
}

void SingleInstanceTest::secondStartBringsTheFirstForwardAndEnds() {
    QFETCH(bool, placeTaken);
    QFile(iniPath()).remove();
    QProcess* first = start();
    QVERIFY(waitUntilRunning(first));
    QFile ini(iniPath());
    const QByteArray stored =
        "[LastValues]\nPrice=250000\nInterest=7\nTerm=15\nDownPercent=10\nAutoCalc=OFF\n";
    // Any write, even of the same text, would give the file the time of the second start.
    const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
    if (placeTaken) {
        QVERIFY(ini.remove());
        QVERIFY(QDir(dir->path()).mkdir("TLWDIni.ini"));
    } else {
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(stored);
        QVERIFY(ini.flush());
        QVERIFY(ini.setFileTime(written, QFileDevice::FileModificationTime));
        ini.close();
    }

    QProcess* second = start();
    QVERIFY2(second->waitForFinished(10000), "the second start did not end");
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0); // it ends only on the running window's answer
    if (placeTaken) {
        QVERIFY(QFileInfo(iniPath()).isDir());
    } else {
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), stored);
        QCOMPARE(QFileInfo(iniPath()).lastModified(), written);
    }
    QCOMPARE(first->state(), QProcess::Running);
}

void SingleInstanceTest::killedInstanceDoesNotBlockTheNextStart() {
    QProcess* first = start();
    QVERIFY(waitUntilRunning(first));
    first->kill();
    QVERIFY(first->waitForFinished());

    QProcess* next = start();
    QVERIFY(next->waitForStarted());
    QVERIFY2(!next->waitForFinished(3000), "the next start ended instead of opening");
    QCOMPARE(next->state(), QProcess::Running);
    // And it is the instance now: a further start hands over to it.
    QProcess* third = start();
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
}

void SingleInstanceTest::otherUsersAndSessionsNeverStopAStart_data() {
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("another user's instance and planted lock") << true;
    QTest::newRow("this user's instance in another session") << false;
}

void SingleInstanceTest::otherUsersAndSessionsNeverStopAStart() {
    QFETCH(bool, otherUser);
    // The other runs first and holds its lock all along. Another user has a runtime folder of
    // their own; a process with another one stands in for them. They also plant a lock where
    // a shared temporary folder would have held one.
    const Environment other =
        otherUser ? Environment{{"XDG_RUNTIME_DIR", privateFolder(scratch->filePath("other"))},
                                {"USER", "someone-else"}}
                  : Environment{{"DISPLAY", ":instance-test-2"}};
    QLockFile planted(QDir::temp().filePath(
        QStringLiteral("Tallowind-%1.lock").arg(qEnvironmentVariable("USER"))));
    if (otherUser)
        QVERIFY(planted.tryLock(0) || planted.error() == QLockFile::LockFailedError);
    QProcess* theirs = start(other);
    QVERIFY(waitUntilRunning(theirs));

    QProcess* mine = start();
    QVERIFY(mine->waitForStarted());
    QVERIFY2(staysOpen(mine), "this start ended without a window");
    QVERIFY(handsOverTo(mine));
    QCOMPARE(theirs->state(), QProcess::Running);
}

void SingleInstanceTest::heldLockWithoutAnAnswerStillOpens_data() {
    QTest::addColumn<bool>("listening");
    QTest::newRow("nobody listens") << false;
    QTest::newRow("a listener that never answers") << true;
}

void SingleInstanceTest::heldLockWithoutAnAnswerStillOpens() {
    QFETCH(bool, listening);
    // This test process holds the lock, as a hung instance would.
    const QString lockPath = platform::SingleInstance::lockPath("Tallowind");
    QVERIFY(lockPath.startsWith(runtime + '/'));
    QLockFile held(lockPath);
    QVERIFY(held.tryLock(0));
    QLocalServer mute;
    QList<QLocalSocket*> callers;
    if (listening) {
        QString socketPath = lockPath;
        socketPath.replace(QRegularExpression("\\.lock$"), ".socket");
        QVERIFY(mute.listen(socketPath));
        connect(&mute, &QLocalServer::newConnection, this, [&] {
            while (QLocalSocket* s = mute.nextPendingConnection())
                callers << s; // heard, never answered
        });
    }

    QProcess* next = start();
    QVERIFY(next->waitForStarted());
    QVERIFY2(staysOpen(next), "the start ended without a window");
    if (listening)
        QTRY_COMPARE(callers.size(), 1); // it did ask
}

void SingleInstanceTest::missingRuntimeFolderIsMadePrivate() {
    const QString missing = scratch->filePath("missing");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(missing));
    QProcess* first = start();
    QVERIFY(waitUntilRunning(first));
    QTRY_VERIFY(QFileInfo(missing).isDir());
    QCOMPARE(QFileInfo(missing).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                  QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    QVERIFY(handsOverTo(first));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
