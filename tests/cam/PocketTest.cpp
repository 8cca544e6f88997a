#include "cam/CamFixture.h"
#include "cam/SweptArea.h"
#include "cam/path/NcWords.h"
#include "cam/program/PocketNc.h"
#include "cam/program/PocketPathNc.h"
#include "engine/CommandCodes.h"
#include "kernel/Crv.h"
#include "kernel/Edg.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/Pth.h"
#include "platform/Codec.h"
#include "support/Rs274.h"

#include <cmath>
#include <numbers>

namespace cam_test {
namespace {

using namespace test_support;
using NcText = std::vector<std::string>;

class PocketTest : public CamFixture {
protected:
    PocketTest() {
        CamPanel.EditDiameter = 4;
        CamPanel.EditBZ = 0, CamPanel.EditQ = 2, CamPanel.EditEZ = -3;
        CamPanel.EditR = 5, CamPanel.EditIZ = 50;
        CamPanel.EditXY = 1.5;
    }
    ~PocketTest() override { DelLstFn(wide_, DelRgn); }
    const NcText& StageLines() const { return CamStges.back().NcLines; }
    // The reach of the hand-made paths: a region so much wider than they are that every helix fits.
    const Lst& WideReach() {
        if (!wide_) {
            Lst* curves = CreLst();
            const Pnt corners[] = {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}};
            for (int i = 0; i < 4; ++i) AddLstTail(curves, CreLinCrv(corners[i], corners[(i + 1) % 4]));
            wide_ = PocketRegions(curves, 1);
            DelLstFn(curves, DelCrv);
        }
        return *wide_;
    }
    void Square(double x0, double y0, double x1, double y1) {
        Line(x0, y0, x1, y0), Line(x1, y0, x1, y1), Line(x1, y1, x0, y1), Line(x0, y1, x0, y0);
    }
    // The pocket command of the given code on the entity picked at (x, y), from the start point.
    void Pocket(int code, int entity, const tgPoint& at, const tgPoint& start) {
        Start(code);
        form.CommandEvent(evParams);
        Pick(entity, at.X, at.Y);
        EXPECT_EQ(LastPrompt(), 0xB085);
        Pair(start.X, start.Y);
    }
    // The island command over the entities picked in turn (each at the given point), then the start.
    void IslandPocket(const std::vector<std::tuple<int, double, double>>& picks, const tgPoint& start) {
        Start(ccIslandPocket);
        form.CommandEvent(evParams);
        for (size_t i = 0; i < picks.size(); ++i) {
            const auto [entity, x, y] = picks[i];
            Pick(entity, x, y);
            ASSERT_EQ(Step(), 5) << "pick " << i;
            form.CommandEvent(i + 1 < picks.size() ? evYes : evNo);
        }
        Pair(start.X, start.Y);
    }

