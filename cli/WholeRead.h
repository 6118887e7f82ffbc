#pragma once
// A file read whole for its reader: the design files, soil readings and
// layout files zendrilo-calc is given.

#include <cstddef>
#include <optional>
#include <string>

namespace calc {

// A file read whole, but for at most one byte past `limit` (enough for its
// reader to refuse the size); the message when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path, std::size_t limit, std::string& bytes);

}  // namespace calc
