#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;

namespace platform {
class GraphicButton;
}

namespace app {

class LoanSession;

// The AutoCalc switch of the main window: its state as the settings file keeps it ("ON",
// "OFF", or a hand-edited value, which counts as off but is kept until the user switches), its
// look on the menu's action, the status button and the Calculate command, and its write.
class AutoCalcSwitch : public QObject {
    Q_OBJECT
public:
    // `calculate` runs the calculation as the named control's command would.
    AutoCalcSwitch(QAction* action, platform::GraphicButton* statusButton, QAction* calculateAction,
                   LoanSession& session, std::function<void(QObject* sender)> calculate,
                   QObject* parent);

    const QString& state() const { return state_; }
    bool isOn() const { return state_ == QLatin1String("ON"); }

    // The state as stored, shown; nothing is written.
    void load(const QString& stored);
    // At start-up, once the window is on the screen: an "ON" state calculates as `sender`'s
    // command, then the state is written.
    void start(QObject* sender);
    // The user's switch: off when "ON", else on with a calculation; then the state is written.
    void toggle();
    // Off without a write, as a reset leaves it.
    void setOff();

    void show(bool on);
    // A failed write is reported by the session.
    void write();

signals:
    // The hint of the status button, changed while the mouse is over it.
    void hintShown(const QString& hint);

private:
    QAction* action_;
    platform::GraphicButton* statusButton_;
    QAction* calculateAction_;
    LoanSession& session_;
    std::function<void(QObject*)> calculate_;
    QString state_ = QStringLiteral("OFF");
};

} // namespace app
