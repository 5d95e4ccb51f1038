#pragma once

#include <string>
#include <string_view>

namespace tool {

// The forms of the printed output.
enum class Format { Text, Csv, Json };

// A write that did not reach its destination, with the system's reason (may be empty).
struct OutputFailed {
    std::string reason;
};

// Where the tool's printed output goes. Every write is checked: a failure throws
// OutputFailed, so a long output stops at the first byte that is not taken.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Hands on what is buffered, so that a reader at the other end sees it now.
    virtual void flush() = 0;
};

// Buffered writes to an open file descriptor (the standard output), handed on in blocks.
class FdOutputSink : public OutputSink {
public:
    explicit FdOutputSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override;
    void flush() override;

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    int fd_;
    std::string buffer_;
};

} // namespace tool
