#include "platform/widgets/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

QRect WorkArea(const QWidget* window) {
    // A window that belongs to another opens on that window's screen.
    const QWidget* anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// `resize` is false for a window that has not shown yet: its size is not final, and a size
// set now would keep its layout from giving it one as it shows.
void Place(QWidget* window, bool resize) {
    const QRect area = WorkArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = FrameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    if (resize && (window->width() > room.width() || window->height() > room.height()))
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
    const QSize outer = window->size().grownBy(frame);
    // A window larger than the work area still keeps its title bar on the screen.
    const QPoint topLeft(std::max(area.left(), area.left() + (area.width() - outer.width()) / 2),
                         std::max(area.top(), area.top() + (area.height() - outer.height()) / 2));
    window->move(topLeft); // a window's position is that of its frame
}

// Places the window as it shows, and once more when the window manager has framed it, then
// lets go, so that the user's own moves are left alone.
class Placer : public QObject {
public:
    explicit Placer(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the window reaches the screen, with its layout settled.
            Place(window_, true);
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if (window_->isVisible() && !FrameMargins(window_).isNull()) {
                window_->removeEventFilter(this);
                // After the window's own show handling, which may still settle its size.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        Place(window_, true);
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            }
            break;
        case QEvent::Hide:
            window_->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void CentreOnScreen(QWidget* window) {
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate(); // a window of fixed size takes it now
    const bool shown = window->isVisible();
    Place(window, shown);
    if (!shown || FrameMargins(window).isNull())
        new Placer(window);
}

} // namespace platform
