#include "cli/tallowind-table/TapeRun.h"

#include "calc/Tape.h"
#include "cli/tallowind-table/TableRequest.h"
#include "cli/tallowind-table/ToolTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace tool {

namespace {

using texts::Text;

enum Column {
    LoanId,
    Amount,
    Term,
    Rate,
    Fees,
    ClosingDate,
    FirstPaymentDate,
    DisclosedApr,
    DisclosedFinanceCharge,
    DisclosedTotalOfPayments,
    kColumnCount
};
static_assert(std::size(kTapeColumns) == kColumnCount);

std::string ColumnNames() {
    std::string list;
    for (const std::string_view name : kTapeColumns)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The fields of one record, RFC 4180: a field that starts with a double quote holds what is
// between it and the closing one, "" standing for one quote, and may hold delimiters and line
// ends; any other field runs to the next delimiter as it is. Returns the complaint when the
// record is not one.
std::optional<std::string> SplitRecord(std::string_view record, char delimiter,
                                       std::vector<std::string>& fields) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        if (count == fields.size())
            fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        if (at < record.size() && record[at] == '"') {
            for (++at;; at += 2) {
                const std::size_t quote = record.find('"', at);
                if (quote == std::string_view::npos) {
                    fields.resize(count);
                    return Text(texts::kQuoteNotClosed);
                }
                field.append(record.substr(at, quote - at));
                at = quote;
                if (at + 1 >= record.size() || record[at + 1] != '"')
                    break;
                field += '"';
            }
            ++at;
            if (at < record.size() && record[at] != delimiter) {
                fields.resize(count);
                return Text(texts::kTextAfterQuote);
            }
        } else {
            const std::size_t end = std::min(record.find(delimiter, at), record.size());
            field.assign(record.substr(at, end - at));
            at = end;
        }
        if (at >= record.size()) {
            fields.resize(count);
            return std::nullopt;
        }
        ++at; // the delimiter
    }
}

