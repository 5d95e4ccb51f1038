// The amortization schedule and the disclosure figures, for the default loan over 30 years and
// over the longest term the window accepts. Each ratio printed at the end compares two
// benchmarks of this run (both in the same unit):
// - BM_Schedule over BM_ScheduleBaseline: our schedule (checked roundings, compensated sums,
//   rows handed to a container) over the bare arithmetic of the definition;
// - BM_TableAndCalculations over BM_Table: what the figures add to one table computation;
// - BM_FiguresAndCalculations over BM_Figures: what they add to the APR field alone, which
//   is nearly all the cost of a long term.

#include "bench/RatioReporter.h"
#include "calc/AmortizationSchedule.h"
#include "calc/AprTable.h"
#include "calc/LoanCalculations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

calc::LoanInputs Term(int years) {
    calc::LoanInputs in;
    in.termYears = years;
    in.fees = 2500;
    return in;
}

constexpr int k30Years = 30;
constexpr int kLongest = calc::kLongestScheduleMonths / 12;

// What the window does on a recalculation: a fresh container, every row and every figure.
void BM_Schedule(benchmark::State& state, int years) {
    const calc::LoanFigures figures = calc::ComputeLoanFigures(Term(years));
    for (auto _ : state) {
        calc::AmortizationSchedule schedule;
        benchmark::DoNotOptimize(calc::ComputeLoanCalculations(figures, &schedule));
        benchmark::DoNotOptimize(schedule.rowCount());
    }
    state.counters["rows"] = calc::ComputeLoanCalculations(figures).payments;
}
BENCHMARK_CAPTURE(BM_Schedule, 30Years, k30Years)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Schedule, Longest, kLongest)->Unit(benchmark::kMicrosecond);

// The definition's arithmetic alone: four roundings a month, plain sums, rows stored in a
// vector made for them; no checks and no sink.
void BM_ScheduleBaseline(benchmark::State& state, int years) {
    const calc::LoanFigures f = calc::ComputeLoanFigures(Term(years));
    auto round2 = [](double x) { return std::round(x * 100) / 100; };
    for (auto _ : state) {
        std::vector<calc::ScheduleRow> rows;
        rows.reserve(static_cast<std::size_t>(f.months));
        const double pay = round2(f.payment);
        double balance = round2(f.loan);
        double paid = 0, interest = 0, principal = 0, paid5 = 0, principal5 = 0;
        for (int k = 1; k <= f.months && balance != 0; ++k) {
            const double i = round2(balance * f.monthlyRate);
            const double p = k == f.months || balance + i <= pay ? balance : round2(pay - i);
            const double payment = round2(p + i);
            balance = round2(balance - p);
            rows.push_back({payment, i, p, balance});
            paid += payment;
            interest += i;
            principal += p;
            if (k <= 60) {
                paid5 += payment;
                principal5 += p;
            }
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::DoNotOptimize(paid + interest + principal + paid5 + principal5);
    }
}
BENCHMARK_CAPTURE(BM_ScheduleBaseline, 30Years, k30Years)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScheduleBaseline, Longest, kLongest)->Unit(benchmark::kMicrosecond);

void BM_Table(benchmark::State& state, int years) {
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputeFilledTable(Term(years)));
}
BENCHMARK_CAPTURE(BM_Table, 30Years, k30Years)->Unit(benchmark::kMillisecond);

// A batch row with figures: the table, then the figures from the table's own results.
void BM_TableAndCalculations(benchmark::State& state, int years) {
    for (auto _ : state) {
        const calc::FilledTable table = calc::ComputeFilledTable(Term(years));
        benchmark::DoNotOptimize(calc::ComputeLoanCalculations(table.figures));
        benchmark::DoNotOptimize(table.cells.data());
    }
}
BENCHMARK_CAPTURE(BM_TableAndCalculations, 30Years, k30Years)->Unit(benchmark::kMillisecond);

void BM_Figures(benchmark::State& state, int years) {
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputeLoanFigures(Term(years)));
}
BENCHMARK_CAPTURE(BM_Figures, Longest, kLongest)->Unit(benchmark::kMillisecond);

// The tool's figures from its inputs: the APR search, then the schedule without rows kept.
void BM_FiguresAndCalculations(benchmark::State& state, int years) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calc::ComputeLoanCalculations(calc::ComputeLoanFigures(Term(years))));
}
BENCHMARK_CAPTURE(BM_FiguresAndCalculations, Longest, kLongest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RatioReporter({{"BM_Schedule/30Years", "BM_ScheduleBaseline/30Years"},
                          {"BM_Schedule/Longest", "BM_ScheduleBaseline/Longest"},
                          {"BM_TableAndCalculations/30Years", "BM_Table/30Years"},
                          {"BM_FiguresAndCalculations/Longest", "BM_Figures/Longest"}})
        .runAll(argc, argv);
}
