// The maker's signing command as the maker runs it: what it refuses to read, to sign with and
// to sign, and the entries it prints, checked against a manifest written out here and
// libsodium itself.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

struct Run {
    bool finished = false; // within the minute a run may take
    int exitCode = -1;
    QString out;
    QString err;
};

Run Sign(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TALLOWIND_SIGN), args);
    p.closeWriteChannel();
    Run run;
    if (!p.waitForFinished(60000)) { // reading without end: the fault itself
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.finished = p.exitStatus() == QProcess::NormalExit;
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The CONTENT of each entry the command printed, by name.
QMap<QString, QString> Entries(const QString& out) {
    QMap<QString, QString> entries;
    static const QRegularExpression kEntry(
        QStringLiteral("^<META HTTP-EQUIV=\"([^\"]*)\" CONTENT=\"([^\"]*)\">$"));
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const auto match = kEntry.match(line);
        if (match.hasMatch())
            entries[match.captured(1)] = match.captured(2);
    }
    return entries;
}

QString DaysFromToday(int days) {
    return QDateTime::currentDateTimeUtc().date().addDays(days).toString(Qt::ISODate);
}

} // namespace

class SignToolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void signedEntriesVerifyAsTheManifestReads();
    void updateFileIsCheckedBeforeItIsRead_data();
    void updateFileIsCheckedBeforeItIsRead();
    void keyOthersMayReadIsRefused_data();
    void keyOthersMayReadIsRefused();
    void damagedKeyIsNoticed_data();
    void damagedKeyIsNoticed();
    void whatNoClientInstallsIsNotSigned_data();
    void whatNoClientInstallsIsNotSigned();
    void expiryIsBounded_data();
    void expiryIsBounded();

private:
    QStringList args(const QStringList& more = {}) const {
        return QStringList{"--key",  key,     "--version",
                           "1.0.02", "--url", "https://h/tallowind-1.0.02.run"} +
               more;
    }

    QTemporaryDir dir;
    QString key;       // a good key, its owner's alone
    QString update;    // an update file
    QByteArray secret; // the key's raw bytes
    QByteArray publicKey;
};

void SignToolTest::initTestCase() {
    QVERIFY(sodium_init() >= 0);
    key = dir.filePath("maker.key");
    const Run made = Sign({"--new-key", key});
    QCOMPARE(made.exitCode, 0);
    publicKey = QByteArray::fromBase64(made.out.trimmed().toLatin1());
    QCOMPARE(publicKey.size(), 32);
    secret = QByteArray::fromBase64(ReadAll(key).trimmed());
    QCOMPARE(secret.size(), 64);
    QCOMPARE(Sign({"--public-key", key}).out.trimmed().toLatin1(), publicKey.toBase64());
    update = dir.filePath("tallowind-1.0.02.run");
    QVERIFY(Write(update, "#!/bin/sh\necho 1.0.02\n"));
}

// The entries against the manifest as the README gives it, hashed and verified here.
void SignToolTest::signedEntriesVerifyAsTheManifestReads() {
    const QString notes = dir.filePath("notes.txt");
    QVERIFY(Write(notes, "New in 1.0.02.\n"));
    const Run run = Sign(args({"--runparams", "--prefix /opt", "--date", "May 1, 2000", "--readme",
                               "notes.txt", "--readme-file", notes, update}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QMap<QString, QString> e = Entries(run.out);
    auto blake = [](const QByteArray& bytes) {
        QByteArray hash(64, '\0');
        crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), 64,
                           reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<unsigned long long>(bytes.size()), nullptr, 0);
        return hash.toHex();
    };
    const QByteArray body = ReadAll(update);
    const QByteArray text = "tallowind-update-manifest-2\n"
                            "product: Tallowind\n"
                            "version: 1.0.02\n"
                            "date: May 1, 2000\n"
                            "expires: " +
                            DaysFromToday(90).toLatin1() +
                            "\n"
                            "file: tallowind-1.0.02.run\n"
                            "runparams: --prefix /opt\n"
                            "length: " +
                            QByteArray::number(body.size()) +
                            "\n"
                            "blake2b-512: " +
                            blake(body) +
                            "\n"
                            "readme: notes.txt\n"
                            "readme-length: 15\n"
                            "readme-blake2b-512: " +
                            blake("New in 1.0.02.\n") + "\n";
    QCOMPARE(e.value("digest").toLatin1(), blake(body));
    QCOMPARE(e.value("readme-digest").toLatin1(), blake("New in 1.0.02.\n"));
    QCOMPARE(e.value("expires"), DaysFromToday(90));
    const QByteArray signature = QByteArray::fromBase64(e.value("signature").toLatin1());
    QCOMPARE(signature.size(), 64);
    QCOMPARE(
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(text.constData()),
                                    static_cast<unsigned long long>(text.size()),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData())),
        0);
}

