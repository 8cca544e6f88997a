#include "cam/MachiningChecks.h"
#include "cam/program/ContourLineNc.h"
#include "engine/CommandCodes.h"
#include "platform/Codec.h"
#include "support/Rs274.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;

using NcText = std::vector<std::string>;
using LevelPairs = std::vector<std::pair<double, double>>;

class ContourLineTest : public CamFixture {
protected:
    ContourLineTest() {
        CamPanel.EditDiameter = 6;
        CamPanel.EditQ = 3, CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    }
    // The profile line picked after the parameters.
    void PickProfile(int code, double x1, double y1, double x2, double y2) {
        const int profile = Line(x1, y1, x2, y2);
        Start(code);
        form.CommandEvent(evParams);
        Pick(profile, (x1 + x2) / 2, (y1 + y2) / 2);
    }
    LevelPairs LevelList() const {
        LevelPairs levels;
        for (const tgHole& h : Holes)
            levels.push_back({std::round(h.X * 1e6) / 1e6, std::round(h.Y * 1e6) / 1e6});
        return levels;
    }
    // The rectangle (20, 20)-(60, 40); its bottom side is the entity returned.
    int Rectangle() {
        const int bottom = Line(20, 20, 60, 20);
        Line(60, 20, 60, 40), Line(60, 40, 20, 40), Line(20, 40, 20, 20);
        return bottom;
    }
    // A circle about (cx, cy) as two arcs, from angle 0 to pi and on to `end`; the first is returned.
    int ArcPair(double cx, double cy, double r, double end) {
        const int first = Arc(cx, cy, r, 0, std::numbers::pi);
        Arc(cx, cy, r, std::numbers::pi, end);
        return first;
    }
    // The command refused with the one error box and went on asking for a plan contour.
    void ExpectNoStage(const QString& error, int prompt) {
        EXPECT_TRUE(StageRows.empty());
        EXPECT_TRUE(CamStges.empty());
        EXPECT_EQ(Errors(), std::vector<QString>{error});
        EXPECT_EQ(LastPrompt(), prompt);
    }
    const NcText& StageLines() const { return CamStges.back().NcLines; }
    // The lines of the level that plunges to z, up to the next plunge or the retract.
    NcText Level(const std::string& z) const {
        const NcText& all = StageLines();
        auto from = std::find(all.begin(), all.end(), "G01Z" + z + "F100");
        auto to = std::find_if(from + 1, all.end(), [](const std::string& l) {
            return l.rfind("G01Z", 0) == 0 || l.rfind("G00Z", 0) == 0;
        });
        return {from, to};
    }
};

TEST_F(ContourLineTest, AStraightProfileGivesLevelsEveryStepDownToItsFoot) {
    PickProfile(ccContourLine, 0, 0, 5, -10);
    EXPECT_EQ(LevelList(), (LevelPairs{{0, 0}, {1.5, -3}, {3, -6}, {4.5, -9}, {5, -10}}));
    EXPECT_EQ(LastPrompt(), 0xB116);
    EXPECT_EQ(Step(), 4);
}

TEST_F(ContourLineTest, AProfileTurningInwardsIsRefusedAtItsThirdLevel) {
    PickProfile(ccContourLine, 5, 0, 0, -10);
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB115)});
    EXPECT_EQ(LastPrompt(), 0xB112);
    EXPECT_EQ(Step(), 2);

    // Only the third level is compared with the one before it: a single step inwards is taken.
    ClearDrawing();
    CamPanel.EditQ = 6;
    PickProfile(ccContourLine, 5, 0, 0, -10);
    EXPECT_EQ(LevelList(), (LevelPairs{{5, 0}, {2, -6}, {0, -10}}));
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(ContourLineTest, ALevelLeftOfTheZeroLineBeyondAnArcsCentreIsRefused) {
    // A round boss of radius 2 cut from outside: 3 beyond its edge, the offset has no circle left.
    PickProfile(ccContourLine, -3, 0, 0, -6);
    Pick(ArcPair(40, 30, 2, 2 * std::numbers::pi), 40, 40);
    Pair(40, 40);
    ExpectNoStage(Text(0xB11D), 0xB116);
}

TEST_F(ContourLineTest, AHorizontalPieceGivesItsLevelThroughTheNextElement) {
    const int profile = Line(0, 0, 2, 0);
    Line(2, 0, 2, -6);
    Start(ccContourLine);
    form.CommandEvent(evParams);
    Pick(profile, 1, 0.5);
    EXPECT_EQ(LevelList(), (LevelPairs{{2, 0}, {2, -3}, {2, -6}}));
}

