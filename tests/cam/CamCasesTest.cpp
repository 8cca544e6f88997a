// Requests that once gave a program cutting into the part, one rs274 refused, or a refusal whose cause
// did not hold, each rebuilt from the numbers of its file and driven through the commands as a user
// does: the program runs in rs274 and keeps the tool off the part, or the request is refused with the
// message of its real cause.
#include "cam/CamCase.h"

namespace cam_test::cam_cases {
namespace {

using namespace test_support;

struct Expected {
    const char* file;
    int outcome;          // 0: a stage that runs and keeps off the part; else the refusal of the real cause
    bool cleared = false; // a pocket clears all the tool can reach
    // A pocket leaves less than a square millimetre of what the tool reaches. Not measured where sweeping
    // the moves takes Clipper a minute or more (a disc of 64 mm, a sheet the size of a table), nor where
    // the way the passes are laid out leaves more: rings a step-over wider than the tool radius apart
    // leave the corners between them, and zig-zag passes the scallops along a curved wall.
    bool measured = true;
};

class CamCaseFiles : public CamCaseTest, public testing::WithParamInterface<Expected> {};

// The file's name without its folder and extension, in the letters a test name may hold.
std::string CaseName(const testing::TestParamInfo<Expected>& info) {
    std::string name = info.param.file;
    name = name.substr(name.rfind('/') + 1);
    name.resize(name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

TEST_P(CamCaseFiles, KeepsTheToolOffThePartOrNamesTheRealCause) {
    REQUIRE_SHARED_FIXTURES();
    const CamCase c = ReadCase(GetParam().file);
    ASSERT_FALSE(c.groups.empty() || c.groups.front().empty()) << "no shape in " << GetParam().file;
    const int outcome = Machine(c);
    ASSERT_EQ(outcome, GetParam().outcome);
    double uncut = 0;
    if (outcome == 0) CheckProgram(c, GetParam().cleared, GetParam().measured ? &uncut : nullptr);
    // Of what the tool reaches, a pocket leaves no more than the corners of its rings.
    EXPECT_LT(uncut, 1) << "mm2 left uncut";
    // None of these pockets loses an area: a word that part of one was left would be false.
    EXPECT_FALSE(form.PromptText.contains(Text(0xB08D)));
}

// A pocket takes the outline for what it is whichever contour is picked first: the case's island picked
// first and the outline second, and the other way round, give the same program.
TEST_F(CamCaseTest, AnIslandPocketDoesNotDependOnTheOrderOfThePicks) {
    REQUIRE_SHARED_FIXTURES();
    CamCase c = ReadCase("island-pocket-9000439.txt");
    ASSERT_EQ(c.picks, (std::vector<int>{1, 0}));
    std::vector<std::vector<std::string>> programs;
    for (const std::vector<int>& picks : {std::vector<int>{1, 0}, std::vector<int>{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "picked " << picks[0] << " first");
        c.picks = picks;
        ASSERT_EQ(Machine(c), 0);
        programs.push_back(CamStges.back().NcLines);
        double uncut = 0;
        CheckProgram(c, false, &uncut);
        EXPECT_LT(uncut, 1) << "mm2 left uncut";
    }
    EXPECT_EQ(programs[0], programs[1]);
}

// The outline of 2000342 crosses itself: two of its arcs meet at a joint and again 0.13 mm from it, so
// that the side the tool keeps to changes over there. The case compensates on the side across from its
// start point (0xB04F, in the table below); on the side the turn-left button cuts, the request is refused
// for the crossing, not for a neck.
TEST_F(CamCaseTest, AContourThatCrossesItselfIsRefusedForThat) {
    REQUIRE_SHARED_FIXTURES();
    CamCase c = ReadCase("refused-comp-contour-2000342.txt");
    ASSERT_TRUE(c.toLeft);
    c.g41 = true;
    EXPECT_EQ(Machine(c), 0xB142);
}

// rs274 refused the way out of 4000479 ("Arc move in concave corner cannot be reached by the tool without
// gouging" at its G40 move to the end point): the request is refused for the end point (0xB054, in the
// table below), and with the end point 10 further from the chain it is staged and runs clean.
TEST_F(CamCaseTest, AWayOutTheControlRefusesIsRefusedForTheEndPoint) {
    REQUIRE_SHARED_FIXTURES();
    CamCase c = ReadCase("comp-open-4000479.txt");
    c.exit.Y += 10;
    ASSERT_EQ(Machine(c), 0);
    CheckProgram(c, false);
}

// The rounded diamond of d2g-pump-parts #7 (corners of radius 3 about points 24 sqrt 2 from its middle),
// zig-zag with the tool 10 from just above its middle: the pass through the start, 0.00115 above the tool
// centre area's left corner, met the corner's lower side where it runs on past the corner, taken for one
// at the corner's point by the tolerance of the side's parameter (0.0022 along a side 44 long), and came
// 0.0016 past the area there.
TEST_F(CamCaseTest, AZigzagPassBesideACornerEndsOnTheSideItMeets) {
    REQUIRE_RS274();
    CamCase c;
    c.kind = "zigzag";
    c.values = {{"D", 10}, {"FA", 0}, {"XY", 4}, {"EZ", -10}, {"Q", 5}, {"R", 2}, {"IZ", 10}, {"helix", 0}};
    c.start = {159.00628, 159.00115};
    const double h = 24 * std::sqrt(2.0), r = 3;
    Outline& diamond = c.groups.emplace_back();
    for (int k = 0; k < 4; ++k) {
        const double a = (k + 1) * Pi / 2; // the corners from the top, counter-clockwise
        const tgPoint m{159 + h * std::cos(a), 159 + h * std::sin(a)};
        diamond.push_back(ArcElm(ckCcwArc, m.X, m.Y, r, a - Pi / 4, a + Pi / 4));
        const double b = a + Pi / 2;
        const tgPoint n{159 + h * std::cos(b), 159 + h * std::sin(b)};
        const double out = a + Pi / 4; // the normal of the side to the next corner
        diamond.push_back(LineElm(m.X + r * std::cos(out), m.Y + r * std::sin(out), n.X + r * std::cos(out),
                                  n.Y + r * std::sin(out)));
    }
    ASSERT_EQ(Machine(c), 0);
    CheckProgram(c, false);
}

// The element mirrored in the y axis, run the same way: its turns go the other way.
tgContourElm Mirrored(tgContourElm e) {
    if (e.Kind == ckLine) {
        e.X1 = -e.X1, e.X2 = -e.X2;
        return e;
    }
    e.CX = -e.CX;
    const double a1 = e.A1;
    e.A1 = Pi - e.A2, e.A2 = Pi - a1;
    if (e.Kind != ckCircle) e.Kind = e.Kind == ckCcwArc ? ckCwArc : ckCcwArc;
    return e;
}

// The element with its numbers rounded to `unit`, or moved `dx` along x.
tgContourElm Shifted(tgContourElm e, double dx, double unit = 0) {
    const auto at = [&](double& v, double by) { v = unit > 0 ? std::round((v + by) / unit) * unit : v + by; };
    at(e.X1, dx), at(e.Y1, 0), at(e.X2, dx), at(e.Y2, 0), at(e.CX, dx), at(e.CY, 0);
    return e;
}

// The outline of iso50-frame, a convex rounded rectangle whose corners are polygons of 0.08 mm sides, cut
// outside with compensation from 20 mm below it: as drawn, mirrored (and so cut with G42), moved 0.0002
// along x and with its points rounded to 0.001, each is staged, runs in rs274 and keeps off the part.
TEST_F(CamCaseTest, AConvexOutlineOfShortSidesIsCutHoweverItLies) {
    REQUIRE_SHARED_FIXTURES();
    const CamCase drawn = ReadCase("real/refused-iso50-frame-comp-G41-1.txt");
    ASSERT_TRUE(drawn.g41 && drawn.toLeft);
    for (const char* how : {"as drawn", "mirrored", "moved", "rounded"}) {
        SCOPED_TRACE(how);
        CamCase c = drawn;
        const std::string h = how;
        for (tgContourElm& e : c.groups.front())
            e = h == "mirrored"  ? Mirrored(e)
                : h == "moved"   ? Shifted(e, 0.0002)
                : h == "rounded" ? Shifted(e, 0, 0.001)
                                 : e;
        if (h == "mirrored") c.start.X = -c.start.X, c.g41 = c.toLeft = false;
        ASSERT_EQ(Machine(c), 0);
        CheckProgram(c, false);
        ClearStages(form);
    }
}

// A small outline, a circle of radius 0.175 or an oval of 3.4 × 1.6 mm drawn in sides of 0.33, entered
// square from well below it with a much larger tool: the control cuts the corner between the way in and
// the side it meets back beyond that side, which is shorter than the tool, and on its way there, or along
// the sides beyond, passes nearer the contour than the tool radius by more than a unit of the last digit
// (0.0013 past the circle). The start point is refused for the short side (0xB04D, in the table below),
// not as one too near the part; entered on an arc from the same start point, each is staged and keeps
// off the part.
TEST_F(CamCaseTest, ASquareWayInOntoASideShorterThanTheToolIsRefusedForTheSide) {
    REQUIRE_SHARED_FIXTURES();
    for (const char* file :
         {"real/refused-d2g-pump-parts-comp-G41-1.txt", "real/refused-d2g-eagle-comp-G41-1.txt"}) {
        SCOPED_TRACE(file);
        CamCase c = ReadCase(file);
        ASSERT_EQ(c.lead, Straight);
        c.lead = ArcIn;
        ASSERT_EQ(Machine(c), 0);
        CheckProgram(c, false);
        ClearStages(form);
    }
}

// A hole of 61 lines 0.21 to 0.27 long, cut outside with compensation and a tool of 20, entered square
// from 40 below or beside it (binary-challenge #317 and #316): the start point's foot lies 0.015 (0.005)
// from the end of a side, so the plain program's first block is that short and runs back against the way
// in. rs274
// takes the joint for a concave corner, runs the block backwards and straight on through the next slight
// corner, and passes it 0.0055 (0.0020) inside the part. The model of the control by which compensated
// stages are judged finds the same; the requests themselves are in the table below.
TEST_F(CamCaseTest, AWayInOntoAPieceFarShorterThanTheToolIsJudgedAsTheControlRunsIt) {
    REQUIRE_SHARED_FIXTURES();
    for (const char* file :
         {"real/binary-challenge-comp-G41-317.txt", "real/binary-challenge-comp-G41-316-rounding.txt"}) {
        SCOPED_TRACE(file);
        const CamCase c = ReadCase(file);
        Apply(c);
        const plain::Request q = PlainRequest(c.groups.front(), c.start, c.element);
        EXPECT_FALSE(plain::RunsClean(q));
        ExpectTheModelAgrees(q);
    }
}

// The sliver of mighty-cnc-parts (sliver-contour-out-D1.2): two lines 0.0003 apart whose ends, 0.000345
// apart, chain into a closed contour. As drawn, at widths of 0.0004 and 0.00049 the chaining joins as well,
// and as the rectangle 0.0003 wide whose short sides the import drops, it is cut in every kind that takes a
// closed contour from the case's start point 2.4 beside it, or the request is refused for a real cause:
// the tool goes round both ends, never across.
TEST_F(CamCaseTest, ASliverIsGoneRoundInEveryKindOrRefusedForIt) {
    REQUIRE_SHARED_FIXTURES();
    const CamCase drawn = ReadCase("real/sliver-contour-out-D1.2.txt");
    ASSERT_EQ(drawn.groups.front().size(), 2u);
    const tgContourElm up = drawn.groups.front()[0], down = drawn.groups.front()[1];
    // The second line moved to lie `width` beside the first, its ends where the first's are.
    const auto beside = [&](double width) {
        return Outline{up, LineElm(up.X1 - width, up.Y2, up.X1 - width, up.Y1)};
    };
    // Inside, from a point between the sides, the tool has no room (0xB17C); where the chaining closes
    // the joints by moving both sides' ends onto one point, the sides lie on one line and enclose nothing,
    // and that point lies on the part (0xB047).
    const struct {
        const char* what;
        Outline sliver;
        int inside;
    } slivers[] = {{"as drawn", drawn.groups.front(), 0xB17C},
                   {"0.0004 wide", beside(0.0004), 0xB047},
                   {"0.00049 wide", beside(0.00049), 0xB17C},
                   {"a rectangle 0.0003 wide as imported", beside(0.0003), 0xB047}};
    const tgPoint middle = Aside(down, 0.5, 0);
    const struct {
        const char* kind;
        const char* variant;
        bool toLeft;
        Lead lead;
        double tool;
        int outcome; // -1: the sliver's own inside
    } requests[] = {
        {"contour", "out", true, Straight, 1.2, 0},
        {"contour", "out", false, ArcInOut, 1.2, 0},
        {"contour", "out", true, Straight, 3, 0},
        {"contour", "in", true, Straight, 1.2, -1},
        {"comp-contour", "out", true, ArcIn, 1.2, 0},
        {"comp-contour", "out", false, ArcIn, 1.2, 0},
        // The side beside the start point is shorter than the tool: the control cannot cut a square way
        // in back along it.
        {"comp-contour", "out", true, Straight, 1.2, 0xB04D},
        {"comp-contour", "out", true, Straight, 0.2, 0},
        {"contour-line", "out", true, Straight, 1.2, 0},
        {"pocket", "out", true, Straight, 1.2, 0xB088},
        {"zigzag", "out", true, Straight, 1.2, 0xB088},
    };
    for (const auto& s : slivers) {
        for (const auto& r : requests) {
            SCOPED_TRACE(testing::Message()
                         << s.what << ", " << r.kind << " " << r.variant << (r.toLeft ? " left" : " right")
                         << " lead " << r.lead << " D" << r.tool);
            CamCase c = drawn;
            c.groups = {s.sliver};
            c.kind = r.kind, c.variant = r.variant, c.toLeft = c.g41 = r.toLeft, c.lead = r.lead;
            c.values["D"] = r.tool;
            if (c.kind == "contour-line") c.profile = {LineElm(0.55 * r.tool, 0, 0.8 * r.tool, -r.tool)};
            if (c.kind == "pocket" || c.kind == "zigzag") c.start = middle;
            if (c.variant == "in") {
                const tgPoint a = Aside(s.sliver[0], 0.5, 0), b = Aside(s.sliver[1], 0.5, 0);
                c.start = {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            }
            ASSERT_EQ(Machine(c), r.outcome < 0 ? s.inside : r.outcome);
            if (r.outcome == 0) CheckProgram(c, false);
            ClearStages(form);
        }
    }
}

// The hole of the inch drawing of three-arc-hole, a circle of radius 0.108268 drawn as three arcs (90 to 270,
// 270 to 279 and 279 to 90 degrees), cut outside with compensation and a tool of 0.2 from 0.4 below it
// (G42, R words): the start point's foot lies 2.4 degrees before the joint at 270, and the pieces beside it,
// 0.0046 and 0.017 long, are read from R words about centres 0.0025 and 0.002 off; the control cuts the way
// in back to where it crosses the first moved piece beyond that piece's end and runs it the long way round,
// 334 degrees about its centre, 0.0028 into the part: refused (0xB047, in the table below). The same hole as
// one circle was staged. Written as one arc, the arcs of one circle are cut as the circle is: drawn so, as a
// circle, or split at 0, 180 and 189 degrees or with a joint half a degree after and before the foot, G41
// and G42, R and I and J, each is staged, runs with the tool as given and a hair smaller and keeps off the
// part.
TEST_F(CamCaseTest, AHoleDrawnAsArcsIsCutHoweverTheyMeetBesideTheStartPoint) {
    REQUIRE_SHARED_FIXTURES();
    withAHairSmallerTool = true;
    const CamCase drawn = ReadCase("real/refused-three-arc-hole-comp-G42.txt");
    ASSERT_EQ(drawn.groups.front().size(), 3u);
    const tgContourElm& hole = drawn.groups.front().front();
    const tgPoint centre{hole.CX, hole.CY};
    const double foot = CcwAngleFrom(0, AngleOf(centre, drawn.start)) * 180 / Pi;
    ASSERT_NEAR(foot, 267.55, 0.01);
    for (const std::vector<double>& joints :
         {std::vector<double>{90, 270, 279}, std::vector<double>{0, 180, 189},
          std::vector<double>{foot - 179.5, foot + 0.5, foot + 9.5},
          std::vector<double>{foot - 180.5, foot - 0.5, foot + 8.5}, std::vector<double>{}})
        for (bool g41 : {false, true})
            for (bool ij : {false, true}) {
                SCOPED_TRACE(testing::Message() << (joints.empty() ? "a circle" : "joints at ")
                                                << (joints.empty() ? 0 : joints[0]) << ", "
                                                << (g41 ? "G41" : "G42") << (ij ? ", I and J" : ", R"));
                CamCase c = drawn;
                c.g41 = c.toLeft = g41, c.ijArcs = ij;
                Outline& outline = c.groups.front();
                outline = {ArcElm(ckCircle, hole.CX, hole.CY, hole.R, 0, 2 * Pi)};
                c.element = 0;
                if (!joints.empty()) {
                    outline.clear();
                    for (size_t k = 0; k < joints.size(); ++k) {
                        const double from = joints[k] * Pi / 180,
                                     to = joints[(k + 1) % joints.size()] * Pi / 180;
                        outline.push_back(
                            ArcElm(ckCcwArc, hole.CX, hole.CY, hole.R, from, from + CcwAngleFrom(from, to)));
                        // The start point lies beside the arc its foot lies on.
                        if (CcwAngleFrom(from, foot * Pi / 180) < CcwAngleFrom(from, to)) c.element = int(k);
                    }
                }
                const int outcome = Machine(c);
                EXPECT_EQ(outcome, 0) << std::hex << outcome;
                if (outcome == 0) CheckProgram(c, false);
                ClearStages(form);
            }
}

INSTANTIATE_TEST_SUITE_P(
    SharedCases, CamCaseFiles,
    testing::Values(
        Expected{"part-contour-line-6000027.txt", 0}, Expected{"island-pocket-9000088.txt", 0, true},
        Expected{"island-pocket-9000095.txt", 0, false, false}, Expected{"pocket-7000240.txt", 0},
        Expected{"comp-contour-2000617.txt", 0}, Expected{"refused-contour-1000363.txt", 0},
        Expected{"refused-contour-line-5000236.txt", 0}, Expected{"refused-contour-line-5000001.txt", 0},
        Expected{"refused-comp-contour-2000147.txt", 0xB04D},
        Expected{"refused-comp-open-4000028.txt", 0xB054}, Expected{"refused-comp-open-4000047.txt", 0xB054},
        Expected{"refused-comp-contour-2000009.txt", 0},
        Expected{"slow-island-pocket-9000150.txt", 0, false, false},
        Expected{"zigzag-8000190.txt", 0, false, false}, Expected{"island-pocket-9000439.txt", 0},
        Expected{"refused-comp-open-4000064.txt", 0}, Expected{"refused-comp-open-4000203.txt", 0xB058},
        Expected{"refused-comp-open-4000208.txt", 0xB058}, Expected{"refused-comp-open-4000286.txt", 0},
        // Its offset is one piece, but the control's way in, cut back to where it meets the offset of the
        // first arc, passes 2.861 from the chain's start with a tool of radius 2.896.
        Expected{"refused-comp-open-4000278.txt", 0xB054}, Expected{"refused-comp-contour-2000022.txt", 0},
        Expected{"refused-comp-contour-2000591.txt", 0}, Expected{"refused-comp-contour-2000342.txt", 0xB04F},
        Expected{"refused-comp-open-4000180.txt", 0}, Expected{"comp-open-4000479.txt", 0xB054},
        // The tool fits with 0.0128 to spare each side, one pass along the slot's middle.
        Expected{"refused-island-pocket-9000178.txt", 0, true},
        // Its plunge between rings came 0.049 into an island's allowance. Its step-over exceeds the tool
        // radius: the corners between the rings stay.
        Expected{"island-pocket-9000102.txt", 0, false, false}),
    CaseName);

// Requests on closed contours of real part drawings, whose joints lie micrometres apart.
INSTANTIATE_TEST_SUITE_P(RealDrawings, CamCaseFiles,
                         testing::Values(Expected{"real/refused-rounded-rect-gap-contour-out.txt", 0},
                                         Expected{"real/refused-rounded-rect-gap-contour-in.txt", 0},
                                         Expected{"real/refused-rounded-rect-gap-comp-G41.txt", 0},
                                         Expected{"real/part-a-pocket-joint.txt", 0},
                                         Expected{"real/part-a-pocket-arc-ring.txt", 0},
                                         Expected{"real/refused-part-b-pocket.txt", 0, true},
                                         Expected{"real/refused-part-c-zigzag.txt", 0},
                                         Expected{"real/pocket-origin-plunge.txt", 0, false, false},
                                         // Corners of 20 lines whose radius the tool's comes within
                                         // 0.0005 of; the tool centre fits in 11 areas.
                                         Expected{"real/refused-keyboard-plate-screws-pocket-1.txt", 0},
                                         Expected{"real/refused-d2g-frame-parts-comp-G41-1.txt", 0},
                                         Expected{"real/refused-d2g-flh-001-comp-G41-1.txt", 0},
                                         Expected{"real/refused-d2g-flh-001-comp-G42-1.txt", 0},
                                         Expected{"real/refused-whiteout5-bottom-plate-comp-G41-1.txt", 0},
                                         Expected{"real/refused-iso50-frame-comp-G41-1.txt", 0},
                                         Expected{"real/refused-d2g-eagle-comp-G41-1.txt", 0xB04D},
                                         Expected{"real/refused-d2g-pump-parts-comp-G41-1.txt", 0xB04D},
                                         Expected{"real/refused-d2g-pump-parts-comp-G42-1.txt", 0},
                                         Expected{"real/binary-challenge-comp-G41-317.txt", 0xB04D},
                                         Expected{"real/binary-challenge-comp-G41-316-rounding.txt", 0xB04D},
                                         Expected{"real/sliver-contour-out-D1.2.txt", 0},
                                         Expected{"real/sliver-island-pocket-D1.2.txt", 0},
                                         Expected{"real/refused-three-arc-hole-comp-G42.txt", 0}),
                         CaseName);

// A plate whose corner arc meets its top line at a bend of a ten-thousandth or a thousandth of a degree,
// as a real drawing has it: the offsets of the two lie micrometres apart, and are one path.
INSTANTIATE_TEST_SUITE_P(
    BentJoints, CamCaseFiles,
    testing::Values(Expected{"real/refused-repro-kink-convex-1e-4deg-contour-out-1.txt", 0},
                    Expected{"real/refused-repro-kink-convex-1e-4deg-comp-G41-1.txt", 0},
                    Expected{"real/refused-repro-kink-convex-1e-4deg-comp-G42-1.txt", 0},
                    Expected{"real/refused-repro-kink-convex-1e-3deg-contour-out-1.txt", 0},
                    Expected{"real/refused-repro-kink-convex-1e-3deg-comp-G41-1.txt", 0},
                    Expected{"real/refused-repro-kink-convex-1e-3deg-comp-G42-1.txt", 0},
                    Expected{"real/refused-repro-kink-concave-1e-3deg-contour-in-1.txt", 0}),
    CaseName);

} // namespace
} // namespace cam_test::cam_cases
