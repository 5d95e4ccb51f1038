#include "app/Main.h"
#include "app/Version.h"
#include "dialogs/splash.h"
#include "platform/Application.h"
#include "platform/Looks.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationRequests.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    // A logout or shutdown (SIGTERM) ends the program as a close does, with its save; one that
    // comes before the main window is up waits for it.
    platform::TerminationRequests termination;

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
    QObject::connect(&termination, &platform::TerminationRequests::requested, &frmMain,
                     &TfrmMain::endSession);
    termination.startReporting();
    platform::CentreOnScreen(&frmMain);
    frmMain.show();
    return QApplication::exec();
}