    // The program through rs274: it runs, every sideways rapid is at the retract height, the tool
    // never cuts outside `pocket`, and at the end depth it has swept the part of the pocket a tool of
    // its radius reaches, within 0.5 %.
    void CheckByOracle(const ClipperLib::Paths& pocket) {
        REQUIRE_RS274();
        QString failure;
        // The machine starts at the retract height.
        const QString calls =
            RunRs274(JoinStages({"%", "G00Z50.0"}, {"M30", "%"}), false, failure, CamPanel.EditDiameter);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const std::vector<ToolMove> moves = ToolMoves(calls);
        ASSERT_GT(moves.size(), 10u);
        for (const ToolMove& m : moves) {
            if (!m.rapid) continue;
            const bool sideways = std::hypot(m.x.back() - m.x.front(), m.y.back() - m.y.front()) > 1e-6;
            if (sideways) {
                EXPECT_GE(std::min(m.z.front(), m.z.back()), CamPanel.EditIZ - 1e-6);
            }
        }
        const double r = CamPanel.EditDiameter / 2;
        // Below the top the tool stays in the pocket but for the rounding of the program's numbers: its
        // centre keeps that much short of its radius from the walls.
        const ClipperLib::Paths outside = LeavesArea(
            SweepLines(moves, -1e-6, true), Offset(pocket, -(r - 0.005), ClipperLib::etClosedPolygon));
        EXPECT_TRUE(outside.empty()) << "the tool cuts outside the pocket";

        const ClipperLib::Paths reach =
            Offset(Offset(pocket, -r, ClipperLib::etClosedPolygon), r, ClipperLib::etClosedPolygon);
        const ClipperLib::Paths left = Unswept(reach, SweepLines(moves, CamPanel.EditEZ, false), r, 0.002);
        EXPECT_LT(AreaOf(left), 0.005 * AreaOf(reach))
            << "uncut: " << AreaOf(left) << " of " << AreaOf(reach);
    }

private:
    Lst* wide_ = nullptr;
};

TEST_F(PocketTest, TheFirstPlungeOfALevelFollowsAHexagonalHelix) {
    CamPanel.HelicalModeCheck = true;
    CamPanel.HelicalFacEdit = 1.5;
    ToolDiameter = 4;
    Pth* path = CrePth();
    const Pnt p{-5, 2};
    AddPthPlunge(path, 0, &p);
    AddStage();
    EmitPocketPath(form, *path, WideReach(), {-5, 2}, -1, -3, true);
    DelPth(path);
    const NcText expected = {"G00Z5.0", "G01Z-1.0F100", "X-2.0Z-1.25", "X-3.5Y4.598Z-1.5",
                             "X-6.5Y4.598Z-1.75", "X-8.0Y2.0Z-2.0", "X-6.5Y-0.598Z-2.25", "X-3.5Y-0.598Z-2.5",
                             "X-2.0Y2.0Z-2.75", "X-5.0Z-3.0",
                             // The level ends over its start, at the retract height.
                             "G00Z50.0", "G00X-5.0Y2.0"};
    EXPECT_EQ(StageLines(), expected);
}

TEST_F(PocketTest, HelixFactorsOutsideTheRangeAreReplaced) {
    CamPanel.HelicalModeCheck = true;
    ToolDiameter = 4;
    const std::pair<double, const char*> cases[] = {
        {0.3, "X2.0Z-0.25"}, {7, "X10.0Z-0.25"}, {2, "X4.0Z-0.25"}};
    for (const auto& [factor, line] : cases) {
        CamPanel.HelicalFacEdit = factor;
        Pth* path = CrePth();
        const Pnt p{0, 0};
        AddPthPlunge(path, 0, &p);
        AddPthPlunge(path, 0, &p); // a second plunge of the level goes straight down
        AddStage();
        EmitPocketPath(form, *path, WideReach(), {0, 0}, 0, -2, false);
        DelPth(path);
        EXPECT_EQ(StageLines()[2], line) << factor;
        EXPECT_EQ(std::count(StageLines().begin(), StageLines().end(), "G01Z-2.0F100"), 1) << factor;
    }
}

TEST_F(PocketTest, TheToolRisesBeforeEveryRapidAndComesDownOverEveryPlungeAndPass) {
    ToolDiameter = 4;
    Pth* path = CrePth();
    const Pnt a{0, 0}, b{10, 0}, c{10, 5}, d{0, 5};
    AddPthPlunge(path, 0, &a);
    AddPthFeed(path, 0, &a, &b);
    AddPthRapid(path, 0, &b, &c); // straight after a cut
    AddPthFeed(path, 0, &c, &d);
    AddPthPlunge(path, 0, &a); // elsewhere than the tool
    Ctr* pass = CreCtr(nullptr, nullptr);
    AddCrvEdg(pass, CreLinCrv({5, 5}, {5, 0}), 1, 0, true);
    AddPthCtr(path, 0, pass); // a pass that begins elsewhere too
    AddStage();
    EmitPocketPath(form, *path, WideReach(), {0, 0}, 0, -2, true);
    DelPth(path);
    const NcText expected = {"G00Z5.0",      "G01Z-2.0F100", "X10.0Y0.0F100", "G00Z50.0",   "X10.0Y5.0",
                             "G00Z5.0",      "G01Z-2.0F100", "X0.0Y5.0F100",  "G00Z50.0",   "X0.0Y0.0",
                             "G00Z5.0",      "G01Z-2.0F100", "G00Z50.0",      "X5.0Y5.0",   "G00Z5.0",
                             "G01Z-2.0F100", "X5.0Y0.0F100", "G00Z50.0",      "G00X0.0Y0.0"};
    EXPECT_EQ(StageLines(), expected);
}

TEST_F(PocketTest, AFeedLinkLaidOutFromElsewhereThanTheToolIsReachedFromAbove) {
    ToolDiameter = 4;
    Pth* path = CrePth();
    const Pnt a{0, 0}, b{10, 0}, c{10, 5};
    AddPthPlunge(path, 0, &a);
    // A pass run against the way the kernel laid it out, and the link the kernel laid from its end.
    Ctr* pass = CreCtr(nullptr, nullptr);
    AddCrvEdg(pass, CreLinCrv(b, a), 1, 0, true);
    AddPthCtr(path, 0, pass);
    AddPthFeed(path, 0, &b, &c);
    AddStage();
    EmitPocketPath(form, *path, WideReach(), {0, 0}, 0, -2, true);
    DelPth(path);
    const NcText expected = {"G00Z5.0",      "G01Z-2.0F100", "G00Z50.0",   "X10.0Y0.0", "G00Z5.0",
                             "G01Z-2.0F100", "X0.0Y0.0F100", "G00Z50.0",   "X10.0Y5.0", "G00Z5.0",
                             "G01Z-2.0F100", "G00Z50.0",     "G00X0.0Y0.0"};
    EXPECT_EQ(StageLines(), expected);
}

TEST_F(PocketTest, PassesKeepTheirArcsAndLeaveOutEdgesShorterThanTheLastDigit) {
    CamPanel.FloatPoint = 2;
    ToolDiameter = 4;
    const double right = 10.008, deg = Pi / 180;
    Ctr* pass = CreCtr(nullptr, nullptr);
    AddCrvEdg(pass, CreLinCrv({0, 0}, {10, 0}), 1, 0, true);
    AddCrvEdg(pass, CreLinCrv({10, 0}, {right, 0}), 1, 0, true); // below 0.01: left out
    // Along a counter-clockwise arc, along a clockwise one, and against a counter-clockwise one.
    AddCrvEdg(pass, CreArcCrv({right, 5}, 5, -90 * deg, 180 * deg, 1), 1, 0, true);
    AddCrvEdg(pass, CreArcCrv({right, 15}, 5, -90 * deg, 90 * deg, -1), 1, 0, true);
    AddCrvEdg(pass, CreArcCrv({right - 5, 20}, 5, 180 * deg, 90 * deg, 1), -1, 0, true);
    // A full circle goes round in two halves.
    AddCrvEdg(pass, CreCirCrvPnt({right - 5, 20}, {right - 10, 20}), 1, 0, true);
    Pth* path = CrePth();
    AddPthCtr(path, 0, pass);
    AddStage();
    EmitPocketPath(form, *path, WideReach(), {0, 0}, 0, -2, true);
    DelPth(path);
    const NcText expected = {"G01X10.0Y0.0",   "G03X10.01Y10.0R5.0", "G02X5.01Y15.0R5.0",
                             "X0.01Y20.0R5.0", "G03X10.01Y20.0R5.0", "X0.01Y20.0R5.0",
                             "G00X0.0Y0.0"};
    EXPECT_EQ(StageLines(), expected);
    const auto arcs =
        std::count_if(CamStges.back().Path.begin(), CamStges.back().Path.end(), [](const tgClData& s) {
            return s.Kind == clCwArcWithTool || s.Kind == clCcwArcWithTool;
        });
    EXPECT_EQ(arcs, 5);
}

// At the coarsest pocket tolerance the kernel puts an arc's start angle on an axis when it lies within
// its zero (0.01 on the unit circle) of one. An arc cut 0.26 degrees short of the axis, where it crosses
// the next wall's offset, still ends at its own end point.
TEST_F(PocketTest, AnArcCutBesideAnAxisEndsWhereItWasCut) {
    ToolDiameter = 4;
    const double before = GetTol(), deg = Pi / 180;
    SetTol(0.001);
    Ctr* pass = CreCtr(nullptr, nullptr);
    AddCrvEdg(pass, CreArcCrv({0, 0}, 2, 90.26 * deg, 40.89 * deg, 1), -1, 0, true);
    Pth* path = CrePth();
    AddPthCtr(path, 0, pass);
    AddStage();
    EmitPocketPath(form, *path, WideReach(), {0, 0}, 0, -2, true);
    DelPth(path);
    SetTol(before);
    const auto arc = std::find_if(StageLines().begin(), StageLines().end(),
                                  [](const std::string& line) { return line.rfind("G02", 0) == 0; });
    ASSERT_NE(arc, StageLines().end());
    EXPECT_EQ(*arc, "G02X-0.009Y2.0R2.0" + FormatNcF());
}

TEST_F(PocketTest, EveryLevelPlungesAlongItsHelixFromThePreviousLevel) {
    CamPanel.HelicalModeCheck = true;
    CamPanel.EditQ = 2, CamPanel.EditEZ = -5;
    Circle(0, 0, 10);
    Pocket(ccPocket, 0, {10, 0}, {0, 0});
    ASSERT_EQ(StageRows.size(), 1u);
    NcText descents;
    for (const std::string& line : StageLines())
        if (line.rfind("G01Z", 0) == 0) descents.push_back(line);
    EXPECT_EQ(descents, NcText({"G01Z0.0F100", "G01Z-2.0F100", "G01Z-4.0F100"}));
    EXPECT_EQ(StageLines().end()[-3], "G00" + FormatNcX(ToolPos.X) + FormatNcY(ToolPos.Y));
}

TEST_F(PocketTest, DeepPocketsStopAfterTheLevelLimitAndKeepTheirStage) {
    CamPanel.EditQ = 0.01, CamPanel.EditEZ = -5;
    Square(0, 0, 20, 20);
    Pocket(ccPocket, 0, {10, 0}, {10, 10});
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB049)});
    ASSERT_EQ(StageRows.size(), 1u);
    EXPECT_EQ(std::count(StageLines().begin(), StageLines().end(),
                         "G00" + FormatNcX(ToolPos.X) + FormatNcY(ToolPos.Y)),
              101);
    EXPECT_EQ(StageLines().end()[-2], "M09");
}

