#include "cam/CamFixture.h"
#include "cam/program/ContourMillNc.h"
#include "cam/program/ToolPath.h"
#include "engine/CommandCodes.h"
#include "platform/Codec.h"
#include "support/Rs274.h"

#include <algorithm>
#include <cmath>

namespace cam_test {
namespace {

using namespace test_support;

using NcText = std::vector<std::string>;

// The XY end points of rs274's feed moves below Z 0, in program order.
std::vector<tgPoint> CuttingEnds(const QString& calls) {
    std::vector<tgPoint> ends;
    for (const FeedEnd& e : FeedEnds(calls))
        if (e.Z < 0) ends.push_back({e.X, e.Y});
    return ends;
}

// How far a point lies from the outline of the rectangle (0, 0)-(40, 20), from outside.
double FromRectangle(const tgPoint& p) {
    return std::hypot(std::max({-p.X, 0.0, p.X - 40}), std::max({-p.Y, 0.0, p.Y - 20}));
}

class ContourMillTest : public CamFixture {
protected:
    ContourMillTest() {
        CamPanel.EditDiameter = 6;
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -5;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
    }
    // The rectangle (0, 0)-(40, 20); its bottom side is entity `first`.
    void Rectangle() { Line(0, 0, 40, 0), Line(40, 0, 40, 20), Line(40, 20, 0, 20), Line(0, 20, 0, 0); }
    // Starts the command, confirms the parameters, picks the element and types the start point.
    void Mill(int code, int entity, tgPoint start) {
        Start(code);
        form.CommandEvent(evParams);
        Pick(entity, start.X, start.Y);
        Pair(start.X, start.Y);
    }
    const NcText& StageLines() const { return CamStges.back().NcLines; }
    // The lines of the first level: from its plunge to the next plunge or the retract.
    NcText FirstLevel() const {
        const NcText& all = StageLines();
        auto from = std::find_if(all.begin(), all.end(),
                                 [](const std::string& l) { return l.rfind("G01Z", 0) == 0; });
        if (from == all.end()) return {};
        auto to = std::find_if(from + 1, all.end(),
                               [](const std::string& l) { return l.rfind("G0", 0) == 0 && l[3] == 'Z'; });
        return {from, to};
    }
};

TEST_F(ContourMillTest, ARectangleIsCutOutsideLevelByLevelWithRoundCorners) {
    Rectangle();
    Mill(ccContourMill, 0, {20, -10});
    ASSERT_EQ(StageRows.size(), 1u);

    const NcText level = {"X20.0Y-3.0F100",    "X0.0Y-3.0",     "G02X-3.0Y0.0R3.0",  "G01X-3.0Y20.0",
                          "G02X0.0Y23.0R3.0",  "G01X40.0Y23.0", "G02X43.0Y20.0R3.0", "G01X43.0Y0.0",
                          "G02X40.0Y-3.0R3.0", "G01X20.0Y-3.0", "X20.0Y-10.0"};
    NcText expected = {"(MILL-6)", "M01", "G90G00X20.0Y-10.0", "M03S1000", "M08", "G00Z5.0"};
    for (const char* z : {"-2.0", "-4.0", "-5.0"}) {
        expected.push_back(std::string("G01Z") + z + "F100");
        expected.insert(expected.end(), level.begin(), level.end());
    }
    expected.insert(expected.end(), {"G00Z50.0", "M09", ""});
    EXPECT_EQ(StageLines(), expected);

    EXPECT_EQ(StageRows.back().Name, Codec::FromQString(QStringLiteral("輪郭加工 Z-5")));
    const tgCamStge& stage = CamStges.back();
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({20, -10, 20, -10}));
    EXPECT_EQ(ToolPos.X, 20);
    EXPECT_EQ(ToolPos.Y, -10);
    // The cut is stored once, element by element with its tool; the entry at every level.
    const auto count = [&](int kind) {
        return std::count_if(stage.Path.begin(), stage.Path.end(),
                             [&](const tgClData& s) { return s.Kind == kind; });
    };
    EXPECT_EQ(count(clFeedWithTool), 5);
    EXPECT_EQ(count(clCwArcWithTool), 4);
    EXPECT_EQ(count(clFeed), 3 + 1); // the entry at each level, the exit once
    EXPECT_EQ(Step(), 3);            // the next contour with the same parameters
    EXPECT_EQ(LastPrompt(), 0xB042);

