#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

// Console output plus one closing line: the median time of one benchmark over another's,
// both measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string numerator, std::string denominator)
        : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.count(numerator_) && times_.count(denominator_))
            std::cout << numerator_ << " / " << denominator_ << ": "
                      << times_[numerator_] / times_[denominator_] << "\n";
    }

    int runAll(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return 0;
    }

private:
    std::string numerator_;
    std::string denominator_;
    std::map<std::string, double> times_;
};
