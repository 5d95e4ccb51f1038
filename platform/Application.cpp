/*
 * Routes exceptions that escape event handlers to one place. notify catches them and passes them
 * to HandleException. HandleException calls the installed hook, or, when there is none, shows the
 * exception's text in an information box. The hook lives in a function-local static, so it exists
 * before the first call that reaches it.
 */
#include "platform/Application.h"

#include "platform/MessageBox.h"

namespace platform {

namespace {

ExceptionHook& Hook() {
    static ExceptionHook hook;
    return hook;
}

} // namespace

// Returns the previous hook so that a caller can put it back; a hook that tests false brings back
// the message box.
ExceptionHook SetExceptionHook(ExceptionHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void HandleException(std::exception_ptr error) {
    if (Hook()) {
        Hook()(error);
        return;
    }
    // An exception that is not derived from std::exception keeps this generic text.
    QString text = QStringLiteral("An unidentified error has occurred.");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    ShowInformation(nullptr, QApplication::applicationName(), text);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        // Returning false reports the event as not handled, and the event loop goes on instead of
        // letting the exception unwind through Qt.
        return false;
    }
}

} // namespace platform
