/*
 * Drives the open-contour, line and point-to-point milling commands as a user would, by picks,
 * typed points and keys, and compares the NC lines they stage with exact expected text. The base
 * fixture sets tool, depths and heights that the expected words depend on, so a test changing one
 * of them changes its text too. Each test starts a command, sends evParams, feeds it input and
 * then reads the newest stage. Several tests finish by passing the staged program to the rs274
 * oracle, and the refusals check errors, beeps and the command's step instead.
 */
#include "cam/CamFixture.h"
#include "cam/program/ToolPath.h"
#include "engine/CommandCodes.h"
#include "platform/Codec.h"
#include "platform/KeyState.h"
#include "support/Rs274.h"

#include <algorithm>

namespace cam_test {
namespace {

using namespace test_support;

using NcText = std::vector<std::string>;

// The helpers read CamStges.back(), so a test must have made a stage before it calls StageLines or
// Levels.
class OpenPathTest : public CamFixture {
protected:
    OpenPathTest() {
        CamPanel.EditDiameter = 6;
        // From 0 down to -5 in steps of 2 the levels are -2, -4 and -5: the last step is cut short
        // at the end depth.
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -5;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    }
    const NcText& StageLines() const { return CamStges.back().NcLines; }
    // The stage's lines from the first plunge on.
    NcText Levels() const {
        // Skipping the lines before the first "G01Z" keeps the level checks independent of the
        // program's opening. With no plunge at all the result is empty.
        const NcText& all = StageLines();
        auto from = std::find_if(all.begin(), all.end(),
                                 [](const std::string& l) { return l.rfind("G01Z", 0) == 0; });
        return {from, all.end()};
    }
    // The open-contour commands: the chain picked at `click`, then the start and end points typed.
    void MillOpen(int code, int entity, tgPoint click, tgPoint start, tgPoint end) {
        // The order matters: the command takes its parameters first, then the chain, and only then
        // the two points, start before end.
        Start(code);
        form.CommandEvent(evParams);
        Pick(entity, click.X, click.Y);
        Pair(start.X, start.Y);
        Pair(end.X, end.Y);
    }
    void ExpectOracleAccepts() {
        REQUIRE_RS274();
        Oracle(6);
    }
};

// Compensation goes on in the move from the start point to the chain and off in the move to the
// end point, so the written X and Y are those of the line itself, not shifted by the radius of 3.
TEST_F(OpenPathTest, AOneLineChainIsCutWithCompensationAndATwoDigitOffsetNumber) {
    Line(0, 0, 40, 0);
    MillOpen(ccCompOpenContourMill, 0, {20, 5}, {-10, 10}, {50, 10});
    ASSERT_EQ(StageRows.size(), 1u);
    const NcText level = {"G41X0.0Y0.0D01F100", "X40.0Y0.0", "G40G01X50.0Y10.0"};
    NcText expected;
    for (const char* z : {"-2.0", "-4.0", "-5.0"}) {
        expected.push_back(std::string("G01Z") + z + "F100");
        expected.insert(expected.end(), level.begin(), level.end());
        expected.insert(expected.end(), {"G00Z50.0", "X-10.0Y10.0", "G00Z5.0"});
    }
    // The loop adds a lift, a return to the start point and a descent after every level. After the
    // last one there is nothing to return for, so those three lines give way to the closing ones.
    expected.erase(expected.end() - 3, expected.end());
    expected.insert(expected.end(), {"G00Z50.0", "M09", ""});
    EXPECT_EQ(Levels(), expected);
    EXPECT_EQ(StageRows.back().Name, Codec::FromQString(Text(0xB150)) + " Z-5");
    const tgCamStge& stage = CamStges.back();
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({-10, 10, 50, 10}));
    // The moves on and off the chain show in the compensation pens.
    EXPECT_TRUE(std::any_of(stage.Path.begin(), stage.Path.end(),
                            [](const tgClData& s) { return s.Kind == clFeed && s.Color == 1; }));
    EXPECT_TRUE(std::any_of(stage.Path.begin(), stage.Path.end(),
                            [](const tgClData& s) { return s.Kind == clFeed && s.Color == 11; }));
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(LastPrompt(), 0xB052);
    ExpectOracleAccepts();
}

// The chain is offset by the radius of 3 towards the inside of its corner: the side at y = 0 moves
// to y = 3 and the one at x = 40 to x = 37. A start at (-10, 3) is nearer the end (0, 3) and one
// at (37, 30) nearer (37, 20), so the same chain is cut in opposite directions.
TEST_F(OpenPathTest, TheOffsetChainRunsFromItsEndNearerTheStartPoint) {
    CamPanel.EditQ = 1.5, CamPanel.EditEZ = -4;
    Line(0, 0, 40, 0), Line(40, 0, 40, 20);
    struct Case {
        tgPoint start, end;
        NcText cut; // from the move onto the chain to the move off it
    };
    const Case cases[] = {
        {{-10, 3}, {37, 30}, {"X0.0Y3.0F100", "X37.0Y3.0", "X37.0Y20.0", "G01X37.0Y30.0"}},
        {{37, 30}, {-10, 3}, {"X37.0Y20.0F100", "X37.0Y3.0", "X0.0Y3.0", "G01X-10.0Y3.0"}},
    };
    for (const Case& c : cases) {
        // Without this the second case would find two stage rows. It also means the oracle after
        // the loop sees the last case's stage alone.
        ClearStages(form);
        MillOpen(ccOpenContourMill, 0, {20, 5}, c.start, c.end);
        ASSERT_EQ(StageRows.size(), 1u);
        NcText expected;
        const std::string back = c.start.X == -10 ? "X-10.0Y3.0" : "X37.0Y30.0";
        for (const char* z : {"-1.5", "-3.0", "-4.0"}) {
            expected.push_back(std::string("G01Z") + z + "F100");
            expected.insert(expected.end(), c.cut.begin(), c.cut.end());
            expected.insert(expected.end(), {"G00Z50.0", back, "G00Z5.0"});
        }
        expected.erase(expected.end() - 3, expected.end());
        expected.insert(expected.end(), {"G00Z50.0", "M09", ""});
        EXPECT_EQ(Levels(), expected);
        EXPECT_EQ(ToolPos.X, c.end.X);
        EXPECT_EQ(ToolPos.Y, c.end.Y);
    }
    ExpectOracleAccepts();
}

TEST_F(OpenPathTest, AClosedChainOrAChainOfOneLineMakesNoOpenContourStage) {
    Line(0, 0, 40, 0);
    MillOpen(ccOpenContourMill, 0, {20, 5}, {-10, 3}, {50, 3});
    EXPECT_TRUE(StageRows.empty()); // one element cannot be offset
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Step(), 3);