TEST_F(PocketTest, ARingIsCutInFullCirclesOutwardsFromItsInnerEdge) {
    CamPanel.EditFA = 0.25;
    CamPanel.EditXY = 3;
    CamPanel.EditEZ = -2, CamPanel.EditQ = 5;
    Circle(0, 0, 8);
    Circle(0, 0, 25);
    IslandPocket({{0, 8, 0}, {1, 25, 0}}, {40, 0});
    ASSERT_EQ(StageRows.size(), 1u);
    NcText expected = {"(MILL-4)", "M01",     "G90G00X10.25Y0.0", "M03S1000",
                       "M08",      "G00Z5.0", "G01Z-2.0F100",     "G02I-10.25J0.0F100"};
    for (const char* r : {"13.25", "16.25", "19.25", "22.25", "22.75"}) {
        expected.push_back(std::string("G01X") + r + "Y0.0");
        expected.push_back(std::string("G03I-") + r + "J0.0");
    }
    expected.insert(expected.end(), {"G00Z50.0", "G00X40.0Y0.0", "M09", ""});
    EXPECT_EQ(StageLines(), expected);
    EXPECT_EQ(StageRows.back().Name, Codec::FromQString(QStringLiteral("島残しポケット加工 Z-2")));
    const tgCamStge& stage = CamStges.back();
    EXPECT_EQ(std::vector<double>({stage.StartX, stage.StartY, stage.EndX, stage.EndY}),
              std::vector<double>({10.25, 0, 40, 0}));
    EXPECT_TRUE(form.ContourSet.empty());
    EXPECT_EQ(LastPrompt(), 0xB102);

    // Entered from inside the island, over two levels, the tool still cuts only the ring.
    ClearStages(form);
    CamPanel.EditFA = 0;
    CamPanel.EditEZ = -3, CamPanel.EditQ = 2;
    IslandPocket({{0, 8, 0}, {1, 25, 0}}, {1, 1});
    CheckByOracle({CirclePath(0, 0, 25, false), CirclePath(0, 0, 8, true)});
}

