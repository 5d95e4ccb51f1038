// A logout or shutdown ends the program as a close does: with the close's save, then exit 0.

#include "tests/app/WindowDriver.h"

#include "platform/session/TerminationRequests.h"
#include "platform/widgets/Application.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGui/private/qguiapplication_p.h>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Notes that a window was asked to close.
class CloseWatcher : public QObject {
public:
    bool asked = false;
    bool eventFilter(QObject*, QEvent* event) override {
        asked = asked || event->type() == QEvent::Close;
        return false;
    }
};

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void signalEndsTheProgramWithTheCloseSave_data();
    void signalEndsTheProgramWithTheCloseSave();
    void signalEndsTheProgramWhenTheSaveFails();
    void signalDuringAFillEndsTheRunThenCloses();
    void sessionManagersCommitSavesTheInputs();

private:
    void startProgram(QProcess* program);
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    QString iniPath() const { return folder() + "TLWDIni.ini"; }
    std::unique_ptr<QTemporaryDir> dir;
};

void TerminationTest::signalEndsTheProgramWithTheCloseSave_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, at a logout or shutdown") << int(SIGTERM);
    QTest::newRow("SIGHUP, the terminal went away") << int(SIGHUP);
    QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
}

// The real program, started from a program folder of its own; it has been built once its
// start-up write is there.
void TerminationTest::startProgram(QProcess* program) {
    const QString exe = folder() + "tallowind";
    QVERIFY(QFile::copy(QStringLiteral(TALLOWIND_EXE), exe));
    QVERIFY(QFile(exe).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // A runtime folder and a display of its own, so that no other instance on this machine
    // takes part: the single-instance lock is the user's and the session's.
    const QString runtime = dir->path() + "/run";
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("DISPLAY", ":termination-test");
    env.remove("WAYLAND_DISPLAY");
    program->setProcessEnvironment(env);
    program->start(exe, {});
    QVERIFY(program->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ReadFile(iniPath()).contains("AutoCalc=OFF\n"), 20000);
}

void TerminationTest::signalEndsTheProgramWithTheCloseSave() {
    QFETCH(int, signal);
    WriteFile(iniPath(), "; mine\n[LastValues]\nPrice=250000\n");
    QProcess program;
    const auto cleanup = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    startProgram(&program);

    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(ReadFile(iniPath()), QByteArray("; mine\n[LastValues]\nPrice=250000\nAutoCalc=OFF\n"
                                             "Interest=8.75\nTerm=30\nDownPercent=0\n"));
}

// No one is there to answer a box at a logout: the failure goes to the standard error.
void TerminationTest::signalEndsTheProgramWhenTheSaveFails() {
    QProcess program;
    const auto cleanup = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    startProgram(&program);
    QVERIFY(QFile::remove(iniPath()));
    QVERIFY(QDir(folder()).mkdir("TLWDIni.ini")); // the file's place is taken

    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(
        program.readAllStandardError().contains("Unable to write to " + iniPath().toLocal8Bit()));
}

// A close during a table fill waits for the run to unwind; so does a signal's.
void TerminationTest::signalDuringAFillEndsTheRunThenCloses() {
    WindowDriver ui;
    ui.open(folder());
    app::TfrmMain* window = ui.window.get();
    platform::TerminationRequests termination;
    connect(&termination, &platform::TerminationRequests::requested, window,
            &app::TfrmMain::endSession);
    termination.startReporting();
    CloseWatcher watcher;
    window->installEventFilter(&watcher);
    ui.type("edtTerm", "1000"); // a long table
    QWidget splash;             // the program's other windows close too, so that it ends
    splash.show();
    bool sent = false;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(window->calculating());
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        sent = true;
        QTRY_VERIFY(watcher.asked); // while the table is still being filled
    });
    ui.click("btnCalculate");
    QVERIFY(sent);
    QVERIFY(!window->calculating());
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!splash.isVisible());
    QVERIFY(ui.grid()->cell(7, 11).isEmpty()); // the run ended unfinished
    QCOMPARE(ReadFile(iniPath()), QByteArray("[LastValues]\nAutoCalc=OFF\nPrice=100000\n"
                                             "Interest=8.75\nTerm=1000\nDownPercent=0\n"));
    QVERIFY(ui.messages.isEmpty());
}

// The session manager asks for the data before it ends the session (which then quits the
// application, closing the window as any quit does). The session may yet go on.
void TerminationTest::sessionManagersCommitSavesTheInputs() {
    WindowDriver ui;
    ui.open(folder());
    ui.type("edtInterest", "6.5");
    QGuiApplicationPrivate::instance()->commitData();
    QVERIFY(ui.window->isVisible());
    QCOMPARE(ReadFile(iniPath()), QByteArray("[LastValues]\nAutoCalc=OFF\nPrice=100000\n"
                                             "Interest=6.5\nTerm=30\nDownPercent=0\n"));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    TerminationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TerminationTest.moc"
