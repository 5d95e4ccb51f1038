// Engine speed. BM_Baseline evaluates only the logarithms and exponentials that one default
// table computation must evaluate; the line printed after the table is our overhead over it.

#include "bench/RatioReporter.h"
#include "calc/AprTable.h"
#include "calc/Loan.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

const double kPayment = calc::CalcPayment(360, 100000, 8.75 / 1200);

void BM_SimpleAPR360(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::CalcSimpleAPR(360, 98000, kPayment));
}
BENCHMARK(BM_SimpleAPR360)->Unit(benchmark::kMicrosecond);

void BM_Table(benchmark::State& state) {
    struct Discard : calc::AprTableSink {
        void cellKnown(int, int, const std::string& text, std::optional<double>) override {
            benchmark::DoNotOptimize(text.data());
        }
    } sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputeAprTable(calc::LoanInputs{}, true, sink));
}
BENCHMARK(BM_Table)->Unit(benchmark::kMillisecond);

// The transcendental work of one default table: the payment (1 log, 1 exp); 67 APR searches
// of 30 steps, each step two present-value sums of 1 log and 358 exps; and the 11 rate-column
// iterations of 1 log and 1 exp per pass.
void BM_Baseline(benchmark::State& state) {
    int irPasses = 0;
    for (int r = 1; r < calc::kTableRows; ++r)
        irPasses += calc::CalcIRSearch(360, 100000 + (r - 6) * 1000.0, kPayment).passes;
    const int months = 360;
    for (auto _ : state) {
        double acc = std::exp(-months * std::log(1 + 8.75 / 1200));
        for (int search = 0; search < 67; ++search)
            for (int sum = 0; sum < 60; ++sum) {
                const double lnA = std::log(1 + (8.75 + 0.001 * sum) / 1200);
                for (int k = 2; k < months; ++k)
                    acc += std::exp(k * lnA);
            }
        for (int pass = 0; pass < irPasses; ++pass)
            acc += std::exp(-months * std::log(1.007 + pass * 1e-6));
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RatioReporter("BM_Table", "BM_Baseline").runAll(argc, argv);
}
