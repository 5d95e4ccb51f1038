#include "tests/app/WindowDriver.h"

#include "app/Settings.h"
#include "platform/widgets/Application.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void numberTexts_data();
    void numberTexts();
    void strictConversions_data();
    void strictConversions();

    void firstStartUsesDefaultsAndStoresOnlyAutoCalc();
    void closeStoresTheLastCalculationAndNextStartShowsIt();
    void firstRunLeavesTheKeysInTheOrderWritten();
    void namesInAnotherCaseAreFound();
    void rejectedPriceFallsBackAndTheOtherKeysAreRead();
    void valuesTheirFieldCannotHoldTakeTheDefault_data();
    void valuesTheirFieldCannotHoldTakeTheDefault();
    void bothNamesPresentOneFileServesTheWholeRun_data();
    void bothNamesPresentOneFileServesTheWholeRun();
    void otherSectionsCommentsAndKeysSurviveAWrite();
    void otherEncodingsAreReadAndKeptByteForByte_data();
    void otherEncodingsAreReadAndKeptByteForByte();
    void failedWriteAtCloseIsReportedOnceAndTheWindowCloses();
    void unwritableProgramFolderFallsBackToTheConfigFolder();
    void neitherFolderWritableIsReportedOnce();

private:
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    QString iniPath() const { return folder() + "TLWDIni.ini"; }
    std::unique_ptr<QTemporaryDir> dir;
};

void SettingsTest::numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole price") << 100000.0 << "100000";
    QTest::newRow("rate") << 8.75 << "8.75";
    QTest::newRow("term") << 30.0 << "30";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("cents kept") << 123456.78 << "123456.78";
    QTest::newRow("fifteen digits") << 1234567.12345678 << "1234567.12345678";
    QTest::newRow("negative") << -2.5 << "-2.5";
}

void SettingsTest::numberTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(app::Settings::numberText(value), text);
}

void SettingsTest::strictConversions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDouble");
    QTest::addColumn<bool>("isInteger");
    QTest::newRow("digits") << "30" << true << true;
    QTest::newRow("signed") << "-15" << true << true;
    QTest::newRow("fraction") << "8.75" << true << false;
    QTest::newRow("blanks around") << " 8.75 " << true << false;
    QTest::newRow("exponent") << "1.5E3" << true << false;
    QTest::newRow("thousands separator") << "100,000" << false << false;
    QTest::newRow("decimal comma") << "8,75" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("words") << "thirty" << false << false;
    QTest::newRow("beyond 32 bits") << "4294967296" << true << false;
}

void SettingsTest::strictConversions() {
    QFETCH(QString, text);
    QFETCH(bool, isDouble);
    QFETCH(bool, isInteger);
    double d = -1;
    int i = -1;
    QCOMPARE(app::Settings::parseDouble(text, &d), isDouble);
    QCOMPARE(app::Settings::parseInteger(text, &i), isInteger);
    if (!isInteger)
        QCOMPARE(i, -1);
}

void SettingsTest::firstStartUsesDefaultsAndStoresOnlyAutoCalc() {
    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text("edtPurchasePrice"), QStringLiteral("$100,000.00"));
    QCOMPARE(ui.text("edtDownPaymentPercent"), QStringLiteral("0.0000"));
    QCOMPARE(ui.text("edtTerm"), QStringLiteral("30"));
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("8.7500"));
    QCOMPARE(ui.child<QAbstractButton>("btnAutoCalcStatus")->text(),
             QStringLiteral("AutoCalc Grid:  OFF"));
    QCOMPARE(ReadFile(iniPath()), QByteArray("[LastValues]\nAutoCalc=OFF\n"));
}

