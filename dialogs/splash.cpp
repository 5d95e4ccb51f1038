#include "dialogs/splash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSvgWidget>
#include <QVBoxLayout>

TSplashScreen::TSplashScreen(int intervalMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QStringLiteral("Tallowind"));
    setFixedSize(326, 194);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* outer = new QFrame(this);
    outer->setObjectName(QStringLiteral("Panel1"));
    outer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    outer->setLineWidth(3);
    outer->setGeometry(rect());
    outer->setAutoFillBackground(true);
    QPalette white = outer->palette();
    white.setColor(QPalette::Window, Qt::white);
    outer->setPalette(white);
    auto* image = new QSvgWidget(QStringLiteral(":/images/splash.svg"), outer);
    image->setObjectName(QStringLiteral("Image1"));
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(image);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Timer1.setInterval(intervalMs);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
}

void TSplashScreen::Timer1Timer() {
    Timer1.stop();
    emit timerFired();
    close();
}
