/*
 * Shows one-button information boxes through a replaceable shower. ShowInformation packs its
 * arguments into a request and hands it to the installed shower. When none is installed, it goes
 * to ShowBox, which runs a QMessageBox centred on the primary screen.
 */
#include "platform/MessageBox.h"

#include "platform/Seam.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace platform {

namespace {

void ShowBox(const MessageRequest& request) {
    QMessageBox box(QMessageBox::Information, request.title, request.text, QMessageBox::Ok,
                    request.parent);
    // Sizing first makes rect() the box's final size, so the move below centres it; the primary
    // screen is used whatever the parent is.
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

Seam<void(const MessageRequest&)>& Shower() {
    static Seam<void(const MessageRequest&)> shower;
    return shower;
}

} // namespace

void ShowInformation(QWidget* parent, const QString& title, const QString& text) {
    const MessageRequest request{parent, title, text};
    if (Shower())
        Shower()(request);
    else
        ShowBox(request);
}

MessageShower SetMessageShower(MessageShower shower) {
    return Shower().replace(std::move(shower));
}

} // namespace platform