void SettingsTest::closeStoresTheLastCalculationAndNextStartShowsIt() {
    {
        WindowDriver ui;
        ui.open(folder());
        ui.type("edtPurchasePrice", "123456.78");
        ui.type("edtDownPaymentPercent", "20");
        ui.type("edtTerm", "15");
        ui.type("edtInterest", "7.5");
        ui.click("btnCalculate");
        ui.type("edtInterest", "6");     // leaving the field runs a calculation: 6 is stored
        ui.typeOnly("edtInterest", "9"); // typed, never calculated
        ui.close();
        QVERIFY(ui.messages.isEmpty());
    }
    const QByteArray ini = ReadFile(iniPath());
    QVERIFY2(ini.contains("Price=123456.78\n"), ini);
    QVERIFY2(ini.contains("Interest=6\n"), ini);
    QVERIFY2(ini.contains("Term=15\n"), ini);
    QVERIFY2(ini.contains("DownPercent=20\n"), ini);

    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text("edtPurchasePrice"), QStringLiteral("$123,456.78"));
    QCOMPARE(ui.text("edtDownPaymentPercent"), QStringLiteral("20.0000"));
    QCOMPARE(ui.text("edtTerm"), QStringLiteral("15"));
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("6.0000"));
}

void SettingsTest::firstRunLeavesTheKeysInTheOrderWritten() {
    WindowDriver ui;
    ui.open(folder());
    ui.close();
    QCOMPARE(ReadFile(iniPath()), QByteArray("[LastValues]\nAutoCalc=OFF\nPrice=100000\n"
                                             "Interest=8.75\nTerm=30\nDownPercent=0\n"));
}

void SettingsTest::namesInAnotherCaseAreFound() {
    WriteFile(folder() + "tlwdini.INI",
              "[lastvalues]\nprice=250000\ninterest=6.5\nterm=20\ndownpercent=10\nautocalc=on\n");
    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text("edtPurchasePrice"), QStringLiteral("$250,000.00"));
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("6.5000"));
    QCOMPARE(ui.text("edtTerm"), QStringLiteral("20"));
    QCOMPARE(ui.text("edtDownPaymentPercent"), QStringLiteral("10.0000"));
    // "on" is not "ON": held unchanged, with the OFF look, and written back as it was.
    QCOMPARE(ui.child<QAbstractButton>("btnAutoCalcStatus")->text(),
             QStringLiteral("AutoCalc Grid:  OFF"));
    QVERIFY(!ui.enabled("btnPrint"));
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"tlwdini.INI"});
    QCOMPARE(ReadFile(folder() + "tlwdini.INI"),
             QByteArray("[lastvalues]\nprice=250000\ninterest=6.5\nterm=20\ndownpercent=10\n"
                        "AutoCalc=on\n"));
}

void SettingsTest::rejectedPriceFallsBackAndTheOtherKeysAreRead() {
    const QByteArray stored = "[LastValues]\nPrice=100,000\nInterest=7\nTerm=2.5\n"
                              "DownPercent=15\nAutoCalc=OFF\n";
    WriteFile(iniPath(), stored);
    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text("edtPurchasePrice"), QStringLiteral("$100,000.00"));
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("7.0000"));
    QCOMPARE(ui.text("edtTerm"), QStringLiteral("30"));
    QCOMPARE(ui.text("edtDownPaymentPercent"), QStringLiteral("15.0000"));
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(ReadFile(iniPath()), stored); // nothing lost until the next close
}

void SettingsTest::valuesTheirFieldCannotHoldTakeTheDefault_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    auto row = [](const char* name, const char* key, const char* stored, const char* field,
                  const char* shown, const char* saved) {
        QTest::newRow(name) << key << stored << field << shown << saved;
    };
    row("term of a million years", "Term", "999999", "edtTerm", "30", "30");
    row("term of 100000000 years", "Term", "100000000", "edtTerm", "30", "30");
    row("term one above the range", "Term", "32768", "edtTerm", "30", "30");
    row("term one below the range", "Term", "-32769", "edtTerm", "30", "30");
    row("term at the top of the range", "Term", "32767", "edtTerm", "32767", "32767");
    row("term at the bottom of the range", "Term", "-32768", "edtTerm", "-32768", "-32768");
    row("price of 1e300", "Price", "1e300", "edtPurchasePrice", "$100,000.00", "100000");
    row("price with eight whole digits", "Price", "10000000", "edtPurchasePrice", "$100,000.00",
        "100000");
    row("price with a third decimal", "Price", "123.456", "edtPurchasePrice", "$100,000.00",
        "100000");
    row("largest price", "Price", "9999999.99", "edtPurchasePrice", "$9,999,999.99", "9999999.99");
    row("price in exponent form", "Price", "1.5E5", "edtPurchasePrice", "$150,000.00", "150000");
    row("rate with four whole digits", "Interest", "1000", "edtInterest", "8.7500", "8.75");
    row("rate with a fifth decimal", "Interest", "8.12345", "edtInterest", "8.7500", "8.75");
    row("largest rate", "Interest", "999.9999", "edtInterest", "999.9999", "999.9999");
    row("down percent of -1000", "DownPercent", "-1000", "edtDownPaymentPercent", "0.0000", "0");
    row("negative down percent the field takes", "DownPercent", "-5", "edtDownPaymentPercent",
        "-5.0000", "-5");
}

