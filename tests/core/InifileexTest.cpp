#include "core/Inifileex.h"
#include "core/Helpers.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(TIniFileEx, StoresListsUnderNumberedKeys) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("Lorvex2.ini").toStdString();
    TIniFileEx ini(path);
    ASSERT_TRUE(ini.WriteStrings("CAM", "Header", {"%", "O0001"}));
    EXPECT_EQ(ini.ReadInteger("CAM", "Header_Count", 0), 2);
    EXPECT_EQ(ini.ReadString("CAM", "Header_1", ""), "O0001");

    // A shorter list leaves the old keys behind but reads back as itself.
    ASSERT_TRUE(ini.WriteStrings("CAM", "Header", {"G90"}));
    EXPECT_TRUE(ini.ValueExists("CAM", "Header_1"));
    EXPECT_EQ(TIniFileEx(path).ReadStrings("cam", "header"), std::vector<std::string>{"G90"});

    EXPECT_TRUE(ini.ReadStrings("CAM", "Footer").empty());
    ASSERT_TRUE(ini.WriteInteger("CAM", "Gap_Count", 2));
    ASSERT_TRUE(ini.WriteString("CAM", "Gap_1", "M30"));
    EXPECT_EQ(ini.ReadStrings("CAM", "Gap"), (std::vector<std::string>{"", "M30"}));
}

// Every string written has its key: a count beyond the keys of the section is damage, taken as the
// number of keys rather than as millions of empty strings.
TEST(TIniFileEx, ACountBeyondTheKeysPresentReadsNoMoreStringsThanKeys) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("Lorvex2.ini").toStdString();
    std::ofstream(path, std::ios::binary) << "[CAM]\r\nHeader_Count=2147483647\r\nHeader_0=%\r\nF=100\r\n";
    EXPECT_EQ(TIniFileEx(path).ReadStrings("CAM", "Header"), (std::vector<std::string>{"%", "", ""}));
}

TEST(InRangeOr, IncludesBothEnds) {
    EXPECT_EQ(InRangeOr(5, 0, 5, 1), 5);
    EXPECT_EQ(InRangeOr(0, 0, 5, 1), 0);
    EXPECT_EQ(InRangeOr(5.1, 0, 5, 1), 1);
    EXPECT_EQ(InRangeOr(-0.1, 0, 5, 1), 1);
}

} // namespace
