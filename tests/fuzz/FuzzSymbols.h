#pragma once
// The number formats every harness runs under, chosen by the first input
// byte: decimal "," or ".", grouping symbol none, "." or ",".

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

[[noreturn]] inline void FuzzFailure(const char* what, const std::string& input)
{
    std::fprintf(stderr, "property violated: %s for input '%s'\n", what, input.c_str());
    std::abort();
}
