/*
 * Reads a file into memory in one call, bounded by the caller's limit.
 */
#include "WholeRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace calc {

std::optional<std::string> ReadWhole(const std::string& path, std::size_t limit, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": no se pudo abrir: " + std::strerror(errno);
    // As much room as the file needs, not the reader's whole limit.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The extra byte reveals an oversized file: with limit 100, 500 bytes give 101, while 10 bytes
    // give 10. If the size is unknown, the full limit plus one is reserved.
    bytes.assign(error ? limit + 1 : static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit) + 1), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets only the eof and fail bits, so a short read is not an error.
    if (file.bad())
        return path + ": no se pudo leer";
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return std::nullopt;
}

}  // namespace calc