TEST_F(PocketTest, ARingTooNarrowForTheToolListsNoStage) {
    CamPanel.EditFA = 0.25;
    Circle(0, 0, 8);
    Circle(0, 0, 12);
    IslandPocket({{0, 8, 0}, {1, 12, 0}}, {40, 0});
    EXPECT_TRUE(StageRows.empty());
    EXPECT_TRUE(CamStges.empty());
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB10A)});
    EXPECT_EQ(Step(), 3);
}

TEST_F(PocketTest, AContourPickedTwiceStartsTheCollectionAgain) {
    Square(0, 0, 40, 30);
    IslandPocket({{0, 20, 0}, {2, 20, 30}}, {20, 15});
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB107)});
    EXPECT_TRUE(form.ContourSet.empty());
    EXPECT_EQ(LastPrompt(), 0xB102);
    EXPECT_TRUE(StageRows.empty());
}

// Islands that cross one another or the outline would have the pocket, which takes the insides of the
// contours by parity, cut the material they share: the picks are refused and begun again. An island that
// only touches another is taken.
TEST_F(PocketTest, IslandsThatCrossAreRefusedAndOnesThatTouchAreTaken) {
    Square(0, 0, 60, 40);   // 0 .. 3
    Square(10, 10, 30, 30); // 4 .. 7
    Circle(30, 20, 6);      // 8: through the square's right side
    Square(50, 15, 70, 25); // 9 .. 12: through the outline's right side
    Circle(36, 20, 6);      // 13: touching the square's right side
    const std::vector<std::vector<std::tuple<int, double, double>>> crossing = {
        {{0, 30, 0}, {4, 20, 10}, {8, 36, 20}},
        {{0, 30, 0}, {9, 55, 15}},
        {{8, 36, 20}, {0, 30, 0}, {4, 20, 10}}};
    for (const auto& picks : crossing) {
        IslandPocket(picks, {5, 5});
        EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB10B)});
        EXPECT_TRUE(form.ContourSet.empty());
        EXPECT_EQ(LastPrompt(), 0xB102);
        EXPECT_TRUE(StageRows.empty());
        ui.boxes.clear();
    }
    IslandPocket({{0, 30, 0}, {4, 20, 10}, {13, 42, 20}}, {5, 5});
    EXPECT_TRUE(Errors().empty()) << Errors()[0].toStdString();
    EXPECT_EQ(StageRows.size(), 1u);
}

