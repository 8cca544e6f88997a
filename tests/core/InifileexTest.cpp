#include "core/Inifileex.h"
#include "core/Helpers.h"

#include <QTemporaryDir>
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

TEST(InRangeOr, IncludesBothEnds) {
    EXPECT_EQ(InRangeOr(5, 0, 5, 1), 5);
    EXPECT_EQ(InRangeOr(0, 0, 5, 1), 0);
    EXPECT_EQ(InRangeOr(5.1, 0, 5, 1), 1);
    EXPECT_EQ(InRangeOr(-0.1, 0, 5, 1), 1);
}

} // namespace
