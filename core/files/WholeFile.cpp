#include "WholeFile.h"

#include "ReplacedFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace core {

std::string WriteWholeFile(const std::string& path, std::string_view bytes)
{
    try {
        ReplacedFile file(path);
        while (!bytes.empty()) {
            const ssize_t written = write(file.Descriptor(), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return std::string("no se pudo escribir: ") + std::strerror(errno);
            if (written == 0)
                return "escritura incompleta";
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        file.Commit();
    } catch (const FileWriteError& error) {
        return error.Reason();
    }
    return {};
}

}  // namespace core
