#include "cli/tallowind-table/OutputSink.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tool {

void FdOutputSink::write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBlock)
        flush();
}

void FdOutputSink::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : 0;
            buffer_.clear();
            throw OutputFailed{error ? std::strerror(error) : std::string()};
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

} // namespace tool
