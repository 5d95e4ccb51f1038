#include "app/Main.h"
#include "app/Version.h"
#include "dialogs/splash.h"
#include "platform/Application.h"
#include "platform/Looks.h"
#include "platform/SingleInstance.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);

    // Drawn at once, before the slow creation of the main window.
    TSplashScreen splash;
    splash.Timer1.start();
    splash.show();
    splash.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QApplication::setApplicationName(QLatin1String(kAppTitle));

    platform::SingleInstance justOne{QLatin1String(kAppTitle)};

    TfrmMain frmMain;
    if (!justOne.isFirst()) {
        // The running instance shows itself; this one ends without a window or a save.
        justOne.activateFirst();
        return 0;
    }
    QObject::connect(&justOne, &platform::SingleInstance::activationRequested, &frmMain, [&] {
        qInfo("Tallowind: another start asked for this window");
        frmMain.bringToFront();
    });
    platform::CentreOnScreen(&frmMain);
    frmMain.show();
    return QApplication::exec();
}