    ClearDrawing();
    const int first = Line(0, 0, 40, 0);
    Line(40, 0, 40, 20), Line(40, 20, 0, 0);
    Start(ccOpenContourMill);
    form.CommandEvent(evParams);
    // The closed triangle is refused at the pick itself, before a start or end point is given, and
    // the command stays at step 3.
    Pick(first, 20, 5);
    EXPECT_EQ(Errors().back(), Text(0xB053));
    EXPECT_EQ(Step(), 3);
    EXPECT_TRUE(StageRows.empty());
}

TEST_F(OpenPathTest, LineMachiningLiftsBetweenLevelsOnlyOnAnOpenChain) {
    Line(0, 0, 40, 0), Line(40, 0, 40, 20), Line(40, 20, 0, 20), Line(0, 20, 0, 0);
    Line(0, 50, 40, 50);
    Start(ccLineCut);
    form.CommandEvent(evParams);
    Pick(0, 20, 5);
    Pick(4, 20, 45);
    ASSERT_EQ(StageRows.size(), 2u);

    // A closed chain ends each level where the next one plunges, at (0, 0), so no lift or return
    // comes between levels.
    const NcText closedLevel = {"X40.0Y0.0F100", "X40.0Y20.0", "X0.0Y20.0", "X0.0Y0.0"};
    NcText closed;
    for (const char* z : {"-2.0", "-4.0", "-5.0"}) {
        closed.push_back(std::string("G01Z") + z + "F100");
        closed.insert(closed.end(), closedLevel.begin(), closedLevel.end());
    }
    closed.insert(closed.end(), {"G00Z50.0", "M09", ""});
    // Levels() reads the last stage, here the open line's, so the closed chain's stage is read by
    // index, past the six lines before its first plunge.
    EXPECT_EQ(NcText(CamStges[0].NcLines.begin() + 6, CamStges[0].NcLines.end()), closed);

    // Clicked below, the line runs right to left.
    EXPECT_EQ(Levels(), (NcText{"G01Z-2.0F100", "X0.0Y50.0F100", "G00Z50.0", "X40.0Y50.0", "G00Z5.0",
                                "G01Z-4.0F100", "X0.0Y50.0F100", "G00Z50.0", "X40.0Y50.0", "G00Z5.0",
                                "G01Z-5.0F100", "X0.0Y50.0F100", "G00Z50.0", "M09", ""}));
    const tgCamStge& open = CamStges.back();
    EXPECT_EQ(std::vector<double>({open.StartX, open.StartY, open.EndX, open.EndY}),
              std::vector<double>({40, 50, 0, 50}));
    EXPECT_EQ(Step(), 3);
    ExpectOracleAccepts();
}

