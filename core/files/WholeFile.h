#pragma once
// A file replaced whole or not at all: the bytes go to a temporary file
// beside it, renamed over it only when every byte was written. The window
// and zendrilo-calc write their design files and reports with it.

#include <string>
#include <string_view>

namespace core {

// Empty when written; otherwise why not, and the file is as it was.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace core
