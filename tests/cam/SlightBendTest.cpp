// Outlines whose elements meet at bends of a hair, or at joints open by less than the chaining tolerance,
// as real drawings give them: the offsets of neighbours then lie micrometres apart, and are one path.
#include "cam/CamCase.h"
#include "cam/path/ContourChain.h"
#include "cam/path/OneGoOffset.h"
#include "files/DocumentCommands.h"
#include "files/MRUfiles.h"

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

constexpr double Degree = Pi / 180;

// A circle of radius 10 about the origin drawn as a 358° arc from -89° round to 269°, and a short
// counter-clockwise arc of radius `r` back to the point at -89°, its centre inside, from the point at
// 269° moved `open` outwards. Above a radius of 10 the arcs meet at slight convex corners, below it at
// concave ones.
Outline TwoArcCircle(double r, double open) {
    const tgPoint from{(10 + open) * std::cos(269 * Degree), (10 + open) * std::sin(269 * Degree)};
    const tgPoint to{10 * std::cos(-89 * Degree), 10 * std::sin(-89 * Degree)};
    const double chord = std::hypot(to.X - from.X, to.Y - from.Y), h = std::sqrt(r * r - chord * chord / 4);
    const tgPoint centre{(from.X + to.X) / 2 - h * (to.Y - from.Y) / chord,
                         (from.Y + to.Y) / 2 + h * (to.X - from.X) / chord};
    const double a = std::atan2(from.Y - centre.Y, from.X - centre.X);
    return {ArcElm(ckCcwArc, 0, 0, 10, -89 * Degree, 269 * Degree),
            ArcElm(ckCcwArc, centre.X, centre.Y, r, a, a + 2 * std::asin(chord / 2 / r))};
}

// The two-arc circle milled with a 6 mm tool, 3 decimals and an arc entry: outside from (0, 25) as a
// contour or compensated with G42, or as a pocket from its centre.
CamCase CircleRequest(const Outline& circle, const std::string& kind) {
    CamCase c;
    c.groups = {circle};
    c.kind = kind, c.variant = "out";
    c.values = {{"D", 6}, {"FA", 0}, {"XY", 2}, {"BZ", 0}, {"EZ", -2}, {"Q", 1}, {"R", 2}, {"IZ", 10}};
    c.lead = ArcIn, c.decimals = 3, c.g41 = false, c.toLeft = false;
    c.pickFirst = true;
    c.start = kind == "pocket" ? tgPoint{0, 0} : tgPoint{0, 25};
    return c;
}

// The short arc of radius 10.001 meets the long one at slight corners, bent by 1.7e-6 radians, where the
// offsets 3 outside lie 5e-6 apart: one path round.
TEST_F(CamCaseTest, ACircleOfTwoArcsMeetingAtSlightCornersIsMilledOutside) {
    const CamCase c = CircleRequest(TwoArcCircle(10.001, 0), "contour");
    ASSERT_EQ(Machine(c), 0);
    CheckProgram(c, false);
}

// The short arc of radius 10.0002 begins 0.0004 outside the long arc's end. Closing that joint turns and
// scales it about its far end, which moves its centre 6.6 micrometres off the long arc's: the offsets
// 3 outside, measured as if the two arcs were about one centre, came that much too near the long arc, and
// the path was taken to be a single piece (0xB04E). Nor is it so with the short arc's start 0.0004
// inside, or on the long arc's end.
TEST_F(CamCaseTest, ACircleOfTwoArcsWhoseCentresLieMicrometresApartIsMilledOutside) {
    for (double open : {0.0004, 0.0, -0.0004}) {
        SCOPED_TRACE(testing::Message() << "the short arc's start " << open << " outside");
        const CamCase c = CircleRequest(TwoArcCircle(10.0002, open), "contour");
        ASSERT_EQ(Machine(c), 0);
        CheckClosed(c.groups.front(), Inside, -std::max(open, 0.0));
        ClearStages(form);
    }
}

// The short arc of radius 20 begins 0.0004 outside the long arc's end: closing that joint moves no part
// of the wall further than the gap. Outside, the tool may take the drawn tip of the open joint, no more.
TEST_F(CamCaseTest, AJointClosedAtChainingMovesNoWall) {
    constexpr double gap = 0.0004;
    for (const char* kind : {"contour", "comp-contour", "pocket"}) {
        SCOPED_TRACE(kind);
        const CamCase c = CircleRequest(TwoArcCircle(20, gap), kind);
        ASSERT_EQ(Machine(c), 0);
        if (c.kind == "pocket")
            CheckProgram(c, false);
        else
            CheckClosed(c.groups.front(), Inside, -gap);
    }
}

