// Concave arcs of about the tool's radius cut with compensation: the control moves such an arc to one of
// almost no radius, or stands the tool at its centre while it passes, wherever the arc lies in the contour
// (at the seam where the program begins and ends too) and however the rounding of the written numbers
// reads it. Each request is staged, runs in rs274 and keeps the tool off the part; or, where the arc the
// control reads is smaller than the tool, it is refused as one the tool does not fit, which the plain
// program confirms (the machining harness questions every compensated refusal).
#include "cam/MachiningChecks.h"
#include "support/SanitizerRun.h"

namespace cam_test {
namespace {

using namespace test_support;

// The convex polygon of the corners, counter-clockwise, each corner rounded by the arc of its radius that
// meets both sides (none where 0), moved by `shift`. Its first element is the side from the first corner.
Outline PolygonWithFillets(const std::vector<tgPoint>& corners, const std::vector<double>& radii,
                           const tgPoint& shift = {0, 0}) {
    const size_t n = corners.size();
    const auto unit = [](const tgPoint& a, const tgPoint& b) {
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        return tgPoint{(b.X - a.X) / length, (b.Y - a.Y) / length};
    };
    // At each corner the points where its arc meets the side in and the side out, and the arc.
    std::vector<tgPoint> in(n), out(n);
    std::vector<tgContourElm> arcs(n);
    for (size_t i = 0; i < n; ++i) {
        const tgPoint& v = corners[i];
        const tgPoint a = unit(corners[(i + n - 1) % n], v), b = unit(v, corners[(i + 1) % n]);
        const double turn = std::atan2(a.X * b.Y - a.Y * b.X, a.X * b.X + a.Y * b.Y);
        const double r = radii[i], back = r * std::tan(turn / 2);
        in[i] = {v.X - back * a.X + shift.X, v.Y - back * a.Y + shift.Y};
        out[i] = {v.X + back * b.X + shift.X, v.Y + back * b.Y + shift.Y};
        // The centre lies a radius left of both sides.
        const tgPoint centre{in[i].X - r * a.Y, in[i].Y + r * a.X};
        const double from = std::atan2(in[i].Y - centre.Y, in[i].X - centre.X);
        arcs[i] = ArcElm(ckCcwArc, centre.X, centre.Y, r, from, from + turn);
    }
    Outline outline;
    for (size_t i = 0; i < n; ++i) {
        const size_t next = (i + 1) % n;
        outline.push_back(LineElm(out[i].X, out[i].Y, in[next].X, in[next].Y));
        if (radii[next] > 0) outline.push_back(arcs[next]);
    }
    return outline;
}

const std::vector<tgPoint> HoleCorners = {{0, 0}, {40, 0}, {40, 24}, {0, 24}};
// The middle of the hole, 12 above its bottom side.
const tgPoint InTheHole{20, 12};
// A drawing moved this far off the grid of the written digits.
const tgPoint OffTheGrid{0.000371, 0.000293};

// Arcs by I and J: the radius a control reads then follows the rounding of the centre and the ends.
class ToolRadiusArcTest : public MachiningFixture {
protected:
    ToolRadiusArcTest() {
        CamPanel.NcRoutCheck = false;
        withAHairSmallerTool = true;
    }
};

// A 40 x 24 hole cut inside with compensation, a tool of 6 and an arc entry from its middle, whose foot
// lies on the bottom side, with one corner a concave fillet of the tool's radius: the tool stands at the
// fillet's centre while it passes. Wherever the fillet lies, with G41 (the hole run counter-clockwise) and
// G42, at 3 and 4 decimals, arcs by I and J or by R, each is staged. With G41 and the fillet at (0, 0), or
// G42 and the fillet at (40, 0), the fillet is the last element of the contour begun at the bottom side's
// start, which was judged as if the tool stood at the fillet's centre with nowhere to go, and refused
// (0xB04B).
TEST_F(ToolRadiusArcTest, AFilletOfTheToolsRadiusIsCutWhereverItLies) {
    CamPanel.EditDiameter = 6, CamPanel.EditFA = 0;
    SetLead(ArcIn);
    for (size_t corner = 0; corner < 4; ++corner)
        for (bool left : {true, false})
            for (int decimals : {3, 4})
                for (bool byRadius : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "the fillet at (" << HoleCorners[corner].X << ", "
                                 << HoleCorners[corner].Y << "), " << (left ? "G41" : "G42") << ", "
                                 << decimals << " decimals"
                                 << (byRadius ? ", arcs by R" : ", arcs by I and J"));
                    CamPanel.NcRoutCheck = byRadius;
                    std::vector<double> radii(4, 0);
                    radii[corner] = 3;
                    const Outline hole = PolygonWithFillets(HoleCorners, radii);
                    CamPanel.FloatPoint = decimals;
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    EXPECT_EQ(MillContour(true, hole, InTheHole), 0);
                    if (!CamStges.empty()) CheckClosed(hole, Outside, 0);
                    ExpectTheModelAgrees(PlainRequest(hole, InTheHole));
                    ClearStages(form);
                }
}

// The hole with all four corners filleted, of radius R = r + k units of the last digit about the tool's
// radius r (tools of 5 and 6, 2 to 4 decimals, G41 and G42), as drawn and moved off the grid of the
// written digits; and of radius 3 and 3 ± 0.45 of a unit with the tool of 5. Where the control reads an
// arc no smaller than the tool, it runs it, the tool a hair off its centre or at it, and each is staged;
// where the rounding reads one smaller, rs274 refuses the plain program ("Tool radius not less than arc
// radius with comp") and the request is refused for that (0xB04B).
TEST_F(ToolRadiusArcTest, FilletsAboutTheToolsRadiusAreCutOrRefusedAsTheControlReadsThem) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    SetLead(ArcIn);
    int staged = 0, row = 0;
    for (double tool : {5.0, 6.0})
        for (double about : tool == 5 ? std::vector<double>{2.5, 3} : std::vector<double>{3})
            for (int decimals : {2, 3, 4})
                for (double k : {-0.9, -0.55, -0.45, -0.25, 0.0, 0.25, 0.45, 0.55, 0.9})
                    for (bool onGrid : {true, false})
                        for (bool left : {true, false}) {
                            // Fillets wider than the tool only on the grid, 0.45 of a unit about 3.
                            if (about > tool / 2 && (!onGrid || (k != 0 && std::fabs(k) != 0.45))) continue;
                            // A quarter of the rows where the sanitizers slow the interpreter's runs.
                            if (SanitizerRun && row++ % 4 != 0) continue;
                            const double r = about + k * std::pow(10.0, -decimals);
                            SCOPED_TRACE(testing::Message()
                                         << "fillets of radius " << r << ", tool " << tool << ", " << decimals
                                         << " decimals, " << (onGrid ? "on" : "off") << " the grid, "
                                         << (left ? "G41" : "G42"));
                            const Outline hole = PolygonWithFillets(HoleCorners, std::vector<double>(4, r),
                                                                    onGrid ? tgPoint{0, 0} : OffTheGrid);
                            CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                            CamPanel.ToLeftButton = CamPanel.G41Button = left;
                            const int outcome = MillContour(true, hole, InTheHole);
                            ExpectTheModelAgrees(PlainRequest(hole, InTheHole));
                            if (outcome == 0) {
                                ++staged;
                                CheckClosed(hole, Outside, 0);
                            } else {
                                EXPECT_EQ(outcome, 0xB04B) << std::hex << outcome;
                                EXPECT_LT(r, tool / 2 + 0.5 * std::pow(10.0, -decimals))
                                    << "the arc is wider than the tool by more than the rounding";
                            }
                            ClearStages(form);
                        }
    EXPECT_GT(staged, 0);
}

