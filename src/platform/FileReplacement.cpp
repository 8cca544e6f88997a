#include "platform/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// A new file beside path that no one else has; -1 when none could be created.
int CreateSibling(const std::filesystem::path& path, std::filesystem::path& created) {
    const std::string base = path.string() + ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = base + std::to_string(attempt);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code ignored;
    return ReplaceFileContents(path, bytes, ignored);
}

bool ReplaceFileContents(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::error_code& reason) {
    const auto failed = [&reason](int error) {
        reason.assign(error, std::generic_category());
        return false;
    };
    // A file the user may not write stays as it is, as it would if it were written in place. The test
    // is the one a write meets: by the effective user. A file that no one may write was made read-only
    // on purpose, and stays so also for a user whose rights pass over its mode (root).
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0) {
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return failed(EACCES);
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return failed(errno);
    }
    std::filesystem::path temp;
    const int fd = CreateSibling(path, temp);
    if (fd < 0) return failed(errno);

    // The first step that fails gives the reason; the file is closed whatever happened.
    int error = 0;
    const auto step = [&error](bool ok) {
        if (!ok && error == 0) error = errno;
    };
    step(WriteAll(fd, bytes));
    struct stat old;
    if (error == 0 && ::stat(path.c_str(), &old) == 0) step(::fchmod(fd, old.st_mode & 07777) == 0);
    if (error == 0) step(::fsync(fd) == 0);
    step(::close(fd) == 0);
    if (error == 0) step(::rename(temp.c_str(), path.c_str()) == 0);
    if (error != 0) {
        ::unlink(temp.c_str());
        return failed(error);
    }
    reason.clear();
    return true;
}
