/*
 * Sends every exception that escapes Qt's event delivery to a single handler. Application::notify
 * catches whatever an event's delivery throws and passes it to HandleException. HandleException
 * calls the hook installed with SetExceptionHook if there is one; otherwise it shows the
 * exception's own text in an information box. SetHintPause swaps in a proxy style that changes
 * only the tool tip delay.
 */
#include "platform/widgets/Application.h"

#include "platform/widgets/MessageBox.h"

#include <QProxyStyle>

namespace platform {

namespace {

// A function-local static, so the hook exists on first use, whichever function reaches it first.
ExceptionHook& Hook() {
    static ExceptionHook hook;
    return hook;
}

} // namespace

ExceptionHook SetExceptionHook(ExceptionHook hook) {
    // std::exchange hands back the previous hook so a caller can restore it; installing an empty
    // function brings back the message box.
    return std::exchange(Hook(), std::move(hook));
}

void HandleException(std::exception_ptr error) {
    if (Hook()) {
        Hook()(error);
        return;
    }
    // The product's own text, translated as the product translates it.
    QString text = QCoreApplication::translate("product", "An unidentified error has occurred.");
    try {
        // Rethrowing is the only way to learn what an exception_ptr holds; a std::exception
        // supplies its what() text, anything else keeps the generic text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    ShowInformation(nullptr, QApplication::applicationName(), text);
}

namespace {

class HintPauseStyle : public QProxyStyle {
public:
    explicit HintPauseStyle(int pause) : pause_(pause) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return pause_;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    int pause_;
};

} // namespace

void SetHintPause(int milliseconds) {
    QApplication::setStyle(new HintPauseStyle(milliseconds));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        // False reports the event as not handled; the program goes on running.
        return false;
    }
}

} // namespace platform