// A 60 x 40 plate with a slot 15 deep cut in from its top edge, its end a half circle of radius
// R = r + k units about the tool's radius r, the slot as wide as that circle; cut outside with
// compensation from above the plate (tools of 5 and 6, 2 to 4 decimals, G41 and G42), drawn on the grid
// and moved off it. Staged where the control reads the end no smaller than the tool; else refused for
// that (0xB04B), which the plain program confirms.
TEST_F(ToolRadiusArcTest, ASlotEndingInAnArcAboutTheToolsRadiusIsCutOrRefusedAsTheControlReadsIt) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    SetLead(ArcIn);
    int row = 0;
    for (double tool : {5.0, 6.0})
        for (int decimals : {2, 3, 4})
            for (double k : {-0.45, 0.0, 0.45, 0.55, 0.9})
                for (bool onGrid : {true, false})
                    for (bool left : {true, false}) {
                        if (SanitizerRun && row++ % 4 != 0) continue;
                        const double r = tool / 2 + k * std::pow(10.0, -decimals), depth = 15;
                        const double dx = onGrid ? 0 : OffTheGrid.X, dy = onGrid ? 0 : OffTheGrid.Y;
                        const auto line = [&](double x1, double y1, double x2, double y2) {
                            return LineElm(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
                        };
                        const Outline plate = {line(0, 0, 60, 0),
                                               line(60, 0, 60, 40),
                                               line(60, 40, 30 + r, 40),
                                               line(30 + r, 40, 30 + r, 40 - depth + r),
                                               ArcElm(ckCwArc, 30 + dx, 40 - depth + r + dy, r, Pi, 2 * Pi),
                                               line(30 - r, 40 - depth + r, 30 - r, 40),
                                               line(30 - r, 40, 0, 40),
                                               line(0, 40, 0, 0)};
                        SCOPED_TRACE(testing::Message()
                                     << "the slot's end of radius " << r << ", tool " << tool << ", "
                                     << decimals << " decimals, " << (onGrid ? "on" : "off") << " the grid, "
                                     << (left ? "G41" : "G42"));
                        CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                        CamPanel.ToLeftButton = CamPanel.G41Button = left;
                        const int outcome = MillContour(true, plate, {15, 40 + 2 * tool}, 6);
                        ExpectTheModelAgrees(PlainRequest(plate, {15, 40 + 2 * tool}, 6));
                        if (outcome == 0)
                            CheckClosed(plate, Inside, 0);
                        else
                            EXPECT_EQ(outcome, 0xB04B) << std::hex << outcome;
                        ClearStages(form);
                    }
}

