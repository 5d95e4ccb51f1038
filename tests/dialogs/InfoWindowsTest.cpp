#include "dialogs/TAboutBox.h"
#include "dialogs/TSplashScreen.h"
#include "dialogs/TfrmDisclaim.h"
#include "platform/gui/Links.h"
#include "platform/widgets/Placement.h"
#include "tests/support/OneTranslation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    void clickOnTheSplashClosesIt();
    void clickOnTheSplashReachesTheWindowUnderIt_data();
    void clickOnTheSplashReachesTheWindowUnderIt();
    void pictureLetteringIsInTheUsersLanguage_data();
    void pictureLetteringIsInTheUsersLanguage();

private:
    static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

void InfoWindowsTest::aboutFillsItsLabelsAtEveryShowing() {
    dialogs::TAboutBox about;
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
    dialogs::TAboutBox about;
    about.show();
    QLabel* link = about.findChild<QLabel*>("UrlLabel1");
    QCOMPARE(colour(link), QColor(Qt::blue));
    QVERIFY(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl("http://www.corvander.example/")});
    platform::SetLinkOpener({});
}

void InfoWindowsTest::disclaimerWarnsInRed() {
    dialogs::TfrmDisclaim disclaimer;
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
    dialogs::TSplashScreen splash(80); // a short clock in place of five seconds
    QSignalSpy fired(&splash, &dialogs::TSplashScreen::timerFired);
    // A clock of twice the splash's interval, started as it first fires: a splash clock still
    // running would fire again before it.
    QTimer later;
    later.setSingleShot(true);
    later.setInterval(2 * splash.Timer1.interval());
    connect(&splash, &dialogs::TSplashScreen::timerFired, &later, qOverload<>(&QTimer::start));
    QSignalSpy laterFired(&later, &QTimer::timeout);
    QVERIFY(!splash.Timer1.isActive()); // designed disabled
    splash.Timer1.start();
    splash.show();
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);

    QWidget other; // the user works in another window meanwhile
    other.show();
    QTest::keyClick(&other, Qt::Key_A);
    QVERIFY(splash.isVisible());

    QTRY_VERIFY(!splash.isVisible());
    QTRY_COMPARE(laterFired.count(), 1);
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
        window = std::make_unique<dialogs::TSplashScreen>();
    else
        window = std::make_unique<dialogs::TAboutBox>();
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
    dialogs::TSplashScreen splash; // five seconds, far longer than this test
    QSignalSpy fired(&splash, &dialogs::TSplashScreen::timerFired);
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

void InfoWindowsTest::clickOnTheSplashClosesIt() {
    dialogs::TSplashScreen splash; // five seconds, far longer than this test
    QSignalSpy fired(&splash, &dialogs::TSplashScreen::timerFired);
    splash.Timer1.start();
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.Timer1.isActive()); // and it does not come back
    QCOMPARE(fired.count(), 0);
}

void InfoWindowsTest::clickOnTheSplashReachesTheWindowUnderIt_data() {
    QTest::addColumn<bool>("button"); // a button under the splash, else an entry field
    QTest::newRow("an entry field takes the focus and the caret") << false;
    QTest::newRow("a button is pressed") << true;
}

void InfoWindowsTest::clickOnTheSplashReachesTheWindowUnderIt() {
    QFETCH(bool, button);
    // A window as large as the main window, centred under the splash as the main window is,
    // with a field or a button right under the splash's middle and a field that has the focus.
    QWidget window;
    window.resize(612, 430);
    auto* other = new QLineEdit(QStringLiteral("100000"), &window);
    other->setGeometry(10, 10, 100, 22);
    auto* field = new QLineEdit(QStringLiteral("250000"), &window);
    auto* press = new QPushButton(QStringLiteral("Calculate"), &window);
    QWidget* target = button ? static_cast<QWidget*>(press) : field;
    (button ? static_cast<QWidget*>(field) : press)->hide();
    target->setGeometry(256, 200, 100, 30);
    QSignalSpy clicked(press, &QPushButton::clicked);
    platform::CentreOnScreen(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    dialogs::TSplashScreen splash;
    splash.Timer1.start();
    splash.show(); // on top, over the target
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QPoint onTarget = target->mapToGlobal(QPoint(2, target->height() / 2));
    QVERIFY(splash.frameGeometry().contains(onTarget));
    QTest::mouseClick(&splash, Qt::LeftButton, {}, splash.mapFromGlobal(onTarget));

    QVERIFY(!splash.isVisible());
    if (button) {
        QCOMPARE(clicked.count(), 1);
    } else {
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->cursorPosition(), 0); // the caret where the click was
    }
}

void InfoWindowsTest::pictureLetteringIsInTheUsersLanguage_data() {
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("translation");
    QTest::newRow("splash") << true << QByteArray("dialogs::TSplashScreen")
                            << QByteArray("Mortgage APR spread calculator")
                            << QString::fromUtf8("Calculadora de APR para hipotecas");
    QTest::newRow("About picture") << false << QByteArray("dialogs::TAboutBox")
                                   << QByteArray("APR spread tables for mortgage loans")
                                   << QString::fromUtf8("Tablas de APR para hipotecas");
}

void InfoWindowsTest::pictureLetteringIsInTheUsersLanguage() {
    QFETCH(bool, splash);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, line);
    QFETCH(QString, translation);
    auto open = [splash]() -> std::unique_ptr<QWidget> {
        if (splash)
            return std::make_unique<dialogs::TSplashScreen>();
        return std::make_unique<dialogs::TAboutBox>();
    };
    auto shown = [](const QWidget& window) {
        auto* picture = window.findChild<QSvgWidget*>("Image1");
        return std::make_pair(picture->accessibleName(), picture->grab().toImage());
    };
    const std::unique_ptr<QWidget> english = open();
    english->show();
    const auto [englishName, englishLook] = shown(*english);
    QVERIFY2(englishName.contains(QLatin1String(line)), qPrintable(englishName));
    QVERIFY(englishName.contains(QStringLiteral("Tallowind")));

    OneTranslation spanish(context.constData(), line.constData(), translation);
    QCoreApplication::installTranslator(&spanish);
    const std::unique_ptr<QWidget> translated = open();
    translated->show();
    const auto [spanishName, spanishLook] = shown(*translated);
    QCoreApplication::removeTranslator(&spanish);
    QVERIFY2(spanishName.contains(translation), qPrintable(spanishName));
    QVERIFY(!spanishName.contains(QLatin1String(line)));
    QVERIFY(spanishName.contains(QStringLiteral("Tallowind"))); // a name stays as it is

    // The picture draws what it says: the translated line looks otherwise, the rest alike.
    QCOMPARE(spanishLook.size(), englishLook.size());
    QVERIFY(spanishLook != englishLook);
    const int nameBottom = splash ? 98 : 80; // the baseline of the big "Tallowind"
    QCOMPARE(spanishLook.copy(0, 0, spanishLook.width(), nameBottom),
             englishLook.copy(0, 0, englishLook.width(), nameBottom));
}

QTEST_MAIN(InfoWindowsTest)
#include "InfoWindowsTest.moc"
