#pragma once

#include "calc/AprTable.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QAction;

namespace platform {
class GraphicButton;
}

namespace app {

class LoanSession;

// A modeless window that shows figures of the loan session's last run. It follows every new
// run, but computes only while it is shown, so that a hidden window costs a
// calculation nothing and its math errors reach the user only when the figures are wanted.
class LoanWindow : public QWidget {
    Q_OBJECT
public:
    // The loan of the last calculation. While the window is shown its figures are computed at
    // once; a math error (calc::EMathError) empties the window, forgets the loan and
    // propagates to the caller, whose error handling reports it like the table's.
    void setLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures);
    // No loan: the window shows no figures (after a reset).
    void clear();
    // Takes the session's last run, then each run it completes, and no loan at its reset.
    void follow(const LoanSession& session);
    // Computes the loan if it is new, then shows the window in front, restored if it was
    // minimised. A math error propagates as from setLoan, and the window is not shown.
    void open();

    bool hasLoan() const { return loan_.has_value(); }
    QAction* closeAction() const { return close_; }

protected:
    explicit LoanWindow(QWidget* parent);

    // Computes and shows the figures of a loan. A math error must leave the window's own state
    // consistent; the window is then emptied with showNoLoan.
    virtual void showLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures) = 0;
    virtual void showNoLoan() = 0;
    // Something the figures depend on besides the loan changed: the loan is computed again as
    // setLoan computes a new one.
    void recompute();
    // Sets every text that the current language decides. Overrides set their own texts and
    // then call this one, which also captions the command buttons from their actions.
    virtual void retranslate();
    // A button for `command`, captioned with the command's text beside its picture.
    platform::GraphicButton* addCommandButton(QAction* command, QWidget* parent);

    void changeEvent(QEvent* event) override;

private:
    struct Loan {
        calc::LoanInputs inputs;
        calc::LoanFigures figures;
    };
    void refresh();

    std::optional<Loan> loan_;
    bool stale_ = false; // the loan came while the window was hidden
    QAction* close_;
    std::vector<std::pair<platform::GraphicButton*, QAction*>> buttons_;
};

} // namespace app