// `text` as one field of the output: in double quotes, its quotes doubled, when it holds the
// delimiter, a quote or a line end.
void AppendField(std::string& out, std::string_view text, char delimiter) {
    const char special[] = {delimiter, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseWholeYears(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Records one after the other, each without its line end ("\n", or "\r\n"): a line end
// inside a quoted field belongs to the field.
class RecordReader {
public:
    enum Result { Record, TooLong, End };

    explicit RecordReader(InputSource& in) : in_(in), buffer_(64 * 1024) {}

    // The next record appended to `out`. A record longer than kLongestTapeRow is not kept:
    // the reader passes over it to the next line end whatever the quotes, so that a quote
    // left open spoils no more than that.
    Result next(std::string& out) {
        const std::size_t start = out.size();
        State state = FieldStart;
        bool any = false, tooLong = false;
        for (;;) {
            if (begin_ == end_) {
                begin_ = end_ = 0;
                if (!ended_)
                    end_ = in_.read(buffer_.data(), buffer_.size());
                if (end_ == 0) {
                    ended_ = true;
                    if (tooLong)
                        return TooLong;
                    return any ? finish(out, start) : End;
                }
            }
            any = true;
            const char* data = buffer_.data();
            std::size_t at = begin_;
            bool ended = false;
            if (tooLong) {
                const void* lf = std::memchr(data + at, '\n', end_ - at);
                at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : end_;
                ended = lf != nullptr;
            } else {
                for (; at < end_ && !ended; ++at) {
                    const char ch = data[at];
                    switch (state) {
                    case FieldStart:
                    case Unquoted:
                        if (ch == '\n')
                            ended = true;
                        else if (ch == delimiter_)
                            state = FieldStart;
                        else if (ch == '"' && state == FieldStart)
                            state = Quoted;
                        else
                            state = Unquoted;
                        break;
                    case Quoted:
                        if (ch == '"')
                            state = QuoteInQuoted;
                        else if (ch == '\n')
                            ++line_;
                        break;
                    case QuoteInQuoted:
                        if (ch == '\n')
                            ended = true;
                        else
                            state = ch == '"' ? Quoted : ch == delimiter_ ? FieldStart : Unquoted;
                        break;
                    }
                }
                if (ended)
                    --at; // on the line feed
                // One byte over for a carriage return before the line feed.
                if (out.size() - start + (at - begin_) > kLongestTapeRow + 1) {
                    tooLong = true;
                    out.resize(start);
                } else
                    out.append(data + begin_, at - begin_);
            }
            begin_ = ended ? at + 1 : at;
            if (ended) {
                ++line_;
                return tooLong ? TooLong : finish(out, start);
            }
        }
    }

    void setDelimiter(char delimiter) { delimiter_ = delimiter; }
    // The line ends read so far: the next record starts on line() + 1.
    long long line() const { return line_; }

private:
    enum State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    Result finish(std::string& out, std::size_t start) {
        if (out.size() > start && out.back() == '\r')
            out.pop_back();
        return out.size() - start > kLongestTapeRow ? (out.resize(start), TooLong) : Record;
    }

    InputSource& in_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool ended_ = false;
    char delimiter_ = ',';
    long long line_ = 0;
};

struct Header {
    std::array<std::optional<std::size_t>, kColumnCount> index; // field of each column
    std::size_t fields = 0;
};

// The complaint about the header, if it is not one.
std::optional<std::string> ReadHeader(std::string_view record, const TapeSettings& settings,
                                      Header& header) {
    const std::string& name = settings.inputName;
    if (record.starts_with("\xEF\xBB\xBF")) // the byte order mark spreadsheets write
        record.remove_prefix(3);
    std::vector<std::string> fields;
    if (const std::optional<std::string> complaint =
            SplitRecord(record, settings.delimiter, fields))
        return Text(texts::kTapeHeaderNotCsv, {name, *complaint});
    header.fields = fields.size();
    bool any = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = Trimmed(fields[i]);
        for (const std::string_view result : calc::kTapeResultColumns)
            if (field == result)
                return Text(texts::kTapeResultColumn, {name, Quoted(field)});
        const auto known = std::find(std::begin(kTapeColumns), std::end(kTapeColumns), field);
        if (known == std::end(kTapeColumns))
            continue;
        std::optional<std::size_t>& index = header.index[known - std::begin(kTapeColumns)];
        if (index)
            return Text(texts::kColumnTwice, {name, field});
        index = i;
        any = true;
    }
    if (!any)
        return Text(texts::kTapeNoKnownColumn, {name, ColumnNames()});
    return std::nullopt;
}

// The loan of one record's fields, or the complaint about them.
std::optional<std::string> ReadLoan(const std::vector<std::string>& fields, const Header& header,
                                    calc::TapeLoan& loan) {
    if (fields.size() != header.fields)
        return Text(texts::kFieldCount,
                    {std::to_string(fields.size()), std::to_string(header.fields)});
    const auto field = [&](Column c) -> std::optional<std::string_view> {
        if (!header.index[c])
            return std::nullopt;
        return Trimmed(fields[*header.index[c]]);
    };
    for (const Column c : {Amount, Term, Rate}) {
        const std::optional<std::string_view> text = field(c);
        if (!text)
            return Text(texts::kTapeMissingColumn, {kTapeColumns[c]});
        if (text->empty())
            return Text(texts::kMissingValue, {kTapeColumns[c]});
        if (c == Term) {
            const std::optional<int> years = ParseWholeYears(*text);
            if (!years)
                return Text(texts::kTapeInvalidTerm, {kTapeColumns[c], Quoted(*text)});
            loan.termYears = *years;
            continue;
        }
        const std::optional<double> value = ParseNumber(*text);
        if (!value)
            return Text(texts::kInvalidNumber, {kTapeColumns[c], Quoted(*text)});
        (c == Amount ? loan.amount : loan.ratePercent) = *value;
    }
    const std::pair<Column, std::optional<double>*> optional[] = {
        {DisclosedApr, &loan.disclosed.apr},
        {DisclosedFinanceCharge, &loan.disclosed.financeCharge},
        {DisclosedTotalOfPayments, &loan.disclosed.totalOfPayments}};
    std::optional<double> fees;
    for (const auto& [c, target] : optional) {
        const std::optional<std::string_view> text = field(c);
        if (!text || text->empty())
            continue;
        *target = ParseNumber(*text);
        if (!*target)
            return Text(texts::kInvalidNumber, {kTapeColumns[c], Quoted(*text)});
    }
    if (const std::optional<std::string_view> text = field(Fees); text && !text->empty()) {
        const std::optional<double> value = ParseNumber(*text);
        if (!value)
            return Text(texts::kInvalidNumber, {kTapeColumns[Fees], Quoted(*text)});
        loan.fees = *value;
    }
    for (const Column c : {ClosingDate, FirstPaymentDate}) {
        const std::optional<std::string_view> text = field(c);
        if (!text || text->empty())
            continue;
        const std::optional<calc::CivilDate> date = calc::ParseIsoDate(*text);
        if (!date)
            return Text(texts::kInvalidDate, {kTapeColumns[c], Quoted(*text)});
        (c == ClosingDate ? loan.closingDate : loan.firstPaymentDate) = date;
    }
    return std::nullopt;
}

void AppendResult(std::string& out, const calc::TapeResult& result, char delimiter) {
    for (const std::string& text : calc::TapeResultTexts(result)) {
        out += delimiter;
        AppendField(out, text, delimiter);
    }
    out += '\n';
}

// A record as the reader kept it.
struct Record {
    std::size_t begin = 0, size = 0; // in the chunk's text
    long long line = 0;              // its first line in the tape
    bool tooLong = false;
};

// Records read together, computed by one worker, written together.
struct Chunk {
    std::string text; // the records, one after the other
    std::vector<Record> records;
    std::string output;
    bool failed = false;

    void clear() {
        text.clear();
        records.clear();
        output.clear();
        failed = false;
    }
};

// A chunk ends after this many rows or once it holds this many bytes: with its output, some
// 400 KiB at most, which the ring's limit keeps under 32 MiB for any number of cores.
inline constexpr std::size_t kChunkRows = 2048;
inline constexpr std::size_t kChunkBytes = 128 * 1024;
inline constexpr std::size_t kMostChunks = 72;

// The rows of one chunk, in its order, as the output has them.
void ComputeChunk(Chunk& chunk, const Header& header, char delimiter,
                  std::vector<std::string>& fields) {
    for (const Record& record : chunk.records) {
        calc::TapeResult result;
        if (record.tooLong) {
            result.error = Text(texts::kTapeRowTooLong,
                                {std::to_string(record.line), std::to_string(kLongestTapeRow)});
            chunk.output.append(header.fields - 1, delimiter);
        } else {
            const std::string_view text(chunk.text.data() + record.begin, record.size);
            chunk.output += text;
            calc::TapeLoan loan;
            std::optional<std::string> complaint = SplitRecord(text, delimiter, fields);
            if (!complaint)
                complaint = ReadLoan(fields, header, loan);
            if (complaint)
                result.error = std::move(*complaint);
            else
                result = calc::CheckTapeLoan(loan);
        }
        chunk.failed = chunk.failed || !result.error.empty();
        AppendResult(chunk.output, result, delimiter);
    }
}

// The cores this process may run on, which may be fewer than the machine has.
int UsableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Computes chunks on worker threads while the caller reads the tape, and writes them on a
// thread of its own in the order they were added. A ring of two chunks a worker (at most
// kMostChunks) bounds what is held: adding to a full ring waits for the oldest chunk to be
// written.
class ChunkPipeline {
public:
    ChunkPipeline(int workers, OutputSink& out, const Header& header, const TapeSettings& s)
        : ring_(std::min(2 * static_cast<std::size_t>(workers) + 2, kMostChunks)),
          state_(ring_.size(), Free), out_(out), header_(header), settings_(s) {
        for (auto& chunk : ring_)
            chunk = std::make_unique<Chunk>();
        for (int i = 0; i < workers; ++i)
            workers_.emplace_back([this] { compute(); });
        writer_ = std::thread([this] { write(); });
    }

    ~ChunkPipeline() {
        {
            std::lock_guard lock(mutex_);
            stop();
        }
        if (writer_.joinable())
            writer_.join();
        for (std::thread& thread : workers_)
            thread.join();
    }

    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // The next chunk to fill, once a slot is free; nullptr when the output has failed.
    Chunk* take() {
        std::unique_lock lock(mutex_);
        slotFree_.wait(lock, [&] { return stopping_ || state_[added_ % ring_.size()] == Free; });
        if (stopping_)
            return nullptr;
        Chunk* chunk = ring_[added_ % ring_.size()].get();
        chunk->clear();
        return chunk;
    }

    // Queues the chunk `take` gave.
    void add() {
        std::lock_guard lock(mutex_);
        const std::size_t index = added_++ % ring_.size();
        state_[index] = Queued;
        queue_.push_back(index);
        workToDo_.notify_one();
    }

    // Waits until every chunk added is written. Returns why the output failed, if it did.
    std::optional<std::string> finish() {
        {
            std::lock_guard lock(mutex_);
            inputEnded_ = true;
        }
        chunkDone_.notify_one();
        writer_.join();
        return outputFailure_;
    }

    bool anyFailed() const { return anyFailed_; }

private:
    enum State { Free, Queued, Done };

    void stop() {
        stopping_ = true;
        queue_.clear();
        workToDo_.notify_all();
        slotFree_.notify_all();
        chunkDone_.notify_all();
    }

    bool oldestDone() const { return written_ < added_ && state_[written_ % ring_.size()] == Done; }

    void compute() {
        std::vector<std::string> fields;
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(mutex_);
                workToDo_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                index = queue_.front();
                queue_.pop_front();
            }
            ComputeChunk(*ring_[index], header_, settings_.delimiter, fields);
            std::lock_guard lock(mutex_);
            state_[index] = Done;
            chunkDone_.notify_one();
        }
    }

    void write() {
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastShown = Clock::now();
        long long rows = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            chunkDone_.wait(lock, [&] {
                return stopping_ || oldestDone() || (inputEnded_ && written_ == added_);
            });
            if (stopping_ || !oldestDone())
                break;
            const std::size_t index = written_ % ring_.size();
            Chunk& chunk = *ring_[index];
            lock.unlock();
            anyFailed_ = anyFailed_ || chunk.failed;
            rows += static_cast<long long>(chunk.records.size());
            try {
                out_.write(chunk.output);
                out_.flush();
            } catch (const OutputFailed& e) {
                lock.lock();
                outputFailure_ = e.reason;
                stop();
                break;
            }
            if (settings_.progress && Clock::now() - lastShown > std::chrono::milliseconds(500)) {
                lastShown = Clock::now();
                std::fprintf(stderr, "\r%s",
                             Text(texts::kTapeProgress, {std::to_string(rows)}).c_str());
                std::fflush(stderr);
            }
            lock.lock();
            state_[index] = Free;
            ++written_;
            slotFree_.notify_one();
        }
        if (settings_.progress && rows > 0)
            std::fprintf(stderr, "\r%s\n",
                         Text(texts::kTapeProgress, {std::to_string(rows)}).c_str());
    }

    std::vector<std::unique_ptr<Chunk>> ring_; // the n-th chunk added is ring_[n % size]
    std::vector<State> state_;
    OutputSink& out_;
    const Header& header_;
    const TapeSettings& settings_;
    std::mutex mutex_;
    std::condition_variable workToDo_, chunkDone_, slotFree_;
    std::deque<std::size_t> queue_; // ring indices of chunks to compute, oldest first
    std::size_t added_ = 0, written_ = 0;
    bool inputEnded_ = false;
    bool stopping_ = false;
    bool anyFailed_ = false; // the writer's until it has ended
    std::optional<std::string> outputFailure_;
    std::vector<std::thread> workers_;
    std::thread writer_;
};

} // namespace

