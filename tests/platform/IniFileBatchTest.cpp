#include "platform/IniFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

TEST(IniFileBatch, WritesLandTogetherOnCommit) {
    QTemporaryDir dir;
    const fs::path path = fs::path(dir.path().toStdString()) / "b.ini";
    WriteAll(path, "[S]\r\nK=old\r\nKeep=1\r\n");
    IniFile ini(path);
    ini.BeginBatch();
    ASSERT_TRUE(ini.WriteString("S", "K", "new"));
    ASSERT_TRUE(ini.EraseSection("T"));
    ASSERT_TRUE(ini.WriteInteger("T", "N", 2));
    EXPECT_EQ(ini.ReadString("S", "K", ""), "new"); // the object sees its own batch
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=old\r\nKeep=1\r\n");
    ASSERT_TRUE(ini.CommitBatch());
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=new\r\nKeep=1\r\n[T]\r\nN=2\r\n");
    // After the commit every write goes through at once again.
    ASSERT_TRUE(ini.WriteString("S", "Keep", "0"));
    EXPECT_EQ(IniFile(path).ReadString("S", "Keep", ""), "0");
}

TEST(IniFileBatch, FailedCommitLeavesFileAndObjectAsBeforeTheBatch) {
    QTemporaryDir dir;
    // A name at the file system's length limit leaves no room for the temporary file beside it.
    const fs::path path = fs::path(dir.path().toStdString()) / std::string(255, 'n');
    WriteAll(path, "[S]\r\nK=old\r\n");
    IniFile ini(path);
    ini.BeginBatch();
    ASSERT_TRUE(ini.WriteString("S", "K", "new"));
    ASSERT_TRUE(ini.WriteString("S", "L", "added"));
    EXPECT_FALSE(ini.CommitBatch());
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=old\r\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
    EXPECT_FALSE(ini.ValueExists("S", "L"));
}

} // namespace