// Chains turning round a quarter of a circle of exactly the radius of a tool of 0.5, the tool inside it,
// between tangent lines, from each of the points of the circle whose offsets from its centre are written
// exactly at 2 decimals (the axes, 0.15 and 0.2, 0.07 and 0.24), lying some 190 and 260 from the program's
// zero, with R and with I and J; and a random chain whose arc of the tool's radius lies as far out. There
// the last bits of the arithmetic by which a control finds the arc's centre from the words may read it a
// hair smaller than the tool, and it refuses it ("Tool radius not less than arc radius with comp"). Each is
// staged and runs with the tool as given and a hair smaller, or is refused and the plain program confirms
// it. Five were staged and rs274 stopped at the arc.
TEST_F(ToolRadiusArcTest, AnArcAsLargeAsTheToolFarFromTheProgramsZeroIsTakenOnlyWhereTheControlReadsItSo) {
    REQUIRE_RS274();
    const double r = 0.25;
    const tgPoint centre{5.28, -36.22}, origin{-185.9, 223.555};
    std::vector<double> written;
    for (int quarter = 0; quarter < 4; ++quarter)
        for (const tgPoint& p :
             std::vector<tgPoint>{{0.25, 0}, {0.2, 0.15}, {0.15, 0.2}, {0.24, 0.07}, {0.07, 0.24}})
            written.push_back(std::atan2(p.Y, p.X) + quarter * Pi / 2);
    for (double from : written)
        for (bool byRadius : {true, false}) {
            const double to = from + Pi / 2;
            const tgPoint p0{centre.X + r * std::cos(from), centre.Y + r * std::sin(from)},
                p1{centre.X + r * std::cos(to), centre.Y + r * std::sin(to)};
            const tgPoint d0{-std::sin(from), std::cos(from)}, d1{-std::sin(to), std::cos(to)};
            const Outline chain = {LineElm(p0.X - d0.X, p0.Y - d0.Y, p0.X, p0.Y),
                                   ArcElm(ckCcwArc, centre.X, centre.Y, r, from, to),
                                   LineElm(p1.X, p1.Y, p1.X + d1.X, p1.Y + d1.Y)};
            // In straight on from behind the first line and out straight on past the last, on the tool's
            // side.
            const tgPoint start{p0.X - (1 + 2 * r) * d0.X - 1.5 * r * d0.Y,
                                p0.Y - (1 + 2 * r) * d0.Y + 1.5 * r * d0.X},
                end{p1.X + (1 + 2 * r) * d1.X - 1.5 * r * d1.Y, p1.Y + (1 + 2 * r) * d1.Y + 1.5 * r * d1.X};
            SCOPED_TRACE(testing::Message() << "from " << from << " rad" << (byRadius ? ", R" : ", I and J"));
            CutSmallToolChain({chain, start, end, true, origin, Straight, 1, byRadius});
        }
    const SmallToolChain readSmaller = {
        {ArcElm(ckCwArc, 6.1205982446553104, -39.750868558255178, 0.26000000000000001, -3.1073830517310101,
                -2.297551323313296),
         LineElm(5.8607503684103266, -39.759761319973087, 5.5058021613300658, -36.323210524504766),
         ArcElm(ckCcwArc, 5.2803626095442171, -36.215150316793526, 0.25, -0.44697625883586578,
                1.2103902690413344),
         ArcElm(ckCcwArc, 5.2769019526034286, -36.224532673629334, 0.26000000000000001, 1.2106610586649562,
                1.902980442146103)},
        {6.0723409773998664, -40.55764996369102},
        {4.8417382622119636, -36.496300152487422},
        true,
        origin,
        ArcInOut,
        1,
        true,
        0xB058};
    CutSmallToolChain(readSmaller);
}

