#pragma once

#include "platform/update/UpdateUser.h"

#include <QCoreApplication>

#include <memory>

class QProgressDialog;
class QWidget;

namespace dialogs {

// The update wizard's side of the update protocol: message boxes for its questions and news,
// a modal waiting window with Cancel while a transfer runs (with the bytes received during a
// download), and a read-me window.
class UpdateWindows : public platform::UpdateUser {
    Q_DECLARE_TR_FUNCTIONS(UpdateWindows)
public:
    // `parent` owns the windows; none for windows of their own.
    explicit UpdateWindows(QWidget* parent = nullptr);
    ~UpdateWindows() override;

    void tell(const QString& text) override;
    bool ask(const QString& text) override;
    SaveChoice askSavePath(const QString& caption, const QString& proposedPath,
                           const QStringList& filters) override;
    void waitStarted(const QString& text, std::function<void()> cancel) override;
    void progress(qint64 received, qint64 total) override;
    void waitEnded() override;
    void showReadMe(const QString& text) override;

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> waiting_;
    QString waitingText_;
};

} // namespace dialogs
