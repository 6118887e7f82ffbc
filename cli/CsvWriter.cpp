#include "CsvWriter.h"

namespace calc {

CsvLineWriter::CsvLineWriter(char separator) : separator_(separator)
{
    for (const char c : {separator, '"', '\n', '\r'})
        needsQuotes_[static_cast<unsigned char>(c)] = true;
}

void CsvLineWriter::appendQuotedSlow(std::string_view text)
{
    line_ += '"';
    for (const char c : text) {
        if (c == '"')
            line_ += '"';
        line_ += c;
    }
    line_ += '"';
}

}  // namespace calc
