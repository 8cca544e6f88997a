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

    for (const fs::path& path : {folder / "pipe", folder, folder / "missing", fs::path("/dev/zero")}) {
        EXPECT_FALSE(OpenRegularFile(path)) << path;
        EXPECT_FALSE(ReadRegularFile(path, bytes)) << path;
    }
}

} // namespace
