#include "app/FillProgress.h"

#include "calc/AprTable.h"

namespace app {

namespace {

// A fill that lasts longer than this shows its progress; a quicker one would only flicker it.
constexpr qint64 kProgressDelayMs = 400;

} // namespace

FillProgress::FillProgress(QWidget* parent) : QProgressBar(parent) {
    setObjectName(QStringLiteral("prgFill"));
    setRange(0, (calc::kTableCols - 1) * (calc::kTableRows - 1));
    // %p is the bar's own placeholder, the share done.
    setFormat(tr("Filling the table: %p%  (Esc stops)"));
    setAccessibleName(tr("Table fill progress"));
    hide();
}

void FillProgress::start() {
    clock_.start();
}

void FillProgress::showCellsDone(int rateCellsDone) {
    if (isHidden() && clock_.elapsed() < kProgressDelayMs)
        return;
    setValue(rateCellsDone);
    show();
}

void FillProgress::finish() {
    hide();
}

} // namespace app
