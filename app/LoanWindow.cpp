#include "app/LoanWindow.h"

#include "app/LoanSession.h"
#include "platform/widgets/GraphicButton.h"
#include "platform/widgets/Looks.h"

#include <QAction>
#include <QEvent>

namespace app {

LoanWindow::LoanWindow(QWidget* parent) : QWidget(parent, Qt::Window), close_(new QAction(this)) {
    setFont(platform::ArialPixels(11));
    platform::ReadWindowsAsWindows(); // a window of its own, not a filler
    close_->setObjectName(QStringLiteral("actClose"));
    close_->setIcon(QIcon(QStringLiteral(":/images/close.svg")));
    addAction(close_);
    connect(close_, &QAction::triggered, this, &QWidget::close);
    platform::CentreOnScreen(this); // as it first shows, at its final size
}

void LoanWindow::follow(const LoanSession& session) {
    connect(&session, &LoanSession::runCompleted, this,
            [this](const LoanRun& run) { setLoan(run.inputs, run.figures); });
    connect(&session, &LoanSession::runReset, this, &LoanWindow::clear);
    if (const auto& run = session.lastRun())
        setLoan(run->inputs, run->figures);
}

void LoanWindow::retranslate() {
    close_->setText(tr("&Close"));
    close_->setStatusTip(tr("Close this window"));
    close_->setShortcuts({QKeySequence::mnemonic(close_->text()), QKeySequence(Qt::Key_Escape)});
    for (const auto& [button, command] : buttons_) {
        button->setCaption(command->text(), false, true);
        button->setStatusTip(command->statusTip());
        button->setToolTip(command->statusTip());
    }
}

platform::GraphicButton* LoanWindow::addCommandButton(QAction* command, QWidget* parent) {
    // No status bar here: the hint pops up as a tool tip.
    auto* button = new platform::GraphicButton(command, parent, true);
    button->setObjectName(command->objectName().replace(0, 3, QStringLiteral("btn")));
    buttons_.emplace_back(button, command);
    return button;
}

void LoanWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LoanWindow::setLoan(const calc::LoanInputs& inputs, const calc::LoanFigures& figures) {
    loan_ = Loan{inputs, figures};
    stale_ = true;
    if (isVisible())
        refresh();
    else
        showNoLoan(); // lets go of the last loan's figures until they are wanted
}

void LoanWindow::recompute() {
    if (loan_)
        setLoan(loan_->inputs, loan_->figures); // copied before loan_ is replaced
}

void LoanWindow::clear() {
    loan_.reset();
    stale_ = false;
    showNoLoan();
}

void LoanWindow::open() {
    if (stale_)
        refresh();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void LoanWindow::refresh() {
    stale_ = false;
    if (!loan_) {
        showNoLoan();
        return;
    }
    try {
        showLoan(loan_->inputs, loan_->figures);
    } catch (...) {
        loan_.reset();
        showNoLoan();
        throw;
    }
}

} // namespace app
