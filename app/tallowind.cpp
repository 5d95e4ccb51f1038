#include "app/TfrmMain.h"
#include "dialogs/TSplashScreen.h"
#include "platform/core/Translations.h"
#include "platform/session/SingleInstance.h"
#include "platform/session/TerminationRequests.h"
#include "platform/update/UpdatePackage.h"
#include "platform/widgets/Application.h"
#include "product/Product.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

// `option` anywhere among the arguments.
bool Asks(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

const char* const kHelpText = QT_TRANSLATE_NOOP(
    "tallowind",
    "Usage: tallowind [Qt options]\n"
    "       tallowind --help | --version\n"
    "\n"
    "Opens the Tallowind window, the APR spread calculator for fixed-rate mortgage loans, or\n"
    "brings the one already running for this user and display to the front.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The standard options of Qt programs, such as -platform NAME or -style STYLE, are\n"
    "accepted too. The table tool, tallowind-table, prints the same tables without a window.\n");

// The usage in the user's language, through an application object that needs no display; 1
// when the standard output does not take it.
int PrintHelp(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    platform::LoadTranslations(app);
    const QByteArray text = QCoreApplication::translate("tallowind", kHelpText).toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// The program, the product and its version (the version after the last blank, for scripts),
// then the copyright; 1 when the standard output does not take them.
int PrintVersion() {
    std::printf("tallowind (%s) %s\n%s\n", product::kAppTitle, product::kVersionText,
                product::kCopyright);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Said and done before the application object, which would need a display.
    if (Asks(argc, argv, "--version"))
        return PrintVersion();
    if (Asks(argc, argv, "--help") || Asks(argc, argv, "-h"))
        return PrintHelp(argc, argv);
    platform::Application app(argc, argv);
    // The title names the single-instance lock and the window a later start asks for.
    QApplication::setApplicationName(QLatin1String(product::kAppTitle));

    // A later start hands over before it shows, reads or writes anything: the running instance
    // shows itself, and this one ends without a window, a message or a save.
    platform::SingleInstance justOne{QLatin1String(product::kAppTitle)};
    if (justOne.handOverToRunning())
        return 0;

    // Every window in the user's language; English, the program's own, looks for no file.
    platform::LoadTranslations(app);

    // What an earlier update left: a download cut off, the folder of an update that has ended.
    platform::UpdatePackage::CleanLeftovers();

    // A logout or shutdown (SIGTERM) ends the program as a close does, with its save; one that
    // comes before the main window is up waits for it.
    platform::TerminationRequests termination;

    // Drawn at once, before the slow creation of the main window.
    dialogs::TSplashScreen splash;
    splash.Timer1.start();
    splash.show();
    splash.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    app::TfrmMain frmMain;
    QObject::connect(&justOne, &platform::SingleInstance::activationRequested, &frmMain,
                     &app::TfrmMain::bringToFront);
    QObject::connect(&termination, &platform::TerminationRequests::requested, &frmMain,
                     &app::TfrmMain::endSession);
    termination.startReporting();
    frmMain.show(); // centred on the screen; the start-up calculation follows
    return QApplication::exec();
}
