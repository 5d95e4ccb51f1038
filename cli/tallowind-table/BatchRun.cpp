#include "cli/tallowind-table/BatchRun.h"

#include "calc/MathError.h"
#include "cli/tallowind-table/DisclosureOutput.h"
#include "cli/tallowind-table/TableJson.h"
#include "cli/tallowind-table/ToolTexts.h"
#include "product/Product.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <sched.h>
#include <unistd.h>

namespace tool {

FdInputSource::~FdInputSource() {
    if (owned_)
        ::close(fd_);
}

std::size_t FdInputSource::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw InputFailed{std::strerror(errno)};
    }
}

namespace {

using texts::Text;

// Lines of at most `longest` bytes; a longer one is passed over, never held.
class LineReader {
public:
    enum Result { Line, TooLong, End };

    LineReader(InputSource& in, std::size_t longest)
        : in_(in), buffer_(64 * 1024), longest_(longest) {}

    // The next line without its end ("\n" or "\r\n"), the last one also without. A line
    // too long is read to its end, so that the next line can follow, unless `upToTheLimit`:
    // then the reader stops at the limit (an input that is no batch may have no line end).
    Result next(std::string& line, bool upToTheLimit = false) {
        line.clear();
        bool any = false, tooLong = false;
        for (;;) {
            if (begin_ == end_) {
                begin_ = end_ = 0;
                if (!ended_)
                    end_ = in_.read(buffer_.data(), buffer_.size());
                if (end_ == 0) {
                    ended_ = true;
                    return tooLong ? TooLong : any ? finish(line) : End;
                }
            }
            any = true;
            const char* from = buffer_.data() + begin_;
            const char* stop = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
            const std::size_t size = (stop ? stop : buffer_.data() + end_) - from;
            // One byte over for a carriage return before the line feed.
            tooLong = tooLong || line.size() + size > longest_ + 1;
            if (tooLong && upToTheLimit)
                return TooLong;
            if (!tooLong)
                line.append(from, size);
            begin_ += size + (stop ? 1 : 0);
            if (stop)
                return tooLong ? TooLong : finish(line);
        }
    }

private:
    Result finish(std::string& line) const {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line.size() > longest_ ? TooLong : Line;
    }

    InputSource& in_;
    std::vector<char> buffer_;
    std::size_t longest_;
    std::size_t begin_ = 0, end_ = 0;
    bool ended_ = false;
};

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), IsBlank);
}

// The fields of one line of comma-separated values: blanks around a field do not count; a
// field in double quotes holds what is between them, "" standing for one quote. Returns the
// complaint when the line is not such a line.
std::optional<std::string> SplitFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
    };
    for (;;) {
        std::string field;
        skipBlanks();
        if (at < line.size() && line[at] == '"') {
            for (++at;; at += 2) {
                const std::size_t quote = line.find('"', at);
                if (quote == std::string_view::npos)
                    return Text(texts::kQuoteNotClosed);
                field.append(line.substr(at, quote - at));
                at = quote;
                if (at + 1 >= line.size() || line[at + 1] != '"')
                    break;
                field += '"';
            }
            ++at;
            skipBlanks();
            if (at < line.size() && line[at] != ',')
                return Text(texts::kTextAfterQuote);
        } else {
            const std::size_t comma = std::min(line.find(',', at), line.size());
            field.assign(line.substr(at, comma - at));
            while (!field.empty() && IsBlank(field.back()))
                field.pop_back();
            at = comma;
        }
        fields.push_back(std::move(field));
        if (at >= line.size())
            return std::nullopt;
        ++at; // the comma
    }
}

// The cores this process may run on, which may be fewer than the machine has.
int UsableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// One row of the file, from its line to its line of output.
struct Row {
    long long number = 0;
    std::function<RowResult(const calc::Yield&)> job; // none when the output is known
    std::string output;                               // its JSON, once known
    bool failed = false;
    bool done = false;
};

// Thrown from the engine's yield when the batch ends early, to drop a table half done.
struct Abandoned {};

