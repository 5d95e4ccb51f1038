#include "dialogs/TfrmUpdate.h"
#include "platform/update/UpdateManifest.h"
#include "platform/update/WebFileInfo.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/HttpTestServer.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(HttpTestServer::Answer)

namespace {

QByteArray Digest(const QByteArray& bytes) {
    platform::UpdateDigest digest;
    digest.add(bytes.constData(), bytes.size());
    return digest.result();
}

// A page of the maker of `key`, offering `version` of `date`: the update `file` at /setup.run
// and, when there is one, the read-me `readMe` at /readme.txt.
QByteArray SignedPage(const platform::UpdateKeyPair& key, const QByteArray& version,
                      const QByteArray& date = "May 1, 2000",
                      const QByteArray& file = "#!/bin/sh\n", const QByteArray& readMe = {}) {
    platform::UpdateManifest m;
    m.product = "Tallowind";
    m.version = QString::fromUtf8(version);
    m.date = QString::fromUtf8(date);
    m.expires = QDateTime::currentDateTimeUtc().date().addDays(30).toString(Qt::ISODate);
    m.fileName = "setup.run";
    m.length = file.size();
    m.digest = Digest(file);
    QMap<QByteArray, QByteArray> entries;
    if (!readMe.isEmpty()) {
        m.readMe = "/readme.txt";
        m.readMeLength = readMe.size();
        m.readMeDigest = Digest(readMe);
        entries = {{"readme", m.readMe.toUtf8()},
                   {"readme-length", QByteArray::number(m.readMeLength)},
                   {"readme-digest", m.readMeDigest.toHex()}};
    }
    entries.insert({{"version", version},
                    {"date", date},
                    {"expires", m.expires.toUtf8()},
                    {"url", "/setup.run"},
                    {"runparams", ""},
                    {"length", QByteArray::number(m.length)},
                    {"digest", m.digest.toHex()},
                    {"signature", m.sign(key.secretKey)}});
    return UpdatePage(entries);
}

} // namespace

class UpdateWizardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsBeforeAnyCheck();
    void serverVersionDecidesTheOffer_data();
    void serverVersionDecidesTheOffer();
    void unverifiedPageShowsNothing_data();
    void unverifiedPageShowsNothing();
    void failuresAreReportedAndTheWizardStaysOpen_data();
    void failuresAreReportedAndTheWizardStaysOpen();
    void secondOpeningAsksNoAgainAndClosingFreesTheWindow();
    void brokenPageIsReportedAndAskedForAgain_data();
    void brokenPageIsReportedAndAskedForAgain();
    void serverTextIsShownLiterally();
    void readMeWindowShowsTheSignedText();
    void cancelInTheWaitingWindowStopsTheDownload();

private:
    QLabel* label(const char* name) const { return wizard->findChild<QLabel*>(name); }
    QWidget* retrieve() const { return wizard->findChild<QWidget*>("btnRetrieveUpdate"); }
    static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
    void open() {
        wizard = new dialogs::TfrmUpdate(*info);
        wizard->show();
    }

    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<QTemporaryDir> dir;
    platform::UpdateKeyPair maker = platform::UpdateKeyPair::generate();
    platform::TWebFileInfo* info = nullptr;
    QPointer<dialogs::TfrmUpdate> wizard;
    QStringList told;
};

void UpdateWizardTest::init() {
    server = std::make_unique<HttpTestServer>();
    dir = std::make_unique<QTemporaryDir>();
    info = new platform::TWebFileInfo;
    info->inputs().CurrentVersion = "1.0.01";
    info->inputs().HomeURL = server->url("/update.html");
    info->inputs().PublicKeys = {maker.publicKey.toBase64()};
    info->inputs().StateFile = dir->filePath("update-state");
    told.clear();
    platform::SetMessageShower(
        [this](const platform::MessageRequest& r) { told << r.title + '|' + r.text; });
}

void UpdateWizardTest::cleanup() {
    delete wizard;
    delete info;
    platform::SetMessageShower({});
    platform::SetQuestionAnswerer({});
    platform::SetSaveAsker({});
}

void UpdateWizardTest::labelsBeforeAnyCheck() {
    wizard = new dialogs::TfrmUpdate(*info);
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Corvander Software, LLC's Update Wizard"));
    QCOMPARE(label("lblCurrentVersion")->text(), QStringLiteral("1.0.01"));
    QCOMPARE(label("lblCurrentCompileDate")->text(), QStringLiteral("April 12, 2000"));
    QCOMPARE(label("lblUpdateStatus")->text(), QStringLiteral("Update Status:  Unknown"));
    QCOMPARE(label("lblVersion")->text(), QStringLiteral("Status Unknown"));
    QCOMPARE(colour(label("lblVersion")), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(label("lblApplicationName")->text(), QStringLiteral(" Tallowind"));
    QVERIFY(retrieve()->isHidden());
    QCOMPARE(server->hits("/update.html"), 0);
}

void UpdateWizardTest::serverVersionDecidesTheOffer_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("offered");
    QTest::newRow("1.0.02 is newer") << QByteArray("1.0.02") << true;
    QTest::newRow("1.0.01 is the same") << QByteArray("1.0.01") << false;
    QTest::newRow("1.0.1 is the same") << QByteArray("1.0.1") << false;
    QTest::newRow("1.0.00 is older") << QByteArray("1.0.00") << false;
}

