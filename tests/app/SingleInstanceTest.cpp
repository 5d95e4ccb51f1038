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

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Variables to set for a start; an empty value removes the variable.
using Environment = QMap<QString, QString>;

namespace {

// Another user, for folders that root can give away.
constexpr uid_t kNobody = 65534;

// The descriptors a process holds: number and what each leads to ("socket:[…]", a path, …).
QMap<int, QString> Descriptors(qint64 pid) {
    QMap<int, QString> held;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        held.insert(name.toInt(), QFile::symLinkTarget(folder + '/' + name));
    return held;
}

qsizetype Sockets(qint64 pid) {
    const QStringList targets = Descriptors(pid).values();
    return std::count_if(targets.begin(), targets.end(),
                         [](const QString& t) { return t.contains("socket:"); });
}

} // namespace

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
    void silentCallersNeverKeepOutALaterStart_data();
    void silentCallersNeverKeepOutALaterStart();
    void plantedRuntimeFolderGivesWayToTheCacheFolder_data();
    void plantedRuntimeFolderGivesWayToTheCacheFolder();
    void plantedCacheFolderTooLeavesEveryStartItsWindow_data();
    void plantedCacheFolderTooLeavesEveryStartItsWindow();

private:
    QProcess* start(const Environment& changes = {});
    bool waitUntilRunning(QProcess* p); // the start-up write shows creation has finished
    // Whether a start that had to wait for an answer opened instead of ending.
    static bool staysOpen(QProcess* p) {
        return !p->waitForFinished(platform::SingleInstance::kAnswerMs + 1500) &&
               p->state() == QProcess::Running;
    }
    // Whether `running` is the instance: a further start hands over to it.
    bool handsOverTo(QProcess* running, const Environment& changes = {});
    static QString socketPath() {
        QString path = platform::SingleInstance::lockPath("Tallowind");
        return path.replace(QRegularExpression("\\.lock$"), ".socket");
    }
    // Gives `path` to `owner` (-1: keeps it) with `mode`; false when that cannot be done.
    static bool plant(const QString& path, int owner, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        return QDir().mkpath(path) && (owner < 0 || ::chown(name, owner, owner) == 0) &&
               ::chmod(name, mode) == 0;
    }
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
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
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

