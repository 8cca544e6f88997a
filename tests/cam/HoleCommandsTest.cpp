/*
 * Drives the hole drilling commands as a user would, with parameters, picks, typed points, back
 * and end, and checks the NC lines and stages they produce. Automatic drilling searches for
 * entities like the picked one and orders them by a nearest-first walk; manual drilling collects
 * points until it is ended. Both need the parameters event before they accept holes. The search is
 * also tested directly through FindLikeHoles, where the order of the returned points matters as
 * much as their selection.
 */
#include "cam/commands/HoleCommands.h"
#include "cam/CamFixture.h"
#include "cam/program/ToolPath.h"
#include "engine/CommandCodes.h"
#include "support/Rs274.h"

#include <algorithm>
#include <cmath>

namespace cam_test {
namespace {

using namespace test_support;

using NcText = std::vector<std::string>;
using Points = std::vector<std::pair<double, double>>;

class HoleCommandsTest : public CamFixture {
protected:
    // These panel values explain the words expected below: R2.0, Z-12.0, Q1.5 and, where the tool
    // is retracted without a canned cycle, Z50.0.
    HoleCommandsTest() {
        CamPanel.EditDiameter = 6;
        CamPanel.EditR = 2, CamPanel.EditEZ = -12, CamPanel.EditQ = 1.5, CamPanel.EditIZ = 50;
        CamPanel.CycleTag = 83;
    }
    // The manual holes typed one by one and ended.
    void ManualHoles(const std::vector<tgPoint>& holes) {
        // The order is fixed: a point given before the parameters event is refused with a beep
        // instead of being stored as a hole.
        Start(ccManualHole);
        form.CommandEvent(evParams);
        for (const tgPoint& h : holes) Pair(h.X, h.Y);
        End();
    }
    // The holes the automatic search finds for the picked entity.
    Points Found(int picked) const {
        Points points;
        for (const tgHole& h : FindLikeHoles(form, picked)) points.push_back({h.X, h.Y});
        return points;
    }
    // Reads the newest stage only, so tests that add several stages look at the last one made.
    const NcText& StageLines() const { return CamStges.back().NcLines; }
    std::vector<QString> PlainBoxes() const {
        std::vector<QString> texts;
        // Leaves out boxes with the operation error caption, so that ordinary messages can be
        // checked apart from errors.
        for (const auto& box : ui.boxes)
            if (box.caption != QStringLiteral("オペレーションエラー")) texts.push_back(box.text);
        return texts;
    }
};

// The picked circle is drawn first but drilled last, since order follows distance: from (5, 5) the
// hole at (10, 10) is nearest, then (25, 10), then (25, 30).
TEST_F(HoleCommandsTest, LikeCirclesAreDrilledNearestFirstFromTheMachiningOrigin) {
    MachOrigin = {5, 5};
    const int last = Circle(25, 30, 3);
    Circle(25, 10, 3), Circle(10, 10, 3);
    Start(ccAutoHole);
    form.CommandEvent(evParams);
    Pick(last, 25, 30);

    ASSERT_EQ(StageRows.size(), 1u);
    // Program coordinates are relative to the machining origin, so the hole at (10, 10) becomes
    // X5.0Y5.0. The G83 block carries no X or Y because it drills where the rapid has already put
    // the tool; later holes need only their position until G80 ends the cycle.
    EXPECT_EQ(StageLines(), (NcText{"(DRILL-6)", "M01", "G90G00X5.0Y5.0", "M03S1000", "M08",
                                    "G83R2.0Z-12.0Q1.5F100", "X20.0Y5.0", "X20.0Y25.0", "G80", "M09", ""}));
    EXPECT_EQ(StageRows.back().Name, "DRILL-6 * 3 Z-12");
    const tgCamStge& stage = CamStges.back();
    // The stage's ends and the tool position stay in drawing coordinates, without the origin taken
    // off.
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({10, 10, 25, 30}));
    EXPECT_EQ(std::make_pair(ToolPos.X, ToolPos.Y), std::make_pair(25.0, 30.0));
    // The rapid to the first hole is the stage list's link; the moves between holes are the stage's.
    std::vector<int> kinds;
    for (const tgClData& s : stage.Path) kinds.push_back(s.Kind);
    EXPECT_EQ(kinds, (std::vector<int>{clToolCircle, clRapid, clToolCircle, clRapid, clToolCircle}));
    EXPECT_TRUE(Holes.empty());
    EXPECT_EQ(Step(), 1); // restarted: the next holes wait for the parameters again

