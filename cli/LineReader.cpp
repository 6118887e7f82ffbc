#include "LineReader.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace calc {

LineReader::LineReader(std::FILE* input, std::size_t maxLine) : input_(input), maxLine_(maxLine), block_(1 << 16) {}

bool LineReader::fill()
{
    if (eof_)
        return false;
    begin_ = 0;
    end_ = std::fread(block_.data(), 1, block_.size(), input_);
    if (end_ == 0) {
        if (std::ferror(input_))
            throw std::runtime_error(std::strerror(errno));
        eof_ = true;
        return false;
    }
    return true;
}

bool LineReader::Next(std::string_view& line, bool& tooLong)
{
    spill_.clear();
    line = {};
    tooLong = false;
    bool any = false;
    while (begin_ < end_ || fill()) {
        const char* start = block_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const void* newline = std::memchr(start, '\n', available);
        const std::size_t take =
            newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1 : available;
        const std::size_t content = spill_.size() + take - (newline ? 1 : 0);  // the line end does not count
        if (!tooLong && content > maxLine_) {
            tooLong = true;
            spill_.clear();
            spill_.shrink_to_fit();
        }
        begin_ += take;
        if (newline && !any && !tooLong) {
            line = std::string_view(start, take);  // the whole line lies in this block
            return true;
        }
        any = true;
        if (!tooLong)
            spill_.append(start, take);
        if (newline)
            break;
    }
    if (!tooLong)
        line = spill_;
    return any;
}

}  // namespace calc