bool SingleInstanceTest::handsOverTo(QProcess* running, const Environment& changes) {
    // A start ends without a window only once the running window has come forward and said
    // so; without that answer it opens a window of its own.
    QProcess* further = start(changes);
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

void SingleInstanceTest::silentCallersNeverKeepOutALaterStart_data() {
    QTest::addColumn<QByteArray>("said");     // what each caller sends before falling silent
    QTest::addColumn<bool>("fewDescriptors"); // the instance can open only a few more
    QTest::addColumn<int>("count");
    QTest::newRow("callers that say nothing") << QByteArray() << false << 24;
    QTest::newRow("callers that stop mid-line") << QByteArray("activ") << false << 24;
    QTest::newRow("callers that say nothing, at the descriptor limit")
        << QByteArray() << true << 12;
    QTest::newRow("callers that stop mid-line, at the descriptor limit")
        << QByteArray("activ") << true << 12;
}

void SingleInstanceTest::silentCallersNeverKeepOutALaterStart() {
    QFETCH(QByteArray, said);
    QFETCH(bool, fewDescriptors);
    QFETCH(int, count);
    QProcess* first = start();
    QVERIFY(waitUntilRunning(first));
    QVERIFY(handsOverTo(first)); // up and answering: it opens nothing more of its own
    const qint64 pid = first->processId();
    if (fewDescriptors) {
        // The lowest limit below which exactly six descriptor numbers are still free: fewer
        // than the callers it may hold, and room for what a sanitizer's runtime opens.
        const QList<int> held = Descriptors(pid).keys();
        rlimit limit{};
        for (int spare = 0; spare < 6; ++limit.rlim_cur)
            spare += held.contains(int(limit.rlim_cur)) ? 0 : 1;
        limit.rlim_max = limit.rlim_cur;
        QVERIFY2(::prlimit(pid_t(pid), RLIMIT_NOFILE, &limit, nullptr) == 0, std::strerror(errno));
    }
    const qsizetype ownSockets = Sockets(pid);

    std::vector<std::unique_ptr<QLocalSocket>> callers;
    for (int i = 0; i < count; ++i) {
        auto caller = std::make_unique<QLocalSocket>();
        caller->connectToServer(socketPath());
        QVERIFY2(caller->waitForConnected(5000), qPrintable(caller->errorString()));
        // One past the bound may be closed already: what it says may go nowhere.
        caller->write(said);
        caller->flush();
        callers.push_back(std::move(caller));
    }
    // The instance ends every caller by itself, never holding more than its bound at once.
    qsizetype mostHeld = 0;
    auto allEnded = [&] {
        mostHeld = std::max(mostHeld, Sockets(pid) - ownSockets);
        return std::all_of(callers.begin(), callers.end(), [](const auto& c) {
            return c->state() == QLocalSocket::UnconnectedState;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allEnded(), 30000);
    QVERIFY2(mostHeld <= platform::SingleInstance::kMostCallers,
             qPrintable(QString::number(mostHeld)));
    QVERIFY2(handsOverTo(first), "a later start did not reach the running instance");
}

void SingleInstanceTest::plantedRuntimeFolderGivesWayToTheCacheFolder_data() {
    QTest::addColumn<bool>("named");          // XDG_RUNTIME_DIR names the planted folder
    QTest::addColumn<int>("owner");           // the planted folder's; -1: this user
    QTest::addColumn<int>("mode");            // the planted folder's
    QTest::addColumn<bool>("cacheUnderHome"); // no XDG_CACHE_HOME: ~/.cache
    QTest::addColumn<int>("cacheMode");       // of a cache folder there already; -1: none
    QTest::newRow("runtime folder open to its group") << true << -1 << 0750 << false << -1;
    QTest::newRow("runtime folder open to all, cache under the home folder")
        << true << -1 << 01777 << true << -1;
    QTest::newRow("runtime folder of another user") << true << int(kNobody) << 0700 << false << -1;
    QTest::newRow("runtime folder not named") << false << -1 << 0 << false << -1;
    QTest::newRow("this user's cache folder open to others is closed")
        << true << -1 << 0777 << false << 0755;
}

void SingleInstanceTest::plantedRuntimeFolderGivesWayToTheCacheFolder() {
    QFETCH(bool, named);
    QFETCH(int, owner);
    QFETCH(int, mode);
    QFETCH(bool, cacheUnderHome);
    QFETCH(int, cacheMode);
    if (owner >= 0 && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString planted = scratch->filePath("planted");
    Environment env{{"XDG_RUNTIME_DIR", named ? planted : QString()}};
    if (named)
        QVERIFY(plant(planted, owner, mode_t(mode)));
    QString cache = scratch->filePath("cache");
    if (cacheUnderHome) {
        env.insert("HOME", scratch->filePath("home"));
        env.insert("XDG_CACHE_HOME", {});
        cache = scratch->filePath("home/.cache");
    } else {
        env.insert("XDG_CACHE_HOME", cache);
    }
    cache += "/Tallowind";
    if (cacheMode >= 0)
        QVERIFY(plant(cache, -1, mode_t(cacheMode)));

    QProcess* first = start(env);
    QVERIFY(waitUntilRunning(first));
    const QFileInfo folder(cache);
    QVERIFY(folder.isDir() && !folder.isSymLink());
    QCOMPARE(folder.ownerId(), ::geteuid());
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    QCOMPARE(QDir(cache).entryList({"*.lock"}, QDir::Files).size(), 1);
    if (named) // nothing of this user's where another may reach it
        QCOMPARE(QDir(planted).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                         QDir::NoDotAndDotDot),
                 QStringList());
    QVERIFY(handsOverTo(first, env));

    // Said once, naming both folders (Qt itself may also name the runtime folder).
    QByteArray said;
    QTRY_VERIFY((said += first->readAllStandardError()).contains(QFile::encodeName(cache)));
    const QStringList lines = QString::fromLocal8Bit(said).split('\n');
    QCOMPARE(lines.filter(cache).size(), 1);
    if (named)
        QVERIFY2(lines.filter(cache).first().contains(planted), said);
}

void SingleInstanceTest::plantedCacheFolderTooLeavesEveryStartItsWindow_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("cache folder of another user") << false;
    QTest::newRow("cache folder a link to a private folder") << true;
}

void SingleInstanceTest::plantedCacheFolderTooLeavesEveryStartItsWindow() {
    QFETCH(bool, link);
    if (!link && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString planted = scratch->filePath("planted");
    QVERIFY(plant(planted, -1, 0777));
    const QString cache = scratch->filePath("cache/Tallowind");
    if (link) {
        const QString elsewhere = privateFolder(scratch->filePath("elsewhere"));
        QVERIFY(QDir().mkpath(scratch->filePath("cache")));
        QVERIFY(QFile::link(elsewhere, cache));
    } else {
        QVERIFY(plant(cache, int(kNobody), 0700));
    }
    const Environment env{{"XDG_RUNTIME_DIR", planted},
                          {"XDG_CACHE_HOME", scratch->filePath("cache")}};
    QProcess* first = start(env);
    QVERIFY(waitUntilRunning(first));
    QProcess* second = start(env);
    QVERIFY(second->waitForStarted());
    QVERIFY2(staysOpen(second), "a start ended without a window");
    QByteArray said;
    QTRY_VERIFY((said += first->readAllStandardError()).contains(QFile::encodeName(cache)));
    const QStringList lines = QString::fromLocal8Bit(said).split('\n');
    QCOMPARE(lines.filter(cache).size(), 1);
    QVERIFY2(lines.filter(cache).first().contains(planted), said);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
