#pragma once
// The number formats every harness runs under, chosen by the first input
// byte: decimal "," or ".", grouping symbol none, "." or ","; and the
// separator and text of a CSV file's input.

#include "NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline const core::NumberFormat& ChooseSymbols(std::uint8_t selector)
{
    static const core::NumberFormat choices[] = {{",", "."}, {",", ""}, {".", ","}, {".", ""}};
    return choices[selector % 4];
}

// A CSV file's input: its first byte picks the separator (';' or ',') and
// the number symbols, the rest is the file's text.
struct FuzzSheet {
    char separator;
    const core::NumberFormat& format;
    std::string text;
};
inline FuzzSheet SheetOf(const std::uint8_t* data, std::size_t size)
{
    return {data[0] % 2 ? ';' : ',', ChooseSymbols(static_cast<std::uint8_t>(data[0] >> 1)),
            std::string(reinterpret_cast<const char*>(data + 1), size - 1)};
}

[[noreturn]] inline void FuzzFailure(const char* what, const std::string& input)
{
    std::fprintf(stderr, "property violated: %s for input '%s'\n", what, input.c_str());
    std::abort();
}
