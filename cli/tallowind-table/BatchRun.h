#pragma once

#include "calc/TextForms.h"
#include "cli/tallowind-table/OutputSink.h"
#include "cli/tallowind-table/TableRequest.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tool {

// A read that failed, with the system's reason.
struct InputFailed {
    std::string reason;
};

// The bytes of a batch file, as they arrive.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Up to `size` bytes into `buffer`, as many as are there (at least one, waiting for them
    // when none are); 0 at the end. Throws InputFailed.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// An open file descriptor: a file, a pipe, the standard input. Closed with the source when
// `owned`.
class FdInputSource : public InputSource {
public:
    FdInputSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~FdInputSource() override;
    FdInputSource(const FdInputSource&) = delete;
    FdInputSource& operator=(const FdInputSource&) = delete;
    std::size_t read(char* buffer, std::size_t size) override;

private:
    int fd_;
    bool owned_;
};

// The longest line a batch file may have, its line end not counted: a loan's eight numbers
// take some two hundred bytes.
inline constexpr std::size_t kLongestBatchLine = 4096;

struct BatchSettings {
    TableRequest defaults;           // the values of the columns the file does not name
    std::vector<Field> givenOptions; // given on the command line: the file may not name them
    calc::NumberConventions conventions;
    std::string inputName; // the file as messages name it
    int workers = 0;       // 0: one for every core the process may run on
};

struct BatchOutcome {
    enum Status {
        AllRowsDone,
        SomeRowsFailed,
        BadInput,    // the file could not be read, or its first line names no columns
        OutputFailed // `message` is the system's reason
    };
    Status status = AllRowsDone;
    std::string message;
};

// What one row of a batch prints (one line of JSON without its line end), and whether the
// row gave no result.
struct RowResult {
    std::string json;
    bool failed = false;
};

struct LineBatchSettings {
    std::size_t longestLine = 0; // its line end not counted
    // The row of one line (blanks are no row; a byte order mark before the first is dropped),
    // called on the worker threads.
    std::function<RowResult(long long row, const std::string& line)> job;
    // The output of a row that gave no result, for a line too long.
    std::function<std::string(long long row, const std::string& message)> failedRow;
    std::string inputName; // the file as messages name it
    int workers = 0;       // 0: one for every core the process may run on
};

// Reads lines from `in`, each a row of its own (row N is line N), and writes what `job` makes
// of each to `out` as RunBatch does, in the order of the lines.
BatchOutcome RunLineBatch(InputSource& in, OutputSink& out, const LineBatchSettings& settings);

// Reads the batch file from `in` (a header line naming the columns, then one loan a line) and
// writes one line of JSON a loan to `out`, in the file's order (see the tool's help). Loans
// are computed on `settings.workers` threads while the file is read, and written by a thread
// of their own as soon as each and those before it are known; a ring of a few rows per worker
// in flight keeps memory bounded whatever the file's length. The rows read before a failure
// to read are written all the same.
BatchOutcome RunBatch(InputSource& in, OutputSink& out, const BatchSettings& settings);

} // namespace tool
