#pragma once
// Where the output lines go. Lines arrive whole, each with its line end;
// a sink never leaves part of a line behind.

#include <stdexcept>
#include <string>
#include <string_view>

namespace calc {

// The output could not be written; the message says why.
class OutputError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void WriteLine(std::string_view line) = 0;
    virtual void Finish() = 0;
};

// Buffered writes to a file descriptor, whole lines only. When a write
// fails (a full disk, a closed pipe), what reached a regular file is cut
// back to the last whole line and OutputError is thrown.
class FileSink : public OutputSink {
public:
    FileSink(int fd, std::string name);
    void WriteLine(std::string_view line) override;
    void Finish() override;

private:
    void flush();

    int fd_;
    std::string name_;
    std::string buffer_;
    long long committed_ = -1;  // bytes of whole lines in a regular file; -1 elsewhere
};

}  // namespace calc
