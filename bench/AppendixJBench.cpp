// Appendix J speed. One APR of a dated 30-year monthly mortgage with an odd first period, against
// one level-payment APR of the same loan by CalcSimpleAPR (30 Newton steps of 360 powers each),
// both measured in this run; and a 40-year biweekly stream of 1,040 payments beside them.

#include "bench/RatioReporter.h"
#include "calc/AppendixJ.h"
#include "calc/Loan.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

calc::LoanInputs Mortgage() {
    calc::LoanInputs in;
    in.price = 250000;
    in.downPercent = 20;
    in.termYears = 30;
    in.ratePercent = 6.5;
    in.fees = 3000;
    return in;
}

void BM_SimpleAPR(benchmark::State& state) {
    const calc::LoanFigures fig = calc::ComputeLoanFigures(Mortgage());
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::CalcSimpleAPR(fig.months, fig.loan - fig.fees, fig.payment));
}
BENCHMARK(BM_SimpleAPR)->Unit(benchmark::kMicrosecond);

// Closing on the 14th, first payment on the 1st of the month after next: 1 month 18 days.
void BM_AppendixJ30YearOddPeriod(benchmark::State& state) {
    const calc::FlowsRequest request = calc::LoanFlows(
        Mortgage(), *calc::ParseIsoDate("2025-03-14"), *calc::ParseIsoDate("2025-05-01"), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputeFlowsApr(request).apr);
}
BENCHMARK(BM_AppendixJ30YearOddPeriod)->Unit(benchmark::kMicrosecond);

void BM_AppendixJ40YearBiweekly(benchmark::State& state) {
    calc::FlowsRequest request;
    calc::FlowEntry advance;
    advance.date = *calc::ParseIsoDate("2025-03-14");
    advance.amount = 300000;
    calc::FlowEntry payments;
    payments.date = *calc::ParseIsoDate("2025-03-28");
    payments.amount = 850.25;
    payments.count = 1040;
    payments.every = calc::PeriodUnit::TwoWeeks;
    request.advances = {advance};
    request.payments = {payments};
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::ComputeFlowsApr(request).apr);
}
BENCHMARK(BM_AppendixJ40YearBiweekly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const std::vector<RatioReporter::Ratio> ratios = {
        {"BM_AppendixJ30YearOddPeriod", "BM_SimpleAPR"},
        {"BM_AppendixJ40YearBiweekly", "BM_SimpleAPR"}};
    return RatioReporter(ratios).runAll(argc, argv);
}
