#pragma once

#include "platform/widgets/Looks.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>

#include <algorithm>

// Pieces the information windows share: the white bevelled panel, the OK button and the
// pictures with lettering in the user's language.
namespace dialogs {

// A line of lettering, in the units of its picture (pixels at the picture's own size).
struct Lettering {
    QString text;
    int pixels; // the height of its Arial
    bool bold;
    QColor colour;
    QPointF at; // where its baseline starts, or its middle when centred
    bool centred = false;
};

// A picture drawn without lettering, with its lines of text drawn over it at run time, so
// that they are in the user's language. A line too long for the picture (a long translation)
// is set smaller until it fits inside the picture's margin. A screen reader reads the lines as
// the picture's name.
class LetteredPicture : public QSvgWidget {
public:
    LetteredPicture(const QString& file, QList<Lettering> lines, QWidget* parent)
        : QSvgWidget(file, parent), lines_(std::move(lines)) {
        QStringList texts;
        for (const Lettering& line : lines_)
            texts << line.text;
        setAccessibleName(texts.join(QStringLiteral(". ")));
    }

    QStringList lines() const {
        QStringList texts;
        for (const Lettering& line : lines_)
            texts << line.text;
        return texts;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QSvgWidget::paintEvent(event);
        const QSizeF own = renderer()->viewBoxF().size();
        if (own.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(width() / own.width(), height() / own.height());
        constexpr double kMargin = 8;
        for (const Lettering& line : lines_) {
            const double room =
                line.centred ? 2 * (std::min(line.at.x(), own.width() - line.at.x()) - kMargin)
                             : own.width() - kMargin - line.at.x();
            QFont font = platform::ArialPixels(line.pixels, line.bold);
            while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(line.text) > room)
                font.setPixelSize(font.pixelSize() - 1);
            const double width = QFontMetricsF(font).horizontalAdvance(line.text);
            painter.setFont(font);
            painter.setPen(line.colour);
            painter.drawText(
                QPointF(line.centred ? line.at.x() - width / 2 : line.at.x(), line.at.y()),
                line.text);
        }
    }

private:
    QList<Lettering> lines_;
};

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
