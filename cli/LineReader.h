#pragma once
// Physical lines of a stream, each with its line end, read in blocks.
// A line longer than its limit is not kept: it is reported as too long and
// skipped up to its line end, so memory stays bounded.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

class LineReader {
public:
    LineReader(std::FILE* input, std::size_t maxLine);

    // False at the end of the input. `tooLong` is set for a skipped line,
    // whose text is then empty. The line stays valid until the next call.
    // Throws std::runtime_error on a read error.
    bool Next(std::string_view& line, bool& tooLong);

private:
    bool fill();

    std::FILE* input_;
    std::size_t maxLine_;
    std::vector<char> block_;
    std::string spill_;  // a line that runs across blocks
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
};

}  // namespace calc
