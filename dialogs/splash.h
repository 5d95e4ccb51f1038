#pragma once

#include <QTimer>
#include <QWidget>

// The splash window: the splash picture on a bevelled white panel, on top of other windows,
// until its timer fires once.
class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(int intervalMs = 5000);

    QTimer Timer1; // disabled until start-up enables it

signals:
    void timerFired();

private:
    void Timer1Timer();
};