bool IsTapeOption(std::string_view option) {
    return option == "--tape" || option == "--delimiter";
}

void NoteOtherOption(TapeOptions& options, std::string_view option) {
    if (options.otherOption.empty() && !IsTapeOption(option))
        options.otherOption = option;
}

std::optional<std::string> SetTapeOption(TapeOptions& options, std::string_view option,
                                         std::string_view value) {
    if (option == "--tape") {
        if (value.empty())
            return Text(texts::kMissingValue, {option});
        options.file = std::string(value);
        return std::nullopt;
    }
    if (value.size() != 1 || value[0] == '"' || value[0] == '\r' || value[0] == '\n')
        return Text(texts::kInvalidDelimiter, {Quoted(value)});
    options.delimiter = value[0];
    return std::nullopt;
}

std::optional<std::string> TapeUsageComplaint(const TapeOptions& options) {
    if (options.delimiter && !options.file)
        return Text(texts::kNeedsOption, {"--delimiter", "--tape"});
    if (options.file && !options.otherOption.empty())
        return Text(texts::kCannotCombine, {"--tape", options.otherOption});
    return std::nullopt;
}

BatchOutcome RunTape(InputSource& in, OutputSink& out, const TapeSettings& settings) {
    BatchOutcome outcome;
    const auto badInput = [&](std::string message) {
        outcome.status = BatchOutcome::BadInput;
        outcome.message = std::move(message);
        return outcome;
    };
    RecordReader reader(in);
    reader.setDelimiter(settings.delimiter);
    Header header;
    try {
        std::string record;
        switch (reader.next(record)) {
        case RecordReader::End:
            return badInput(Text(texts::kEmptyInput, {settings.inputName, ColumnNames()}));
        case RecordReader::TooLong:
            return badInput(
                Text(texts::kHeaderTooLong,
                     {settings.inputName, std::to_string(kLongestTapeRow), ColumnNames()}));
        case RecordReader::Record:
            if (const auto complaint = ReadHeader(record, settings, header))
                return badInput(*complaint);
        }
        std::string line = record;
        for (const std::string_view result : calc::kTapeResultColumns) {
            line += settings.delimiter;
            line += result;
        }
        out.write(line + "\n");
    } catch (const InputFailed& e) {
        return badInput(Text(texts::kCannotRead, {settings.inputName, e.reason}));
    } catch (const OutputFailed& e) {
        outcome.status = BatchOutcome::OutputFailed;
        outcome.message = e.reason;
        return outcome;
    }

    const int workers = settings.workers > 0 ? settings.workers : UsableCores();
    ChunkPipeline pipeline(workers, out, header, settings);
    std::optional<std::string> readFailure;
    try {
        bool more = true;
        while (more) {
            Chunk* chunk = pipeline.take();
            if (!chunk)
                break;
            while (chunk->records.size() < kChunkRows && chunk->text.size() < kChunkBytes) {
                Record record;
                record.begin = chunk->text.size();
                record.line = reader.line() + 1;
                const RecordReader::Result result = reader.next(chunk->text);
                if (result == RecordReader::End) {
                    more = false;
                    break;
                }
                record.size = chunk->text.size() - record.begin;
                record.tooLong = result == RecordReader::TooLong;
                const std::string_view text(chunk->text.data() + record.begin, record.size);
                if (!record.tooLong && Trimmed(text).empty()) // blank lines are no row
                    chunk->text.resize(record.begin);
                else
                    chunk->records.push_back(record);
            }
            pipeline.add();
        }
    } catch (const InputFailed& e) {
        pipeline.add();
        readFailure = Text(texts::kCannotRead, {settings.inputName, e.reason});
    }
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

} // namespace tool
