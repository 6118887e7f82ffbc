// The whole batch input of zendrilo-calc: whatever the bytes, no crash and
// no sanitizer report, and every output line is whole and well formed with
// the header's width. Where the input has no quotes and no carriage
// returns, every non-blank line after the header gives exactly one row.
// Plain lines split directly give the same output as through the library.
#include "FuzzSymbols.h"
#include "support/BatchInMemory.h"

#include <string>
#include <vector>

namespace {

// Fields of an output line: quoted ones with quotes doubled inside, plain
// ones without separators, quotes or line ends.
std::vector<std::string> outputFields(const std::string& line, char separator, const std::string& input)
{
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0)
        FuzzFailure("an output line without its line end", input);
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t end = line.size() - 2;
    for (;;) {
        if (i >= end || line[i] != '"') {
            std::size_t stop = i;
            while (stop < end && line[stop] != separator) {
                if (line[stop] == '"' || line[stop] == '\n' || line[stop] == '\r')
                    FuzzFailure("a plain output field holding a quote or a line end", input);
                ++stop;
            }
            fields.push_back(line.substr(i, stop - i));
            if (stop == end)
                return fields;
            i = stop + 1;
            continue;
        }
        std::string field;
        for (++i;; ++i) {
            if (i >= end)
                FuzzFailure("an output field not closed", input);
            if (line[i] == '"') {
                if (i + 1 < end && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                break;
            }
            field += line[i];
        }
        fields.push_back(field);
        ++i;
        if (i == end)
            return fields;
        if (line[i] != separator)
            FuzzFailure("fields not separated by the separator", input);
        ++i;
    }
}

std::size_t nonBlankLinesAfterTheFirst(const std::string& text)
{
    std::size_t nonBlank = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end != start)
            ++nonBlank;
        start = end + 1;
    }
    return nonBlank == 0 ? 0 : nonBlank - 1;  // the first is the header
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const core::NumberFormat& symbols = ChooseSymbols(data[0]);
    const char separator = (data[0] & 4) ? ',' : ';';
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);

    calc::BatchOptions options;
    options.format = symbols;
    options.separator = separator;
    const MemoryRun direct = RunInMemory(input, options);
    // The same input read through the library alone.
    options.splitPlainLines = false;
    const MemoryRun throughLibrary = RunInMemory(input, options);
    if (direct.inputError != throughLibrary.inputError || direct.lines != throughLibrary.lines)
        FuzzFailure("plain lines split directly and through the library differ", input);
    if (!direct.inputError.empty())
        return 0;  // a header that cannot be used: nothing but the message

    if (direct.lines.size() != direct.counts.rows + 1)
        FuzzFailure("rows counted and written differ", input);
    const std::size_t width = outputFields(direct.lines[0], separator, input).size();
    for (const std::string& line : direct.lines) {
        if (outputFields(line, separator, input).size() != width)
            FuzzFailure("an output line of another width", input);
    }
    if (input.find('"') == std::string::npos && input.find('\r') == std::string::npos &&
        direct.counts.rows != nonBlankLinesAfterTheFirst(input))
        FuzzFailure("a line not accounted for", input);
    return 0;
}
