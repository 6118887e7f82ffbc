#pragma once
// A progress line on a terminal for batches that run longer than a second:
// rows done, rows with errors and the rate, rewritten in place and cleared
// at the end. Nothing at all when the stream is not a terminal.

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace calc {

class Progress {
public:
    explicit Progress(std::FILE* terminal);
    bool Enabled() const { return enabled_; }
    void Update(std::size_t rows, std::size_t errors, bool done);
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* terminal_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point last_;
};

}  // namespace calc
