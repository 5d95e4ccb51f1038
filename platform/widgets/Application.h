#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <utility>

namespace platform {

// The one place where errors that escape an event handler end. The main window hooks it
// once it is created; until then an error shows its own text.
using ExceptionHook = std::function<void(std::exception_ptr)>;

ExceptionHook SetExceptionHook(ExceptionHook hook);
void HandleException(std::exception_ptr error);

// Wraps a handler (taking no arguments) so that an error it lets escape reaches
// HandleException instead of unwinding through Qt's signal machinery, which is not
// exception-safe.
template <typename F> auto Guarded(F handler) {
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            HandleException(std::current_exception());
        }
    };
}

// How long the mouse rests on a control before its hint pops up, where hints pop up.
void SetHintPause(int milliseconds);

// The application object: it routes errors that escape any event's delivery to
// HandleException, so no event handler can bring the program down.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform
