/*
 * Replaces a file's contents by writing a temporary file beside it and renaming that over the
 * target, so a failure before the rename leaves the old contents in place. WriteOrReport runs a
 * save function under a busy cursor and tells the user when it fails.
 */
#include "files/ReplaceFile.h"

#include "core/UserMessages.h"
#include "platform/BusyCursor.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    // write may take fewer bytes than offered: after 4096 of 10000, the loop goes on with the
    // remaining 5904.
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
    // In the same folder, so that rename stays within one file system. O_EXCL makes open fail on a
    // name already taken, and the next number is tried.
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
    // A file the user may not write stays as it is, as it would if it were written in place.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
    std::filesystem::path temp;
    const int fd = CreateSibling(path, temp);
    if (fd < 0) return false;

    bool ok = WriteAll(fd, bytes);
    struct stat old;
    // An existing file passes its permission bits on to the replacement.
    if (ok && ::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The data must reach the disk before the rename puts it in the old file's place.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool WriteOrReport(const std::function<bool()>& write) {
    BusyCursor busy;
    bool written = false;
    try {
        written = write();
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written) {
        // The normal cursor is back before the message waits for the user.
        busy.Restore();
        ShowOpError(QStringLiteral("保存に失敗しました！"));
    }
    return written;
}
