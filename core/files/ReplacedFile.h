#pragma once
// A file that a run writes whole or not at all. A regular file (or a new
// one) is written under a temporary name in the same folder and renamed
// over the real name only by Commit(); dropped without Commit(), the old
// file is left as it was and the temporary one removed, also when the run
// is interrupted. Devices, pipes and the like are written directly.

#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace core {

// A file that could not be written: what() names the file, Reason() says
// only what went wrong ("no se pudo crear: Permission denied").
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::string& path, std::string reason)
        : std::runtime_error(path + ": " + reason), reason_(std::move(reason))
    {
    }
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The identity of an open file or a path (links followed), for telling
// whether two names are the same file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool regular = false;

    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};
std::optional<FileIdentity> IdentityOfPath(const std::string& path);
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

class ReplacedFile {
public:
    // Throws FileWriteError naming `path` when it cannot be created.
    explicit ReplacedFile(const std::string& path);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    int Descriptor() const { return fd_; }
    // Makes the written file the one under the real name; throws FileWriteError.
    void Commit();

private:
    void discard();

    std::string target_;     // the real name, links resolved
    std::string temporary_;  // empty when written directly
    int fd_ = -1;
};

}  // namespace core
