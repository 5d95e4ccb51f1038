#pragma once

#include "app/LoanSession.h"
#include "app/MainCommands.h"

#include <QObject>

#include <optional>

namespace app {

class FillProgress;
class InputPanel;
class TableView;

// The main window's runs as they show: each result as it becomes known (the figures in the
// input panel, the cells in the grid, the fill's progress), the wait cursor and the Esc that
// stops a fill, the run whose table the grid holds, and the table commands that depend on it.
class TableRunController : public QObject {
    Q_OBJECT
public:
    // Follows the session's runs from now on, before any window made later.
    TableRunController(LoanSession& session, InputPanel& panel, TableView& grid,
                       FillProgress& progress, const MainCommands& commands, QObject* parent);

    // Inside a run: computes the session's current inputs, filling the table when `fillTable`.
    void run(bool fillTable);
    // Esc while a table fills: the fill stops and leaves nothing of itself.
    void stop();
    // Empties the grid; it then holds no run's table.
    void clean();
    // The run whose table the grid holds, when it holds a whole one; else null.
    const LoanRun* filled() const { return filled_ ? &*filled_ : nullptr; }
    // The print commands' state, apart from a run in progress.
    void setPrintable(bool printable);

signals:
    // A run finished filling the whole table.
    void tableFilled();

private:
    class GridSink;

    void runCompleted(const LoanRun& run);
    void setFilled(std::optional<LoanRun> run);
    void updateCommands();

    LoanSession& session_;
    InputPanel& panel_;
    TableView& grid_;
    FillProgress& progress_;
    MainCommands commands_;
    std::optional<LoanRun> filled_;
    bool printable_ = false;
};

} // namespace app