void UpdateWizardTest::serverVersionDecidesTheOffer() {
    QFETCH(QByteArray, version);
    QFETCH(bool, offered);
    server->page("/update.html", SignedPage(maker, version));
    open();
    QTRY_COMPARE(label("lblVersion")->text(), QString::fromLatin1(version));
    QCOMPARE(label("lblDate")->text(), QStringLiteral("May 1, 2000"));
    QCOMPARE(colour(label("lblVersion")), QColor(Qt::blue));
    QCOMPARE(colour(label("lblDate")), QColor(Qt::blue));
    QCOMPARE(colour(label("lblUpdateStatus")), QColor(Qt::red));
    QCOMPARE(label("lblUpdateStatus")->text(),
             offered ? QStringLiteral("Update Information")
                     : QStringLiteral("No Updated Version Available"));
    QCOMPARE(retrieve()->isVisible(), offered);
    QCOMPARE(wizard->IsUpdateAvailable(), offered);
    QVERIFY(told.isEmpty());
}

void UpdateWizardTest::unverifiedPageShowsNothing_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("reason");
    const platform::UpdateKeyPair stranger = platform::UpdateKeyPair::generate();
    QByteArray changed = SignedPage(maker, "1.0.02");
    changed.replace("1.0.02", "1.0.09");
    QTest::newRow("no version, no signature")
        << UpdatePage({{"date", "May 1, 2000"}}) << "carries no signature";
    QTest::newRow("a version without a signature")
        << UpdatePage({{"version", "1.0.09"}, {"date", "May 1, 2000"}}) << "carries no signature";
    QTest::newRow("a changed version") << changed << "does not show that this update";
    QTest::newRow("signed by a stranger")
        << SignedPage(stranger, "1.0.09") << "does not show that this update";
}

// The server's version and date appear only once the page's signature has vouched for them.
void UpdateWizardTest::unverifiedPageShowsNothing() {
    QFETCH(QByteArray, page);
    QFETCH(QString, reason);
    server->page("/update.html", page);
    open();
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("Tallowind|Get Info failed due to:\r\n"),
             qPrintable(told.first()));
    QVERIFY2(told.first().contains(reason), qPrintable(told.first()));
    QVERIFY(!told.first().contains("1.0.09"));
    QVERIFY(!told.first().contains("May 1"));
    QCOMPARE(label("lblVersion")->text(), QStringLiteral("Status Unknown"));
    QCOMPARE(label("lblDate")->text(), QStringLiteral("Status Unknown"));
    QCOMPARE(label("lblUpdateStatus")->text(), QStringLiteral("Update Status:  Unknown"));
    QVERIFY(!retrieve()->isVisible());
}

void UpdateWizardTest::failuresAreReportedAndTheWizardStaysOpen_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused connection") << true;
    QTest::newRow("page not found") << false;
}

void UpdateWizardTest::failuresAreReportedAndTheWizardStaysOpen() {
    QFETCH(bool, refused);
    if (refused) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        info->inputs().HomeURL = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    }
    open();
    const QString prefix = QStringLiteral("Tallowind|Get Info failed due to:\r\n");
    QTRY_VERIFY(!told.isEmpty() && told.last().startsWith(prefix));
    QVERIFY(told.last().size() > prefix.size());
    if (!refused)
        QCOMPARE(told, (QStringList{"Tallowind|404", prefix + "Not Found"}));
    QCOMPARE(label("lblVersion")->text(), QStringLiteral("Status Unknown"));
    QVERIFY(wizard->isVisible());
    QVERIFY(!retrieve()->isVisible());
}

