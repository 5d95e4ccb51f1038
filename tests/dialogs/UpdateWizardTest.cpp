#include "dialogs/Update.h"
#include "platform/MessageBox.h"
#include "platform/WebFileInfo.h"
#include "tests/support/HttpTestServer.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tallowind");
    UpdateWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UpdateWizardTest.moc"
