// Fillets a hair wider than the tool's radius, as drawings give them for the cutter that is to cut them
// (2.3813 for a 3/16" tool): inside one the tool's centre turns on an arc of a few units of the last
// written digit, whose words a control cannot run ("Zero-radius arc", "Arc radius too small to reach end
// point", or an R0.0 arc about a centre of nan). Such an arc is written as the corner or the line it is to
// the written digits; every program runs in rs274 and keeps the tool off the part.
#include "cam/CamCase.h"
#include "support/SanitizerRun.h"

#include <array>

namespace cam_test::cam_cases {
namespace hair_wider {

using namespace test_support;

// The CAM tab of the cases: a level 2 deep, arcs by I and J or by R at the given decimals, the tool
// down at the start point.
CamCase Request(const std::string& kind, double tool, int decimals, bool ijArcs) {
    CamCase c;
    c.kind = kind;
    c.values = {{"D", tool}, {"FA", 0}, {"XY", 0.6 * tool}, {"BZ", 0},   {"EZ", -2},
                {"Q", 2},    {"R", 2},  {"IZ", 10},         {"helix", 0}};
    c.decimals = decimals, c.ijArcs = ijArcs;
    // Contour lines one wall at the tool's radius off the plan contour, at the top and at the bottom.
    if (kind == "contour-line") c.profile = {LineElm(tool / 2, 0, tool / 2, -2)};
    return c;
}

// Parts cut inside with the tool their fillets or round ends were drawn for, a hair wider: the line to
// the start of the arc of the tool centre there, and the straight move that now takes its place, where
// the program wrote an arc that the control did not run.
TEST_F(CamCaseTest, FilletsAHairWiderThanTheToolAreCutAsCorners) {
    REQUIRE_RS274();
    struct Drawn {
        const char* what;
        CamCase c;
        const char* before; // the line to the corner
        const char* corner; // the corner: where the arc of the tool centre written ended
    };
    std::vector<Drawn> drawn;
    const double deg = Pi / 180;
    // A 3/16" tool in a rounded rectangle 50 x 32.575 with fillets 2.3813, as a drawing writes 2.38125, at
    // 4 decimals; straight in from the middle. With I and J, clockwise:
    // G02X-24.0612Y-14.1162I0.0001J0.0001 ("Zero-radius arc"); as contour lines with R words,
    // counter-clockwise: G03X24.8012Y17.8768R0.0 (about a centre of nan).
    {
        Drawn& d = drawn.emplace_back(Drawn{"a 3/16\" rounded rectangle, plain contour",
                                            Request("contour", 4.7625, 4, true), "X-24.0612Y-14.1163",
                                            "X-24.0612Y-14.1162"});
        d.c.start = {-1.4425, -0.21004};
        d.c.groups = {RoundedRectangle(d.c.start, 50, 32.575, 2.3813, 0, {})};
        d.c.toLeft = false;
    }
    {
        Drawn& d = drawn.emplace_back(Drawn{"a 3/16\" rounded rectangle, contour lines",
                                            Request("contour-line", 4.7625, 4, false), "X24.8012Y17.8767",
                                            "X24.8012Y17.8768"});
        d.c.start = {2.1825, 31.78297};
        d.c.groups = {RoundedRectangle(d.c.start, 50, 32.575, 2.3813, 0, {})};
    }
    // A 0.8 tool in a rounded rectangle 20 x 12 with fillets 0.401 turned 233 degrees about (1099.2, 642.5),
    // the program's zero at (19.7, -18.45), at 3 decimals with I and J, entered on an arc from the middle:
    // G03X1072.335Y658.07I0.001J0.0 ("Zero-radius arc").
    {
        Drawn& d = drawn.emplace_back(Drawn{"a turned rounded rectangle far from the origin",
                                            Request("contour", 0.8, 3, true), "G01X1072.334Y658.071",
                                            "X1072.335Y658.07"});
        // The arc began at (1092.0344, 639.6212) as drawn, 143 degrees round the fillet's centre.
        const tgPoint pivot{1099.2, 642.5},
            fillet = Turned({1092.0344 - 0.001 * std::cos(143 * deg), 639.6212 - 0.001 * std::sin(143 * deg)},
                            -233 * deg, pivot);
        const tgPoint centre{fillet.X - 9.599, fillet.Y + 5.599};
        d.c.groups = {RoundedRectangle(centre, 20, 12, 0.401, 233 * deg, pivot)};
        d.c.start = Turned(centre, 233 * deg, pivot);
        d.c.lead = ArcIn;
        d.c.origin = {19.7, -18.45};
    }
    // A 1/4" tool as contour lines in a keyhole whose slot ends in a round end of radius 3.176, its axis at
    // 110 degrees, at 3 decimals with I and J, clockwise: G02X-1.405Y37.819I0.001J0.0 ("Zero-radius arc").
    {
        Drawn& d =
            drawn.emplace_back(Drawn{"a 1/4\" keyhole, contour lines", Request("contour-line", 6.35, 3, true),
                                     "G01X-1.407Y37.818", "X-1.405Y37.819"});
        const tgPoint end{-1.406, 37.8184};
        d.c.groups = {KeyholeOutline(end, 3.176, 110 * deg, 14, 7)};
        d.c.element = 3;
        d.c.start = {end.X - 15 * std::cos(110 * deg), end.Y - 15 * std::sin(110 * deg)};
        d.c.toLeft = false;
    }
    // A 1/8" tool zig-zag in a rounded rectangle 40 x 24 with fillets 1.5885, at 3 decimals with I and J:
    // G02X-16.144Y15.567I0.001J0.0 ("Zero-radius arc").
    {
        Drawn& d =
            drawn.emplace_back(Drawn{"a 1/8\" rounded rectangle, zig-zag", Request("zigzag", 3.175, 3, true),
                                     "X-16.145Y15.566", "X-16.144Y15.567"});
        d.c.start = {2.2671, 5.1547};
        d.c.groups = {RoundedRectangle(d.c.start, 40, 24, 1.5885, 0, {})};
    }
    for (Drawn& d : drawn) {
        SCOPED_TRACE(d.what);
        ASSERT_EQ(Machine(d.c), 0);
        const std::vector<std::string>& lines = CamStges.back().NcLines;
        const auto before = std::find(lines.begin(), lines.end(), d.before);
        ASSERT_NE(before, lines.end());
        ASSERT_NE(before + 1, lines.end());
        EXPECT_EQ(before[1], d.corner);
        CheckProgram(d.c, false);
        ClearStages(form);
    }
}

// A zig-zag pocket with a 3/16" tool whose outline turns left round a fillet 0.0005 wider than the tool,
// its centre's arc there of radius 0.0005, then runs on to a fillet of a unit less than the tool on the
// other side (a random outline's). The kernel's pass along the wall there has a gap after the small arc:
// its next piece begins 15 mm on, where the arc of the second fillet begins. Written from where the tool
// stood, that arc ran about a centre 17.7 from its start and 4.8 from its end ("Radius to end of arc
// differs from radius to start"); the tool now goes there from above.
TEST_F(CamCaseTest, APassThatGoesOnFarFromWhereItLeftOffIsReachedFromAbove) {
    REQUIRE_RS274();
    CamCase c = Request("zigzag", 4.7625, 3, true);
    c.values["XY"] = 3.8681406276421972;
    const tgPoint out{111.10956592344134, 125.99086583024015}, in{131.14803575228976, 105.9420471527701};
    c.groups = {{LineElm(in.X, in.Y, 130.3608641658715, 118.93581029338412),
                 ArcElm(ckCcwArc, 127.98347271261669, 118.79178619647362, 2.3817500000000003,
                        0.060506776464471557, 1.2494775513145697),
                 LineElm(128.73567250826935, 121.05163763626344, 115.09555715530567, 125.59179979052098),
                 LineElm(115.09555715530567, 125.59179979052098, 112.9704191666589, 125.37147403985854),
                 ArcElm(ckCwArc, 112.72496008773692, 127.73903394471307, 2.3802500000000002,
                        3.9664445390297338, 4.8156958707789759),
                 LineElm(out.X, out.Y, 64, 122), LineElm(64, 122, 64, 80), LineElm(64, 80, 131.5, 90),
                 LineElm(131.5, 90, in.X, in.Y)}};
    c.start = {96.499213219852464, 102.3087169996324};
    ASSERT_EQ(Machine(c), 0);
    CheckProgram(c, false);
}

// The tools of a shop, in millimetres and in inches: 0.8, 1/16", 1/8", 3/16" and 1/4".
constexpr double Tools[] = {0.8, 1.5875, 3.175, 4.7625, 6.35};

class FilletsAboutTheTool : public CamCaseTest, public testing::WithParamInterface<const char*> {};

std::string KindName(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// A 30 x 20 rounded rectangle cut inside from its middle, or about a circle of radius 2 there, with
// fillets of the tool's radius and half a unit of the last digit, one unit, two units, and 0.01 more; at
// 2, 3 and 4 decimals, arcs by R and by I and J, near the program's zero and some 1200 from it, turned 0,
// 30 or 233 degrees. Each is staged, runs in rs274 and keeps the tool off the part.
TEST_P(FilletsAboutTheTool, EachIsStagedAndKeepsOffThePart) {
    REQUIRE_RS274();
    const std::string kind = GetParam();
    int row = 0;
    for (double tool : Tools)
        for (int decimals : {2, 3, 4})
            for (double wider : {0.5, 1.0, 2.0, 0.0})
                for (bool ijArcs : {false, true})
                    for (bool far : {false, true}) {
                        const double turn = std::array{0.0, 30.0, 233.0}[row % 3] * Pi / 180;
                        // A quarter of the rows where the sanitizers slow the interpreter's runs.
                        if (SanitizerRun && row % 4 != 0) {
                            ++row;
                            continue;
                        }
                        ++row;
                        const double fillet =
                            tool / 2 + (wider > 0 ? wider * std::pow(10.0, -decimals) : 0.01);
                        const tgPoint centre = far ? tgPoint{1192.83, 1189.79} : tgPoint{-20, 30};
                        SCOPED_TRACE(testing::Message()
                                     << "tool " << tool << ", fillets " << fillet << ", " << decimals
                                     << " decimals, " << (ijArcs ? "I and J" : "R") << ", about (" << centre.X
                                     << ", " << centre.Y << ") turned " << turn * 180 / Pi << " degrees");
                        CamCase c = Request(kind, tool, decimals, ijArcs);
                        c.lead = ArcIn;
                        c.start = centre;
                        c.groups = {RoundedRectangle(centre, 30, 20, fillet, turn, centre)};
                        if (kind == "island-pocket") {
                            c.groups.push_back({ArcElm(ckCircle, centre.X, centre.Y, 2, 0, 2 * Pi)});
                            c.picks = {0, 1};
                            c.start = Turned({centre.X + 8, centre.Y}, turn, centre);
                        }
                        ASSERT_EQ(Machine(c), 0);
                        CheckProgram(c, false);
                        ClearStages(form);
                    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FilletsAboutTheTool,
                         testing::Values("contour", "contour-line", "pocket", "zigzag", "island-pocket"),
                         KindName);

} // namespace hair_wider
} // namespace cam_test::cam_cases
