#pragma once
// One CSV output line at a time, RFC 4180: a field is quoted only where a
// reader needs it (a separator, a quote or a line end inside, or spaces at
// either end that some readers would drop). Lines end in CRLF.

#include <array>
#include <string>
#include <string_view>

namespace calc {

class CsvLineWriter {
public:
    explicit CsvLineWriter(char separator);

    void Clear() { line_.clear(); }
    // `scan` is false for a field known to hold none of the characters that
    // need quotes (split from a plain line), which saves looking.
    void AppendField(std::string_view text, bool scan = true)
    {
        appendQuoted(text, scan);
        line_ += separator_;
    }
    void AppendLast(std::string_view text)
    {
        appendQuoted(text, true);
        line_ += "\r\n";
    }
    const std::string& Line() const { return line_; }

private:
    // Inline: it runs for every field of every row.
    void appendQuoted(std::string_view text, bool scan)
    {
        bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
        if (scan) {
            for (const char c : text)
                quote |= needsQuotes_[static_cast<unsigned char>(c)];
        }
        if (!quote) {
            line_.append(text);
            return;
        }
        appendQuotedSlow(text);
    }
    void appendQuotedSlow(std::string_view text);

    char separator_;
    std::array<bool, 256> needsQuotes_{};
    std::string line_;
};

}  // namespace calc