// Rounded rectangles filleted with exactly the radius of a 1/8" tool (1.5875), cut inside with compensation
// and straight in from their middle; the first has a fillet end at (19.255, -10.1475), written X19.25Y-10.15.
// At 2 decimals with R words the words that come nearest a fillet were two blocks of R1.59 from its written
// middle, the first read about a centre 0.008 off, from which the tool comes the part's tolerance nearer the
// side; the requests were refused (0xB04B), where one block of the nearest words, R1.59 as the plain program
// writes it, is larger than the tool and runs clean. At 2 to 4 decimals, with R and with I and J, G41 and
// G42, each is staged, runs with the tool as given and a hair smaller and keeps off the part.
TEST_F(ToolRadiusArcTest, ARectangleFilletedWithAnInchToolsRadiusIsCutAtEveryRounding) {
    REQUIRE_RS274();
    CamPanel.EditDiameter = 3.175, CamPanel.EditFA = 0;
    SetLead(Straight);
    int row = 0;
    const std::vector<std::vector<tgPoint>> rectangles = {
        {{-20, -11.735}, {19.255, -11.735}, {19.255, 10}, {-20, 10}},
        {{-29.205, -21.715}, {16.325, -21.715}, {16.325, 5.435}, {-29.205, 5.435}}};
    for (const std::vector<tgPoint>& corners : rectangles)
        for (int decimals : {2, 3, 4})
            for (bool byRadius : {true, false})
                for (bool left : {true, false}) {
                    // A quarter of the rows where the sanitizers slow the interpreter's runs.
                    if (SanitizerRun && row++ % 4 != 0) continue;
                    SCOPED_TRACE(testing::Message()
                                 << "corners (" << corners[0].X << ", " << corners[0].Y << ") and ("
                                 << corners[2].X << ", " << corners[2].Y << "), " << decimals << " decimals"
                                 << (byRadius ? ", R" : ", I and J") << (left ? ", G41" : ", G42"));
                    const Outline hole = PolygonWithFillets(corners, std::vector<double>(4, 1.5875));
                    const tgPoint middle{(corners[0].X + corners[2].X) / 2,
                                         (corners[0].Y + corners[2].Y) / 2};
                    CamPanel.FloatPoint = decimals, CamPanel.NcRoutCheck = byRadius;
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    EXPECT_EQ(MillContour(true, hole, middle), 0);
                    if (!CamStges.empty()) CheckClosed(hole, Outside, 0);
                    ExpectTheModelAgrees(PlainRequest(hole, middle));
                    ClearStages(form);
                }
}

