#pragma once

#include <QTimer>
#include <QWidget>

// The splash window: the splash picture on a bevelled white panel, on top of other windows,
// until its timer fires once, or until a window the user must answer opens: that never opens
// under the splash.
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

private:
    void Timer1Timer();
};
