#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace app {

// Runs one calculation at a time. A calculation lets the event loop turn while it works, so a
// request for another can arrive in the middle of one: it waits, and runs once the running one
// has ended, with the inputs current then. Of several waiting requests one runs, and one that
// takes precedence (Calculate, which fills the table whatever the mode) wins over the others.
// A run can be abandoned: it stops at its next turn and does nothing more.
class RunScheduler : public QObject {
    Q_OBJECT
public:
    // Leaves a run at the turn after it was abandoned.
    struct Abandoned {};

    // `run` does one calculation for the request of `sender`, calling turn() at every point
    // where the event loop may turn.
    using Run = std::function<void(QObject* sender)>;
    explicit RunScheduler(Run run, QObject* parent = nullptr);

    // Runs the request now, or once the run in progress has ended.
    void request(QObject* sender, bool takesPrecedence = false);
    bool running() const { return running_; }

    // Inside a run: lets the event loop turn when a frame's worth of time has passed since the
    // last turn (turning at every step would cost more than the arithmetic), and throws
    // Abandoned when the run has been abandoned.
    void turn();

    // The run in progress stops at its next turn; the requests waiting for it are dropped.
    // Requests made after this still run once it has unwound.
    void abandon();
    // Abandons the run in progress and calls `then` from the event loop once it has unwound;
    // nothing waits after it. Without a run in progress, calls `then` at once.
    void abandonThen(std::function<void()> then);

signals:
    // A run began or ended (abandoned or failed included).
    void runningChanged(bool running);

private:
    void runNow(QObject* sender);

    Run run_;
    bool running_ = false;
    bool pending_ = false;
    QObject* pendingSender_ = nullptr;
    unsigned generation_ = 0;    // bumped to abandon the run in progress
    unsigned runGeneration_ = 0; // the generation the run in progress started in
    std::function<void()> afterRun_;
    QElapsedTimer sinceTurn_;
};

} // namespace app
