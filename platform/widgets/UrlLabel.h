#pragma once

#include "platform/gui/Links.h"

#include <QLabel>

namespace platform {

// A label that shows a web address, blue and underlined, red while the mouse is over it, and
// opens the address when pressed.
class UrlLabel : public QLabel {
    Q_OBJECT
public:
    UrlLabel(const Link& link, QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Link link_;
};

} // namespace platform