    REQUIRE_RS274();
    const std::vector<tgPoint> ends = CuttingEnds(Oracle(6));
    ASSERT_EQ(ends.size(), 3u * 12); // each level: the plunge and eleven moves
    for (const tgPoint& p : ends) {
        if (p.X == 20 && p.Y == -10) continue; // back at the start point
        EXPECT_NEAR(FromRectangle(p), 3, 0.001) << p.X << ", " << p.Y;
    }
}

TEST_F(ContourMillTest, TheLeadButtonsAndTheTurnShapeEntryExitAndDirection) {
    struct Case {
        bool lineIn, arcIn, toLeft;
        NcText firstLines; // after the plunge
        NcText lastLines;  // up to the next plunge
    };
    const Case cases[] = {
        {true,
         false,
         false,
         {"X20.0Y-3.0F100", "X40.0Y-3.0", "G03X43.0Y0.0R3.0"},
         {"G01X20.0Y-3.0", "X20.0Y-10.0"}},
        {false,
         true,
         true,
         {"G01X22.625Y-3.703F100", "G03X20.0Y-3.0R5.25", "G01X0.0Y-3.0"},
         {"G01X20.0Y-3.0", "X20.0Y-10.0"}},
        {false,
         false,
         true,
         {"G01X22.625Y-3.703F100", "G03X20.0Y-3.0R5.25", "G01X0.0Y-3.0"},
         {"G03X17.375Y-3.703R5.25", "G01X20.0Y-10.0"}},
        {false,
         false,
         false,
         {"G01X17.375Y-3.703F100", "G02X20.0Y-3.0R5.25", "G01X40.0Y-3.0"},
         {"G02X22.625Y-3.703R5.25", "G01X20.0Y-10.0"}},
    };
    Rectangle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineIn << c.arcIn << c.toLeft);
        CamPanel.MillLineInButton = c.lineIn, CamPanel.MillArcInButton = c.arcIn;
        CamPanel.ToLeftButton = c.toLeft;
        Mill(ccContourMill, 0, {20, -10});
        const NcText level = FirstLevel();
        ASSERT_GT(level.size(), 5u);
        EXPECT_EQ(NcText(level.begin() + 1, level.begin() + 4), c.firstLines);
        EXPECT_EQ(NcText(level.end() - 2, level.end()), c.lastLines);
        // Turning right reverses the contour: its corners turn the other way.
        const auto corners = std::count_if(level.begin(), level.end(), [&](const std::string& l) {
            return l.rfind(c.toLeft ? "G02" : "G03", 0) == 0 && l.find("R3.0") != std::string::npos;
        });
        EXPECT_EQ(corners, 4);
    }
}

TEST_F(ContourMillTest, ACircleIsCutOnTheToolCentreCircleInOneFullTurn) {
    const int circle = Circle(0, 0, 10);
    for (bool toLeft : {true, false}) {
        CamPanel.ToLeftButton = toLeft;
        Mill(ccContourMill, circle, {0, 0});
        EXPECT_EQ(MillCircle.R, 7);
        EXPECT_EQ(FirstLevel(), (NcText{"G01Z-2.0F100", "X0.0Y7.0F100",
                                        toLeft ? "G03I0.0J-7.0" : "G02I0.0J-7.0", "G01X0.0Y0.0"}));
    }
    REQUIRE_RS274();
    for (const tgPoint& p : CuttingEnds(Oracle(6))) {
        if (p.X == 0 && p.Y == 0) continue; // back at the start point
        EXPECT_NEAR(std::hypot(p.X, p.Y), 7, 0.001) << p.X << ", " << p.Y;
    }
}

