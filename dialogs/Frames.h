#pragma once

#include <QFrame>
#include <QIcon>
#include <QPushButton>

// Pieces the information windows share: the white bevelled panel and the OK button.
namespace dialogs {

inline QFrame* WhitePanel(QWidget* parent, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    return panel;
}

inline QPushButton* OkButton(QWidget* parent, const QRect& geometry, const QString& hint) {
    auto* ok =
        new QPushButton(QIcon(QStringLiteral(":/images/ok.svg")), QStringLiteral(" &OK"), parent);
    ok->setObjectName(QStringLiteral("btnClose"));
    ok->setGeometry(geometry);
    ok->setToolTip(hint.trimmed());
    ok->setDefault(true);
    return ok;
}

inline QFont ArialPixels(int pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    return f;
}

} // namespace dialogs