// Islands over one another whose sides cross nowhere but at elements' ends, where the crossing test takes
// them for joints: a square drawn again a hair off itself (two traced islands of a real frame drawing,
// 0.0005 and 0.00075 apart) and a quadrilateral poking out of a square through two of its corners on the
// square's side. The pocket, by parity, would cut the area they share: each is refused. An island wholly
// inside another is taken.
TEST_F(PocketTest, IslandsDrawnOverOneAnotherAreRefusedWhereverTheirSidesMeet) {
    CamPanel.EditDiameter = 3, CamPanel.EditXY = 1.2;
    const auto polygon = [&](std::vector<tgPoint> corners) {
        int first = -1;
        for (size_t i = 0; i < corners.size(); ++i) {
            const tgPoint &a = corners[i], &b = corners[(i + 1) % corners.size()];
            const int line = Line(a.X, a.Y, b.X, b.Y);
            if (first < 0) first = line;
        }
        return first;
    };
    struct Row {
        const char* what;
        std::vector<std::vector<tgPoint>> islands;
        int refusal;
    };
    const double top = 61.696450127499858, lower = 61.696450127499737, bottom = 47.695970127499812;
    const Row rows[] = {
        {"a square a hair off itself",
         {{{203.78128951362956, lower},
           {203.78128951362956, bottom},
           {217.78072811362964, bottom},
           {217.78072811362964, lower}},
          {{203.78076881286938, top},
           {203.78076881286938, bottom},
           {217.77997881287928, bottom},
           {217.77997881287928, top}}},
         0xB10B},
        {"a quadrilateral through two corners on a square's side",
         {{{205, 50}, {212, 50}, {212, 60}, {205, 60}}, {{208, 55}, {212, 53}, {216, 55}, {212, 57}}},
         0xB10B},
        {"a square inside another",
         {{{205, 50}, {215, 50}, {215, 60}, {205, 60}}, {{208, 53}, {212, 53}, {212, 57}, {208, 57}}},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearDrawing();
        ClearStages(form);
        ui.boxes.clear();
        std::vector<std::tuple<int, double, double>> picks;
        const int outline = polygon({{200, 45}, {222, 45}, {222, 65}, {200, 65}});
        picks.push_back({outline, 211, 45.01});
        for (const std::vector<tgPoint>& island : row.islands) {
            const tgPoint a = island[0], b = island[1];
            picks.push_back({polygon(island), (a.X + b.X) / 2, (a.Y + b.Y) / 2});
        }
        IslandPocket(picks, {201.5, 46.5});
        if (row.refusal) {
            EXPECT_EQ(Errors(), std::vector<QString>{Text(row.refusal)});
            EXPECT_TRUE(StageRows.empty());
        } else {
            EXPECT_TRUE(Errors().empty()) << Errors()[0].toStdString();
            EXPECT_EQ(StageRows.size(), 1u);
        }
    }
}

TEST_F(PocketTest, ASquarePocketIsClearedWithinItsSides) {
    CamPanel.HelicalModeCheck = true;
    Square(0, 0, 20, 20);
    for (const auto& [code, name] : {std::pair{ccPocket, QStringLiteral("ポケット加工 Z-3")},
                                     std::pair{ccZigzagPocket, QStringLiteral("往復ポケット加工 Z-3")}}) {
        ClearStages(form);
        Pocket(code, 0, {10, 0}, {10, 10});
        ASSERT_EQ(StageRows.size(), 1u) << code;
        EXPECT_EQ(StageRows.back().Name, Codec::FromQString(name));
        // The stage begins at the kernel's first plunge and ends there.
        const tgCamStge& stage = CamStges.back();
        EXPECT_EQ(StageLines()[2], "G90G00" + FormatNcX(stage.StartX) + FormatNcY(stage.StartY));
        EXPECT_EQ(stage.StartX, stage.EndX);
        EXPECT_EQ(stage.StartY, stage.EndY);
        EXPECT_EQ(Step(), 3);
        CheckByOracle({RectPath(0, 0, 20, 20, false)});
    }
}

TEST_F(PocketTest, ContoursWithArcsRunEitherWayAreCleared) {
    // A bar with a round end on the right and a round notch on the left.
    Line(0, 0, 30, 0);
    Arc(30, 10, 10, -Pi / 2, Pi / 2);
    Line(30, 20, 0, 20);
    Line(0, 20, 0, 15);
    Arc(0, 10, 5, -Pi / 2, Pi / 2);
    Line(0, 5, 0, 0);
    ClipperLib::Path outline{Int(0, 0)};
    constexpr int n = 360;
    const double out = 10 / std::cos(Pi / n);
    for (int i = 0; i <= n; ++i) {
        const double a = -Pi / 2 + Pi * i / n;
        outline.push_back(Int(30 + out * std::cos(a), 10 + out * std::sin(a)));
    }
    outline.push_back(Int(0, 20));
    for (int i = 0; i <= n; ++i) {
        const double a = Pi / 2 - Pi * i / n;
        outline.push_back(Int(5 * std::cos(a), 10 + 5 * std::sin(a)));
    }
    for (int code : {ccPocket, ccZigzagPocket}) {
        ClearStages(form);
        Pocket(code, 0, {10, 0}, {20, 10});
        ASSERT_EQ(StageRows.size(), 1u) << code;
        const auto arcs = std::count_if(form.ContourSet.begin(), form.ContourSet.end(),
                                        [](const tgContourElm& e) { return e.Kind != ckLine; });
        EXPECT_EQ(arcs, 2);
        CheckByOracle({outline});
    }
}

TEST_F(PocketTest, APocketWithThreeIslandsLeavesThemStanding) {
    Square(0, 0, 60, 40);   // 0 .. 3
    Circle(15, 20, 5);      // 4
    Square(27, 17, 33, 23); // 5 .. 8
    Circle(47, 20, 4);      // 9
    const ClipperLib::Paths pocket = {RectPath(0, 0, 60, 40, false), CirclePath(15, 20, 5, true),
                                      RectPath(27, 17, 33, 23, true), CirclePath(47, 20, 4, true)};
    IslandPocket({{0, 30, 0}, {4, 20, 20}, {5, 30, 17}, {9, 51, 20}}, {2, 2});
    ASSERT_EQ(StageRows.size(), 1u) << (Errors().empty() ? "" : Errors()[0].toStdString());
    CheckByOracle(pocket);

    // The zig-zag pocket of the same contours.
    ClearStages(form);
    ToolPos = {};
    const tgContourElm outer[] = {LineElm(0, 0, 60, 0), LineElm(60, 0, 60, 40), LineElm(60, 40, 0, 40),
                                  LineElm(0, 40, 0, 0)};
    const tgContourElm square[] = {LineElm(27, 17, 33, 17), LineElm(33, 17, 33, 23), LineElm(33, 23, 27, 23),
                                   LineElm(27, 23, 27, 17)};
    tgContourElm circle1, circle2;
    circle1.Kind = circle2.Kind = ckCircle;
    circle1.CX = 15, circle1.CY = 20, circle1.R = 5;
    circle2.CX = 47, circle2.CY = 20, circle2.R = 4;
    form.ContourSet.assign(std::begin(outer), std::end(outer));
    form.ContourSet.push_back(circle1);
    form.ContourSet.insert(form.ContourSet.end(), std::begin(square), std::end(square));
    form.ContourSet.push_back(circle2);
    AddStage();
    ASSERT_TRUE(MakePocketNc(form, 2, 2, false)) << (Errors().empty() ? "" : Errors()[0].toStdString());
    SetStage("zigzag", ToolPos.X, ToolPos.Y, ToolPos.X, ToolPos.Y);
    CheckByOracle(pocket);
}

// Two squares joined by a neck narrower than the tool: the tool centre has a region in each square. A
// start point on the edge of either region (half the tool from a wall) begins the zig-zag pocket of that
// region, with no lead in from another region across the neck.
TEST_F(PocketTest, AZigzagStartOnTheEdgeOfEitherRegionBeginsThatRegion) {
    CamPanel.EditDiameter = 10;
    const double dumbbell[][2] = {{0, 0},   {30, 0},  {30, 11}, {38, 11}, {38, 0}, {68, 0}, {68, 30},
                                  {38, 30}, {38, 19}, {30, 19}, {30, 30}, {0, 30}, {0, 0}};
    ClipperLib::Path outline;
    for (size_t i = 0; i + 1 < std::size(dumbbell); ++i) {
        Line(dumbbell[i][0], dumbbell[i][1], dumbbell[i + 1][0], dumbbell[i + 1][1]);
        outline.push_back(Int(dumbbell[i][0], dumbbell[i][1]));
    }
    for (const tgPoint start :
         {tgPoint{63, 15}, tgPoint{53, 25}, tgPoint{43, 5}, tgPoint{5, 15}, tgPoint{15, 25}}) {
        SCOPED_TRACE(testing::Message() << "start (" << start.X << ", " << start.Y << ")");
        ClearStages(form);
        ToolPos = {};
        Pocket(ccZigzagPocket, 0, {15, 0}, start);
        ASSERT_EQ(StageRows.size(), 1u);
        // The passes are laid out turned by the hatch angle and turned back.
        EXPECT_NEAR(CamStges.back().StartX, start.X, 1e-9);
        EXPECT_NEAR(CamStges.back().StartY, start.Y, 1e-9);
        CheckByOracle({outline});
    }
}

TEST_F(PocketTest, APathBuiltShortOfMemoryIsRefused) {
    ToolDiameter = 4;
    // The square with a circle inside: a lost curve would lose the island.
    const tgContourElm square[] = {LineElm(0, 0, 20, 0), LineElm(20, 0, 20, 20), LineElm(20, 20, 0, 20),
                                   LineElm(0, 20, 0, 0)};
    tgContourElm island;
    island.Kind = ckCircle;
    island.CX = island.CY = 10, island.R = 3;
    for (const bool contourParallel : {true, false}) {
        SCOPED_TRACE(contourParallel ? "contour-parallel" : "zig-zag");
        int written = 0, refused = 0;
        // Every budget up to the first wide enough for the pocket to succeed.
        for (long budget = 0; written == 0 && budget <= 20000; ++budget) {
            form.ContourSet.assign(std::begin(square), std::end(square));
            form.ContourSet.push_back(island);
            ui.boxes.clear();
            ClearStages(form);
            AddStage();
            const long failed = KrnAllocFails;
            const long blocks = LiveBlkCnt;
            const int regions = LiveRgnCnt, contours = LiveCtrCnt, lists = LiveLstCnt;
            KrnAllocBudget = budget;
            const bool wrote = MakePocketNc(form, 2, 2, contourParallel);
            KrnAllocBudget = -1;
            // The kernel's records were all given back.
            EXPECT_EQ(std::vector<long>({LiveBlkCnt, long(LiveRgnCnt), long(LiveCtrCnt), long(LiveLstCnt)}),
                      std::vector<long>({blocks, long(regions), long(contours), long(lists)}))
                << budget;
            if (wrote) {
                ++written;
                EXPECT_EQ(KrnAllocFails, failed) << budget;
            } else {
                ++refused;
                EXPECT_TRUE(CamStges.back().NcLines.empty()) << budget;
                EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB089)}) << budget;
            }
        }
        EXPECT_GT(written, 0);
        EXPECT_GT(refused, 0);
    }
}

TEST_F(PocketTest, NoRegionForTheToolIsReportedAndTheStageDropped) {
    Square(0, 0, 3, 3);
    Pocket(ccPocket, 0, {1, 0}, {1, 1});
    EXPECT_EQ(Errors(), std::vector<QString>{Text(0xB088)});
    EXPECT_TRUE(CamStges.empty());
    EXPECT_EQ(Step(), 3);
}

TEST_F(PocketTest, ATooCoarsePocketToleranceIsReplacedWithABeepAndACircleIsCleared) {
    double shown = 0;
    ShowPocketTol = [&](double t) { shown = t; };
    CamPanel.PocketTolEdit = 0.01;
    Circle(0, 0, 20);
    Start(ccPocket);
    form.CommandEvent(evParams);
    Pick(0, 20, 0);
    EXPECT_EQ(LastPrompt(), 0xB085); // a circle needs no chaining
    const int beeps = Beeps();
    Pair(0, 0);
    ShowPocketTol = nullptr;
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(shown, 0.00005);
    EXPECT_EQ(CamPanel.PocketTolEdit, 0.00005);
    ASSERT_EQ(StageRows.size(), 1u);
    CheckByOracle({CirclePath(0, 0, 20, false)});
}

} // namespace
} // namespace cam_test