void SignToolTest::updateFileIsCheckedBeforeItIsRead_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("/dev/zero, without end") << "zero"
                                            << "/dev/zero is not a regular file";
    QTest::newRow("a pipe nobody writes to") << "pipe"
                                             << "is not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "is not a regular file";
    QTest::newRow("a file over 256 MiB") << "large"
                                         << "is larger than the 268435456 bytes allowed";
    QTest::newRow("a read-me over 1 MiB") << "large read-me"
                                          << "is larger than the 1048576 bytes allowed";
}

void SignToolTest::updateFileIsCheckedBeforeItIsRead() {
    QFETCH(QString, what);
    QFETCH(QString, reason);
    QString path = update;
    QStringList more;
    if (what == "zero") {
        path = "/dev/zero";
    } else if (what == "pipe") {
        path = dir.filePath("pipe");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || errno == EEXIST);
    } else if (what == "folder") {
        path = dir.path();
    } else {
        const QString large = dir.filePath("large");
        QFile file(large); // sparse: no disk, and a size the command must not read through
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize((qint64(256) << 20) + 1));
        file.close();
        if (what == "large")
            path = large;
        else
            more = {"--readme", "notes.txt", "--readme-file", large};
    }
    const Run run = Sign(args(more + QStringList{path}));
    QVERIFY2(run.finished, "the command did not end");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("tallowind-sign: ") && run.err.contains(reason),
             qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

void SignToolTest::keyOthersMayReadIsRefused_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("taken");
    QTest::newRow("0600, its owner's alone") << 0600 << true;
    QTest::newRow("0400, read-only for its owner") << 0400 << true;
    QTest::newRow("0640, its group may read") << 0640 << false;
    QTest::newRow("0604, everyone may read") << 0604 << false;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0620, its group may write") << 0620 << false;
    QTest::newRow("0601, others may run it") << 0601 << false;
}

void SignToolTest::keyOthersMayReadIsRefused() {
    QFETCH(int, mode);
    QFETCH(bool, taken);
    const QString copy = dir.filePath(QStringLiteral("key-%1").arg(mode, 0, 8));
    QFile::remove(copy);
    QVERIFY(Write(copy, ReadAll(key)));
    QVERIFY(::chmod(QFile::encodeName(copy).constData(), mode_t(mode)) == 0);
    QStringList a = args({update});
    a[1] = copy;
    const Run run = Sign(a);
    QCOMPARE(run.exitCode, taken ? 0 : 1);
    QCOMPARE(Entries(run.out).contains("signature"), taken);
    if (!taken)
        QVERIFY2(run.err.contains(
                     QStringLiteral("can be read or written by others (mode 0%1)").arg(mode, 0, 8)),
                 qPrintable(run.err));
}

void SignToolTest::damagedKeyIsNoticed_data() {
    QTest::addColumn<int>("byte");         // the byte whose lowest bit is flipped
    QTest::addColumn<bool>("otherPublic"); // the public half of another key
    QTest::newRow("a bit of the seed") << 5 << false;
    QTest::newRow("a bit of the public half") << 40 << false;
    QTest::newRow("the public half of another key") << -1 << true;
}

void SignToolTest::damagedKeyIsNoticed() {
    QFETCH(int, byte);
    QFETCH(bool, otherPublic);
    QByteArray damaged = secret;
    if (byte >= 0)
        damaged[byte] = char(damaged[byte] ^ 1);
    if (otherPublic) {
        unsigned char pk[32], sk[64];
        crypto_sign_keypair(pk, sk);
        damaged.replace(32, 32, reinterpret_cast<const char*>(pk), 32);
    }
    const QString copy = dir.filePath("damaged.key");
    QFile::remove(copy);
    QVERIFY(Write(copy, damaged.toBase64() + "\n"));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    QStringList a = args({update});
    a[1] = copy;
    const Run run = Sign(a);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("is damaged"), qPrintable(run.err));
    QCOMPARE(run.out, QString()); // nothing a page could carry
}

