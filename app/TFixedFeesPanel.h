#pragma once

#include "calc/FeeItems.h"
#include "calc/TextForms.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace platform {
class PictureField;
}

namespace app {

// The panel over the input area where the fixed fees are itemised: eight items, their total,
// a title and an OK button. It lays the controls out and adds the items up; the main window
// decides when it shows, closes and what a total does.
class TFixedFeesPanel : public QWidget {
    Q_OBJECT
public:
    TFixedFeesPanel(const calc::NumberConventions& conventions, QWidget* parent);

    void setTotal(double total);
    double total() const;

    // The items as the fields hold them; their total() is what Add Fees sums.
    calc::FeeItems items() const;
    void clearItems(); // every item and the total to 0

    platform::PictureField* firstItem() const { return FItems[0]; }

signals:
    void fieldExited(); // the focus left an item or the total
    void okClicked();
    void titleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<platform::PictureField*, 8> FItems{}; // in summation order
    platform::PictureField* edtTotal = nullptr;
    QWidget* lblTitle = nullptr;
};

} // namespace app