TEST_F(ContourLineTest, EachLevelRunsRoundThePlanContourOffsetByItsProfileX) {
    PickProfile(ccContourLine, 0, 0, 5, -10);
    const int bottom = Rectangle();
    Pick(bottom, 40, 20);
    Pair(40, 10);
    ASSERT_EQ(StageRows.size(), 1u);
    EXPECT_EQ(StageRows.back().Name, Codec::FromQString(Text(0xB11B)) + "-10.0");
    EXPECT_EQ(Level("0.0"), (NcText{"G01Z0.0F100", "X40.0Y20.0F100", "X20.0Y20.0", "X20.0Y40.0", "X60.0Y40.0",
                                    "X60.0Y20.0", "X40.0Y20.0", "X40.0Y10.0"}));
    const NcText deepest = Level("-10.0");
    ASSERT_FALSE(deepest.empty());
    EXPECT_EQ(deepest[1], "X40.0Y15.0F100");
    EXPECT_EQ(deepest.back(), "X40.0Y10.0");
    const tgCamStge& stage = CamStges.back();
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({40, 10, 40, 10}));
    EXPECT_EQ(LastPrompt(), 0xB116); // the next plan contour with the same levels
    EXPECT_EQ(Holes.size(), 5u);

    REQUIRE_RS274();
    Oracle(6);
}

TEST_F(ContourLineTest, ArcLeadsTurnWithTheCuttingSide) {
    CamPanel.MillLineInButton = false, CamPanel.MillArcInButton = false;
    PickProfile(ccContourLine, 0, 0, 0, -3);
    const int bottom = Rectangle();
    for (bool toLeft : {true, false}) {
        SCOPED_TRACE(toLeft);
        CamPanel.ToLeftButton = toLeft;
        Pick(bottom, 40, 20);
        Pair(40, 10);
        const NcText level = Level("-3.0");
        ASSERT_GE(level.size(), 3u);
        EXPECT_EQ(level[1].substr(0, 3), "G01");
        EXPECT_EQ(level[2].substr(0, 3), toLeft ? "G03" : "G02");
        EXPECT_EQ(level.back().substr(0, 3), "G01");
    }
    REQUIRE_RS274();
    Oracle(6);
}

TEST_F(ContourLineTest, AStartPointTooNearThePlanContourMakesNoStage) {
    PickProfile(ccContourLine, 0, 0, 5, -10);
    const int bottom = Rectangle();
    Pick(bottom, 40, 20);
    Pair(40, 19.4); // a tenth of the tool diameter
    EXPECT_TRUE(StageRows.empty());
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB11A)});
    EXPECT_EQ(Step(), 4);
}

TEST_F(ContourLineTest, APartialPlanContourRunsFromTheEndNearTheEntryPoint) {
    PickProfile(ccPartContourLine, 0, 0, 5, -10);
    const int first = Line(20, 20, 60, 20);
    Line(60, 20, 60, 40);
    Pick(first, 40, 25); // clicked above: the chain runs on from (60, 20), the offsets go inside
    ASSERT_EQ(LastPrompt(), 0xB12A);
    Pair(55, 60); // the entry nearer the chain's end: every level runs backwards
    Pair(10, 25);
    ASSERT_EQ(StageRows.size(), 1u);
    EXPECT_EQ(Level("0.0"),
              (NcText{"G01Z0.0F100", "X60.0Y40.0F100", "X60.0Y20.0", "X20.0Y20.0", "X10.0Y25.0"}));
    const tgCamStge& stage = CamStges.back();
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({55, 60, 55, 60}));
    EXPECT_EQ(StageRows.back().Name, Codec::FromQString(Text(0xB12C)) + "-10.0");

    REQUIRE_RS274();
    Oracle(6);
}

// A profile drawn down to -2.9999999996, as a drawing's numbers give it: the stage list names the level as
// the program writes it, at the program's decimals, for both commands.
TEST_F(ContourLineTest, TheStageIsNamedByItsLastLevelAsWritten) {
    const double foot = -2.9999999996;
    struct Case {
        int code, decimals;
        const char* level; // as written
    };
    for (const Case& c : {Case{ccContourLine, 3, "-3.0"}, Case{ccPartContourLine, 3, "-3.0"},
                          Case{ccContourLine, 0, "-3."}, Case{ccContourLine, 4, "-3.0"}}) {
        SCOPED_TRACE(testing::Message() << c.code << ", " << c.decimals << " decimals");
        ClearDrawing();
        ClearStages(form);
        CamPanel.FloatPoint = c.decimals;
        PickProfile(c.code, 2, 0, 2, foot);
        if (c.code == ccContourLine) {
            Pick(Rectangle(), 40, 20);
            Pair(40, 10);
        } else {
            const int first = Line(20, 20, 60, 20);
            Line(60, 20, 60, 40);
            Pick(first, 40, 25);
            Pair(55, 60);
            Pair(10, 25);
        }
        ASSERT_EQ(StageRows.size(), 1u);
        const int name = c.code == ccContourLine ? 0xB11B : 0xB12C;
        EXPECT_EQ(StageRows.back().Name, Codec::FromQString(Text(name)) + c.level);
        const std::string plunge = std::string("G01Z") + c.level + "F100";
        EXPECT_NE(std::find(StageLines().begin(), StageLines().end(), plunge), StageLines().end()) << plunge;
    }
}

