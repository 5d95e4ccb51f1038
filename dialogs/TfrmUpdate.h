#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class TWebFileInfo;
}
namespace dialogs {

class UpdateWindows;

// The update wizard: shows the running version, asks the update-information component for
// the newest one as it opens, and offers to retrieve it when it is newer. A fresh window for
// every opening; it deletes itself when closed.
class TfrmUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUpdate(platform::TWebFileInfo& webFileInfo, QWidget* parent = nullptr);
    ~TfrmUpdate() override;

    bool IsUpdateAvailable() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void CheckUpdate();
    void RetrieveUpdate();
    void CloseUpdateCenter();

    platform::TWebFileInfo& WebFileInfo;
    // What the component asks and tells, in windows over the wizard's caller.
    std::unique_ptr<dialogs::UpdateWindows> FUpdateWindows;
    bool FChecked = false;
    QLabel* lblCurrentVersion;
    QLabel* lblCurrentCompileDate;
    QLabel* lblUpdateStatus;
    QLabel* lblVersion;
    QLabel* lblDate;
    QPushButton* btnRetrieveUpdate;
    QPushButton* btnClose;
};

} // namespace dialogs
