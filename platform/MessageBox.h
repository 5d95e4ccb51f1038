#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// A modal message box with one OK button. Tests replace the shower to answer boxes
// themselves; the program uses the default, a QMessageBox centred on the screen.
struct MessageRequest {
    QWidget* parent = nullptr;
    QString title;
    QString text;
};

using MessageShower = std::function<void(const MessageRequest&)>;

void ShowInformation(QWidget* parent, const QString& title, const QString& text);

// Installs `shower` and returns the one it replaces; an empty function restores the default.
MessageShower SetMessageShower(MessageShower shower);

} // namespace platform
