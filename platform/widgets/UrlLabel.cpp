#include "platform/widgets/UrlLabel.h"

#include "platform/widgets/Looks.h"

#include <QMouseEvent>

namespace platform {

UrlLabel::UrlLabel(const Link& link, QWidget* parent) : QLabel(link.address, parent), link_(link) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    SetTextColour(this, Qt::blue);
}

void UrlLabel::enterEvent(QEnterEvent* event) {
    SetTextColour(this, Qt::red);
    QLabel::enterEvent(event);
}

void UrlLabel::leaveEvent(QEvent* event) {
    SetTextColour(this, Qt::blue);
    QLabel::leaveEvent(event);
}

void UrlLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    link_.open();
}

} // namespace platform
