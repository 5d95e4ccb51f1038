#include "app/InfoWindows.h"

#include "dialogs/TAboutBox.h"
#include "dialogs/TfrmDisclaim.h"
#include "dialogs/TfrmUpdate.h"
#include "platform/update/WebFileInfo.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Looks.h"
#include "product/Product.h"

namespace app {

namespace {

// A fresh information window for each opening, shown modally in the middle of the screen and
// disposed of when it closes.
template <typename Window> void ShowFresh(QWidget* behind) {
    behind->repaint(); // whole behind the new window
    Window window(behind);
    platform::CentreOnScreen(&window);
    window.exec();
}

} // namespace

InfoWindows::InfoWindows(const QString& helpFile, QWidget* owner)
    : QObject(owner), helpFile_(helpFile), owner_(owner) {
    const QString page = qEnvironmentVariable(product::kUpdatePageVariable);
    updatePage_ = QUrl(page.isEmpty() ? QLatin1String(product::kUpdatePage) : page);
}

platform::HelpViewer& InfoWindows::help() {
    if (!help_)
        help_ = new platform::HelpViewer(helpFile_, owner_);
    return *help_;
}

void InfoWindows::quitHelp() {
    if (help_)
        help_->quit();
}

void InfoWindows::showAbout() {
    ShowFresh<dialogs::TAboutBox>(owner_);
}

void InfoWindows::showDisclaimer() {
    ShowFresh<dialogs::TfrmDisclaim>(owner_);
}

void InfoWindows::showUpdate() {
    owner_->repaint(); // whole behind the wizard
    if (!webFileInfo_) {
        // Made at the first check: it keeps what it fetched for the rest of the run.
        webFileInfo_ = new platform::TWebFileInfo(this);
        webFileInfo_->inputs().CurrentVersion = QLatin1String(product::kVersionText);
        webFileInfo_->inputs().HomeURL = updatePage_;
        for (const char* key : product::kUpdatePublicKeys)
            webFileInfo_->inputs().PublicKeys << QByteArray(key);
        connect(webFileInfo_, &platform::TWebFileInfo::exitRequested, this,
                &InfoWindows::exitRequested, Qt::QueuedConnection);
    }
    auto* wizard = new dialogs::TfrmUpdate(*webFileInfo_, owner_);
    platform::CentreOnScreen(wizard);
    wizard->exec(); // it deletes itself on closing
}

} // namespace app
