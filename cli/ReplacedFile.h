#pragma once
// A file that a run writes whole or not at all. A regular file (or a new
// one) is written under a temporary name in the same folder and renamed
// over the real name only by Commit(); dropped without Commit(), the old
// file is left as it was and the temporary one removed, also when the run
// is interrupted. Devices, pipes and the like are written directly.

#include "OutputSink.h"

#include <optional>
#include <string>
#include <sys/stat.h>

namespace calc {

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
    // Throws OutputError naming `path` when it cannot be created.
    explicit ReplacedFile(const std::string& path);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    int Descriptor() const { return fd_; }
    // Makes the written file the one under the real name; throws OutputError.
    void Commit();

private:
    void discard();

    std::string target_;     // the real name, links resolved
    std::string temporary_;  // empty when written directly
    int fd_ = -1;
};

}  // namespace calc
