// Starts the real program (offscreen) from a program folder of its own.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondStartBringsTheFirstForwardAndEnds_data();
    void secondStartBringsTheFirstForwardAndEnds();
    void killedInstanceDoesNotBlockTheNextStart();

private:
    QProcess* start();
    bool waitUntilRunning(QProcess* p); // the start-up write shows creation has finished
    QString iniPath() const { return dir->path() + "/TLWDIni.ini"; }

    std::unique_ptr<QTemporaryDir> dir;
    QList<QProcess*> processes;
    QString user;
};

void SingleInstanceTest::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QStringLiteral(TALLOWIND_EXE), dir->path() + "/tallowind"));
    QFile(dir->path() + "/tallowind").setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // A user of its own, so that no other instance on this machine takes part.
    user = QStringLiteral("tallowind-test-%1").arg(QCoreApplication::applicationPid());
}

void SingleInstanceTest::cleanup() {
    for (QProcess* p : processes) {
        p->kill();
        p->waitForFinished();
        delete p;
    }
    processes.clear();
}

QProcess* SingleInstanceTest::start() {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("USER", user);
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
    QCOMPARE(second->exitCode(), 0);
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += first->readAllStandardError()).contains("another start asked for this window"),
        5000);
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

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
