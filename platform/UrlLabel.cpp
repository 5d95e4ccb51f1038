/*
 * Shows a link's address as underlined text that turns red while the pointer is over it and blue
 * again when it leaves. A mouse press, not a release, opens the link.
 */
#include "platform/UrlLabel.h"

#include <QMouseEvent>

namespace platform {

UrlLabel::UrlLabel(const Link& link, QWidget* parent) : QLabel(link.address, parent), link_(link) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setColour(Qt::blue);
}

void UrlLabel::setColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void UrlLabel::enterEvent(QEnterEvent* event) {
    setColour(Qt::red);
    QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event) {
    setColour(Qt::blue);
    QLabel::leaveEvent(event);
}

void UrlLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    link_.open();
}

} // namespace platform
