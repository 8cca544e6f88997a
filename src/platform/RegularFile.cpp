#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps why a step failed where the caller asked; false, so that the step can return it.
bool Failed(std::error_code* reason, int error) {
    if (reason) reason->assign(error != 0 ? error : EIO, std::generic_category());
    return false;
}

} // namespace

FileHandle OpenRegularFile(const std::filesystem::path& path, std::error_code* reason) {
    // Without blocking, so that a FIFO cannot hold the open; the type is told from the open file, so
    // that the path cannot be swapped for another file in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Failed(reason, errno);
        return {};
    }
    struct stat status;
    int error = 0;
    if (::fstat(fd, &status) != 0)
        error = errno;
    else if (S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error = ENOTSUP;
    const int flags = error == 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (error == 0 && (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)) error = errno;
    if (error != 0) {
        ::close(fd);
        Failed(reason, error);
        return {};
    }
    FileHandle file(::fdopen(fd, "rb"));
    if (!file) {
        Failed(reason, errno);
        ::close(fd);
    }
    return file;
}

namespace {

template <class Bytes>
bool ReadWhole(const std::filesystem::path& path, Bytes& bytes, std::error_code* reason) {
    const FileHandle file = OpenRegularFile(path, reason);
    if (!file) return false;
    struct stat status;
    if (::fstat(::fileno(file.get()), &status) != 0) return Failed(reason, errno);
    bytes.resize(static_cast<size_t>(status.st_size));
    bytes.resize(bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) return Failed(reason, errno);
    return true;
}

} // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes, std::error_code* reason) {
    return ReadWhole(path, bytes, reason);
}

bool ReadRegularFile(const std::filesystem::path& path, FileBytes& bytes, std::error_code* reason) {
    bytes.clear();
    return ReadWhole(path, bytes, reason);
}
