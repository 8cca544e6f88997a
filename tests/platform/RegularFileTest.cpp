#include "platform/RegularFile.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Opening a FIFO for reading waits for a writer, and a device may never end: only regular files are
// taken, and finding out never blocks.
TEST(RegularFile, OnlyRegularFilesAreOpenedAndReadWhole) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    std::ofstream(folder / "plain.dat", std::ios::binary) << std::string("ab\0cd", 5);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    std::string bytes = "old";
    ASSERT_TRUE(ReadRegularFile(folder / "plain.dat", bytes));
    EXPECT_EQ(bytes, std::string("ab\0cd", 5));
    EXPECT_TRUE(OpenRegularFile(folder / "plain.dat"));

    // Each refusal says why, for the user to be told.
    const std::pair<fs::path, std::errc> refused[] = {
        {folder / "pipe", std::errc::not_supported},
        {folder, std::errc::is_a_directory},
        {folder / "missing", std::errc::no_such_file_or_directory},
        {"/dev/zero", std::errc::not_supported},
        {folder / "plain.dat" / "x", std::errc::not_a_directory}};
    for (const auto& [path, why] : refused) {
        SCOPED_TRACE(path);
        std::error_code opened, read;
        EXPECT_FALSE(OpenRegularFile(path, &opened));
        EXPECT_FALSE(ReadRegularFile(path, bytes, &read));
        EXPECT_EQ(opened, why);
        EXPECT_EQ(read, why);
    }
}

// The drawing reader takes its file into a buffer of its own kind; a second file read into the same
// buffer replaces the first, whether it is larger or smaller.
TEST(RegularFile, FileBytesHoldTheWholeFileAndAreRefilledByTheNextRead) {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    std::string large(3 << 20, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(folder / "large.dat", std::ios::binary) << large;
    std::ofstream(folder / "small.dat", std::ios::binary) << "xyz";
    std::ofstream(folder / "empty.dat", std::ios::binary);

    FileBytes bytes;
    for (const auto& [name, expected] : std::initializer_list<std::pair<const char*, std::string>>{
             {"small.dat", "xyz"}, {"large.dat", large}, {"empty.dat", ""}, {"small.dat", "xyz"}}) {
        ASSERT_TRUE(ReadRegularFile(folder / name, bytes)) << name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected) << name;
    }
    EXPECT_FALSE(ReadRegularFile(folder / "missing", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadRegularFile(folder, bytes));
}

} // namespace
