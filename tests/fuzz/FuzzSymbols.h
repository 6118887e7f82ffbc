#pragma once
// The symbol configurations every harness runs under, chosen by the first
// input byte: decimal "," or ".", grouping symbol none, "." or ",".

#include "core/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

struct FuzzSymbols {
    std::string decimal;
    std::string group;
};

inline FuzzSymbols ChooseSymbols(std::uint8_t selector)
{
    static const FuzzSymbols choices[] = {{",", "."}, {",", ""}, {".", ","}, {".", ""}};
    const FuzzSymbols& chosen = choices[selector % 4];
    core::SetDecimalSymbol(chosen.decimal);
    core::SetGroupSymbol(chosen.group);
    return chosen;
}

[[noreturn]] inline void FuzzFailure(const char* what, const std::string& input)
{
    std::fprintf(stderr, "property violated: %s for input '%s'\n", what, input.c_str());
    std::abort();
}