void SettingsTest::valuesTheirFieldCannotHoldTakeTheDefault() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    const QByteArray before =
        "[LastValues]\n" + (key + '=' + stored).toLatin1() + "\nAutoCalc=OFF\n";
    WriteFile(iniPath(), before);
    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text(field.toLatin1().constData()), shown);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(ReadFile(iniPath()), before); // the stored text stays until the next save
    ui.close();
    const QByteArray after = ReadFile(iniPath());
    QVERIFY2(after.contains("\n" + (key + '=' + saved).toLatin1() + "\n"), after);
}

void SettingsTest::bothNamesPresentOneFileServesTheWholeRun_data() {
    QTest::addColumn<QString>("newer");
    QTest::addColumn<QString>("older");
    QTest::newRow("the copy is older") << "TLWDIni.ini"
                                       << "TLWDIni.Ini";
    QTest::newRow("the copy is newer") << "TLWDIni.Ini"
                                       << "TLWDIni.ini";
}

// A copy from a file system that does not tell case apart stands beside the file written here.
void SettingsTest::bothNamesPresentOneFileServesTheWholeRun() {
    QFETCH(QString, newer);
    QFETCH(QString, older);
    auto setWritten = [](const QString& path, const QDateTime& when) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    const QByteArray olderText = "[LastValues]\nInterest=6\nAutoCalc=OFF\n";
    WriteFile(folder() + older, olderText);
    WriteFile(folder() + newer, "[LastValues]\nInterest=7\nAutoCalc=OFF\n");
    const QDateTime now = QDateTime::currentDateTime();
    setWritten(folder() + older, now.addDays(-1));
    setWritten(folder() + newer, now.addSecs(-60));

    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("7.0000"));
    setWritten(folder() + older, now.addDays(1)); // touched meanwhile: this run keeps its file
    ui.type("edtInterest", "7.25");
    ui.close();
    QCOMPARE(ReadFile(folder() + newer), QByteArray("[LastValues]\nInterest=7.25\nAutoCalc=OFF\n"
                                                    "Price=100000\nTerm=30\nDownPercent=0\n"));
    QCOMPARE(ReadFile(folder() + older), olderText);
}

void SettingsTest::otherSectionsCommentsAndKeysSurviveAWrite() {
    WriteFile(iniPath(), "; Tallowind settings\n[Window]\nLeft=10\n\n[LastValues]\n"
                         "Price=200000\n; my favourite rate\nInterest=7\nExtra=keep\n\n"
                         "[Zeta]\nZ=1\n");
    WindowDriver ui;
    ui.open(folder());
    ui.close();
    QCOMPARE(ReadFile(iniPath()),
             QByteArray("; Tallowind settings\n[Window]\nLeft=10\n\n[LastValues]\n"
                        "Price=200000\n; my favourite rate\nInterest=7\nExtra=keep\n"
                        "AutoCalc=OFF\nTerm=30\nDownPercent=0\n\n[Zeta]\nZ=1\n"));
}