void UpdateWizardTest::secondOpeningAsksNoAgainAndClosingFreesTheWindow() {
    server->page("/update.html", SignedPage(maker, "1.0.02"));
    open();
    QTRY_COMPARE(label("lblVersion")->text(), QStringLiteral("1.0.02"));
    QTest::mouseClick(wizard->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QTRY_VERIFY(wizard.isNull()); // deleted after closing

    open();
    QTRY_COMPARE(label("lblVersion")->text(), QStringLiteral("1.0.02"));
    QVERIFY(retrieve()->isVisible());
    QCOMPARE(server->hits("/update.html"), 1);
}

void UpdateWizardTest::brokenPageIsReportedAndAskedForAgain_data() {
    QTest::addColumn<HttpTestServer::Answer>("answer");
    const QByteArray page = SignedPage(maker, "1.0.02") + QByteArray(2000, ' ');
    QTest::newRow("stall after the headers") << HttpTestServer::Answer::Of(page).stallAfter(60);
    QTest::newRow("closed early") << HttpTestServer::Answer::Of(page).closeAfter(60);
    QTest::newRow("endless body") << HttpTestServer::Answer::Of(page).endless();
}

void UpdateWizardTest::brokenPageIsReportedAndAskedForAgain() {
    QFETCH(HttpTestServer::Answer, answer);
    server->answer("/update.html", answer);
    info->inputs().StallWindowMs = 1000;
    open();
    const QString prefix = QStringLiteral("Tallowind|Get Info failed due to:\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 10000);
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().startsWith(prefix));
    QVERIFY(told.first().size() > prefix.size());
    QCOMPARE(label("lblVersion")->text(), QStringLiteral("Status Unknown"));
    QCOMPARE(label("lblUpdateStatus")->text(), QStringLiteral("Update Status:  Unknown"));
    QVERIFY(!retrieve()->isVisible());
    QTest::mouseClick(wizard->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    QTRY_VERIFY(wizard.isNull());

    server->page("/update.html", SignedPage(maker, "1.0.02"));
    info->inputs().StallWindowMs = platform::updatelimits::kStallWindowMs;
    open(); // the failure was not kept: this opening asks again
    QTRY_COMPARE(label("lblVersion")->text(), QStringLiteral("1.0.02"));
    QVERIFY(retrieve()->isVisible());
    QCOMPARE(server->hits("/update.html"), 2);
}

void UpdateWizardTest::serverTextIsShownLiterally() {
    // A version is dotted numbers; the date is the maker's free text, signed as it stands.
    const QByteArray version = "9.0";
    const QByteArray date = "<h1>May 1</h1><img src=alarm.png><a href=x>click</a>";
    server->page("/update.html", SignedPage(maker, version, date));
    open();
    QTRY_COMPARE(label("lblVersion")->text(), QString::fromLatin1(version));
    QCOMPARE(label("lblDate")->text(), QString::fromLatin1(date));
    // What the user sees is the text as sent, tags and all, in the label's own font.
    for (const char* name : {"lblVersion", "lblDate"}) {
        const QLabel* l = label(name);
        QVERIFY(l->sizeHint().width() >= QFontMetrics(l->font()).horizontalAdvance(l->text()));
        QCOMPARE(l->textFormat(), Qt::PlainText);
    }
}

void UpdateWizardTest::readMeWindowShowsTheSignedText() {
    const QByteArray readMe = "What is new in 1.0.02:\n- a faster table\n";
    server->page("/update.html", SignedPage(maker, "1.0.02", "May 1, 2000", "#!/bin/sh\n", readMe));
    server->page("/readme.txt", readMe);
    QStringList asked;
    platform::SetQuestionAnswerer([&](const platform::MessageRequest& r) {
        asked << r.text;
        return r.text.contains("read about"); // and no download
    });
    QStringList shown;
    QString title;
    QSize size;
    QTimer reader;
    connect(&reader, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QDialog*>(w); window && window->isVisible() &&
                                                          window != wizard &&
                                                          !qobject_cast<QProgressDialog*>(w)) {
                if (auto* text = window->findChild<QPlainTextEdit*>())
                    shown << text->toPlainText();
                title = window->windowTitle();
                size = window->size();
                window->reject();
            }
    });
    reader.start(20);
    open();
    QTRY_VERIFY(retrieve()->isVisible());
    QTest::mouseClick(static_cast<QPushButton*>(retrieve()), Qt::LeftButton);
    QCOMPARE(shown, QStringList{QString::fromUtf8(readMe)});
    QCOMPARE(title, QStringLiteral("Tallowind - Read Me"));
    QCOMPARE(size, QApplication::primaryScreen()->availableGeometry().size() * 4 / 5);
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.last().contains("download the update?"));
    QVERIFY(told.isEmpty());
}

void UpdateWizardTest::cancelInTheWaitingWindowStopsTheDownload() {
    const QByteArray file = "#!/bin/sh\n" + QByteArray(200000, '#');
    server->page("/update.html", SignedPage(maker, "1.0.02", "May 1, 2000", file));
    server->answer("/setup.run", HttpTestServer::Answer::Of(file).dripping(2048, 20));
    const QString kept = dir->filePath("setup.run");
    platform::SetQuestionAnswerer([](const platform::MessageRequest&) { return true; });
    platform::SetSaveAsker([&](const platform::SaveRequest&) {
        return platform::SaveAnswer{kept, 2};
    });
    QString waitingText;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* waiting = qobject_cast<QProgressDialog*>(w);
            if (waitingText.isEmpty() && waiting && waiting->isVisible() &&
                waiting->labelText().contains("Received")) {
                waitingText = waiting->labelText();
                QTest::mouseClick(waiting->findChild<QPushButton*>(), Qt::LeftButton);
            }
        }
    });
    user.start(50);
    open();
    QTRY_VERIFY(retrieve()->isVisible());
    QTest::mouseClick(static_cast<QPushButton*>(retrieve()), Qt::LeftButton);
    QVERIFY2(waitingText.startsWith("Downloading " + server->url("/setup.run") + " ...\nReceived "),
             qPrintable(waitingText));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("Tallowind|The update could not be downloaded:\n"),
             qPrintable(told.first()));
    QVERIFY2(told.first().contains("Cancelled"), qPrintable(told.first()));
    QVERIFY(!QFile::exists(kept));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tallowind");
    UpdateWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UpdateWizardTest.moc"
