#include "app/ScrollingContent.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace app {

QScrollArea* ScrollingContent(QWidget* window, QWidget* content, QLayout* buttons) {
    auto* outer = new QVBoxLayout(window);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("contentArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes through the content
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    outer->addLayout(buttons);
    return scroll;
}

void FitToContent(QWidget* window, QScrollArea* scroll) {
    // The area asks for the whole content, up to what the screen holds: the window grows with
    // what it shows, and scrolls only on a screen too small for it.
    window->ensurePolished();
    scroll->widget()->layout()->activate();
    QLayout* outer = window->layout();
    const QMargins m = outer->contentsMargins();
    int below = m.top() + m.bottom();
    for (int i = 0; i < outer->count(); ++i)
        if (outer->itemAt(i)->widget() != scroll)
            below += outer->itemAt(i)->sizeHint().height() + outer->spacing();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // A title bar and frame's allowance.
    constexpr int kFrame = 40;
    const QSize room = screen ? screen->availableGeometry().size() -
                                    QSize(m.left() + m.right() + kFrame, below + kFrame)
                              : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize want = scroll->widget()->sizeHint();
    if (want.height() > room.height()) // a vertical scroll bar beside the content
        want.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
    scroll->setMinimumSize(want.boundedTo(room).expandedTo(QSize(0, 0)));
}

} // namespace app
