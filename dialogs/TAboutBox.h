#pragma once

#include <QDialog>

class QLabel;

namespace dialogs {

// The About window: the product picture, version, compile date, copyright and the maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QLabel* lblVersion;
    QLabel* lblCompileDate;
    QLabel* lblCopyright;
    QLabel* lblRights;
};

} // namespace dialogs
