#include "platform/RegularFile.h"
#include "platform/LargeBlock.h"

#include <new>
#include <optional>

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

// Reads the whole file into the buffer that room(size) gives for the size it has when opened; how many
// bytes were read, or nothing when it cannot be opened or read.
template <class Room> std::optional<size_t> ReadWhole(const std::filesystem::path& path, Room room) {
    const FileHandle file = OpenRegularFile(path);
    struct stat status;
    if (!file || ::fstat(::fileno(file.get()), &status) != 0) return std::nullopt;
    const auto size = static_cast<size_t>(status.st_size);
    const size_t read = size > 0 ? std::fread(room(size), 1, size, file.get()) : 0;
    if (std::ferror(file.get())) return std::nullopt;
    return read;
}

} // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes) {
    const std::optional<size_t> read = ReadWhole(path, [&](size_t size) {
        bytes.resize(size);
        return bytes.data();
    });
    if (read) bytes.resize(*read);
    return read.has_value();
}

FileBytes::~FileBytes() {
    FreeBlock(data_, capacity_);
}

bool ReadRegularFile(const std::filesystem::path& path, FileBytes& bytes) {
    const std::optional<size_t> read = ReadWhole(path, [&](size_t size) {
        if (size > bytes.capacity_) {
            void* grown = GrowBlock(bytes.data_, bytes.capacity_, size);
            if (!grown) throw std::bad_alloc();
            bytes.data_ = static_cast<uint8_t*>(grown);
            bytes.capacity_ = size;
        }
        return bytes.data_;
    });
    bytes.size_ = read.value_or(0);
    return read.has_value();
}