TEST_F(ContourMillTest, StartPointsTheCommandRefusesAskAgain) {
    struct Case {
        const char* what;
        std::vector<LineGeom> lines;
        double circleR; // a circle about (0, 0) picked instead when above 0
        tgPoint start;
        int message, step;
    };
    const Case cases[] = {
        {"beside no part of the side",
         {{0, 0, 40, 0}, {40, 0, 40, 20}, {40, 20, 0, 20}, {0, 20, 0, 0}},
         0,
         {50, -10},
         0xB044,
         4},
        {"nearer the path than a fifth of the tool",
         {{0, 0, 40, 0}, {40, 0, 40, 20}, {40, 20, 0, 20}, {0, 20, 0, 0}},
         0,
         {20, -4},
         0xB046,
         4},
        {"a chain that does not close",
         {{0, 0, 40, 0}, {40, 0, 40, 20}, {0, 20, 0, 0}},
         0,
         {20, -10},
         0xB045,
         3},
        {"a circle smaller than the tool", {}, 2, {0.5, 0}, 0xB048, 4},
        // A hole the tool fits only touching every side, as the tool does a circle as large, and one
        // smaller: no path is left inside (the offset's own failure named no cause).
        {"a square hole as large as the tool",
         {{-89, -5, -83, -5}, {-83, -5, -83, 1}, {-83, 1, -89, 1}, {-89, 1, -89, -5}},
         0,
         {-86, -2},
         0xB17C,
         3},
        {"a hole of lines smaller than the tool",
         {{0, 0, 4, 0}, {4, 0, 4, 5}, {4, 5, 0, 5}, {0, 5, 0, 0}},
         0,
         {2, 2.5},
         0xB17C,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing();
        ui.boxes.clear();
        int picked = -1;
        for (const LineGeom& l : c.lines) {
            const int index = Line(l.X1, l.Y1, l.X2, l.Y2);
            if (picked < 0) picked = index;
        }
        if (c.circleR > 0) picked = Circle(0, 0, c.circleR);
        Mill(ccContourMill, picked, c.start);
        EXPECT_EQ(Errors(), std::vector<QString>{Text(c.message)});
        EXPECT_EQ(Step(), c.step);
        // A refusal after the chaining, which took all input away, asks anew as before it.
        EXPECT_EQ(form.InputFlags, c.step == 4 ? ifSnap | ifPair : 0);
        EXPECT_EQ(form.PickMask, c.step == 4 ? 0x3F : pmLine | pmCircle | pmArc);
        EXPECT_TRUE(StageRows.empty());
    }
}

class CompContourMillTest : public ContourMillTest {};

TEST_F(CompContourMillTest, TheDrawnRectangleIsCutWithCompensationOnAndOff) {
    Rectangle();
    Mill(ccCompContourMill, 0, {20, -10});
    EXPECT_EQ(FirstLevel(), (NcText{"G01Z-2.0F100", "G41X20.0Y0.0D01F100", "X0.0Y0.0", "X0.0Y20.0",
                                    "X40.0Y20.0", "X40.0Y0.0", "X20.0Y0.0", "G40X20.0Y-10.0"}));
    EXPECT_EQ(StageRows.back().Name,
              Codec::FromQString(QStringLiteral("工具径補正付き輪郭加工（G41/G42） Z-5")));
    // The entry and exit moves show in their own pens.
    const std::vector<tgClData>& path = CamStges.back().Path;
    EXPECT_TRUE(std::any_of(path.begin(), path.end(),
                            [](const tgClData& s) { return s.Kind == clFeed && s.Color == 1; }));
    EXPECT_TRUE(std::any_of(path.begin(), path.end(),
                            [](const tgClData& s) { return s.Kind == clFeed && s.Color == 11; }));

    REQUIRE_RS274();
    const std::vector<tgPoint> ends = CuttingEnds(Oracle(6));
    ASSERT_FALSE(ends.empty());
    for (const tgPoint& p : ends) {
        if (p.X == 20 && p.Y == -10) continue;
        EXPECT_NEAR(FromRectangle(p), 3, 0.001) << p.X << ", " << p.Y;
    }
}

// The entry as long as the tool radius is the shortest a control runs (rs274 takes it, the tool standing
// where compensation puts it); one a thousandth shorter, from where the tool keeps off the part but for
// that thousandth, it refuses.
TEST_F(CompContourMillTest, AnApproachAsLongAsTheToolRadiusIsTheShortestTaken) {
    Rectangle();
    CamPanel.G41Button = false,
    CamPanel.ToLeftButton = false; // the tool on the right, the start point's side
    // Nearer than a fifth of the tool, but the tool would stand in the part: that is said first.
    Mill(ccCompContourMill, 0, {20, -1.19});
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB047)});
    Pair(20, -1.2); // a fifth of the tool: the tool would stand 1.8 into the part
    EXPECT_EQ(Errors().back(), Text(0xB047));
    Pair(20, -2.999); // the tool touches the part, but the entry is shorter than the tool radius
    EXPECT_EQ(Errors().back(), Text(0xB04A));
    EXPECT_TRUE(StageRows.empty());
    Pair(20, -3);
    ASSERT_EQ(StageRows.size(), 1u);
    ASSERT_GT(FirstLevel().size(), 1u);
    EXPECT_EQ(FirstLevel()[1], "G42X20.0Y0.0D01F100");
    REQUIRE_RS274();
    Oracle(6);
}

