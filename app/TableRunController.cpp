#include "app/TableRunController.h"

#include "app/FillProgress.h"
#include "app/InputPanel.h"
#include "app/RunScheduler.h"
#include "app/TableView.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>

namespace app {

// Shows the engine's results in the window as each becomes known.
class TableRunController::GridSink : public calc::AprTableSink {
public:
    explicit GridSink(TableRunController& c) : c_(c) {}
    void downPaymentKnown(double d) override { c_.panel_.showDownPayment(d); }
    void figuresKnown(const calc::LoanFigures& f) override { c_.panel_.showFigures(f); }
    void tableStarts() override { c_.clean(); }
    void cellKnown(int col, int row, const std::string& text,
                   std::optional<double> value) override {
        c_.grid_.setEngineCell(col, row, text, value);
        if (col > 0 && row > 0)
            c_.progress_.showCellsDone(++rateCells_);
    }

private:
    TableRunController& c_;
    int rateCells_ = 0;
};

TableRunController::TableRunController(LoanSession& session, InputPanel& panel, TableView& grid,
                                       FillProgress& progress, const MainCommands& commands,
                                       QObject* parent)
    : QObject(parent), session_(session), panel_(panel), grid_(grid), progress_(progress),
      commands_(commands) {
    // Before any loan window's: the table and the figures show before the windows follow.
    connect(&session_, &LoanSession::runCompleted, this, &TableRunController::runCompleted);
    // A chart prepared in the middle of a run would read a table and figures half rewritten.
    connect(&session_.runs(), &RunScheduler::runningChanged, this,
            &TableRunController::updateCommands);
}

void TableRunController::run(bool fillTable) {
    progress_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    commands_.stopFill->setEnabled(fillTable);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        commands_.stopFill->setEnabled(false);
        progress_.finish();
    });
    commands_.reset->setEnabled(true);

    GridSink sink(*this);
    // The loan windows follow the run inside it: their math errors are handled as the table's.
    session_.compute(fillTable, sink);
}

void TableRunController::runCompleted(const LoanRun& run) {
    if (run.table) {
        grid_.highlight();
        setFilled(run);
        emit tableFilled();
    }
    panel_.announceResults();
    setPrintable(true);
}

void TableRunController::stop() {
    if (!commands_.stopFill->isEnabled()) // only a fill in progress stops
        return;
    // The fill ends at its next turn, as Reset makes it, and what it wrote goes with it: a
    // table comes whole from one run or not at all.
    session_.runs().abandon();
    clean();
}

void TableRunController::clean() {
    grid_.clear();
    setFilled(std::nullopt);
}

void TableRunController::setFilled(std::optional<LoanRun> run) {
    filled_ = std::move(run);
    updateCommands();
}

void TableRunController::setPrintable(bool printable) {
    printable_ = printable;
    updateCommands();
}

void TableRunController::updateCommands() {
    commands_.print->setEnabled(printable_ && !session_.running());
    // Only a whole table is exported; one being rewritten is not.
    commands_.exportTable->setEnabled(filled_.has_value() && !session_.running());
}

} // namespace app
