#include "dialogs/TSplashScreen.h"

#include "dialogs/Frames.h"
#include "product/Product.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace dialogs {

TSplashScreen::TSplashScreen(int intervalMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("SplashScreen"));
    setWindowTitle(QStringLiteral("Tallowind"));
    setFixedSize(326, 194);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    QFrame* outer = dialogs::WhitePanel(this, rect(), 3);
    // The lettering of the picture, at Liberation Sans's (Arial's) metrics, in the user's
    // language; names stay as they are.
    const QColor teal(0x1a, 0x9c, 0x8c);
    const QColor navy(0x1d, 0x3f, 0x6e);
    const QColor grey(0x55, 0x55, 0x55);
    const QColor light(0x77, 0x77, 0x77);
    auto* image = new dialogs::LetteredPicture(
        QStringLiteral(":/images/splash.svg"),
        {
            {QStringLiteral("Corvander Software"), 13, true, teal, {126, 58}},
            {QLatin1String(product::kAppTitle), 38, true, navy, {124, 98}},
            {tr("Mortgage APR spread calculator"), 11, false, grey, {126, 118}},
            {tr("Version %1 - %2")
                 .arg(QLatin1String(product::kVersionText), QString::fromUtf8(product::kCopyright)),
             9,
             false,
             light,
             {157, 158},
             true},
            {tr("All rights reserved. Freeware: see the disclaimer before use."),
             9,
             false,
             light,
             {157, 171},
             true},
        },
        outer);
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

void TSplashScreen::mousePressEvent(QMouseEvent* event) {
    // The user wants what lies under the splash: it goes, and the click goes on to that.
    Timer1.stop();
    close();
    FUnder.clear();
    const QPoint global = event->globalPosition().toPoint();
    QWidget* target = QApplication::widgetAt(global);
    if (target && target->window() != this) {
        QWidget* window = target->window();
        window->activateWindow();
        FUnder = window->windowHandle();
        passOn(*event);
    }
    event->accept();
}

void TSplashScreen::mouseMoveEvent(QMouseEvent* event) {
    passOn(*event);
    event->accept();
}

void TSplashScreen::mouseReleaseEvent(QMouseEvent* event) {
    passOn(*event);
    FUnder.clear();
    event->accept();
}

void TSplashScreen::passOn(const QMouseEvent& event) {
    if (!FUnder)
        return;
    const QPointF global = event.globalPosition();
    const QPointF local = FUnder->mapFromGlobal(global);
    QMouseEvent passed(event.type(), local, local, global, event.button(), event.buttons(),
                       event.modifiers(), event.pointingDevice());
    QCoreApplication::sendEvent(FUnder, &passed);
}

} // namespace dialogs
