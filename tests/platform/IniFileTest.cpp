#include "platform/IniFile.h"
#include "support/TestFiles.h"
#include "support/UnprivilegedUser.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace test_support;

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    fs::path Path(const char* name) const { return fs::path(dir.path().toStdString()) / name; }
};

TEST_F(IniFileTest, FindsSectionsAndKeysWhateverTheirCase) {
    WriteAll(Path("a.ini"),
             "; comment\r\n[config]\r\ngridcolor=0x00FF00\r\n  Grid = 5 \r\nName=\"quoted\"\r\n"
             "[Dim]\nArrow=3\n");
    IniFile ini(Path("a.ini"));
    EXPECT_EQ(ini.ReadInteger("CONFIG", "GridColor", 0), 0x00FF00);
    EXPECT_EQ(ini.ReadInteger("Config", "GRID", 0), 5);
    EXPECT_EQ(ini.ReadString("CONFIG", "name", ""), "quoted");
    EXPECT_EQ(ini.ReadInteger("DIM", "arrow", 0), 3);
    EXPECT_EQ(ini.ReadString("DIM", "Missing", "def"), "def");
    EXPECT_TRUE(ini.SectionExists("dim"));
    EXPECT_EQ(ini.ReadSection("Config"), (std::vector<std::string>{"gridcolor", "Grid", "Name"}));
}

TEST_F(IniFileTest, ASettingsPathThatIsNoRegularFileReadsAsAnEmptyFile) {
    ASSERT_EQ(::mkfifo(Path("pipe.ini").c_str(), 0600), 0); // would wait for a writer
    for (const fs::path& path : {Path("pipe.ini"), Path("")}) {
        IniFile ini(path);
        EXPECT_TRUE(ini.ReadSections().empty()) << path;
    }
}

TEST_F(IniFileTest, ReadsNumbersLikeTheOriginalFiles) {
    WriteAll(Path("n.ini"),
             "[S]\nDec=-12\nHex=$1F\nHex2=0xFFFFFFFF\nBad=12a\nEmpty=\nBool=2\nTwoSigns=--1\nPlus=+5\n");
    IniFile ini(Path("n.ini"));
    EXPECT_EQ(ini.ReadInteger("S", "Dec", 0), -12);
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 0x1F);
    EXPECT_EQ(ini.ReadInteger("S", "Hex2", 0), -1);
    EXPECT_EQ(ini.ReadInteger("S", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "TwoSigns", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "Plus", 7), 5);
    EXPECT_EQ(ini.ReadInteger("S", "Empty", 7), 7);
    EXPECT_EQ(ini.ReadString("S", "Empty", "x"), "");
    EXPECT_TRUE(ini.ReadBool("S", "Bool", false));
}

TEST_F(IniFileTest, KeepsCp932BytesAndWritesThroughAtOnce) {
    IniFile ini(Path("w.ini"));
    const std::string folder = "C:\\\x95\x5c\\\x90\x7d\x96\xca"; // a path with 表 and 図面
    ASSERT_TRUE(ini.WriteString("FOLDER", "Lv1Folder", folder));
    ASSERT_TRUE(ini.WriteInteger("CONFIG", "Grid", 5));
    ASSERT_TRUE(ini.WriteString("folder", "DxfFolder", "D"));
    EXPECT_EQ(ReadAll(Path("w.ini")),
              "[FOLDER]\r\nLv1Folder=" + folder + "\r\nDxfFolder=D\r\n[CONFIG]\r\nGrid=5\r\n");
    IniFile again(Path("w.ini"));
    EXPECT_EQ(again.ReadString("Folder", "LV1FOLDER", ""), folder);
}

TEST_F(IniFileTest, KeepsCommentsAndReplacesValuesInPlace) {
    WriteAll(Path("c.ini"), "[A]\r\n; keep me\r\nX=1\r\nY=2\r\n\r\n[B]\r\nZ=3\r\n");
    IniFile ini(Path("c.ini"));
    ASSERT_TRUE(ini.WriteString("a", "x", "10"));
    ASSERT_TRUE(ini.WriteString("A", "W", "4"));
    ASSERT_TRUE(ini.DeleteKey("A", "Y"));
    ASSERT_TRUE(ini.EraseSection("b"));
    EXPECT_EQ(ReadAll(Path("c.ini")), "[A]\r\n; keep me\r\nX=10\r\nW=4\r\n\r\n");
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndObjectIntact) {
    // A name at the file system's length limit leaves no room for the temporary file beside it,
    // which makes the write fail even for root.
    const fs::path path = fs::path(dir.path().toStdString()) / std::string(255, 'n');
    WriteAll(path, "[S]\r\nK=old\r\n");
    ASSERT_EQ(ReadAll(path), "[S]\r\nK=old\r\n");
    IniFile ini(path);
    EXPECT_FALSE(ini.WriteString("S", "K", "new"));
    EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=old\r\n");
}

// A write replaces the file with one of the same permissions; a file its user made read-only is not
// replaced at all, although the folder would let a new file be renamed over it.
TEST_F(IniFileTest, AWriteKeepsTheFilesModeAndLeavesAReadOnlyFileAlone) {
    const fs::path path = Path("Lorvex2.ini");
    WriteAll(path, "[S]\r\nK=old\r\n");
    fs::permissions(path, fs::perms(0640));
    {
        IniFile ini(path);
        ASSERT_TRUE(ini.WriteString("S", "K", "new"));
    }
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));

    fs::permissions(path, fs::perms(0444));
    fs::permissions(dir.path().toStdString(), fs::perms::all); // a new file may go in beside it
    IniFile ini(path);
    bool written;
    {
        UnprivilegedUser user(true);
        if (!user.HeldBackByPermissions()) GTEST_SKIP() << "root cannot be made to meet the read-only file";
        written = ini.WriteString("S", "K", "newer");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ini.WriteFailure(), std::errc::permission_denied);
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=new\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

// A file no one may write was made read-only by its user: it stays as it is also where the user's rights
// would pass over its mode, as root's do, and the write says why.
TEST_F(IniFileTest, AFileNoOneMayWriteIsLeftAloneWhoeverWrites) {
    const fs::path path = Path("Lorvex2.ini");
    WriteAll(path, "[S]\r\nK=old\r\n");
    fs::permissions(path, fs::perms(0444));
    IniFile ini(path);
    EXPECT_FALSE(ini.WriteString("S", "K", "new"));
    EXPECT_EQ(ini.WriteFailure(), std::errc::permission_denied);
    EXPECT_EQ(ReadAll(path), "[S]\r\nK=old\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444));
}

} // namespace