// A slot 29.05 x 3.175, exactly as wide as a 1/8" tool, its ends half circles of the tool's radius, about
// (1184.105, 1184.865), cut inside with compensation from its middle; its top side runs from the right end's
// top to 3.175 above the bottom side's left end, so that its ends are written 1186.453 and 1186.452 at 3
// decimals. The words that come nearest the left end with I and J were two blocks, the first read 1.587 to
// its end, smaller than the tool, and the request was refused (0xB04B), where the plain program's one block,
// I0.000J-1.587 from the top side's written end, is read 1.588 to its end, as the control measures it, and
// runs clean. At 2 to 4 decimals, with R and with I and J, G41 and G42, each is staged, runs with the tool as
// given and a hair smaller and keeps off the part, or is refused where the plain program does not run
// cleanly either.
TEST_F(ToolRadiusArcTest, ASlotAsWideAsAnInchToolFarFromTheProgramsZeroIsCutInTheWordsTheControlReads) {
    REQUIRE_RS274();
    CamPanel.EditDiameter = 3.175, CamPanel.EditFA = 0;
    SetLead(Straight);
    const tgPoint middle{1184.105, 1184.865};
    const double r = 1.5875, straight = 29.05 / 2 - r, left = middle.X - straight,
                 right = middle.X + straight;
    const Outline slot = {LineElm(left, middle.Y - r, right, middle.Y - r),
                          ArcElm(ckCcwArc, right, middle.Y, r, -Pi / 2, Pi / 2),
                          LineElm(right, middle.Y + r, left, (middle.Y - r) + 2 * r),
                          ArcElm(ckCcwArc, left, middle.Y, r, Pi / 2, 3 * Pi / 2)};
    for (int decimals : {2, 3, 4})
        for (bool byRadius : {false, true})
            for (bool g41 : {true, false}) {
                SCOPED_TRACE(testing::Message() << decimals << " decimals" << (byRadius ? ", R" : ", I and J")
                                                << (g41 ? ", G41" : ", G42"));
                CamPanel.FloatPoint = decimals, CamPanel.NcRoutCheck = byRadius;
                CamPanel.ToLeftButton = CamPanel.G41Button = g41;
                const int outcome = MillContour(true, slot, middle);
                ExpectTheModelAgrees(PlainRequest(slot, middle));
                if (outcome == 0)
                    CheckClosed(slot, Outside, 0);
                else
                    EXPECT_EQ(outcome, 0xB04B) << std::hex << outcome;
                if (decimals == 3 && !byRadius && g41) {
                    EXPECT_EQ(outcome, 0) << "the request of the drawing as seen";
                }
                ClearStages(form);
            }
}

