/*
 * Turns SIGTERM, SIGHUP and SIGINT into requested() by way of a pipe. The handler writes one byte
 * to the pipe's non-blocking write end. A QSocketNotifier on the read end, created by
 * startReporting, drains the pipe in the event loop and emits. Bytes written earlier simply wait
 * in the pipe. The write end sits in a file-scope variable because the handler can reach nothing
 * else, which limits this to one object at a time.
 */
#include "platform/session/TerminationRequests.h"

#include <QSocketNotifier>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe the handler reports through: a signal handler may do little
// more than write(2).
int writeEnd = -1;

// errno is saved and restored because write may change it under the interrupted code; a failed
// write, such as into a full pipe, is ignored, since bytes already wait there.
extern "C" void OnTerminationSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

bool MakePipe(int ends[2]) {
    if (::pipe(ends) != 0)
        return false;
    // With non-blocking ends, a full pipe cannot hang the handler, and the draining loop ends when
    // the pipe is empty instead of waiting.
    for (int i = 0; i < 2; ++i) {
        ::fcntl(ends[i], F_SETFD, FD_CLOEXEC);
        ::fcntl(ends[i], F_SETFL, ::fcntl(ends[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent) {
    Q_ASSERT(writeEnd < 0);
    int ends[2];
    if (!MakePipe(ends))
        return; // the signals keep their default: the process ends at once, as before
    readEnd_ = ends[0];
    writeEnd = ends[1];
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after the first delivery, so a second signal of
    // that kind ends the process; SA_RESTART keeps interrupted system calls from failing with
    // EINTR.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationRequests::~TerminationRequests() {
    if (readEnd_ < 0)
        return;
    // Defaults come back before the write end is closed, so no handler writes to a closed
    // descriptor.
    for (const int signal : kSignals)
        ::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd);
    writeEnd = -1;
}

void TerminationRequests::startReporting() {
    // Does nothing after a failed pipe or on a second call.
    if (readEnd_ < 0 || notifier_)
        return;
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequests::readPending);
}

void TerminationRequests::readPending() {
    char bytes[16];
    bool any = false;
    // Several signals since the last turn yield a single emission.
    while (::read(readEnd_, bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit requested();
}

#else

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent) {}
TerminationRequests::~TerminationRequests() = default;
void TerminationRequests::startReporting() {}
void TerminationRequests::readPending() {}

#endif

} // namespace platform
