#pragma once

#include <QDialog>

// The accuracy disclaimer.
class TfrmDisclaim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDisclaim(QWidget* parent = nullptr);
};
