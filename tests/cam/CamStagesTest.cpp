/*
 * Exercises the path from NC lines to a finished program: AddStage opens a stage, AddNcLine fills
 * it and SetStage names it and gives its ends. CamStges keeps the stages themselves, while
 * StageRows keeps the order in which JoinStages writes them out. The tests also follow the tool
 * position and the machining origin, which the written coordinates are measured from. Panel
 * settings are read while a stage is being written, so each test sets them before it calls a
 * helper.
 */
#include "cam/CamFixture.h"
#include "cam/path/NcArcWords.h"
#include "cam/path/NcWords.h"
#include "cam/program/MillingFrame.h"
#include "engine/CommandCodes.h"
#include "support/Rs274.h"

#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;

class CamStagesTest : public CamFixture {
protected:
    // A stage of NC lines that starts and ends where given.
    void Stage(const std::string& name, std::vector<std::string> lines, tgPoint start, tgPoint end) {
        AddStage();
        for (const std::string& line : lines) AddNcLine(line);
        SetStage(name, start.X, start.Y, end.X, end.Y);
    }
    // Each row holds an index into CamStges, so the result shows the order of the rows, not the
    // order of creation.
    std::vector<int> Listed() const {
        std::vector<int> stages;
        for (const tgStageRow& row : StageRows) stages.push_back(row.Stage);
        return stages;
    }
    // A milling stage of the frame whose passes run a square from the entry point at every level.
    void SquareStage(double x, double y, double side) {
        AddStage();
        ToolDiameter = CamPanel.EditDiameter;
        // The frame calls the lambda once for each level; the pass is the same at every depth, so
        // the argument goes unused.
        MakeMillingFrame(form, x, y, [&](double) {
            AddNcLine(FormatNcX(x + side) + FormatNcF());
            AddNcLine(FormatNcY(y + side));
            AddNcLine(FormatNcX(x));
            // The fourth side is a half circle, so that each pass also holds an arc. For x 10, y 0
            // and side 20 it has its centre at (10, 10) and radius 10, and leads from (10, 20)
            // back to the entry point (10, 0).
            for (const ArcBlock& b : ArcBlocks({x, y + side / 2}, side / 2, std::numbers::pi / 2,
                                               -std::numbers::pi / 2, {x, y + side}))
                AddNcLine(ArcCode(b.Ccw) + b.Words);
        });
        SetStage(StageName, x, y, x, y);
    }
    // The levels' plunge lines of the last stage.
    std::vector<std::string> Plunges() const {
        std::vector<std::string> levels;
        for (const std::string& line : CamStges.back().NcLines)
            if (line.rfind("G01Z", 0) == 0) levels.push_back(line);
        return levels;
    }
};

TEST_F(CamStagesTest, TheProgramJoinsHeaderListedStagesAndFooter) {
    Stage("A", {"(A)", ""}, {1, 1}, {2, 2});
    Stage("B", {"(B)", ""}, {3, 3}, {4, 4});
    Stage("C", {"(C)", ""}, {5, 5}, {6, 6});
    ASSERT_EQ(Listed(), (std::vector<int>{0, 1, 2}));

    // The argument is a row, not a stage number. Stage 2 keeps its number when row 1 goes, because
    // the stages themselves are not removed.
    DeleteStageRow(1);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ToolPos.X, 6); // the end of the stage now last
    MoveStageRow(1, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{2, 0}));
    EXPECT_EQ(ToolPos.X, 6); // reordering leaves the tool where it was

    // The rows now read 2, 0, so C comes before A and the unlisted B is left out. The empty line
    // after the header comes from the join, the later two from the stages' own last lines. Joining
    // also empties both lists.
    EXPECT_EQ(JoinStages({"%"}, {"M30", "%"}),
              (std::vector<std::string>{"%", "", "(C)", "", "(A)", "", "M30", "%"}));
    EXPECT_TRUE(StageRows.empty());
    EXPECT_TRUE(CamStges.empty());
    EXPECT_EQ(JoinStages({}, {}), std::vector<std::string>{""}); // empty memos: the empty line alone
}

TEST_F(CamStagesTest, DraggingTheLastRowToTheTopShiftsTheOthersDown) {
    for (const char* name : {"A", "B", "C"}) Stage(name, {name}, {}, {});
    MoveStageRow(2, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{2, 0, 1}));
    // The target is the row's place after the move: stage 2 leaves {2, 0, 1} and lands behind 0
    // and 1, not between them.
    MoveStageRow(0, 2);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 1, 2}));
    DeleteStageRow(0), DeleteStageRow(0), DeleteStageRow(0);
    MachOrigin = {7, 8};
    DeleteStageRow(0); // nothing left to delete
    EXPECT_TRUE(StageRows.empty());
    EXPECT_EQ(CamStges.size(), 3u); // deleted rows keep their stages until the reset
}

