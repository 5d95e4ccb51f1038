// The table tool's batch against the engine. BM_Tables computes the tables of a file of loans
// one after another in this process; BM_Batch runs `tallowind-table --batch` on that file, as a
// user does (the process's start, reading, the disclosure figures, the JSON and its writing
// included). The ratios printed at the end are the batch's time over the tables' for the same
// loans, that is the batch's time per row over one engine table's:
// - BM_Batch/AllCores over BM_Tables: elapsed time, what a user waits, the batch on every
//   core this process may use;
// - BM_Batch/OneCoreCpu over BM_TablesCpu: processor time (the tool's user and system time,
//   held to one core, against this thread's), the work a row costs beside its table. Other
//   load on the machine moves it little; on several cores at once the threads' processor time
//   grows with what runs beside them (shared caches, a host's hyperthreads), so it is taken
//   on one.
// With other work on the machine, run the repetitions interleaved (see the README).

#include "bench/RatioReporter.h"
#include "calc/AprTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kLoans = 200;

// Loans around the default one, each of its own: 30 years, rates from 6 to 9 percent.
std::vector<calc::LoanInputs> Loans() {
    std::vector<calc::LoanInputs> loans;
    for (int i = 0; i < kLoans; ++i) {
        calc::LoanInputs in;
        in.price = 100000 + 1000 * i;
        in.downPercent = i % 4 * 5;
        in.ratePercent = 6 + 0.015 * i;
        in.fees = 50 * i;
        loans.push_back(in);
    }
    return loans;
}

// The loans as a batch file in the temporary folder; removed when the benchmarks end.
class BatchFile {
public:
    BatchFile() {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tallowind-bench-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd >= 0)
            ::close(fd);
        std::ofstream csv(path_);
        csv << "price,down_percent,term,rate,fees\n";
        for (const calc::LoanInputs& in : Loans())
            csv << in.price << ',' << in.downPercent << ',' << in.termYears << ',' << in.ratePercent
                << ',' << in.fees << '\n';
        ok_ = fd >= 0 && csv.flush().good();
    }
    ~BatchFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

const BatchFile& TheBatchFile() {
    static const BatchFile file;
    return file;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void ComputeTables(const std::vector<calc::LoanInputs>& loans) {
    for (const calc::LoanInputs& in : loans)
        benchmark::DoNotOptimize(calc::ComputeFilledTable(in));
}

void BM_Tables(benchmark::State& state) {
    const std::vector<calc::LoanInputs> loans = Loans();
    for (auto _ : state)
        ComputeTables(loans);
    state.SetItemsProcessed(state.iterations() * kLoans);
}
BENCHMARK(BM_Tables)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TablesCpu(benchmark::State& state) {
    const std::vector<calc::LoanInputs> loans = Loans();
    for (auto _ : state) {
        const double start = ThreadSeconds();
        ComputeTables(loans);
        state.SetIterationTime(ThreadSeconds() - start);
    }
}
BENCHMARK(BM_TablesCpu)->Unit(benchmark::kMillisecond)->UseManualTime();

// Runs the tool on the batch file, its output discarded, and tells the processor time it took
// in all its threads; false when it does not end well. A process inherits the cores its
// parent's thread may run on.
bool RunBatch(bool oneCore, double& cpuSeconds) {
    cpu_set_t all, first;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&first);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &first);
            break;
        }
    if (oneCore)
        sched_setaffinity(0, sizeof first, &first);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string tool = TALLOWIND_TABLE_TOOL, batch = "--batch", file = TheBatchFile().path();
    char* argv[] = {tool.data(), batch.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (oneCore)
        sched_setaffinity(0, sizeof all, &all);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

enum class Clock { Elapsed, Processor };

void BM_Batch(benchmark::State& state, bool oneCore, Clock clock) {
    if (!TheBatchFile().ok()) {
        state.SkipWithError("cannot write the batch file");
        return;
    }
    for (auto _ : state) {
        double cpuSeconds = 0;
        if (!RunBatch(oneCore, cpuSeconds)) {
            state.SkipWithError("the batch did not end with status 0");
            break;
        }
        if (clock == Clock::Processor)
            state.SetIterationTime(cpuSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kLoans);
}
BENCHMARK_CAPTURE(BM_Batch, AllCores, false, Clock::Elapsed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Batch, OneCoreCpu, true, Clock::Processor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    const std::vector<RatioReporter::Ratio> ratios = {{"BM_Batch/AllCores", "BM_Tables"},
                                                      {"BM_Batch/OneCoreCpu", "BM_TablesCpu"}};
    return RatioReporter(ratios).runAll(argc, argv);
}
