#include "platform/core/ProfileFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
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

// `text` as UTF-16 in the given byte order, with or without its byte-order mark.
QByteArray Utf16(const QString& text, QSysInfo::Endian order, bool mark = true) {
    QStringEncoder encoder(order == QSysInfo::LittleEndian ? QStringEncoder::Utf16LE
                                                           : QStringEncoder::Utf16BE,
                           mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder(text);
}

// `text` as UTF-32 in the given byte order, with its byte-order mark.
QByteArray Utf32(const QString& text, QSysInfo::Endian order) {
    QStringEncoder encoder(order == QSysInfo::LittleEndian ? QStringEncoder::Utf32LE
                                                           : QStringEncoder::Utf32BE,
                           QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

void SetWritten(const QString& path, const QDateTime& when) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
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
    void ofSeveralNamesTheLastWrittenIsMeant_data();
    void ofSeveralNamesTheLastWrittenIsMeant();
    void bytesNotOwnedSurviveAWrite_data();
    void bytesNotOwnedSurviveAWrite();
    void valuesAreReadInTheFilesOwnEncoding_data();
    void valuesAreReadInTheFilesOwnEncoding();
    void aFileThatIsNoProfileIsLeftAlone_data();
    void aFileThatIsNoProfileIsLeftAlone();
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
    QTest::newRow("lines ended by CR alone") << QByteArray("[Other]\rPrice=1\r[LastValues]\r"
                                                           "Price=250000.5\r")
                                             << "LastValues"
                                             << "Price"
                                             << "250000.5";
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

void ProfileFileTest::ofSeveralNamesTheLastWrittenIsMeant_data() {
    QTest::addColumn<QString>("newer");
    QTest::addColumn<QString>("older");
    QTest::newRow("the name as given is newer") << "TLWDIni.ini"
                                                << "TLWDIni.Ini";
    QTest::newRow("the other name is newer") << "TLWDIni.Ini"
                                             << "TLWDIni.ini";
}

void ProfileFileTest::ofSeveralNamesTheLastWrittenIsMeant() {
    QFETCH(QString, newer);
    QFETCH(QString, older);
    const QDateTime now = QDateTime::currentDateTime();
    WriteText(folder() + older, "[LastValues]\nTerm=15\n");
    WriteText(folder() + newer, "[LastValues]\nTerm=20\n");
    SetWritten(folder() + older, now.addDays(-1));
    SetWritten(folder() + newer, now.addSecs(-60));

    platform::ProfileFile file(folder(), "TLWDIni.ini");
    QCOMPARE(file.path(), folder() + newer);
    QCOMPARE(file.readString("LastValues", "Term", "30"), QStringLiteral("20"));
    // The choice stands for the object's life, even when the other file is written later.
    SetWritten(folder() + older, now.addDays(1));
    file.writeString("LastValues", "Term", "25");
    QCOMPARE(ReadText(folder() + newer), QByteArray("[LastValues]\nTerm=25\n"));
    QCOMPARE(ReadText(folder() + older), QByteArray("[LastValues]\nTerm=15\n"));
    QCOMPARE(file.readString("LastValues", "Term", "30"), QStringLiteral("25"));
}

void ProfileFileTest::bytesNotOwnedSurviveAWrite_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Every row writes Price=2, then AutoCalc=ON, into [LastValues].
    QTest::newRow("Latin-1 comment, section and value elsewhere")
        << QByteArray("; Caf\xE9 cr\xE8me\n[Fen\xEAtre]\nTitre=R\xE9sum\xE9\n"
                      "[LastValues]\nPrice=1\nNote=d\xE9j\xE0\n")
        << QByteArray("; Caf\xE9 cr\xE8me\n[Fen\xEAtre]\nTitre=R\xE9sum\xE9\n"
                      "[LastValues]\nPrice=2\nNote=d\xE9j\xE0\nAutoCalc=ON\n");
    QTest::newRow("UTF-8 elsewhere") << QByteArray("; Gr\xC3\xB6\xC3\x9F"
                                                   "e\n[LastValues]\n"
                                                   "Price=1\n[\xE2\x82\xAC]\nK=\xE2\x82\xAC\n")
                                     << QByteArray("; Gr\xC3\xB6\xC3\x9F"
                                                   "e\n[LastValues]\n"
                                                   "Price=2\nAutoCalc=ON\n[\xE2\x82\xAC]\n"
                                                   "K=\xE2\x82\xAC\n");
    QTest::newRow("each line keeps its own line break")
        << QByteArray("[A]\nX=1\r\n[LastValues]\r\nPrice=1\n\n[B]\r\n")
        << QByteArray("[A]\nX=1\r\n[LastValues]\r\nPrice=2\nAutoCalc=ON\n\n[B]\r\n");
    QTest::newRow("last line without a line break") << QByteArray("[LastValues]\r\nPrice=1")
                                                    << QByteArray("[LastValues]\r\nPrice=2\r\n"
                                                                  "AutoCalc=ON\r\n");
    QTest::newRow("section added after a last line without a line break")
        << QByteArray("[Other]\nX=\xFF")
        << QByteArray("[Other]\nX=\xFF\n[LastValues]\nPrice=2\n"
                      "AutoCalc=ON\n");
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[LastValues]\nPrice=1\n")
        << QByteArray("\xEF\xBB\xBF[LastValues]\nPrice=2\nAutoCalc=ON\n");
    const QString wide = QStringLiteral("; Gr\u00F6\u00DFe \u20AC\r\n[LastValues]\r\nPrice=1\r\n");
    const QString wideAfter =
        QStringLiteral("; Gr\u00F6\u00DFe \u20AC\r\n[LastValues]\r\nPrice=2\r\nAutoCalc=ON\r\n");
    QTest::newRow("UTF-16, little-endian")
        << Utf16(wide, QSysInfo::LittleEndian) << Utf16(wideAfter, QSysInfo::LittleEndian);
    QTest::newRow("UTF-16, big-endian")
        << Utf16(wide, QSysInfo::BigEndian) << Utf16(wideAfter, QSysInfo::BigEndian);
    QTest::newRow("UTF-32, little-endian")
        << Utf32(wide, QSysInfo::LittleEndian) << Utf32(wideAfter, QSysInfo::LittleEndian);
    QTest::newRow("UTF-32, big-endian")
        << Utf32(wide, QSysInfo::BigEndian) << Utf32(wideAfter, QSysInfo::BigEndian);
    // A character beyond the 16-bit range is one unit in UTF-32 and stays one.
    const QString beyond = QStringLiteral("; \U0001F3E0\n[LastValues]\nPrice=1\n");
    const QString beyondAfter =
        QStringLiteral("; \U0001F3E0\n[LastValues]\nPrice=2\nAutoCalc=ON\n");
    QTest::newRow("UTF-32 with a character beyond 16 bits")
        << Utf32(beyond, QSysInfo::LittleEndian) << Utf32(beyondAfter, QSysInfo::LittleEndian);
    QTest::newRow("lines ended by CR alone")
        << QByteArray("; old Mac file\r[LastValues]\rPrice=1\r\r[B]\rX=1\r")
        << QByteArray("; old Mac file\r[LastValues]\rPrice=2\rAutoCalc=ON\r\r[B]\rX=1\r");
    QTest::newRow("section added to a file of lines ended by CR alone")
        << QByteArray("[Other]\rX=1\r")
        << QByteArray("[Other]\rX=1\r[LastValues]\rPrice=2\rAutoCalc=ON\r");
    QTest::newRow("CR alone, CR LF and LF in one file")
        << QByteArray("[A]\rX=1\r\n[LastValues]\nPrice=1\r\r\n[B]\n")
        << QByteArray("[A]\rX=1\r\n[LastValues]\nPrice=2\rAutoCalc=ON\r\r\n[B]\n");
    QTest::newRow("UTF-32 with lines ended by CR alone")
        << Utf32(QStringLiteral("[LastValues]\rPrice=1\r"), QSysInfo::BigEndian)
        << Utf32(QStringLiteral("[LastValues]\rPrice=2\rAutoCalc=ON\r"), QSysInfo::BigEndian);
}

void ProfileFileTest::bytesNotOwnedSurviveAWrite() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    WriteText(folder() + "T.ini", before);
    platform::ProfileFile file(folder(), "T.ini");
    file.writeString("LastValues", "Price", "2");
    file.writeString("LastValues", "AutoCalc", "ON");
    QCOMPARE(ReadText(folder() + "T.ini"), after);
}

void ProfileFileTest::valuesAreReadInTheFilesOwnEncoding_data() {
    QTest::addColumn<QByteArray>("content");
    const QString text = QStringLiteral("[Gr\u00F6\u00DFe]\nNote=\u00E0 la carte\n");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("Latin-1") << text.toLatin1();
    QTest::newRow("UTF-16, little-endian") << Utf16(text, QSysInfo::LittleEndian);
    QTest::newRow("UTF-16, big-endian") << Utf16(text, QSysInfo::BigEndian);
    QTest::newRow("UTF-32, little-endian") << Utf32(text, QSysInfo::LittleEndian);
    QTest::newRow("UTF-32, big-endian") << Utf32(text, QSysInfo::BigEndian);
    QTest::newRow("lines ended by CR alone") << QString(text).replace('\n', '\r').toUtf8();
}

void ProfileFileTest::valuesAreReadInTheFilesOwnEncoding() {
    QFETCH(QByteArray, content);
    WriteText(folder() + "T.ini", content);
    platform::ProfileFile file(folder(), "T.ini");
    QCOMPARE(file.readString(QStringLiteral("GR\u00D6\u00DFE"), "note", "default"),
             QStringLiteral("\u00E0 la carte"));
    // A value read and written back is the same bytes again.
    file.writeString(QStringLiteral("Gr\u00F6\u00DFe"), "Note",
                     file.readString(QStringLiteral("Gr\u00F6\u00DFe"), "Note", {}));
    QCOMPARE(ReadText(folder() + "T.ini"), content);
}

void ProfileFileTest::aFileThatIsNoProfileIsLeftAlone_data() {
    QTest::addColumn<QByteArray>("content");
    const QString text = QStringLiteral("[LastValues]\nPrice=5\n");
    QTest::newRow("UTF-16 without its byte-order mark")
        << Utf16(text, QSysInfo::LittleEndian, false);
    QTest::newRow("UTF-16 cut in the middle of a character")
        << Utf16(text, QSysInfo::LittleEndian).chopped(1);
    QTest::newRow("UTF-32 cut in the middle of a character")
        << Utf32(text, QSysInfo::LittleEndian).chopped(1);
    // Units that are no character: beyond Unicode, and half of a UTF-16 pair.
    QTest::newRow("UTF-32 with a unit beyond Unicode")
        << Utf32(text, QSysInfo::BigEndian) + QByteArray("\x00\x11\x00\x00", 4);
    QTest::newRow("UTF-32 with a lone surrogate")
        << Utf32(text, QSysInfo::LittleEndian) + QByteArray("\x00\xD8\x00\x00", 4);
    QTest::newRow("larger than any profile")
        << text.toLatin1() + QByteArray(platform::ProfileFile::kMaxSize, ';');
}

void ProfileFileTest::aFileThatIsNoProfileIsLeftAlone() {
    QFETCH(QByteArray, content);
    WriteText(folder() + "T.ini", content);
    platform::ProfileFile file(folder(), "T.ini");
    QCOMPARE(file.readString("LastValues", "Price", "default"), QStringLiteral("default"));
    QVERIFY_THROWS_EXCEPTION(platform::ProfileWriteError,
                             file.writeString("LastValues", "Price", "6"));
    QCOMPARE(ReadText(folder() + "T.ini"), content);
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