// Computes rows on worker threads while the caller reads the file, and writes their output on
// a thread of its own in the order the rows were added, each as soon as it and the rows before
// it are done. Rows live in a ring of a few per worker: adding to a full ring waits for the
// oldest row to be written.
class RowPipeline {
public:
    RowPipeline(int workers, OutputSink& out)
        : rows_(static_cast<std::size_t>(workers) * kRowsPerWorker), out_(out) {
        for (int i = 0; i < workers; ++i)
            workers_.emplace_back([this] { computeRows(); });
        writer_ = std::thread([this] { writeRows(); });
    }

    ~RowPipeline() {
        {
            std::lock_guard lock(mutex_);
            stop();
        }
        if (writer_.joinable())
            writer_.join();
        for (std::thread& thread : workers_)
            thread.join();
    }

    RowPipeline(const RowPipeline&) = delete;
    RowPipeline& operator=(const RowPipeline&) = delete;

    // Queues a row. False when the output has failed: nothing more will be written.
    bool add(Row row) {
        std::unique_lock lock(mutex_);
        slotFree_.wait(lock, [&] { return stopping_ || added_ - written_ < rows_.size(); });
        if (stopping_)
            return false;
        const std::size_t index = added_++ % rows_.size();
        const bool compute = static_cast<bool>(row.job);
        rows_[index] = std::move(row);
        rows_[index].done = !compute;
        if (compute) {
            queue_.push_back(index);
            workToDo_.notify_one();
        } else
            rowDone_.notify_one();
        return true;
    }

    // Waits until every row added is written. Returns why the output failed, if it did.
    std::optional<std::string> finish() {
        {
            std::lock_guard lock(mutex_);
            inputEnded_ = true;
        }
        rowDone_.notify_one();
        writer_.join();
        return outputFailure_;
    }

    bool anyFailed() const { return anyFailed_; }

private:
    static constexpr std::size_t kRowsPerWorker = 16;

    // With the mutex held: nothing more is computed or written.
    void stop() {
        stopping_ = true;
        queue_.clear();
        workToDo_.notify_all();
        slotFree_.notify_all();
        rowDone_.notify_all();
    }

    bool oldestDone() const { return written_ < added_ && rows_[written_ % rows_.size()].done; }

    void writeRows() {
        std::unique_lock lock(mutex_);
        for (;;) {
            rowDone_.wait(lock, [&] {
                return stopping_ || oldestDone() || (inputEnded_ && written_ == added_);
            });
            if (stopping_ || !oldestDone())
                return;
            Row& row = rows_[written_ % rows_.size()];
            std::string output = std::move(row.output);
            anyFailed_ = anyFailed_ || row.failed;
            row = Row();
            ++written_;
            const bool more = oldestDone();
            lock.unlock();
            slotFree_.notify_one();
            try {
                out_.write(output += '\n');
                if (!more) // a reader at the other end gets each row when nothing follows it
                    out_.flush();
            } catch (const OutputFailed& e) {
                lock.lock();
                outputFailure_ = e.reason;
                stop();
                return;
            }
            lock.lock();
        }
    }

    void computeRows() {
        const calc::Yield checkStop = [this] {
            if (stopping_)
                throw Abandoned();
        };
        for (;;) {
            std::size_t index;
            std::function<RowResult(const calc::Yield&)> job;
            long long number;
            {
                std::unique_lock lock(mutex_);
                workToDo_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                index = queue_.front();
                queue_.pop_front();
                job = std::move(rows_[index].job);
                number = rows_[index].number;
            }
            RowResult result;
            try {
                result = job(checkStop);
            } catch (const Abandoned&) {
                return;
            } catch (const std::exception&) {
                result.json = ErrorJson(
                    number, texts::Tr(product::kUnidentifiedError, product::kTextContext));
                result.failed = true;
            }
            std::lock_guard lock(mutex_);
            Row& row = rows_[index];
            row.output = std::move(result.json);
            row.failed = result.failed;
            row.done = true;
            rowDone_.notify_one();
        }
    }

