#include "app/RunScheduler.h"

#include "platform/core/EventLoop.h"

#include <QScopeGuard>

#include <utility>

namespace app {

namespace {

constexpr qint64 kTurnIntervalMs = 8;

} // namespace

RunScheduler::RunScheduler(Run run, QObject* parent) : QObject(parent), run_(std::move(run)) {}

void RunScheduler::request(QObject* sender, bool takesPrecedence) {
    if (running_) {
        if (!pending_ || takesPrecedence)
            pendingSender_ = sender;
        pending_ = true;
        return;
    }
    runNow(sender);
    while (pending_) {
        pending_ = false;
        runNow(std::exchange(pendingSender_, nullptr));
    }
}

void RunScheduler::runNow(QObject* sender) {
    running_ = true;
    runGeneration_ = generation_;
    sinceTurn_.invalidate();
    emit runningChanged(true);
    const auto ended = qScopeGuard([this] {
        running_ = false;
        emit runningChanged(false);
    });
    platform::ClearVectorState();
    try {
        run_(sender);
    } catch (const Abandoned&) {
        if (afterRun_) {
            pending_ = false;
            QMetaObject::invokeMethod(this, std::exchange(afterRun_, {}), Qt::QueuedConnection);
        }
    } catch (...) {
        pending_ = false;
        throw;
    }
}

void RunScheduler::turn() {
    if (!sinceTurn_.isValid() || sinceTurn_.elapsed() >= kTurnIntervalMs) {
        platform::ProcessPendingEvents();
        sinceTurn_.start();
    }
    if (generation_ != runGeneration_)
        throw Abandoned{};
}

void RunScheduler::abandon() {
    if (running_)
        ++generation_;
    pending_ = false;
}

void RunScheduler::abandonThen(std::function<void()> then) {
    if (!running_) {
        then();
        return;
    }
    afterRun_ = std::move(then);
    abandon();
}

} // namespace app
