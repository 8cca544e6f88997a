#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

// Files the program reads are taken only when they are regular files: opening a FIFO waits for a
// writer, and a device or a pipe may never end.

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for binary reading; empty when it is missing, is no regular file or cannot be opened.
FileHandle OpenRegularFile(const std::filesystem::path& path);

// A whole file's bytes, in memory that a large file fills with few page faults (see LargeBlock.h).
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();
    std::span<const uint8_t> Bytes() const { return {data_, size_}; }

private:
    friend bool ReadRegularFile(const std::filesystem::path& path, FileBytes& bytes);
    uint8_t* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

// The whole file as OpenRegularFile finds it; false when it cannot be opened or read. A file that
// shrinks meanwhile is read as it is then.
bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes);

// As above, into bytes. Throws std::bad_alloc when memory runs out.
bool ReadRegularFile(const std::filesystem::path& path, FileBytes& bytes);