    std::vector<Row> rows_; // the ring; the n-th row added is rows_[n % size]
    OutputSink& out_;
    std::mutex mutex_;
    std::condition_variable workToDo_, rowDone_, slotFree_;
    std::deque<std::size_t> queue_; // ring indices of rows to compute, oldest first
    std::size_t added_ = 0, written_ = 0;
    bool inputEnded_ = false;
    std::atomic<bool> stopping_ = false; // read without the mutex by the engine's yield
    bool anyFailed_ = false;             // the writer's until it has ended
    std::optional<std::string> outputFailure_;
    std::vector<std::thread> workers_;
    std::thread writer_;
};

struct Header {
    std::vector<Field> columns;
    std::optional<std::string> complaint;
};

Header ReadHeader(std::string line, const BatchSettings& settings) {
    Header header;
    const std::string& name = settings.inputName;
    if (line.starts_with("\xEF\xBB\xBF")) // the byte order mark spreadsheets write
        line.erase(0, 3);
    if (IsBlankLine(line)) {
        header.complaint = Text(texts::kBlankHeader, {name, ColumnList()});
        return header;
    }
    std::vector<std::string> fields;
    if (const std::optional<std::string> complaint = SplitFields(line, fields)) {
        header.complaint = Text(texts::kHeaderNotCsv, {name, *complaint});
        return header;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<Field> field = FieldForColumn(fields[i]);
        if (fields[i].empty())
            header.complaint = Text(texts::kUnnamedColumn, {name, std::to_string(i + 1)});
        else if (!field)
            header.complaint = Text(texts::kUnknownColumn, {name, Quoted(fields[i]), ColumnList()});
        else if (std::count(header.columns.begin(), header.columns.end(), *field))
            header.complaint = Text(texts::kColumnTwice, {name, fields[i]});
        else if (std::count(settings.givenOptions.begin(), settings.givenOptions.end(), *field))
            header.complaint = Text(texts::kOptionAndColumn, {OptionName(*field), fields[i], name});
        if (header.complaint)
            return header;
        header.columns.push_back(*field);
    }
    // With fee items, the fees are their sum.
    const auto named = [&](Field field) {
        return std::count(header.columns.begin(), header.columns.end(), field) ||
               std::count(settings.givenOptions.begin(), settings.givenOptions.end(), field);
    };
    for (const calc::FeeItem item : calc::kFeeItems)
        if (named(FeeField(item)) && named(Field::Fees)) {
            header.complaint = Text(texts::kCannotCombine, {ColumnName(FeeField(item)), "fees"});
            break;
        }
    return header;
}

// The loan on one line, or the complaint about it in its output.
Row ReadRow(long long number, std::string_view line, const std::vector<Field>& columns,
            const BatchSettings& settings, std::vector<std::string>& fields) {
    Row row;
    row.number = number;
    std::optional<std::string> complaint = SplitFields(line, fields);
    if (!complaint && fields.size() != columns.size())
        complaint = Text(texts::kFieldCount,
                         {std::to_string(fields.size()), std::to_string(columns.size())});
    TableRequest request = settings.defaults;
    for (std::size_t i = 0; !complaint && i < columns.size(); ++i) {
        const std::string_view column = ColumnName(columns[i]);
        // A disclosure's input left blank is not given: a file may hold both kinds of mortgage
        // insurance, each row filling one.
        if (fields[i].empty() && IsDisclosureField(columns[i]))
            continue;
        complaint = fields[i].empty() ? Text(texts::kMissingValue, {column})
                                      : SetField(request, columns[i], fields[i], column);
    }
    if (!complaint && request.disclosure.miMonthly && request.disclosure.miRate)
        complaint = Text(texts::kCannotCombine, {"mi_monthly", "mi_rate"});
    SumFeeItems(request);
    if (complaint) {
        row.output = ErrorJson(number, *complaint);
        row.failed = true;
    } else
        row.job = [request, number, nc = settings.conventions](const calc::Yield& yield) {
            try {
                std::string json = TableJson(ComputeTableResult(request, nc, yield), number);
                const DisclosureOutcome disclosure = ComputeRequestDisclosure(request);
                if (disclosure.failure)
                    return RowResult{ErrorJson(number, *disclosure.failure), true};
                return RowResult{WithDisclosureJson(std::move(json), disclosure.figures)};
            } catch (const calc::EMathError&) {
                return RowResult{ErrorJson(number, MathErrorLine()), true};
            }
        };
    return row;
}

