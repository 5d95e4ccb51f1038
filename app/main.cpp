#include "app/Main.h"
#include "app/Version.h"
#include "platform/Application.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    QApplication::setApplicationName(QLatin1String(kAppTitle));

    TfrmMain frmMain;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frmMain.move(screen->availableGeometry().center() - frmMain.rect().center());
    frmMain.show();
    return QApplication::exec();
}
