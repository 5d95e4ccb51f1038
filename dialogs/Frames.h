#pragma once

#include "platform/widgets/Looks.h"

#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QPushButton>

// Pieces the information windows share: the white bevelled panel and the OK button.
namespace dialogs {

inline QFrame* WhitePanel(QWidget* parent, const QRect& geometry, int bevel = 2) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(bevel);
    panel->setAutoFillBackground(true);
    platform::SetBackground(panel, QPalette::Window, Qt::white);
    return panel;
}

inline QPushButton* OkButton(QWidget* parent, const QRect& geometry, const QString& hint) {
    auto* ok = new QPushButton(QIcon(QStringLiteral(":/images/ok.svg")),
                               QCoreApplication::translate("dialogs", " &OK"), parent);
    ok->setObjectName(QStringLiteral("btnClose"));
    ok->setGeometry(geometry);
    ok->setToolTip(hint.trimmed());
    ok->setDefault(true);
    return ok;
}

} // namespace dialogs