// The two-arc circle whose arcs meet at `bend` degrees, turning left (convex) where positive.
Outline BentCircle(double bend) {
    const double chord = 20 * std::sin(Degree);
    return TwoArcCircle(chord / 2 / std::sin((1 - bend) * Degree), 0);
}

// A 40 × 20 plate whose top right corner is an arc of radius 2, its top line drawn from the arc's end,
// which is turned back by `bend` degrees: the line leaves the arc turned left (convex) where positive.
Outline BentPlate(double bend) {
    const double a = (90 - bend) * Degree;
    return {LineElm(20, 0, 40, 0),
            LineElm(40, 0, 40, 18),
            ArcElm(ckCcwArc, 38, 18, 2, 0, a),
            LineElm(38 + 2 * std::cos(a), 18 + 2 * std::sin(a), 0, 20),
            LineElm(0, 20, 0, 0),
            LineElm(0, 0, 20, 0)};
}

// The request of the kind on the outline with a tool of diameter d, from `inside` where it begins inside. An
// open chain is the outline's second to fourth element, round the bent joint, compensated on its outside.
CamCase BentRequest(const Outline& outline, const std::string& kind, double d, const tgPoint& inside) {
    CamCase c;
    c.groups = {outline};
    c.values = {{"D", d}, {"FA", 0}, {"XY", d / 2}, {"BZ", 0}, {"EZ", -1}, {"Q", 1}, {"R", 2}, {"IZ", 10}};
    c.pickFirst = true, c.pickAside = -0.01;
    c.kind = kind, c.variant = "out";
    const tgContourElm& first = outline.front();
    if (kind == "contour-out" || kind == "contour-in") {
        c.kind = "contour", c.variant = kind.substr(8);
        c.start = c.variant == "out" ? Aside(first, 0.5, d + 2) : inside;
    } else if (kind == "G41" || kind == "G42") {
        c.kind = "comp-contour", c.g41 = c.toLeft = kind == "G41";
        c.start = Aside(first, 0.5, d + 2);
    } else if (kind == "contour-line") {
        c.start = Aside(first, 0.5, d + 4);
        c.profile = {LineElm(3, 0, 3, -2)};
    } else if (kind == "comp-open") {
        c.groups = {Outline(outline.begin() + 1, outline.begin() + 4)};
        c.g41 = false;
        c.start = {40 + d + 2, -5}, c.exit = {-5, 20 + d + 2};
    } else {
        c.start = inside;
    }
    return c;
}

struct BendRow {
    double bend; // degrees, positive convex
    bool circle; // the two-arc circle, else the plate
};

class SlightBendTest : public CamCaseTest, public testing::WithParamInterface<BendRow> {};

// Every kind of milling, each with a tool of another size, takes the outline bent by a hair exactly where
// it takes the same outline with a tangent joint, and what it stages keeps off the part.
TEST_P(SlightBendTest, IsTakenWhereTheTangentOutlineIs) {
    REQUIRE_RS274();
    const BendRow row = GetParam();
    const std::vector<std::string> kinds =
        row.circle ? std::vector<std::string>{"contour-out", "contour-in", "G42", "pocket"}
                   : std::vector<std::string>{"contour-out", "contour-in", "G41",         "G42",
                                              "comp-open",   "pocket",     "contour-line"};
    const double tools[] = {1, 2.5, 4, 6, 8, 10};
    const int step = int(std::round(std::log10(std::fabs(row.bend)))) + (row.bend < 0 ? 3 : 0);
    for (size_t k = 0; k < kinds.size(); ++k) {
        const double d = tools[(size_t(std::abs(step)) + k) % std::size(tools)];
        SCOPED_TRACE(testing::Message() << kinds[k] << ", tool " << d);
        const tgPoint inside = row.circle ? tgPoint{0, 0} : tgPoint{20, 10};
        const CamCase tangent = BentRequest(row.circle ? BentCircle(0) : BentPlate(0), kinds[k], d, inside);
        const CamCase bent =
            BentRequest(row.circle ? BentCircle(row.bend) : BentPlate(row.bend), kinds[k], d, inside);
        const int expected = Machine(tangent);
        ASSERT_EQ(Machine(bent), expected);
        if (expected == 0) CheckProgram(bent, false);
    }
}

