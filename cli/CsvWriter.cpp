#include "CsvWriter.h"

namespace calc {

CsvLineWriter::CsvLineWriter(char separator) : separator_(separator)
{
    for (const char c : {separator, '"', '\n', '\r'})
        needsQuotes_[static_cast<unsigned char>(c)] = true;
}

void CsvLineWriter::appendQuoted(std::string_view text, bool scan)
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
    line_ += '"';
    for (const char c : text) {
        if (c == '"')
            line_ += '"';
        line_ += c;
    }
    line_ += '"';
}

void CsvLineWriter::AppendField(std::string_view text, bool scan)
{
    appendQuoted(text, scan);
    line_ += separator_;
}

void CsvLineWriter::AppendLast(std::string_view text)
{
    appendQuoted(text, true);
    line_ += "\r\n";
}

}  // namespace calc
