#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// Files the program reads are taken only when they are regular files: opening a FIFO waits for a
// writer, and a device or a pipe may never end.

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for binary reading; empty when it is missing, is no regular file or cannot be opened.
FileHandle OpenRegularFile(const std::filesystem::path& path);

// The whole file as OpenRegularFile finds it; false when it cannot be opened or read. A file that
// shrinks meanwhile is read as it is then.
bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes);
