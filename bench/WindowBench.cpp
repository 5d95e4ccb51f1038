// One whole fill through the main window (offscreen, with its event-loop turns and cell
// writes) against the engine's table computation for the same inputs, in one run.

#include "app/TfrmMain.h"
#include "bench/RatioReporter.h"
#include "calc/AprTable.h"
#include "platform/core/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

app::TfrmMain* window = nullptr;

void BM_WindowFill(benchmark::State& state) {
    QAction* calculate = window->findChild<QAction*>(QStringLiteral("actCalculate"));
    for (auto _ : state)
        calculate->trigger();
}
BENCHMARK(BM_WindowFill)->Unit(benchmark::kMillisecond);

void BM_EngineTable(benchmark::State& state) {
    platform::ClearVectorState(); // as the window does before a run
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputeFilledTable(calc::LoanInputs{}));
}
BENCHMARK(BM_EngineTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    app::TfrmMain main(dir.path() + QLatin1Char('/'));
    main.show();
    QApplication::processEvents();
    window = &main;
    return RatioReporter("BM_WindowFill", "BM_EngineTable").runAll(argc, argv);
}
