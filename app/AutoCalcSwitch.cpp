#include "app/AutoCalcSwitch.h"

#include "app/LoanSession.h"
#include "platform/widgets/GraphicButton.h"

#include <QAction>

#include <utility>

namespace app {

AutoCalcSwitch::AutoCalcSwitch(QAction* action, platform::GraphicButton* statusButton,
                               QAction* calculateAction, LoanSession& session,
                               std::function<void(QObject*)> calculate, QObject* parent)
    : QObject(parent), action_(action), statusButton_(statusButton),
      calculateAction_(calculateAction), session_(session), calculate_(std::move(calculate)) {}

void AutoCalcSwitch::load(const QString& stored) {
    state_ = stored;
    show(isOn());
}

void AutoCalcSwitch::start(QObject* sender) {
    // A hand-edited value: the designed OFF look, the value itself kept.
    show(isOn());
    if (isOn())
        calculate_(sender);
    write();
}

void AutoCalcSwitch::toggle() {
    // Only "ON" is on: a hand-edited value such as "on", kept until now, switches on as "OFF"
    // does.
    if (isOn()) {
        show(false);
        state_ = QStringLiteral("OFF");
    } else {
        show(true);
        state_ = QStringLiteral("ON");
        calculate_(action_);
    }
    write();
}

void AutoCalcSwitch::setOff() {
    show(false);
    state_ = QStringLiteral("OFF");
}

void AutoCalcSwitch::show(bool on) {
    statusButton_->setCaption(on ? tr("AutoCalc Grid:  ON") : tr("AutoCalc Grid:  OFF"), true);
    const QString hint = on ? tr("Click to turn off AutoCalc") : tr("Click to turn on AutoCalc");
    action_->setStatusTip(hint);
    statusButton_->setStatusTip(hint);
    action_->setChecked(on);
    calculateAction_->setVisible(!on);
    // The button's hint shows only as the mouse enters it; under the mouse, it changes now.
    if (statusButton_->underMouse())
        emit hintShown(hint);
}

void AutoCalcSwitch::write() {
    session_.writeAutoCalc(state_);
}

} // namespace app
