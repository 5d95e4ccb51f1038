// Where a real Tallowind process keeps its settings: an installed copy in the user's
// configuration folder, whoever runs it and however writable its program folder is; a copy in
// a folder of its own beside itself.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

enum class Layout { InstalledWithPrefix, InstalledWithDestDir, OwnFolder };

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and link below a folder, by its path from there.
QSet<QString> FilesBelow(const QString& folder) {
    QSet<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(folder).relativeFilePath(it.next()));
    return files;
}

QString Install(const QString& prefix, const QString& destDir) {
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList args{"--install", QStringLiteral(TALLOWIND_BUILD_DIR)};
    if (destDir.isEmpty())
        args << "--prefix" << prefix;
    else
        env.insert("DESTDIR", destDir);
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(TALLOWIND_CMAKE), args);
    if (!install.waitForFinished(300000) || install.exitStatus() != QProcess::NormalExit ||
        install.exitCode() != 0)
        return QString::fromLocal8Bit(install.readAll());
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class InstalledCopyTest : public QObject {
    Q_OBJECT
private slots:
    void settingsGoWhereTheCopyMayKeepThem_data();
    void settingsGoWhereTheCopyMayKeepThem();
};

void InstalledCopyTest::settingsGoWhereTheCopyMayKeepThem_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("viaCommandLink");
    QTest::newRow("installed with --prefix, started through the command on the path")
        << Layout::InstalledWithPrefix << true;
    QTest::newRow("installed with DESTDIR, started from its program folder")
        << Layout::InstalledWithDestDir << false;
    QTest::newRow("the built program copied into a folder of its own")
        << Layout::OwnFolder << false;
}

void InstalledCopyTest::settingsGoWhereTheCopyMayKeepThem() {
    QFETCH(Layout, layout);
    QFETCH(bool, viaCommandLink);

    QTemporaryDir stage; // what an installation or a copy puts on the disk
    QTemporaryDir user;  // the user's home and configuration
    QVERIFY(stage.isValid() && user.isValid());

    QString programFolder;
    QString program;
    if (layout == Layout::OwnFolder) {
        programFolder = stage.path() + "/tallowind";
        QVERIFY(QDir().mkpath(programFolder));
        program = programFolder + "/tallowind";
        QVERIFY(QFile::copy(QStringLiteral(TALLOWIND_EXE), program));
        QVERIFY(QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QString prefix = stage.path() + "/usr";
        QString failure;
        if (layout == Layout::InstalledWithPrefix) {
            failure = Install(prefix, {});
        } else {
            failure = Install({}, stage.path());
            prefix = stage.path() + QStringLiteral(TALLOWIND_INSTALL_PREFIX);
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        programFolder = prefix + "/" TALLOWIND_PROGRAM_DIR;
        program = viaCommandLink ? prefix + "/" TALLOWIND_BIN_DIR "/tallowind"
                                 : programFolder + "/tallowind";
        QVERIFY(QFileInfo(program).isExecutable());
    }
    // The program folder takes files from this user, as it does from the super-user.
    QTemporaryFile probe(programFolder + "/probe-XXXXXX");
    QVERIFY(probe.open());
    probe.remove();
    const QSet<QString> before = FilesBelow(stage.path());

    const QString config = user.path() + "/config";
    const QString runtime = user.path() + "/run";
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", user.path() + "/home");
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("XDG_CACHE_HOME", user.path() + "/cache");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // A display of its own, so that no other instance on this machine takes part.
    env.insert("DISPLAY", ":installed-copy-test");
    env.remove("WAYLAND_DISPLAY");

    const QString inConfig = config + "/Tallowind/TLWDIni.ini";
    const QString besideProgram = programFolder + "/TLWDIni.ini";
    const QString expected = layout == Layout::OwnFolder ? besideProgram : inConfig;

    QProcess tallowind;
    const auto cleanup = qScopeGuard([&] {
        tallowind.kill();
        tallowind.waitForFinished();
    });
    tallowind.setProcessEnvironment(env);
    tallowind.start(program, {});
    QVERIFY(tallowind.waitForStarted());
    // The start-up write of the AutoCalc state, then the close's save at a logout.
    QTRY_VERIFY_WITH_TIMEOUT(ReadFile(expected).contains("AutoCalc=OFF\n"), 30000);
    QCOMPARE(::kill(static_cast<pid_t>(tallowind.processId()), SIGTERM), 0);
    QVERIFY(tallowind.waitForFinished(30000));
    QCOMPARE(tallowind.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tallowind.exitCode(), 0);
    QVERIFY2(ReadFile(expected).contains("Price=100000\n"), qPrintable(expected));

    const QSet<QString> after = FilesBelow(stage.path());
    if (layout == Layout::OwnFolder) {
        QCOMPARE(after - before, QSet<QString>{"tallowind/TLWDIni.ini"});
        QVERIFY(!QFileInfo::exists(inConfig));
    } else {
        // Nothing below the installation's prefix: a package's removal leaves no folder behind.
        QCOMPARE(after - before, QSet<QString>{});
        QVERIFY(!QFileInfo::exists(besideProgram));
    }
}

QTEST_GUILESS_MAIN(InstalledCopyTest)

#include "InstalledCopyTest.moc"