class MouseMillTest : public OpenPathTest {
protected:
    MouseMillTest() {
        CamPanel.EditEZ = -4;
        // Different feeds for cutting and plunging show in the expected text which of the two each
        // F word came from.
        CamPanel.EditF = "200", CamPanel.EditZF = "50";
        CamPanel.ToolHeader = {}, CamPanel.ToolFooter = {};
        CamPanel.OilTag = 0;
        Start(ccMouseMill);
        form.CommandEvent(evParams);
    }
    void Point(double x, double y, bool alt) {
        // The key state outlasts the call, so it is set for every point, also when Alt is up;
        // otherwise one Alt point would make the following ones rapid too.
        KeyState::SetKeyStateForTest(alt ? Qt::AltModifier : Qt::NoModifier);
        Pair(x, y);
    }
};

// Alt belongs to the point being reached: the move from (10, 0) to (10, 10) is rapid and stays at
// cutting depth. One such move on each of two levels gives the two dashed bands.
TEST_F(MouseMillTest, AnAltPointIsReachedByARapidMoveAtDepth) {
    Point(0, 0, false), Point(10, 0, false), Point(10, 10, true);
    End();
    ASSERT_EQ(StageRows.size(), 1u);
    EXPECT_EQ(StageLines(), (NcText{"(MILL-6)", "G90G00X0.0Y0.0", "M03S1000", "G00Z5.0", "G01Z-2.0F50",
                                    "X10.0Y0.0F200", "G00X10.0Y10.0", "G00Z50.0", "X0.0Y0.0", "G00Z5.0",
                                    "G01Z-4.0F50", "X10.0Y0.0F200", "G00X10.0Y10.0", "G00Z50.0", ""}));
    const tgCamStge& stage = CamStges.back();
    EXPECT_EQ(std::count_if(stage.Path.begin(), stage.Path.end(),
                            [](const tgClData& s) { return s.Kind == clDashedBand; }),
              2); // the bands at every level
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({0, 0, 10, 10}));
    EXPECT_TRUE(Holes.empty());
    EXPECT_EQ(Step(), 1); // started again
    ExpectOracleAccepts();
}

// The feed word goes on the level's first move even when that is rapid. The second rapid move
// needs no G00, and G01 returns with the first cutting move.
TEST_F(MouseMillTest, RapidWordsOnlyWhereTheModeChanges) {
    CamPanel.EditEZ = -2;
    Point(0, 0, false), Point(10, 0, true), Point(20, 0, true), Point(20, 10, false);
    End();
    EXPECT_EQ(Levels(),
              (NcText{"G01Z-2.0F50", "G00X10.0Y0.0F200", "X20.0Y0.0", "G01X20.0Y10.0", "G00Z50.0", ""}));
}

// The least spacing is 0.01 and is itself allowed: a point 0.0099 away beeps and is not kept, one
// 0.01 away is. The other two beeps come once the list is empty, from the third Back and from End,
// which leaves the command at step 3.
TEST_F(MouseMillTest, PointsTooCloseBackspaceAndEndOfNothing) {
    Point(0, 0, false);
    Point(0.0099, 0, false);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Holes.size(), 1u);
    Point(0.01, 0, false);
    EXPECT_EQ(Holes.size(), 2u);
    Back(), Back();
    EXPECT_TRUE(Holes.empty());
    Back();
    End();
    EXPECT_EQ(Beeps(), 3);
    EXPECT_TRUE(StageRows.empty());
    EXPECT_EQ(Step(), 3);
}

// With no second point there are no cutting moves, yet the tool still lifts, returns to (5, 5) and
// descends between levels.
TEST_F(MouseMillTest, ASinglePointPlungesAtEveryLevelWithoutSegments) {
    Point(5, 5, false);
    End();
    EXPECT_EQ(Levels(),
              (NcText{"G01Z-2.0F50", "G00Z50.0", "X5.0Y5.0", "G00Z5.0", "G01Z-4.0F50", "G00Z50.0", ""}));
}

TEST_F(MouseMillTest, LevelsEndAtTheEndDepthAsWrittenAndAfter101) {
    struct Case {
        double endZ, step;
        size_t plunges;
        std::vector<QString> errors;
    };
    const Case cases[] = {
        {-4.00003, 2, 2, {}}, // -4 and the end depth read the same at four decimals
        {-4.0002, 2, 3, {}},
        {-5, 0.01, 101, {Text(0xB049)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endZ);
        // Errors are compared per case, so those of earlier cases must go first. Earlier stages
        // may stay, as only the newest is read.
        ui.boxes.clear();
        CamPanel.EditEZ = c.endZ, CamPanel.EditQ = c.step;
        Start(ccMouseMill);
        form.CommandEvent(evParams);
        Point(0, 0, false), Point(10, 0, false);
        End();
        const NcText& lines = StageLines();
        EXPECT_EQ(size_t(std::count_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("G01Z", 0) == 0; })),
                  c.plunges);
        EXPECT_EQ(Errors(), c.errors);
        EXPECT_EQ(NcText(lines.end() - 2, lines.end()), (NcText{"G00Z50.0", ""}));
    }
}

} // namespace
} // namespace cam_test
