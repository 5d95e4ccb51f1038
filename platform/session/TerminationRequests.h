#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// The system's requests that the program end (SIGTERM at a logout or shutdown, SIGHUP when
// its terminal goes away, SIGINT from Ctrl+C), turned into a Qt signal delivered by the event
// loop, where the program can save and close as it does for any close.
//
// From construction on these signals no longer end the process at once; a request waits
// until startReporting(), so that one arriving while the windows are built is not lost. A
// second signal of the same kind ends the process at once, as the system meant, should the
// orderly end not come. One object at a time; elsewhere than on Unix it reports nothing.
class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override; // the signals end the process again

    void startReporting();

signals:
    void requested();

private:
    void readPending();

    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
