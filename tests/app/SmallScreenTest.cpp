// Runs on a screen of 640 x 480 pixels (small-screen.json), smaller than the help window's own
// size.

#include "tests/app/WindowDriver.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/HelpViewer.h"

#include <QScreen>
#include <QTemporaryDir>

class SmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void windowsOpenInsideTheWorkArea();
};

void SmallScreenTest::windowsOpenInsideTheWorkArea() {
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(HELP_FILE), dir.path() + "/tlwd.hlp"));
    WindowDriver ui;
    ui.open(dir.path() + QLatin1Char('/'));
    const QRect area = ui.window->screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(640, 480));
    QVERIFY(area.contains(ui.window->frameGeometry()));

    ui.click("btnHelp");
    auto* help = ui.window->findChild<platform::HelpViewer*>();
    QVERIFY(help && help->isVisible());
    QTRY_VERIFY2(area.contains(help->frameGeometry()),
                 qPrintable(QStringLiteral("help at %1,%2 %3x%4")
                                .arg(help->frameGeometry().x())
                                .arg(help->frameGeometry().y())
                                .arg(help->frameGeometry().width())
                                .arg(help->frameGeometry().height())));
}

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SmallScreenTest.moc"