std::vector<BendRow> BendRows() {
    std::vector<BendRow> rows;
    for (bool circle : {false, true})
        for (double bend : {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1})
            for (double side : {1, -1}) rows.push_back({side * bend, circle});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(BendsAndShapes, SlightBendTest, testing::ValuesIn(BendRows()),
                         [](const testing::TestParamInfo<BendRow>& info) {
                             const double bend = info.param.bend;
                             return std::string(info.param.circle ? "circle_" : "plate_") +
                                    (bend > 0 ? "convex_1e" : "concave_1e") +
                                    std::to_string(-int(std::round(std::log10(std::fabs(bend)))));
                         });

// The offsets of elements meeting at a bend of a hair lie micrometres apart, or, where an arc of the
// distance's radius shrinks to its centre, its neighbours' do: on either side, at every distance up to
// a tool of 10, the path holds together.
TEST(SlightBends, TheToolCentrePathHoldsTogether) {
    for (double bend : {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1})
        for (double side : {1, -1})
            for (double d : {0.5, 1.0, 1.25, 2.0, 3.0, 5.0})
                for (double left : {1, -1}) {
                    SCOPED_TRACE(testing::Message() << "bend " << side * bend << " deg, offset " << left * d);
                    EXPECT_FALSE(OffsetFallsApart(BentPlate(side * bend), left * d, true));
                    EXPECT_FALSE(OffsetFallsApart(BentCircle(side * bend), left * d, true));
                }
}

// The plate of BentPlate as real drawings were written, opened from their DXF files: its bottom line,
// the file's first entity, picked below its middle, milled outside with and without compensation by
// tools of 1 and 2.5 mm, and inside where the bend is concave.
class BentPlateFile : public CamCaseTest,
                      public testing::WithParamInterface<std::pair<const char*, double>> {};

TEST_P(BentPlateFile, IsMilledInEveryKind) {
    REQUIRE_SHARED_FIXTURES();
    const auto [file, bend] = GetParam();
    TMRUFiles recent;
    DrawingFileCommands opened(form, settings, recent, DrawingWindowHooks{});
    ASSERT_TRUE(opened.OpenDrawingFile(Folder / "real" / file));
    form.Refresh(false);
    const LineGeom bottom = form.Entities[0].Geometry<LineGeom>();
    ASSERT_EQ(form.Entities[0].Kind, ekLine);
    ASSERT_EQ(std::fabs(bottom.X2 - bottom.X1) + std::fabs(bottom.Y1) + std::fabs(bottom.Y2), 40);
    for (double d : {1.0, 2.5}) {
        for (const char* kind : {"contour-out", "G41", "G42", "contour-in"}) {
            if (std::string(kind) == "contour-in" && bend > 0) continue;
            SCOPED_TRACE(testing::Message() << kind << ", tool " << d);
            const CamCase c = BentRequest(BentPlate(bend), kind, d, {20, 10});
            Apply(c);
            ui.boxes.clear();
            const size_t before = CamStges.size();
            Start(c.kind == "comp-contour" ? ccCompContourMill : ccContourMill);
            form.CommandEvent(evParams);
            const tgPoint p = c.variant == "in" ? c.start : tgPoint{20, -d - 2};
            Pick(0, p.X, p.Y);
            Pair(p.X, p.Y);
            ASSERT_EQ(Outcome(before), 0);
            CheckClosed(c.groups.front(), c.variant == "in" ? Outside : Inside, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bends, BentPlateFile,
                         testing::Values(std::pair{"repro-kink-convex-1e-5deg.dxf", 1e-5},
                                         std::pair{"repro-kink-convex-1e-4deg.dxf", 1e-4},
                                         std::pair{"repro-kink-convex-1e-3deg.dxf", 1e-3},
                                         std::pair{"repro-kink-convex-1e-2deg.dxf", 1e-2},
                                         std::pair{"repro-kink-concave-1e-3deg.dxf", -1e-3}));

// A point in the middle of the drawn line or arc, where a click picks it.
tgPoint MiddleOf(const tgDrawBase& e) {
    if (e.Kind == ekLine) {
        const LineGeom g = e.Geometry<LineGeom>();
        return {(g.X1 + g.X2) / 2, (g.Y1 + g.Y2) / 2};
    }
    const ArcGeom g = e.Geometry<ArcGeom>();
    double end = g.End;
    while (end <= g.Start) end += 2 * Pi;
    const double a = (g.Start + end) / 2;
    return {g.CX + g.R * std::cos(a), g.CY + g.R * std::sin(a)};
}

// The gimbal bracket as its DXF file has it (the requests of the `refused-gimbal-bracket-*` files): a
// plate whose corner arcs of radius 20 meet their lines at bends of 1.7e-6 degrees, where the moved line
// touches the moved arc but for a rounding and cuts a bit of it a micrometre long off its end. The walk
// passed over that bit and stopped there, and the tool centre's path, one loop round the plate, was taken
// to fall apart: contour milling outside, G41 and G42 refused 0xB04E, contour lines 0xB11E. Its outline is
// drawn twice over: the chaining asks at every joint, and the user clicks the first element offered.
class GimbalBracketFile : public CamCaseTest, public testing::WithParamInterface<const char*> {};

TEST_P(GimbalBracketFile, IsMilledRoundItsOutline) {
    REQUIRE_SHARED_FIXTURES();
    const CamCase c = ReadCase(std::string("real/") + GetParam());
    TMRUFiles recent;
    DrawingFileCommands opened(form, settings, recent, DrawingWindowHooks{});
    ASSERT_TRUE(opened.OpenDrawingFile(Folder / "real" / "gimbal-bracket.dxf"));
    Apply(c);
    ui.boxes.clear();
    const size_t before = CamStges.size();
    const bool levels = c.kind == "contour-line";
    const int profile = levels ? Draw(c.profile) : -1;
    Start(levels ? ccContourLine : c.kind == "comp-contour" ? ccCompContourMill : ccContourMill);
    form.CommandEvent(evParams);
    if (levels) {
        const tgPoint beside = Aside(c.profile.front(), 0.5, -0.01);
        Pick(profile, beside.X, beside.Y);
        ASSERT_EQ(Step(), 4);
    }
    // The file's entity of the case's element: the arc of the notch.
    ASSERT_EQ(form.Entities[c.element].Kind, ekArc);
    Pick(c.element, c.start.X, c.start.Y);
    Pair(c.start.X, c.start.Y);
    int asked = 0;
    for (; form.ContourState == 2 && asked < 100; ++asked) {
        const tgPoint at = MiddleOf(form.Entities[Routes[Branches[0]].EntityIndex]);
        form.InputX = at.X, form.InputY = at.Y;
        form.ChainContour();
    }
    EXPECT_EQ(asked, 17);
    ASSERT_EQ(Outcome(before), 0);
    CheckProgram(c, false);
}

INSTANTIATE_TEST_SUITE_P(Requests, GimbalBracketFile,
                         testing::Values("refused-gimbal-bracket-contour-out-1.txt",
                                         "refused-gimbal-bracket-comp-G41-1.txt",
                                         "refused-gimbal-bracket-comp-G42-1.txt",
                                         "refused-gimbal-bracket-contour-line-1.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(23, name.size() - 23 - 6);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A 100 × 60 plate, counter-clockwise from the middle of its bottom side, whose corners are rounded by
// `r` in polygons of sides `side` long, as some real drawings have them: each vertex a slight corner.
Outline PlateWithPolygonCorners(double r, double side) {
    Outline plate;
    tgPoint at{50, 0};
    const auto to = [&](const tgPoint& p) {
        plate.push_back(LineElm(at.X, at.Y, p.X, p.Y));
        at = p;
    };
    const int n = int(std::ceil(r * Pi / 2 / side));
    const tgPoint centres[] = {{100 - r, r}, {100 - r, 60 - r}, {r, 60 - r}, {r, r}};
    for (int corner = 0; corner < 4; ++corner) {
        const double from = (corner - 1) * Pi / 2;
        for (int i = 0; i <= n; ++i) {
            const double a = from + i * Pi / 2 / n;
            to({centres[corner].X + r * std::cos(a), centres[corner].Y + r * std::sin(a)});
        }
    }
    to({50, 0});
    return plate;
}

// Compensated on either side with a tool of 8, a plate whose rounded corners are polygons of 0.31 mm
// sides is taken, and the program keeps the tool off it.
TEST_F(CamCaseTest, CornersOfShortSidesAreCutOnEitherSide) {
    for (double r : {2.0, 5.0, 10.0, 20.0})
        for (const char* kind : {"G41", "G42"}) {
            SCOPED_TRACE(testing::Message() << kind << ", corners of radius " << r);
            const CamCase c = BentRequest(PlateWithPolygonCorners(r, 0.31), kind, 8, {50, 30});
            ASSERT_EQ(Machine(c), 0);
            CheckProgram(c, false);
            ClearStages(form);
        }
}

} // namespace
} // namespace cam_test::cam_cases
