#include "dialogs/TfrmDisclaim.h"

#include "dialogs/Frames.h"

#include <QLabel>

namespace dialogs {

TfrmDisclaim::TfrmDisclaim(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmDisclaim"));
    setWindowTitle(tr("Disclaimer"));
    setFont(platform::ArialPixels(11));
    setFixedSize(224, 159);

    QFrame* panel = dialogs::WhitePanel(this, QRect(0, 0, 224, 131));
    auto label = [panel](const char* name, const QRect& place, const QString& text,
                         const QColor& colour, bool bold) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        platform::SetTextColour(l, colour);
        l->setFont(platform::ArialPixels(11, bold));
    };
    label("Label3", QRect(11, 8, 198, 28),
          tr("NOTE:  While effort was made to ensure the accuracy of these calculations,"),
          Qt::black, false);
    label("Label10", QRect(8, 38, 200, 56),
          tr("there is  NO WARRANTY,  expressed or implied, for the accuracy or applicability of "
             "this information to your particular financial question."),
          Qt::red, true);
    label("Label12", QRect(7, 95, 205, 28),
          tr("Please consult your own financial advisor before making any financial decision."),
          Qt::black, false);

    QPushButton* ok =
        dialogs::OkButton(this, QRect(55, 133, 115, 25), tr(" Close Disclaimer window."));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace dialogs
