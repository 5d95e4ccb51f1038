#include "dialogs/About.h"
#include "dialogs/Disclaim.h"
#include "dialogs/splash.h"
#include "platform/gui/Links.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QtTest>

class InfoWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void aboutFillsItsLabelsAtEveryShowing();
    void aboutLinkOpensTheMakersPage();
    void disclaimerWarnsInRed();
    void splashClosesOnceWhenItsTimerFires();
    void picturesShowWholeAtTheirOwnSize_data();
    void picturesShowWholeAtTheirOwnSize();
    void splashStepsAsideBeforeAModalWindow();

private:
    static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

void InfoWindowsTest::aboutFillsItsLabelsAtEveryShowing() {
    TAboutBox about;
    for (int showing = 0; showing < 2; ++showing) {
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral(" About Tallowind, 1.0.01"));
        QCOMPARE(about.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("1.0.01"));
        QCOMPARE(about.findChild<QLabel*>("lblCompileDate")->text(),
                 QStringLiteral("April 12, 2000"));
        QVERIFY(about.findChild<QLabel*>("lblCopyright")->text().contains("Corvander"));
        QCOMPARE(colour(about.findChild<QLabel*>("lblRights")), QColor(Qt::gray));
        about.hide();
        about.findChild<QLabel*>("lblVersion")->clear();
    }
    QCOMPARE(about.size(), QSize(332, 324));
}

void InfoWindowsTest::aboutLinkOpensTheMakersPage() {
    QList<QUrl> opened;
    platform::SetLinkOpener([&](const QUrl& u) { opened << u; });
    TAboutBox about;
    about.show();
    QLabel* link = about.findChild<QLabel*>("UrlLabel1");
    QCOMPARE(colour(link), QColor(Qt::blue));
    QVERIFY(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl("http://www.corvander.example/")});
    platform::SetLinkOpener({});
}

void InfoWindowsTest::disclaimerWarnsInRed() {
    TfrmDisclaim disclaimer;
    QCOMPARE(disclaimer.windowTitle(), QStringLiteral("Disclaimer"));
    const QLabel* warning = disclaimer.findChild<QLabel*>("Label10");
    QCOMPARE(colour(warning), QColor(Qt::red));
    QVERIFY(warning->font().bold());
    QVERIFY(warning->text().contains("NO WARRANTY"));
    for (const char* name : {"Label3", "Label12"}) {
        const QLabel* l = disclaimer.findChild<QLabel*>(name);
        QCOMPARE(colour(l), QColor(Qt::black));
        QVERIFY(!l->font().bold());
    }
}

void InfoWindowsTest::splashClosesOnceWhenItsTimerFires() {
    TSplashScreen splash(80); // a short clock in place of five seconds
    QSignalSpy fired(&splash, &TSplashScreen::timerFired);
    QVERIFY(!splash.Timer1.isActive()); // designed disabled
    splash.Timer1.start();
    splash.show();
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);

    QWidget other; // the user works in another window meanwhile
    other.show();
    QTest::mouseClick(&splash, Qt::LeftButton);
    QTest::keyClick(&other, Qt::Key_A);
    QVERIFY(splash.isVisible());

    QTRY_VERIFY(!splash.isVisible());
    QTest::qWait(300);
    QCOMPARE(fired.count(), 1);
    QVERIFY(!splash.Timer1.isActive());
}

void InfoWindowsTest::picturesShowWholeAtTheirOwnSize_data() {
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QSize>("size");
    QTest::newRow("splash picture") << true << QSize(314, 182);
    QTest::newRow("About picture") << false << QSize(300, 162);
}

void InfoWindowsTest::picturesShowWholeAtTheirOwnSize() {
    QFETCH(bool, splash);
    QFETCH(QSize, size);
    std::unique_ptr<QWidget> window;
    if (splash)
        window = std::make_unique<TSplashScreen>();
    else
        window = std::make_unique<TAboutBox>();
    window->show();
    auto* picture = window->findChild<QSvgWidget*>("Image1");
    QVERIFY(picture);
    QCOMPARE(picture->size(), size);
    QCOMPARE(picture->renderer()->defaultSize(), size); // neither squashed nor stretched

    // Everything the picture draws lies inside it: its outermost pixels are all background.
    const QImage shown = picture->grab().toImage();
    const QRgb background = qRgb(255, 255, 255);
    for (int x = 0; x < shown.width(); ++x)
        for (int y : {0, shown.height() - 1})
            QVERIFY2(shown.pixel(x, y) == background,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    for (int y = 0; y < shown.height(); ++y)
        for (int x : {0, shown.width() - 1})
            QVERIFY2(shown.pixel(x, y) == background,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void InfoWindowsTest::splashStepsAsideBeforeAModalWindow() {
    TSplashScreen splash; // five seconds, far longer than this test
    QSignalSpy fired(&splash, &TSplashScreen::timerFired);
    splash.Timer1.start();
    splash.show();
    QWidget window; // an ordinary window opens under the splash, as the main window does
    window.show();
    QVERIFY(splash.isVisible());

    QMessageBox box(QMessageBox::Information, "Information", "Unable to write to the settings",
                    QMessageBox::Ok, &window);
    bool splashOverBox = true;
    QTimer::singleShot(0, &box, [&] {
        splashOverBox = splash.isVisible();
        box.accept();
    });
    box.exec();
    QVERIFY(!splashOverBox);
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.Timer1.isActive()); // and it does not come back
    QCOMPARE(fired.count(), 0);
}

QTEST_MAIN(InfoWindowsTest)
#include "InfoWindowsTest.moc"