TEST_F(ContourLineTest, AnOffsetFailingAtADeeperLevelListsNoStage) {
    // Levels offset 0, 3, 6 and 8 into a round hole of radius 5: from the third level on the offset
    // has nothing left, which is said.
    const QString failed = Text(0xB17D);
    PickProfile(ccContourLine, 0, 0, 8, -8);
    Pick(ArcPair(0, 0, 5, 2 * std::numbers::pi), 0, 4);
    Pair(0, 0);
    ExpectNoStage(failed, 0xB116);

    // Three quarters of the hole as an open plan contour.
    ClearDrawing();
    ui.boxes.clear();
    PickProfile(ccPartContourLine, 0, 0, 8, -8);
    Pick(ArcPair(0, 0, 5, 1.5 * std::numbers::pi), 0, 4);
    Pair(0, 0);
    Pair(0, 0);
    ExpectNoStage(failed, 0xB126);
}

// The profile drawn as lines through the points, top first.
Outline ProfileThrough(const std::vector<tgPoint>& points) {
    Outline profile;
    for (size_t i = 1; i < points.size(); ++i)
        profile.push_back(LineElm(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y));
    return profile;
}

// The point at height z of the line from a to b, where a drawing that splits the line there puts it.
tgPoint SplitAt(const tgPoint& a, const tgPoint& b, double z) {
    return {a.X + (z - a.Y) / (b.Y - a.Y) * (b.X - a.X), z};
}

class ContourLineWallTest : public MachiningFixture {
protected:
    ContourLineWallTest() { CamPanel.EditDiameter = 6, CamPanel.EditQ = 3.3260559844787254; }
};

// A wall drawn in pieces gives each level's X by rounding, a hair off the level above; only a profile
// that turns inwards by more than that is refused, by both commands.
TEST_F(ContourLineWallTest, AWallDrawnInPiecesIsCutUnlessItTurnsInwards) {
    const double x = 3.7676254215574132;
    const tgPoint top{0.5, 0}, foot{4.25, -9.87};
    struct Case {
        const char* what;
        Outline profile;
        int refusal;
    };
    const Case cases[] = {
        {"vertical, in two pieces",
         ProfileThrough({{x, 0}, {x, -2.5403495199658992}, {x, -5.1140214213758277}}), 0},
        {"vertical, in four pieces",
         ProfileThrough({{x, 0},
                         {x, -2.4558498082097246},
                         {x, -3.762556148825985},
                         {x, -5.487869330429923},
                         {x, -10.1}}),
         0},
        {"slanted, in three pieces",
         ProfileThrough({top, SplitAt(top, foot, -2.5403495199658992), SplitAt(top, foot, -6.1), foot}), 0},
        {"slanted, then vertical in two pieces",
         ProfileThrough({{0.4420496856663757, 0},
                         {1.9652537834566437, -2.3610034690653792},
                         {1.9652537834566437, -4.0319621872454494},
                         {1.9652537834566437, -9.4794071648011702}}),
         0},
        {"a step inwards of a tenth of a micrometre",
         ProfileThrough({{4, 0}, {4, -4}, {3.9999, -4.5}, {3.9999, -9}}), 0xB115},
        {"inwards by a little at each level, by a tenth of a micrometre in all",
         ProfileThrough({{4, 0}, {4, -3}, {3.9999, -12}}), 0xB115},
    };
    const Outline plan = {LineElm(20, 20, 60, 20), LineElm(60, 20, 60, 40), LineElm(60, 40, 20, 40),
                          LineElm(20, 40, 20, 20)};
    const Outline chain = {LineElm(60, 40, 60, 20), LineElm(60, 20, 20, 20)};
    const tgPoint click{65, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(MillContourLine(c.profile, plan, 0, {40, 5}), c.refusal);
        EXPECT_EQ(Holes.back().Y, c.profile.back().Y2); // every piece was chained
        if (c.refusal == 0) CheckLevelWalls(plan, Inside);
        ASSERT_EQ(MillContourLine(c.profile, chain, 0, {5, 10}, &click, {75, 45}), c.refusal);
        if (c.refusal == 0) CheckOpen(chain, LevelOffsets());
    }
}

} // namespace
} // namespace cam_test
