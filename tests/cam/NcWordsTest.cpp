#include "cam/path/NcWords.h"
#include "cam/CamPanel.h"
#include "cam/MachOrigin.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/ToolClearance.h"
#include "cam/program/CamStages.h"
#include "core/Helpers.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

class NcWordsTest : public testing::Test {
protected:
    NcWordsTest() {
        CamPanel = {};
        MachOrigin = {};
    }
    ~NcWordsTest() override { MachOrigin = {}; }
};

TEST_F(NcWordsTest, NumbersKeepOneDecimalDigitAtLeast) {
    struct Case {
        int floatPoint;
        double v;
        const char* text;
    };
    const Case cases[] = {
        {0, 12.6, "13."},      {0, -0.4, "0."},   {1, 12.26, "12.3"},    {2, 5, "5.0"},
        {3, 12.5, "12.5"},     {3, -1.2, "-1.2"}, {3, 3, "3.0"},         {4, 12.6, "12.6"},
        {2, -0.001, "0.0"},    {3, -0.0, "0.0"},  {7, 1.23456, "1.235"}, {-1, 2.0006, "2.001"},
        {2, 1e6, "1000000.0"},
    };
    for (const Case& c : cases) {
        CamPanel.FloatPoint = c.floatPoint;
        EXPECT_EQ(FormatNcNumber(c.v), c.text) << c.floatPoint << " decimals of " << c.v;
    }
}

// What a control reads of a number lies within half a unit of its last written digit of the number
// meant, and comes up to that: the slack the checks allow for the written numbers.
TEST_F(NcWordsTest, TheWrittenSlackIsHalfAUnitOfTheLastDigit) {
    struct Case {
        int decimals;
        double slack;
    };
    for (const Case& c : {Case{2, 0.005}, Case{3, 0.0005}, Case{4, 0.00005}}) {
        CamPanel.FloatPoint = c.decimals;
        EXPECT_DOUBLE_EQ(WrittenSlack(), c.slack) << c.decimals << " decimals";
        double farthest = 0;
        for (int i = 0; i < 2000; ++i) {
            const double v = -7.3 + i * 0.0073417;
            double read = 0;
            ASSERT_TRUE(ParseDecimal(FormatNcNumber(v), read));
            farthest = std::max(farthest, std::fabs(read - v));
        }
        EXPECT_LE(farthest, WrittenSlack() * (1 + 1e-9)) << c.decimals << " decimals";
        EXPECT_GT(farthest, 0.9 * WrittenSlack()) << c.decimals << " decimals";
    }
}

// A compensated entry must be no shorter than the tool radius as written, as rs274 measures it (one as
// long as the radius it takes): 2.99996 written at four decimals reads 3 and is taken, 2.9996 is not; at
// three decimals 2.9996 reads 3 and is taken, 2.9994 reads 2.999 and is not; at two, 2.996 is taken and
// 2.994 is not.
TEST_F(NcWordsTest, TheCompensatedEntryIsMeasuredAsWritten) {
    struct Case {
        int decimals;
        double length;
        bool longEnough;
    };
    ToolDiameter = 6;
    const Case cases[] = {{4, 3.0004, true},  {4, 2.99996, true}, {4, 2.9996, false}, {3, 2.9996, true},
                          {3, 2.9994, false}, {2, 2.996, true},   {2, 2.994, false}};
    for (const Case& c : cases) {
        CamPanel.FloatPoint = c.decimals;
        EXPECT_EQ(CompensatedEntryIsLongEnough({1, 2}, {1 + c.length, 2}), c.longEnough)
            << c.length << " at " << c.decimals << " decimals";
    }
}

TEST_F(NcWordsTest, XAndYAreRelativeToTheMachiningOrigin) {
    CamPanel.FloatPoint = 2;
    MachOrigin = {10, 5};
    EXPECT_EQ(FormatNcX(12.5), "X2.5");
    EXPECT_EQ(FormatNcY(5), "Y0.0");
    EXPECT_EQ(FormatNcZ(-1.25), "Z-1.25");
    EXPECT_EQ(FormatNcI(-3), "I-3.0");
    EXPECT_EQ(FormatNcJ(0.5), "J0.5");
    EXPECT_EQ(FormatNcR(-5), "R-5.0");
    CamPanel.FloatPoint = 0;
    EXPECT_EQ(FormatNcX(22.6), "X13.");
}

TEST_F(NcWordsTest, FeedsAreWrittenAsTyped) {
    CamPanel.EditF = "300";
    CamPanel.EditZF = "80.50";
    EXPECT_EQ(FormatNcF(), "F300");
    EXPECT_EQ(FormatNcZF(), "F80.50");
    for (auto [azf, move] :
         {std::pair{"0", "G00Z3.0"}, {"150", "G01Z3.0F150"}, {"0.0", "G00Z3.0"}, {"fast", "G00Z3.0"}}) {
        CamPanel.EditAZF = azf;
        EXPECT_EQ(FormatNcZMove(3), move) << azf;
    }
}

TEST_F(NcWordsTest, WholeNumbersHaveTwoDigitsAtLeast) {
    EXPECT_EQ(FormatNcInt("M03S", 800), "M03S800");
    EXPECT_EQ(FormatNcInt("M03S", 7), "M03S07");
    EXPECT_EQ(FormatNcInt("T", 12000), "T12000");
}

TEST_F(NcWordsTest, ArcsBeyondAHalfTurnHaveANegativeRadius) {
    EXPECT_EQ(SignArcR(5, 0, 4), -5);
    EXPECT_EQ(SignArcR(5, 0, 3), 5);
    CamPanel.FloatPoint = 1;
    MachOrigin = {100, 100};
    const auto words = [] {
        const std::vector<ArcBlock> blocks = ArcBlocks({10, 0}, 5, 0, 1.5 * std::numbers::pi, {15, 0});
        return blocks.size() == 1 && blocks[0].Ccw ? blocks[0].Words : "not one G03 block";
    };
    EXPECT_EQ(words(), "X-90.0Y-105.0R-5.0");
    CamPanel.NcRoutCheck = false;
    // I and J lead from the arc's start to its centre, not shifted by the origin.
    EXPECT_EQ(words(), "X-90.0Y-105.0I-5.0J0.0");
}

} // namespace
