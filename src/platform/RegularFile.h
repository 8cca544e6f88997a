#pragma once

#include "platform/LargeBlock.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// Files the program reads are taken only when they are regular files: opening a FIFO waits for a
// writer, and a device or a pipe may never end.

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for binary reading; empty when it is missing, is no regular file or cannot be opened.
// Where a reason is given, it then says why: what the system answered, is_a_directory for a folder and
// not_supported for any other file that is no regular file.
FileHandle OpenRegularFile(const std::filesystem::path& path, std::error_code* reason = nullptr);

// A whole file's bytes, in memory that a large file fills with few page faults (see LargeBlock.h).
using FileBytes = std::vector<uint8_t, LargeBlockAllocator<uint8_t>>;

// The whole file as OpenRegularFile finds it; false when it cannot be opened or read, and the reason,
// where one is given, says why. A file that shrinks meanwhile is read as it is then.
bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes,
                     std::error_code* reason = nullptr);

// As above, into bytes, which are empty when the file cannot be opened. Throws std::bad_alloc when memory
// runs out.
bool ReadRegularFile(const std::filesystem::path& path, FileBytes& bytes, std::error_code* reason = nullptr);