TEST_F(CamStagesTest, OnlyTheLastStageCanBeTakenBack) {
    Stage("A", {"(A)"}, {}, {});
    AddStage();
    AddNcLine("(B)");
    DropStage();
    ASSERT_EQ(CamStges.size(), 1u);
    EXPECT_EQ(CamStges[0].NcLines, std::vector<std::string>{"(A)"});
    // One stage is left, so the second call meets an empty list and must do nothing.
    DropStage(), DropStage();
    EXPECT_TRUE(CamStges.empty());
    MachOrigin = {3, 4};
    // With no stage left to supply an end point, the tool goes back to the machining origin.
    ResetToolPos(form);
    EXPECT_EQ(ToolPos.X, 3);
}

TEST_F(CamStagesTest, TheFrameStepsDownToTheEndDepth) {
    CamPanel.EditDiameter = 6;
    // Steps of 1.5 from 0 give -1.5 and -3.0; the next would be -4.5, past the end depth, so the
    // last level is cut at -4.0.
    CamPanel.EditBZ = 0, CamPanel.EditQ = 1.5, CamPanel.EditEZ = -4;
    // The fraction is dropped, not rounded: the program must say S1200.
    CamPanel.EditS = 1200.9;
    CamPanel.ToolFooter = {"M05"};
    ToolPos = {-20, -20};
    SquareStage(10, 0, 20);
    const std::vector<std::string>& lines = CamStges.back().NcLines;
    // Guards the iterators below, which reach seven lines in from the start and three back from
    // the end.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"(MILL-6)", "M01", "G90G00X10.0Y0.0", "M03S1200", "M08", "G00Z5.0",
                                        "G01Z-1.5F100"}));
    EXPECT_EQ(Plunges(), (std::vector<std::string>{"G01Z-1.5F100", "G01Z-3.0F100", "G01Z-4.0F100"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"G00Z50.0", "M05", ""}));
    EXPECT_EQ(ToolPos.X, 10);
    // The tool circle at the entry point is part of the stage's path.
    ASSERT_EQ(CamStges.back().Path.size(), 1u);
    EXPECT_EQ(CamStges.back().Path[0].Kind, clToolCircle);
    EXPECT_EQ(CamStges.back().Path[0].X2, 3);
}

TEST_F(CamStagesTest, TheFrameStopsAfterHundredAndOneLevels) {
    // Reaching -5 in steps of 0.01 would take 500 levels. The frame gives up after 101, at -1.01,
    // shows one message and still closes the stage with its retract.
    CamPanel.EditQ = 0.01, CamPanel.EditEZ = -5;
    CamPanel.OilTag = 0;
    CamPanel.ToolHeader = CamPanel.ToolFooter = {};
    SquareStage(0, 0, 5);
    const std::vector<std::string> levels = Plunges();
    ASSERT_EQ(levels.size(), 101u);
    EXPECT_EQ(levels.back(), "G01Z-1.01F100");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, Text(0xB049));
    const std::vector<std::string>& lines = CamStges.back().NcLines;
    EXPECT_EQ(lines[1], "G90G00X0.0Y0.0"); // no tool header, no coolant line
    EXPECT_EQ(lines[3], "G00Z5.0");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"G00Z50.0", ""}));
}

TEST_F(CamStagesTest, Rs274ReadsTheProgramsOfEveryNumberFormat) {
    REQUIRE_RS274();
    CamPanel.EditQ = 2, CamPanel.EditEZ = -5;
    CamPanel.EditAZF = "150";
    // An origin off the whole numbers makes the coarse formats round: X 12 becomes 15.25 from
    // here, which 0 or 1 decimals cannot hold.
    MachOrigin = {-3.25, 1.5};
    for (int floatPoint = 0; floatPoint <= 4; ++floatPoint) {
        for (bool arcsWithR : {true, false}) {
            SCOPED_TRACE(std::to_string(floatPoint) + (arcsWithR ? " decimals, R" : " decimals, I and J"));
            CamPanel.FloatPoint = floatPoint;
            CamPanel.NcRoutCheck = arcsWithR;
            SquareStage(12, 8, 20);
            SquareStage(-40.5, 3.75, 10);
            QString failure;
            // JoinStages empties the stage lists, so each format starts without the stages of the
            // one before.
            const QString calls = RunRs274(JoinStages({"%"}, {"M30", "%"}), false, failure);
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            EXPECT_TRUE(calls.contains("ARC_FEED")) << calls.toStdString();
        }
    }
}

TEST_F(CamStagesTest, TheMachiningOriginMovesToAPointOrAnElementsEnd) {
    const int line = Line(20, 10, 40, 10);
    Start(ccMachOrigin);
    EXPECT_EQ(form.prompts.back(), 0xB131);
    Pair(10, 5);
    EXPECT_EQ(MachOrigin.X, 10);
    EXPECT_EQ(MachOrigin.Y, 5);
    // The pick lies beside the line's start, so the origin takes that end, (20, 10), and not the
    // picked point.
    Pick(line, 22, 11);
    EXPECT_EQ(MachOrigin.X, 20);
    EXPECT_EQ(MachOrigin.Y, 10);
    Click(0, 0); // a free point is no place for the origin
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(MachOrigin.X, 20);
    // The stage written next starts from the new zero.
    CamPanel.FloatPoint = 2;
    EXPECT_EQ(FormatNcX(20) + FormatNcY(10), "X0.0Y0.0");
}

} // namespace
} // namespace cam_test
