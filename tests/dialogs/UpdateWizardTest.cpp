#include "dialogs/Update.h"
#include "platform/update/WebFileInfo.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/HttpTestServer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(HttpTestServer::Answer)

class UpdateWizardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsBeforeAnyCheck();
    void serverVersionDecidesTheOffer_data();
    void serverVersionDecidesTheOffer();
    void pageWithoutVersionOffersNothing();
    void failuresAreReportedAndTheWizardStaysOpen_data();
    void failuresAreReportedAndTheWizardStaysOpen();
    void secondOpeningAsksNoAgainAndClosingFreesTheWindow();
    void brokenPageIsReportedAndAskedForAgain_data();
    void brokenPageIsReportedAndAskedForAgain();
    void serverTextIsShownLiterally();

private:
    QLabel* label(const char* name) const { return wizard->findChild<QLabel*>(name); }
    QWidget* retrieve() const { return wizard->findChild<QWidget*>("btnRetrieveUpdate"); }
    static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
    void open() {
        wizard = new TfrmUpdate(*info);
        wizard->show();
    }

    std::unique_ptr<HttpTestServer> server;
    platform::TWebFileInfo* info = nullptr;
    QPointer<TfrmUpdate> wizard;
    QStringList told;
};

void UpdateWizardTest::init() {
    server = std::make_unique<HttpTestServer>();
    info = new platform::TWebFileInfo;
    info->CurrentVersion = "1.0.01";
    info->HomeURL = server->url("/update.html");
    told.clear();
    platform::SetMessageShower(
        [this](const platform::MessageRequest& r) { told << r.title + '|' + r.text; });
}

void UpdateWizardTest::cleanup() {
    delete wizard;
    delete info;
    platform::SetMessageShower({});
}

void UpdateWizardTest::labelsBeforeAnyCheck() {
    wizard = new TfrmUpdate(*info);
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
    server->page("/update.html", UpdatePage({{"version", version}, {"date", "May 1, 2000"}}));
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

void UpdateWizardTest::pageWithoutVersionOffersNothing() {
    server->page("/update.html", UpdatePage({{"date", "May 1, 2000"}}));
    open();
    QTRY_COMPARE(label("lblUpdateStatus")->text(), QStringLiteral("No Updated Version Available"));
    QCOMPARE(label("lblVersion")->text(), QString());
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
        info->HomeURL = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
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
    server->page("/update.html", UpdatePage({{"version", "1.0.02"}}));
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
    const QByteArray page = UpdatePage({{"version", "1.0.02"}}) + QByteArray(2000, ' ');
    QTest::newRow("stall after the headers") << HttpTestServer::Answer::Of(page).stallAfter(60);
    QTest::newRow("closed early") << HttpTestServer::Answer::Of(page).closeAfter(60);
    QTest::newRow("endless body") << HttpTestServer::Answer::Of(page).endless();
}

void UpdateWizardTest::brokenPageIsReportedAndAskedForAgain() {
    QFETCH(HttpTestServer::Answer, answer);
    server->answer("/update.html", answer);
    info->StallWindowMs = 1000;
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

    server->page("/update.html", UpdatePage({{"version", "1.0.02"}}));
    info->StallWindowMs = platform::updatelimits::kStallWindowMs;
    open(); // the failure was not kept: this opening asks again
    QTRY_COMPARE(label("lblVersion")->text(), QStringLiteral("1.0.02"));
    QVERIFY(retrieve()->isVisible());
    QCOMPARE(server->hits("/update.html"), 2);
}

void UpdateWizardTest::serverTextIsShownLiterally() {
    const QByteArray version = "<font color=red size=7>9.0</font>";
    const QByteArray date = "<h1>May 1</h1><img src=alarm.png><a href=x>click</a>";
    server->page("/update.html", UpdatePage({{"version", version}, {"date", date}}));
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tallowind");
    UpdateWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UpdateWizardTest.moc"
