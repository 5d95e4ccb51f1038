#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace platform {

namespace {

void ShowBox(const MessageRequest& request) {
    QMessageBox box(QMessageBox::Information, request.title, request.text, QMessageBox::Ok,
                    request.parent);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

MessageShower& Shower() {
    static MessageShower shower;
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
    return std::exchange(Shower(), std::move(shower));
}

} // namespace platform
