#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QWindow;

namespace dialogs {

// The splash window: the splash picture on a bevelled white panel, on top of other windows,
// until its timer fires once, until the user clicks it, or until a window the user must answer
// opens: that never opens under the splash. It never takes the keyboard, and a click on it
// goes on to the window under it, so the main window's fields take their clicks at once.
class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(int intervalMs = 5000);

    QTimer Timer1; // disabled until start-up enables it

signals:
    void timerFired();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Timer1Timer();
    // Hands a mouse event that reached the splash to the program's window under it.
    void passOn(const QMouseEvent& event);

    QPointer<QWindow> FUnder; // the window a click on the splash went on to
};

} // namespace dialogs
