#include "OutputSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calc {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

FileSink::FileSink(int fd, std::string name) : fd_(fd), name_(std::move(name))
{
    struct stat info {};
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        // Appended to, every write lands at the end whatever the offset says,
        // so the run's first byte is where the file ends now.
        const int flags = fcntl(fd_, F_GETFL);
        const off_t at = flags >= 0 && (flags & O_APPEND) ? info.st_size : lseek(fd_, 0, SEEK_CUR);
        committed_ = at < 0 ? -1 : static_cast<long long>(at);
    }
    buffer_.reserve(kFlushSize + 4096);
}

void FileSink::WriteLine(std::string_view line)
{
    buffer_.append(line);
    if (buffer_.size() >= kFlushSize)
        flush();
}

void FileSink::Finish() { flush(); }

void FileSink::flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (committed_ >= 0 && ftruncate(fd_, static_cast<off_t>(committed_)) == 0)
                lseek(fd_, static_cast<off_t>(committed_), SEEK_SET);
            buffer_.clear();
            throw OutputError("no se pudo escribir en " + name_ + ": " + std::strerror(error));
        }
        done += static_cast<std::size_t>(n);
    }
    if (committed_ >= 0)
        committed_ += static_cast<long long>(buffer_.size());
    buffer_.clear();
}

}  // namespace calc
