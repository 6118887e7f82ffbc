#pragma once
// Whether a text is well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.

#include <string_view>

namespace core {
bool ValidUtf8(std::string_view text);
}