// Reads rows from `reader` and hands each to `pipeline`; a line too long is a failed row of
// `tooLong`, a blank one no row. Returns why the input could not be read, if it could not.
std::optional<std::string> FeedRows(LineReader& reader, RowPipeline& pipeline,
                                    const std::string& inputName,
                                    const std::function<std::string(long long)>& tooLong,
                                    const std::function<Row(long long, std::string&)>& makeRow) {
    std::string line;
    try {
        long long number = 0;
        for (LineReader::Result result; (result = reader.next(line)) != LineReader::End;) {
            ++number;
            Row row;
            if (result == LineReader::TooLong) {
                row.number = number;
                row.output = tooLong(number);
                row.failed = true;
            } else if (IsBlankLine(line))
                continue;
            else
                row = makeRow(number, line);
            if (!pipeline.add(std::move(row)))
                break;
        }
    } catch (const InputFailed& e) {
        return Text(texts::kCannotRead, {inputName, e.reason});
    }
    return std::nullopt;
}

// Waits for the rows fed to `pipeline` to be written: the batch's outcome.
BatchOutcome FinishRows(RowPipeline& pipeline, const std::optional<std::string>& readFailure) {
    BatchOutcome outcome;
    // The rows read before a failure to read are written all the same.
    if (const std::optional<std::string> failure = pipeline.finish()) {
        outcome.status = BatchOutcome::OutputFailed;
        outcome.message = *failure;
    } else if (readFailure) {
        outcome.status = BatchOutcome::BadInput;
        outcome.message = *readFailure;
    } else
        outcome.status =
            pipeline.anyFailed() ? BatchOutcome::SomeRowsFailed : BatchOutcome::AllRowsDone;
    return outcome;
}

int Workers(int workers) {
    return workers > 0 ? workers : UsableCores();
}

} // namespace

BatchOutcome RunBatch(InputSource& in, OutputSink& out, const BatchSettings& settings) {
    BatchOutcome outcome;
    const auto badInput = [&](std::string message) {
        outcome.status = BatchOutcome::BadInput;
        outcome.message = std::move(message);
        return outcome;
    };
    LineReader reader(in, kLongestBatchLine);
    std::string line;
    Header header;
    try {
        switch (reader.next(line, true)) {
        case LineReader::End:
            return badInput(Text(texts::kEmptyInput, {settings.inputName, ColumnList()}));
        case LineReader::TooLong:
            return badInput(
                Text(texts::kHeaderTooLong,
                     {settings.inputName, std::to_string(kLongestBatchLine), ColumnList()}));
        case LineReader::Line:
            header = ReadHeader(line, settings);
            if (header.complaint)
                return badInput(*header.complaint);
        }
    } catch (const InputFailed& e) {
        return badInput(Text(texts::kCannotRead, {settings.inputName, e.reason}));
    }

    RowPipeline pipeline(Workers(settings.workers), out);
    std::vector<std::string> fields;
    const std::optional<std::string> readFailure = FeedRows(
        reader, pipeline, settings.inputName,
        [](long long number) {
            return ErrorJson(number,
                             Text(texts::kLineTooLong, {std::to_string(kLongestBatchLine)}));
        },
        [&](long long number, std::string& text) {
            return ReadRow(number, text, header.columns, settings, fields);
        });
    return FinishRows(pipeline, readFailure);
}

BatchOutcome RunLineBatch(InputSource& in, OutputSink& out, const LineBatchSettings& settings) {
    LineReader reader(in, settings.longestLine);
    RowPipeline pipeline(Workers(settings.workers), out);
    const std::optional<std::string> readFailure = FeedRows(
        reader, pipeline, settings.inputName,
        [&](long long number) {
            return settings.failedRow(
                number, Text(texts::kLineTooLong, {std::to_string(settings.longestLine)}));
        },
        [&](long long number, std::string& line) {
            // The byte order mark an editor may write before the first line.
            if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            Row row;
            row.number = number;
            row.job = [job = settings.job, number, line = std::move(line)](const calc::Yield&) {
                return job(number, line);
            };
            return row;
        });
    return FinishRows(pipeline, readFailure);
}

} // namespace tool
