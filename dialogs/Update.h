#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class TWebFileInfo;
}

// The update wizard: shows the running version, asks the update-information component for
// the newest one as it opens, and offers to retrieve it when it is newer. A fresh window for
// every opening; it deletes itself when closed.
class TfrmUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUpdate(platform::TWebFileInfo& webFileInfo, QWidget* parent = nullptr);

    bool IsUpdateAvailable() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void CheckUpdate();
    void RetrieveUpdate();
    void CloseUpdateCenter();

    platform::TWebFileInfo& WebFileInfo;
    bool FChecked = false;
    QLabel* lblCurrentVersion;
    QLabel* lblCurrentCompileDate;
    QLabel* lblUpdateStatus;
    QLabel* lblVersion;
    QLabel* lblDate;
    QPushButton* btnRetrieveUpdate;
    QPushButton* btnClose;
};