// A keyhole for a tool of 0.8: a circle of radius 2 and, down from it, a slot exactly as wide as the tool to
// a round end of the tool's radius about `end`, 7.6 below the circle's centre. Counter-clockwise from the
// slot's right side round the circle.
Outline KeyholeForTheTool(const tgPoint& end) {
    const double r = 2, half = 0.4, below = std::sqrt(r * r - half * half), from = std::atan2(-below, half);
    const tgPoint c{end.X, end.Y + 7.6};
    return {ArcElm(ckCcwArc, c.X, c.Y, r, from, Pi - from),
            LineElm(c.X - half, c.Y - below, end.X - half, end.Y),
            ArcElm(ckCcwArc, end.X, end.Y, half, Pi, 2 * Pi),
            LineElm(end.X + half, end.Y, c.X + half, c.Y - below)};
}

// The keyhole about (1192.83, 1189.79) and near the program's zero, cut inside with compensation straight up
// from 0.6 above the circle's centre (2 to 4 decimals, R and I and J, G41 and G42). The control moves both
// sides of the slot onto its middle; the round end, drawn the tolerance wider where it reads smaller than the
// tool, moves to a small circle that line crosses twice, and the control cuts the end back at both its
// corners to the same crossing: whether it then runs none of it or a whole turn further round than
// programmed, which it refuses ("Arc move in concave corner cannot be reached by the tool without gouging"),
// hangs on the last bits of its tool and of its arithmetic. All 24 were staged, and far from the zero rs274
// stopped on 9. Each is staged and runs with the tool as given and a hair smaller, or is refused (0xB04B),
// which the plain program confirms.
TEST_F(ToolRadiusArcTest, AKeyholeAsWideAsTheToolIsStagedOnlyWhereTheControlRunsItsRoundEnd) {
    REQUIRE_RS274();
    CamPanel.EditDiameter = 0.8, CamPanel.EditFA = 0;
    SetLead(Straight);
    int row = 0;
    for (const tgPoint& end : {tgPoint{1192.83, 1189.79}, tgPoint{2.83, -1.21}})
        for (int decimals : {2, 3, 4})
            for (bool byRadius : {false, true})
                for (bool left : {true, false}) {
                    if (SanitizerRun && row++ % 4 != 0) continue;
                    SCOPED_TRACE(testing::Message()
                                 << "the round end about (" << end.X << ", " << end.Y << "), " << decimals
                                 << " decimals" << (byRadius ? ", R" : ", I and J")
                                 << (left ? ", G41" : ", G42"));
                    const Outline hole = KeyholeForTheTool(end);
                    const tgPoint start{end.X, end.Y + 8.2};
                    CamPanel.FloatPoint = decimals, CamPanel.NcRoutCheck = byRadius;
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    const int outcome = MillContour(true, hole, start);
                    ExpectTheModelAgrees(PlainRequest(hole, start));
                    if (outcome == 0)
                        CheckClosed(hole, Outside, 0);
                    else
                        EXPECT_EQ(outcome, 0xB04B) << std::hex << outcome;
                    ClearStages(form);
                }
}

// A triangular hole, corners (0, 0), (50, 0) and (25, 43.30127), each filleted with the tool's radius or
// 0.45 of a unit of the last digit more, cut inside with compensation from its middle (tools of 5 and 6,
// 2 to 4 decimals, G41 and G42): staged, or refused where the control reads an arc smaller than the tool.
TEST_F(ToolRadiusArcTest, ATriangularHoleFilletedWithTheToolsRadiusIsCut) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0;
    SetLead(ArcIn);
    const std::vector<tgPoint> corners = {{0, 0}, {50, 0}, {25, 43.30127}};
    for (double tool : {5.0, 6.0})
        for (int decimals : {2, 3, 4})
            for (double k : {0.0, 0.45})
                for (bool left : {true, false}) {
                    const double r = tool / 2 + k * std::pow(10.0, -decimals);
                    SCOPED_TRACE(testing::Message() << "fillets of radius " << r << ", tool " << tool << ", "
                                                    << decimals << " decimals, " << (left ? "G41" : "G42"));
                    const Outline hole = PolygonWithFillets(corners, std::vector<double>(3, r));
                    CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    const int outcome = MillContour(true, hole, {25, 14.43376});
                    ExpectTheModelAgrees(PlainRequest(hole, {25, 14.43376}));
                    if (outcome == 0)
                        CheckClosed(hole, Outside, 0);
                    else
                        EXPECT_EQ(outcome, 0xB04B) << std::hex << outcome;
                    ClearStages(form);
                }
}

