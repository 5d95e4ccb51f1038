#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Console output plus one closing line per pair: the median time of one benchmark over
// another's, both measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Ratio = std::pair<std::string, std::string>; // numerator, denominator

    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
    RatioReporter(std::string numerator, std::string denominator)
        : RatioReporter({{std::move(numerator), std::move(denominator)}}) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [numerator, denominator] : ratios_)
            if (times_.count(numerator) && times_.count(denominator))
                std::cout << numerator << " / " << denominator << ": "
                          << times_[numerator] / times_[denominator] << "\n";
    }

    int runAll(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> times_;
};