void SignToolTest::whatNoClientInstallsIsNotSigned_data() {
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QString>("reason"); // empty: signed
    const QString notDotted = "is not made of dotted whole numbers";
    const QString invisible = "invisible or direction-changing character";
    QTest::newRow("1.0.02") << QStringList{"--version", "1.0.02"} << "";
    QTest::newRow("version 1.0.02-beta") << QStringList{"--version", "1.0.02-beta"} << notDotted;
    QTest::newRow("version v1.0") << QStringList{"--version", "v1.0"} << notDotted;
    QTest::newRow("version 1..2") << QStringList{"--version", "1..2"} << notDotted;
    QTest::newRow("version with a space") << QStringList{"--version", "1.0.02 "} << notDotted;
    QTest::newRow("version in Arabic-Indic digits")
        << QStringList{"--version", "\u0661.\u0660"} << notDotted;
    QTest::newRow("version part of 10 digits")
        << QStringList{"--version", "1.1234567890"} << notDotted;
    QTest::newRow("name setup.run") << QStringList{"--url", "https://h/setup.run"} << "";
    QTest::newRow("name with a right-to-left override")
        << QStringList{"--url", "https://h/setup%E2%80%AEnur.exe"} << invisible + " (U+202E)";
    QTest::newRow("name with a left-to-right mark")
        << QStringList{"--url", "https://h/setup%E2%80%8E.run"} << invisible + " (U+200E)";
    QTest::newRow("name with a first-strong isolate, given by --name")
        << QStringList{"--url", "", "--name", "setup\u2068.run"} << invisible + " (U+2068)";
    QTest::newRow("name with a zero-width non-joiner, given by --name")
        << QStringList{"--url", "", "--name", "set\u200Cup.run"} << invisible + " (U+200C)";
    QTest::newRow("name with a tab")
        << QStringList{"--url", "https://h/set%09up.run"} << invisible + " (U+0009)";
    QTest::newRow("no name in the address")
        << QStringList{"--url", "https://h/"} << "names no file";
    QTest::newRow("hidden name") << QStringList{"--url", "https://h/.setup.run"}
                                 << "begins with a dot";
    QTest::newRow("encoded backslash")
        << QStringList{"--url", "https://h/a%5Csetup.run"} << "path separator";
}

void SignToolTest::whatNoClientInstallsIsNotSigned() {
    QFETCH(QStringList, more);
    QFETCH(QString, reason);
    QStringList a = args();
    for (int i = 0; i + 1 < more.size(); i += 2) {
        const int at = a.indexOf(more[i]);
        if (more[i] == "--url" && more[i + 1].isEmpty())
            a.remove(at, 2);
        else if (at >= 0)
            a[at + 1] = more[i + 1];
        else
            a << more[i] << more[i + 1];
    }
    const Run run = Sign(a + QStringList{update});
    QCOMPARE(run.exitCode, reason.isEmpty() ? 0 : 2);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(Entries(run.out).contains("signature"), reason.isEmpty());
}

void SignToolTest::expiryIsBounded_data() {
    QTest::addColumn<QString>("expires"); // empty: not given
    QTest::addColumn<QString>("printed"); // empty: refused
    QTest::newRow("not given: 90 days") << "" << DaysFromToday(90);
    QTest::newRow("30 days") << "30" << DaysFromToday(30);
    QTest::newRow("366 days") << "366" << DaysFromToday(366);
    QTest::newRow("367 days") << "367"
                              << "";
    QTest::newRow("0 days") << "0"
                            << "";
    QTest::newRow("a date 10 days ahead") << DaysFromToday(10) << DaysFromToday(10);
    QTest::newRow("today") << DaysFromToday(0) << DaysFromToday(0);
    QTest::newRow("yesterday") << DaysFromToday(-1) << "";
    QTest::newRow("a date 400 days ahead") << DaysFromToday(400) << "";
    QTest::newRow("no such date") << "2031-02-30"
                                  << "";
    QTest::newRow("not a date") << "soon"
                                << "";
}

void SignToolTest::expiryIsBounded() {
    QFETCH(QString, expires);
    QFETCH(QString, printed);
    const Run run =
        Sign(args((expires.isEmpty() ? QStringList() : QStringList{"--expires", expires}) +
                  QStringList{update}));
    QCOMPARE(run.exitCode, printed.isEmpty() ? 2 : 0);
    QCOMPARE(Entries(run.out).value("expires"), printed);
    if (printed.isEmpty())
        QVERIFY2(run.err.startsWith("tallowind-sign: --expires"), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(SignToolTest)

#include "SignToolTest.moc"
