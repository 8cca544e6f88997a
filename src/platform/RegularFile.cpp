#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileHandle OpenRegularFile(const std::filesystem::path& path) {
    // Without blocking, so that a FIFO cannot hold the open; the type is told from the open file, so
    // that the path cannot be swapped for another file in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat status;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags == -1 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return {};
    }
    FileHandle file(::fdopen(fd, "rb"));
    if (!file) ::close(fd);
    return file;
}

namespace {

template <class Bytes> bool ReadWhole(const std::filesystem::path& path, Bytes& bytes) {
    const FileHandle file = OpenRegularFile(path);
    struct stat status;
    if (!file || ::fstat(::fileno(file.get()), &status) != 0) return false;
    bytes.resize(static_cast<size_t>(status.st_size));
    bytes.resize(bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return !std::ferror(file.get());
}

} // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes) {
    return ReadWhole(path, bytes);
}

bool ReadRegularFile(const std::filesystem::path& path, FileBytes& bytes) {
    bytes.clear();
    return ReadWhole(path, bytes);
}