    REQUIRE_RS274();
    QString failure;
    const QString calls = RunRs274(JoinStages({"%"}, {"M30", "%"}), false, failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    Points bottoms;
    // Pecking feeds down in steps of 1.5, so only feeds ending at Z-12 count as hole bottoms, one
    // for each hole.
    for (const FeedEnd& e : FeedEnds(calls))
        if (std::abs(e.Z + 12) < 0.001) bottoms.push_back({e.X, e.Y});
    EXPECT_EQ(bottoms, (Points{{5, 5}, {20, 5}, {20, 25}}));
}

TEST_F(HoleCommandsTest, EachCycleWritesItsBlockAndG81EWritesTheZMoves) {
    struct Case {
        int cycle;
        const char* approachFeed;
        int oil;
        NcText lines; // after the tool header, up to the footer
    };
    // Q appears for 73 but not for 81 or 84. Cycle 0 spells out the moves for each hole, and its
    // approach to Z2.0 is a rapid when the approach feed is "0" and a G01 at F150 when it is
    // "150". The oil setting 8 adds M08, while M09 closes the program in either case.
    const Case cases[] = {
        {81, "0", 8, {"G90G00X10.0Y10.0", "M03S1000", "M08", "G81R2.0Z-12.0F100", "X25.0Y10.0", "G80"}},
        {73, "0", 0, {"G90G00X10.0Y10.0", "M03S1000", "G73R2.0Z-12.0Q1.5F100", "X25.0Y10.0", "G80"}},
        {84, "0", 0, {"G90G00X10.0Y10.0", "M03S1000", "G84R2.0Z-12.0F100", "X25.0Y10.0", "G80"}},
        {0,
         "0",
         0,
         {"G90G00X10.0Y10.0", "M03S1000", "G00Z2.0", "G01Z-12.0F100", "G00Z50.0", "X25.0Y10.0", "G00Z2.0",
          "G01Z-12.0F100", "G00Z50.0"}},
        {0,
         "150",
         0,
         {"G90G00X10.0Y10.0", "M03S1000", "G01Z2.0F150", "G01Z-12.0F100", "G00Z50.0", "X25.0Y10.0",
          "G01Z2.0F150", "G01Z-12.0F100", "G00Z50.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        CamPanel.CycleTag = c.cycle, CamPanel.EditAZF = c.approachFeed, CamPanel.OilTag = c.oil;
        ManualHoles({{10, 10}, {25, 10}});
        const NcText& all = StageLines();
        // Guards the iterator arithmetic below, which cuts two header lines and two footer lines.
        ASSERT_GE(all.size(), 4u);
        EXPECT_EQ(NcText(all.begin() + 2, all.end() - 2), c.lines);
        EXPECT_EQ(NcText(all.end() - 2, all.end()), (NcText{"M09", ""}));
    }
}

TEST_F(HoleCommandsTest, ManualHolesRefuseNearDuplicatesAndGoBackOneByOne) {
    Start(ccManualHole);
    EXPECT_EQ(LastPrompt(), 0xB011);
    Pair(1, 1);
    EXPECT_EQ(Beeps(), 1); // the parameters first
    form.CommandEvent(evParams);
    EXPECT_EQ(form.PromptText, Text(0xB012) + "1" + Text(0xB013));
    Pair(10, 10);
    // A hole 0.0099 from the last is refused with a message box and no beep, while one 0.01 away
    // is accepted. The prompt shows the number of the next hole, so two stored holes give 3.
    Pair(10.0099, 10);
    EXPECT_EQ(PlainBoxes(), std::vector<QString>{Text(0xB014)});
    EXPECT_EQ(Beeps(), 1);
    Pair(10.01, 10);
    EXPECT_EQ(Holes.size(), 2u);
    EXPECT_EQ(form.PromptText, Text(0xB012) + "3" + Text(0xB013));
    Click(40, 40); // a free point is no hole
    EXPECT_EQ(Beeps(), 2);

    Back(), Back();
    EXPECT_TRUE(Holes.empty());
    // With no holes left, this step back and the end add two beeps and make no stage. The command
    // keeps its parameters, so the pick below works without sending them again.
    Back();
    End();
    EXPECT_EQ(Beeps(), 4);
    EXPECT_TRUE(StageRows.empty());
    const int circle = Circle(30, 20, 4);
    Pick(circle, 34, 20); // a circle gives its centre
    End();
    ASSERT_EQ(StageRows.size(), 1u);
    EXPECT_EQ(StageRows.back().Name, "DRILL-6 * 1 Z-12");
    EXPECT_EQ(StageLines()[2], "G90G00X30.0Y20.0");
}

// The search starts from the picked circle, but its result starts from the machining origin, so
// the circle at (0, 0) comes first although it was drawn last.
TEST_F(HoleCommandsTest, TheSearchTakesLikeCirclesOfTheLayerInTheAreaOnce) {
    const int picked = Circle(10, 0, 3);
    Circle(10, 0, 3);                        // a second at the same place: one hole
    Circle(20, 0, 3.00005);                  // exactly the tolerance larger
    Circle(30, 0, 3.0001);                   // larger still
    form.AddCircle(2, 0, 1, 40, 0, 3, true); // another colour
    form.CurLayer = form.AddLayer("other");
    Circle(50, 0, 3);
    form.CurLayer = 0;
    Circle(0, 0, 3); // at the machining origin
    EXPECT_EQ(Found(picked), (Points{{0, 0}, {10, 0}, {20, 0}}));

    // The hole at (0, 0) falls out because its x is below 5; (20, 0) lies on both the right and
    // the top edge and stays.
    HoleArea = {5, 20, -1, 0};
    EXPECT_EQ(Found(picked), (Points{{10, 0}, {20, 0}})); // the edges belong to the area
}

TEST_F(HoleCommandsTest, EquallyNearHolesGoByTheirHeightThenByTheirOrder) {
    // All four centres are equally far from (0, 0), so the lower pair wins, and of that pair (5,
    // -10) was drawn first. From (-5, -10) the hole at (-10, 5) is then nearer than (10, 5).
    // Measured from the unrounded origin, (-5, -10) would be slightly nearer and the walk would
    // begin there.
    const int picked = Circle(-10, 5, 1);
    Circle(10, 5, 1), Circle(5, -10, 1), Circle(-5, -10, 1);
    MachOrigin = {-0.005, -0.005}; // the walk starts at (0, 0)
    EXPECT_EQ(Found(picked), (Points{{5, -10}, {-5, -10}, {-10, 5}, {10, 5}}));
}

TEST_F(HoleCommandsTest, SymbolsMatchByFileNameInAnyCase) {
    const int picked = form.AddSymbol(0, 0, 0, 1, "Bolt.lvs", true);
    form.AddSymbol(10, 0, 0, 1, "BOLT.LVS", true);
    form.AddSymbol(20, 0, 0, 1, "nut.lvs", true);
    EXPECT_EQ(Found(picked), (Points{{0, 0}, {10, 0}}));
    // A line is not something to drill, so picking one finds nothing.
    EXPECT_TRUE(Found(Line(0, 0, 5, 5)).empty());

    Start(ccAutoHole);
    form.CommandEvent(evParams);
    // The circle goes on the layer current now, and the layer is switched before the pick. The
    // search then finds not even the picked circle, so the command reports an error and stays at
    // step 2 for another pick, without a stage.
    const int lone = form.AddCircle(5, 0, 1, 0, 0, 9, true);
    form.CurLayer = form.AddLayer("other");
    Pick(lone, 9, 0); // on another layer than the picked circle's
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB023)});
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(StageRows.empty());
}

TEST_F(HoleCommandsTest, TheAreaSpansTwoCornersInAnyOrder) {
    Start(ccAutoHoleArea);
    Pair(30, 5);
    Pair(30.00005, 5); // no area
    EXPECT_EQ(Beeps(), 1);
    // The refused corner leaves the first one in force, so this point pairs with (30, 5). The
    // corners are sorted for each axis, giving x from 10 to 30 and y from 5 to 25.
    Pair(10, 25);
    EXPECT_EQ(std::vector<double>({HoleArea.Xmin, HoleArea.Xmax, HoleArea.Ymin, HoleArea.Ymax}),
              std::vector<double>({10, 30, 5, 25}));
    EXPECT_EQ(Step(), 1);
}

} // namespace
} // namespace cam_test
