#include "ReplacedFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace core {

namespace {

// The temporary file to remove when a signal ends the run; a fixed buffer,
// since the handler may only call async-signal-safe functions.
std::array<char, 4096> pendingTemporary{};

extern "C" void removeTemporaryAndDie(int signal)
{
    if (pendingTemporary[0] != '\0')
        unlink(pendingTemporary.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnSignals(const std::string& path)
{
    if (path.size() >= pendingTemporary.size())
        return;
    std::memcpy(pendingTemporary.data(), path.c_str(), path.size() + 1);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, removeTemporaryAndDie);
}

void forgetOnSignals() { pendingTemporary[0] = '\0'; }

FileWriteError failure(const std::string& path, const char* what, int error)
{
    return FileWriteError(path, std::string(what) + ": " + std::strerror(error));
}

std::optional<FileIdentity> identityOf(const struct stat& info)
{
    return FileIdentity{info.st_dev, info.st_ino, S_ISREG(info.st_mode)};
}

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

ReplacedFile::ReplacedFile(const std::string& path) : target_(path)
{
    // Through a link, the file it points to is replaced, not the link.
    std::error_code ignored;
    if (std::filesystem::is_symlink(path, ignored)) {
        const std::filesystem::path resolved = std::filesystem::canonical(path, ignored);
        if (!ignored)
            target_ = resolved.string();
    }
    struct stat info {};
    const bool exists = stat(target_.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        fd_ = open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            throw failure(path, "no se pudo crear", errno);
        return;
    }
    const std::filesystem::path where(target_);
    const std::filesystem::path folder = where.has_parent_path() ? where.parent_path() : ".";
    std::string pattern = (folder / ("." + where.filename().string() + ".XXXXXX")).string();
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw failure(path, "no se pudo crear", errno);
    temporary_ = pattern;
    removeOnSignals(temporary_);
    // The replacement keeps the old file's permissions; a new file gets the usual ones.
    if (exists) {
        fchmod(fd_, info.st_mode & 07777);
        if (fchown(fd_, info.st_uid, info.st_gid) != 0) {
            // Only root may give a file away; the file stays the user's.
        }
    } else {
        fchmod(fd_, newFileMode());
    }
}

ReplacedFile::~ReplacedFile() { discard(); }

void ReplacedFile::discard()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        forgetOnSignals();
        temporary_.clear();
    }
}

void ReplacedFile::Commit()
{
    if (fd_ < 0)
        return;
    if (!temporary_.empty() && fsync(fd_) != 0) {
        const int error = errno;
        discard();
        throw failure(target_, "no se pudo escribir", error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
        const int error = errno;
        discard();
        throw failure(target_, "no se pudo escribir", error);
    }
    if (temporary_.empty())
        return;
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        throw failure(target_, "no se pudo reemplazar", error);
    }
    forgetOnSignals();
    temporary_.clear();
}

}  // namespace core
