#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ProfileFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void readsWithoutRegardToCase_data();
    void readsWithoutRegardToCase();
    void writesKeepEveryOtherLineInPlace();
    void createsAMissingFile();
    void namesThatDifferInCaseReachOneFile();
    void failedWriteNamesTheFile();
    void killedWriterLeavesOldOrNewContent();

private:
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    std::unique_ptr<QTemporaryDir> dir;
};

void ProfileFileTest::readsWithoutRegardToCase_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QByteArray file = "; comment\n[Other]\nPrice=1\n[lastvalues]\nprice = 250000.5 \n"
                            "Interest=\nTerm=15=x\n";
    QTest::newRow("section and key in other case") << file << "LastValues"
                                                   << "Price"
                                                   << "250000.5";
    QTest::newRow("first section's key not taken") << file << "Other"
                                                   << "price"
                                                   << "1";
    QTest::newRow("empty value") << file << "LastValues"
                                 << "Interest"
                                 << "";
    QTest::newRow("text after the first equals sign") << file << "LastValues"
                                                      << "Term"
                                                      << "15=x";
    QTest::newRow("absent key") << file << "LastValues"
                                << "DownPercent"
                                << "default";
    QTest::newRow("absent section") << file << "Missing"
                                    << "Price"
                                    << "default";
    QTest::newRow("absent file") << QByteArray() << "LastValues"
                                 << "Price"
                                 << "default";
}

void ProfileFileTest::readsWithoutRegardToCase() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    if (!content.isEmpty())
        WriteText(folder() + "T.ini", content);
    platform::ProfileFile file(folder(), "T.ini");
    QCOMPARE(file.readString(section, key, "default"), expected);
}

void ProfileFileTest::writesKeepEveryOtherLineInPlace() {
    WriteText(folder() + "T.ini",
              "; kept comment\r\n[Window]\r\nLeft=10\r\n\r\n[LASTVALUES]\r\n"
              "Price=1\r\n; inner comment\r\nUnknown=keep\r\n\r\n[Tail]\r\nX=1\r\n");
    platform::ProfileFile file(folder(), "T.ini");
    file.writeString("LastValues", "price", "250000");
    file.writeString("LastValues", "AutoCalc", "ON");
    file.writeString("New", "Key", "v");
    QCOMPARE(ReadText(folder() + "T.ini"),
             QByteArray("; kept comment\r\n[Window]\r\nLeft=10\r\n\r\n[LASTVALUES]\r\n"
                        "price=250000\r\n; inner comment\r\nUnknown=keep\r\nAutoCalc=ON\r\n\r\n"
                        "[Tail]\r\nX=1\r\n[New]\r\nKey=v\r\n"));
}

void ProfileFileTest::createsAMissingFile() {
    platform::ProfileFile file(folder(), "T.ini");
    file.writeString("LastValues", "AutoCalc", "OFF");
    file.writeString("LastValues", "Price", "100000");
    QCOMPARE(ReadText(folder() + "T.ini"),
             QByteArray("[LastValues]\nAutoCalc=OFF\nPrice=100000\n"));
}

void ProfileFileTest::namesThatDifferInCaseReachOneFile() {
    platform::ProfileFile(folder(), "TLWDIni.ini").writeString("LastValues", "Term", "15");
    QCOMPARE(platform::ProfileFile(folder(), "TLWDIni.Ini").readString("LastValues", "Term", "30"),
             QStringLiteral("15"));
    platform::ProfileFile(folder(), "TLWDINI.INI").writeString("LastValues", "Term", "20");
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"TLWDIni.ini"});
    QCOMPARE(platform::ProfileFile(folder(), "TLWDIni.Ini").readString("LastValues", "Term", "30"),
             QStringLiteral("20"));
}

void ProfileFileTest::failedWriteNamesTheFile() {
    const QString missing = folder() + "no/such/folder/";
    platform::ProfileFile file(missing, "TLWDIni.ini");
    try {
        file.writeString("LastValues", "AutoCalc", "OFF");
        QFAIL("the write should fail");
    } catch (const platform::ProfileWriteError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), "Unable to write to " + missing + "TLWDIni.ini");
    }
    // A folder where the file should be cannot be replaced either, even by root.
    QVERIFY(QDir(folder()).mkdir("T.ini"));
    QVERIFY_THROWS_EXCEPTION(platform::ProfileWriteError,
                             platform::ProfileFile(folder(), "T.ini").writeString("S", "K", "v"));
}

void ProfileFileTest::killedWriterLeavesOldOrNewContent() {
    // The writer alternates a large value between two fillers as fast as it can.
    const QString path = folder() + "T.ini";
    const QByteArray a = "[S]\nBlob=" + QByteArray(300000, 'a') + "\n";
    const QByteArray b = "[S]\nBlob=" + QByteArray(300000, 'b') + "\n";
    WriteText(path, a);
    for (int round = 0; round < 30; ++round) {
        const QByteArray before = ReadText(path);
        QProcess writer;
        writer.start(QStringLiteral(PROFILE_WRITER), {folder(), "T.ini"});
        QVERIFY(writer.waitForStarted());
        // Once it has replaced the file at least once, kill it at a random moment.
        // (The writer may change the file back before the macro checks again: remember it.)
        bool changed = false;
        QTRY_VERIFY_WITH_TIMEOUT(changed = changed || ReadText(path) != before, 20000);
        QTest::qWait(QRandomGenerator::global()->bounded(25));
        writer.kill();
        writer.waitForFinished();
        const QByteArray now = ReadText(path);
        QVERIFY2(now == a || now == b,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
    }
}

QTEST_GUILESS_MAIN(ProfileFileTest)
#include "ProfileFileTest.moc"
