#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace platform {
class HelpViewer;
class TWebFileInfo;
} // namespace platform

namespace app {

// The program's information windows over the main window: the help file's viewer, the About
// and disclaimer windows, and the update wizard with the component that keeps what it fetched.
class InfoWindows : public QObject {
    Q_OBJECT
public:
    // `helpFile` is the help file's path; `owner` is the window they show over.
    InfoWindows(const QString& helpFile, QWidget* owner);

    // The help viewer, made at its first use.
    platform::HelpViewer& help();
    // Ends the help viewer, if one was made.
    void quitHelp();

    // Open a fresh About or disclaimer window, disposed of once closed.
    void showAbout();
    void showDisclaimer();
    // Opens a fresh update wizard. When the user chooses to run the update, `exitRequested`
    // is emitted (queued).
    void showUpdate();

signals:
    void exitRequested();

private:
    QString helpFile_;
    QWidget* owner_;
    platform::HelpViewer* help_ = nullptr;
    // The update page of this run, as it was when the program started.
    QUrl updatePage_;
    platform::TWebFileInfo* webFileInfo_ = nullptr; // made at the first update check
};

} // namespace app
