#include "dialogs/TfrmUpdate.h"

#include "dialogs/Frames.h"
#include "dialogs/UpdateWindows.h"

#include "platform/update/WebFileInfo.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBox.h"
#include "product/Product.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSvgWidget>
#include <QTimer>

namespace dialogs {

TfrmUpdate::TfrmUpdate(platform::TWebFileInfo& webFileInfo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      WebFileInfo(webFileInfo), FUpdateWindows(std::make_unique<dialogs::UpdateWindows>(parent)) {
    setObjectName(QStringLiteral("frmUpdate"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Corvander Software, LLC's Update Wizard"));
    setFont(platform::ArialPixels(11));
    setFixedSize(411, 220);

    QFrame* panel = dialogs::WhitePanel(this, QRect(6, 6, 399, 186));

    auto* image = new QSvgWidget(QStringLiteral(":/images/update-wizard.svg"), panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(232, 19, 144, 155);

    // Positions are within the window; the panel starts at 6,6.
    auto label = [panel](const char* name, const QString& text, int x, int top, bool rightEdge,
                         const QColor& colour, bool bold = false) {
        auto* l = new QLabel(text, panel);
        l->setTextFormat(Qt::PlainText); // the server's texts read as they are sent
        if (name)
            l->setObjectName(QLatin1String(name));
        l->setFont(platform::ArialPixels(11, bold));
        platform::SetTextColour(l, colour);
        l->adjustSize();
        if (rightEdge) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->move(x - 6 - l->width(), top - 6);
        } else {
            l->resize(std::max(l->width(), 200), l->height());
            l->move(x - 6, top - 6);
        }
        return l;
    };
    label("Label7", tr("Current Application"), 17, 14, false, Qt::black, true);
    label(nullptr, tr("Application Name:"), 150, 34, true, Qt::black);
    label("lblApplicationName", QStringLiteral(" Tallowind"), 156, 34, false, Qt::blue);
    label(nullptr, tr("Developer:"), 150, 53, true, Qt::black);
    label("lblDeveloper", QStringLiteral(" Corvander Software"), 156, 53, false, Qt::blue);
    label(nullptr, tr("Your Current Version:"), 150, 72, true, Qt::black);
    lblCurrentVersion = label("lblCurrentVersion", QString(), 157, 72, false, Qt::blue);
    label(nullptr, tr("Current Compile Date:"), 150, 91, true, Qt::black);
    lblCurrentCompileDate = label("lblCurrentCompileDate", QString(), 157, 91, false, Qt::blue);
    lblUpdateStatus =
        label("lblUpdateStatus", tr("Update Status:  Unknown"), 17, 123, false, Qt::black, true);
    label(nullptr, tr("Newest Version on Server:"), 150, 145, true, Qt::black);
    lblVersion =
        label("lblVersion", tr("Status Unknown"), 157, 145, false, QColor(0xC0, 0xC0, 0xC0));
    label(nullptr, tr("New Version Compile Date:"), 150, 163, true, Qt::black);
    lblDate = label("lblDate", tr("Status Unknown"), 157, 163, false, QColor(0xC0, 0xC0, 0xC0));

    btnRetrieveUpdate = new QPushButton(QIcon(QStringLiteral(":/images/update.svg")),
                                        tr(" &Retrieve Update"), this);
    btnRetrieveUpdate->setObjectName(QStringLiteral("btnRetrieveUpdate"));
    btnRetrieveUpdate->setGeometry(140, 194, 127, 25);
    btnRetrieveUpdate->setToolTip(tr("Retrieve Update ..."));
    btnRetrieveUpdate->hide();
    btnClose = new QPushButton(QIcon(QStringLiteral(":/images/close.svg")),
                               tr(" &Close Update Wizard"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(268, 194, 137, 25);
    btnClose->setToolTip(tr("Close Update Center"));
    btnClose->setDefault(true);

    using platform::Guarded;
    connect(btnRetrieveUpdate, &QPushButton::clicked, this, Guarded([this] { RetrieveUpdate(); }));
    connect(btnClose, &QPushButton::clicked, this, Guarded([this] { CloseUpdateCenter(); }));
    FormCreate();
}

TfrmUpdate::~TfrmUpdate() = default;

void TfrmUpdate::FormCreate() {
    lblCurrentVersion->setText(QLatin1String(product::kVersionText));
    lblCurrentCompileDate->setText(
        QCoreApplication::translate(product::kTextContext, product::kCompileDate));
}

void TfrmUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FChecked) {
        FChecked = true;
        // Once the window is up, so that the user sees what is being checked.
        QTimer::singleShot(0, this, platform::Guarded([this] { CheckUpdate(); }));
    }
}

void TfrmUpdate::CheckUpdate() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!WebFileInfo.FetchInfo(*FUpdateWindows)) {
        restore.dismiss();
        QApplication::restoreOverrideCursor();
        platform::ShowInformation(this, QApplication::applicationName(),
                                  tr("Get Info failed due to:\r\n") +
                                      WebFileInfo.results().LastError);
        return;
    }
    platform::SetTextColour(lblUpdateStatus, Qt::red);
    lblUpdateStatus->setText(tr("Update Information"));
    platform::SetTextColour(lblDate, Qt::blue);
    lblDate->setText(WebFileInfo.results().ProductDateStr);
    platform::SetTextColour(lblVersion, Qt::blue);
    lblVersion->setText(WebFileInfo.results().ProductVersion);
    if (IsUpdateAvailable())
        btnRetrieveUpdate->show();
    else
        lblUpdateStatus->setText(tr("No Updated Version Available"));
}

bool TfrmUpdate::IsUpdateAvailable() const {
    return platform::TWebFileInfo::IsNewer(QLatin1String(product::kVersionText),
                                           lblVersion->text());
}

void TfrmUpdate::RetrieveUpdate() {
    // A failed download or read-me lets go of the information, and the button, shown once,
    // stays; retrieving then reads the page again first instead of doing nothing.
    WebFileInfo.RetrieveAndInstall(*FUpdateWindows);
}

void TfrmUpdate::CloseUpdateCenter() {
    close();
}

} // namespace dialogs
