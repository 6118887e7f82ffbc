#pragma once
// Whether a text is well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF. And a text with its
// ASCII letters in lower case, for the column names and words a file may
// write in any case (other bytes, UTF-8 ones too, stay as they are).

#include <string>
#include <string_view>

namespace core {
bool ValidUtf8(std::string_view text);
std::string LowerAscii(std::string_view text);
}
