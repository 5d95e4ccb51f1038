// The amortization schedule window and its printout at the longest term the window accepts
// (393,204 months), offscreen. Each ratio printed at the end compares two benchmarks of this
// run: what showing the schedule, and preparing every printed page, cost over computing the
// schedule alone. The counters give the heap each holds (glibc's mallinfo2), in megabytes.

#include "app/AmortizationScheduleWindow.h"
#include "app/ScheduleModel.h"
#include "bench/RatioReporter.h"
#include "calc/LoanCalculations.h"
#include "platform/widgets/MessageBox.h"
#include "report/ScheduleReport.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

app::AmortizationScheduleWindow* window = nullptr;

calc::LoanInputs Longest() {
    calc::LoanInputs in;
    in.termYears = calc::kLongestScheduleMonths / 12;
    in.fees = 2500;
    return in;
}

double HeapMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
}

void BM_EngineSchedule(benchmark::State& state) {
    const calc::LoanFigures figures = calc::ComputeLoanFigures(Longest());
    for (auto _ : state) {
        calc::AmortizationSchedule schedule;
        benchmark::DoNotOptimize(calc::ComputeLoanCalculations(figures, &schedule));
    }
    const double before = HeapMegabytes();
    calc::AmortizationSchedule schedule;
    calc::ComputeLoanCalculations(figures, &schedule);
    state.counters["MB"] = HeapMegabytes() - before;
}
BENCHMARK(BM_EngineSchedule)->Unit(benchmark::kMillisecond);

// New figures reach the shown window: the schedule, the model's reset, the columns, a paint.
void BM_WindowShowsSchedule(benchmark::State& state) {
    const calc::LoanInputs in = Longest();
    const calc::LoanFigures figures = calc::ComputeLoanFigures(in);
    for (auto _ : state) {
        window->setLoan(in, figures);
        window->table()->viewport()->repaint();
    }
    window->clear();
    const double before = HeapMegabytes();
    window->setLoan(in, figures);
    window->table()->viewport()->repaint();
    state.counters["MB"] = HeapMegabytes() - before;
}
BENCHMARK(BM_WindowShowsSchedule)->Unit(benchmark::kMillisecond);

// From the first month to the totals line and back, each painted.
void BM_WindowScrollsEnds(benchmark::State& state) {
    QTableView* table = window->table();
    for (auto _ : state) {
        table->scrollToBottom();
        table->viewport()->repaint();
        table->scrollToTop();
        table->viewport()->repaint();
    }
}
BENCHMARK(BM_WindowScrollsEnds)->Unit(benchmark::kMillisecond);

// Every page of the printout prepared, as the preview asks for them.
void BM_PrepareEveryPage(benchmark::State& state) {
    report::ScheduleReport report({});
    report::ScheduleReportData data;
    data.inputs = Longest();
    data.figures = calc::ComputeLoanFigures(data.inputs);
    auto schedule = std::make_shared<calc::AmortizationSchedule>();
    data.calculations = calc::ComputeLoanCalculations(data.figures, schedule.get());
    data.schedule = schedule;
    report.setData(data);
    std::size_t pages = 0;
    for (auto _ : state)
        pages = report.report().prepare().size();
    const double before = HeapMegabytes();
    const auto kept = report.report().prepare();
    state.counters["MB"] = HeapMegabytes() - before;
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PrepareEveryPage)->Unit(benchmark::kMillisecond);

// The export command, through to the renamed file.
void BM_ExportCsv(benchmark::State& state) {
    QTemporaryDir dir;
    platform::SetSaveAsker([&](const platform::SaveRequest&) {
        return platform::SaveAnswer{dir.filePath("schedule.csv"), 0};
    });
    for (auto _ : state)
        window->exportAction()->trigger();
    platform::SetSaveAsker({});
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QPrinter printer;
    app::AmortizationScheduleWindow shown({}, [&printer]() -> QPrinter& { return printer; });
    shown.open();
    QApplication::processEvents();
    window = &shown;
    return RatioReporter(
               std::vector<RatioReporter::Ratio>{{"BM_WindowShowsSchedule", "BM_EngineSchedule"},
                                                 {"BM_PrepareEveryPage", "BM_EngineSchedule"}})
        .runAll(argc, argv);
}