TEST_F(CompContourMillTest, LeadArcsAndModalArcsOfACircleOfTwoHalves) {
    Arc(0, 0, 10, 0, M_PI), Arc(0, 0, 10, M_PI, 2 * M_PI);
    CamPanel.MillLineInButton = false;
    CamPanel.NcRoutCheck = false;
    Mill(ccCompContourMill, 0, {0, 0});
    // In from (0, 0) to (0, 10): the lead circle has its centre at (0, 2.5) and radius 7.5.
    EXPECT_EQ(FirstLevel(), (NcText{"G01Z-2.0F100", "G41X3.75Y8.995D01F100", "G03X0.0Y10.0I-3.75J-6.495",
                                    "X-10.0Y0.0I0.0J-10.0", "X10.0Y0.0I10.0J0.0", "X0.0Y10.0I-10.0J0.0",
                                    "G03X-3.75Y8.995I0.0J-7.5", "G40G01X0.0Y0.0"}));

    REQUIRE_RS274();
    // The lead arcs are the program's own; the circle is rs274's offset inwards by the tool radius.
    const std::vector<tgPoint> ends = CuttingEnds(Oracle(6));
    int onCircle = 0;
    for (const tgPoint& p : ends)
        if (std::abs(std::hypot(p.X, p.Y) - 7) < 0.001) ++onCircle;
    EXPECT_GE(onCircle, 3 * 3);
}

TEST_F(CompContourMillTest, ACircleIsCutAlongItselfWithIAndJ) {
    const int circle = Circle(0, 0, 10);
    Mill(ccCompContourMill, circle, {0, 0});
    EXPECT_EQ(MillCircle.R, 10);
    EXPECT_EQ(FirstLevel(),
              (NcText{"G01Z-2.0F100", "G41X0.0Y10.0D01F100", "G03I0.0J-10.0", "G40G01X0.0Y0.0"}));
    REQUIRE_RS274();
    for (const tgPoint& p : CuttingEnds(Oracle(6))) {
        if (p.X == 0 && p.Y == 0) continue; // back at the start point
        EXPECT_NEAR(std::hypot(p.X, p.Y), 7, 0.001) << p.X << ", " << p.Y;
    }
}

} // namespace
} // namespace cam_test