void SettingsTest::otherEncodingsAreReadAndKeptByteForByte_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("lineBreak");
    QTest::newRow("Latin-1") << "ISO-8859-1"
                             << "\n";
    QTest::newRow("UTF-8") << "UTF-8"
                           << "\n";
    QTest::newRow("UTF-16 with its mark, little-endian") << "UTF-16LE"
                                                         << "\r\n";
    QTest::newRow("UTF-16 with its mark, big-endian") << "UTF-16BE"
                                                      << "\n";
    QTest::newRow("UTF-32 with its mark, little-endian") << "UTF-32LE"
                                                         << "\r\n";
    QTest::newRow("UTF-32 with its mark, big-endian") << "UTF-32BE"
                                                      << "\n";
    QTest::newRow("UTF-8, lines ended by CR alone") << "UTF-8"
                                                    << "\r";
    QTest::newRow("Latin-1, lines ended by CR alone") << "ISO-8859-1"
                                                      << "\r";
}

void SettingsTest::otherEncodingsAreReadAndKeptByteForByte() {
    QFETCH(QString, encoding);
    QFETCH(QString, lineBreak);
    auto encode = [&](QString text) {
        text.replace(QLatin1Char('\n'), lineBreak);
        const bool wide = encoding.startsWith("UTF-16") || encoding.startsWith("UTF-32");
        QStringEncoder encoder(encoding.toLatin1().constData(),
                               wide ? QStringEncoder::Flag::WriteBom
                                    : QStringEncoder::Flag::Default);
        return QByteArray(encoder(text));
    };
    WriteFile(iniPath(), encode("; R\u00E9glages de Lo\u00EFc\n[Fen\u00EAtre]\nTitre=Pr\u00EAt\n"
                                "[LastValues]\nInterest=7\nNote=d\u00E9j\u00E0 vu\n"));
    WindowDriver ui;
    ui.open(folder());
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("7.0000"));
    ui.type("edtInterest", "6.5");
    ui.close();
    QCOMPARE(ReadFile(iniPath()),
             encode("; R\u00E9glages de Lo\u00EFc\n[Fen\u00EAtre]\nTitre=Pr\u00EAt\n"
                    "[LastValues]\nInterest=6.5\nNote=d\u00E9j\u00E0 vu\nAutoCalc=OFF\n"
                    "Price=100000\nTerm=30\nDownPercent=0\n"));
}

void SettingsTest::failedWriteAtCloseIsReportedOnceAndTheWindowCloses() {
    WindowDriver ui;
    ui.open(folder());
    QVERIFY(QFile::remove(iniPath()));
    QVERIFY(QDir(folder()).mkdir("TLWDIni.ini")); // the file's place is taken: no write can work
    QVERIFY(ui.window->close());
    QCOMPARE(ui.messages,
             QStringList{"Information|Unable to write to " + folder() + "TLWDIni.ini"});
    QVERIFY(!ui.window->isVisible());
}

// /proc takes no new file, whoever asks: a read-only program folder even for root.
void SettingsTest::unwritableProgramFolderFallsBackToTheConfigFolder() {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
    const QString stored =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/TLWDIni.ini";
    QVERIFY(stored.startsWith(config.path()));
    {
        WindowDriver ui;
        ui.open(QStringLiteral("/proc/"));
        ui.type("edtInterest", "6.25");
        ui.close();
        QVERIFY(ui.messages.isEmpty());
    }
    QVERIFY2(ReadFile(stored).contains("Interest=6.25\n"), qPrintable(stored));
    WindowDriver ui;
    ui.open(QStringLiteral("/proc/"));
    QCOMPARE(ui.text("edtInterest"), QStringLiteral("6.2500"));
}

void SettingsTest::neitherFolderWritableIsReportedOnce() {
    qputenv("XDG_CONFIG_HOME", "/proc/no-config-here");
    const auto restore = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
    WindowDriver ui;
    ui.open(QStringLiteral("/proc/"));
    ui.click("btnAutoCalcStatus"); // another write that fails
    ui.close();
    QCOMPARE(ui.messages, QStringList{"Information|Unable to write to /proc/TLWDIni.ini"});
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsTest.moc"
