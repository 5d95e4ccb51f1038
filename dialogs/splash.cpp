#include "dialogs/splash.h"

#include "dialogs/Frames.h"

#include <QApplication>
#include <QFrame>
#include <QSvgWidget>
#include <QVBoxLayout>

TSplashScreen::TSplashScreen(int intervalMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QStringLiteral("Tallowind"));
    setFixedSize(326, 194);
    setAttribute(Qt::WA_ShowWithoutActivating);

    QFrame* outer = dialogs::WhitePanel(this, rect(), 3);
    auto* image = new QSvgWidget(QStringLiteral(":/images/splash.svg"), outer);
    image->setObjectName(QStringLiteral("Image1"));
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(image);

    platform::CentreOnScreen(this);

    Timer1.setInterval(intervalMs);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
}

void TSplashScreen::Timer1Timer() {
    Timer1.stop();
    emit timerFired();
    close();
}

void TSplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
}

void TSplashScreen::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool TSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    // A modal window (a message box, say) is shown before it reaches the screen: the splash,
    // which stays on top, steps aside first so that it hides nothing the user must answer.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal()) {
            Timer1.stop();
            close();
        }
    }
    return QWidget::eventFilter(watched, event);
}
