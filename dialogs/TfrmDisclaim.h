#pragma once

#include <QDialog>

namespace dialogs {

// The accuracy disclaimer.
class TfrmDisclaim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDisclaim(QWidget* parent = nullptr);
};

} // namespace dialogs