// An open chain that ends on a concave fillet of the tool's radius, the bottom side of the hole and the
// fillet up into its corner at (40, 0), cut with the tool inside the fillet: the tool stands at the
// fillet's centre while it passes and leaves from there, compensation off, for the end point. G41 as
// drawn and G42 mirrored, at 3 and 4 decimals: staged, and the tool keeps a radius off the chain.
TEST_F(ToolRadiusArcTest, AnOpenChainEndingOnAFilletOfTheToolsRadiusIsCut) {
    CamPanel.EditDiameter = 6, CamPanel.EditFA = 0;
    for (bool left : {true, false})
        for (int decimals : {3, 4}) {
            SCOPED_TRACE(testing::Message() << (left ? "G41" : "G42") << ", " << decimals << " decimals");
            const double y = left ? 1 : -1; // mirrored in the x axis for G42
            const Outline chain = {LineElm(0, 0, 37, 0), ArcElm(left ? ckCcwArc : ckCwArc, 37, 3 * y, 3,
                                                                left ? -Pi / 2 : 0, left ? 0 : Pi / 2)};
            CamPanel.FloatPoint = decimals;
            CamPanel.G41Button = left;
            const tgPoint click{18, 0.1}, start{-10, 12 * y}, end{20, 12 * y};
            ASSERT_EQ(MillOpen(true, chain, click, start, end), 0);
            CheckOpen(chain, [](double) { return 3.0; });
            ExpectTheModelAgrees(PlainRequest(chain, click, start, end));
            ClearStages(form);
        }
}

// A hole the tool just fits, a circle or two half circles, its radius the tool's or 0.4 of a unit of the
// last digit more, cut inside with compensation (tools of 3 and 6, 3 decimals, G41 and G42) from its
// centre or from a point off it: every way in to the foot is shorter than the tool radius, the one from the
// centre as long, and the control runs none of them. The hole is the cause (0xB04B), which no other start
// point would mend; the shared harness confirms that the plain program is not clean.
TEST_F(ToolRadiusArcTest, AHoleTheToolJustFitsIsRefusedForItself) {
    REQUIRE_RS274();
    CamPanel.EditFA = 0, CamPanel.FloatPoint = 3;
    SetLead(Straight);
    for (double tool : {3.0, 6.0})
        for (double k : {0.0, 0.4})
            for (double off : {0.0, 0.4})
                for (bool left : {true, false}) {
                    const double r = tool / 2 + k * 0.001;
                    SCOPED_TRACE(testing::Message()
                                 << "a hole of radius " << r << ", tool " << tool << ", the start "
                                 << off * tool / 2 << " off its centre, " << (left ? "G41" : "G42"));
                    CamPanel.EditDiameter = tool;
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    // A circle, and the same hole drawn as two half circles, as files may give it.
                    for (const Outline& hole : {Outline{ArcElm(ckCircle, 199, 170.5, r, 0, 2 * Pi)},
                                                Outline{ArcElm(ckCcwArc, 199, 170.5, r, 0, Pi),
                                                        ArcElm(ckCcwArc, 199, 170.5, r, Pi, 2 * Pi)}}) {
                        EXPECT_EQ(MillContour(true, hole, {199, 170.5 + off * tool / 2}), 0xB04B)
                            << hole.size() << " elements";
                        ClearStages(form);
                    }
                }
}

} // namespace
} // namespace cam_test
