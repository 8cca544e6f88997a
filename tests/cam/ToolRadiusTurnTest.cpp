// Concave arcs of exactly the tool's radius that end anywhere round their centre, cut with compensation.
// The control moves such an arc to within a hair of its centre, the tool ending there in the direction of
// the arc's end as written, and runs it round from the direction the tool stands in; where a corner after
// it or the way out measures that run, it stops on one that runs further round than programmed. Every
// request is staged, runs in rs274 and keeps the tool off the part, or is refused where the plain program
// of the request is not clean either (the machining harness questions every compensated refusal), and
// the model of the control finds the plain program clean exactly where rs274 does.
#include "cam/MachiningChecks.h"
#include "cam/RandomOutlines.h"
#include "support/SanitizerRun.h"

namespace cam_test {
namespace {

using namespace test_support;

// The point turned by `angle` about the origin, mirrored in the x axis first where `mirrored`.
tgPoint TurnedPoint(const tgPoint& p, double angle, bool mirrored) {
    const double y = mirrored ? -p.Y : p.Y;
    return {p.X * std::cos(angle) - y * std::sin(angle), p.X * std::sin(angle) + y * std::cos(angle)};
}

// The outline turned by `angle` about the origin, mirrored in the x axis first where `mirrored`.
Outline TurnedOutline(const Outline& outline, double angle, bool mirrored) {
    Outline turned;
    for (const tgContourElm& e : outline) {
        if (e.Kind == ckLine) {
            const tgPoint a = TurnedPoint({e.X1, e.Y1}, angle, mirrored),
                          b = TurnedPoint({e.X2, e.Y2}, angle, mirrored);
            turned.push_back(LineElm(a.X, a.Y, b.X, b.Y));
            continue;
        }
        const tgPoint c = TurnedPoint({e.CX, e.CY}, angle, mirrored);
        const double a1 = mirrored ? -e.A2 : e.A1, a2 = mirrored ? -e.A1 : e.A2;
        const bool ccw = (e.Kind == ckCcwArc) != mirrored;
        turned.push_back(ArcElm(ccw ? ckCcwArc : ckCwArc, c.X, c.Y, e.R, a1 + angle, a2 + angle));
    }
    return turned;
}

// A side from (0, 0) to (37, 0) and an arc of radius r about (37, r) turning `turn` to the left, its end
// `turn` round from straight below its centre.
Outline SideAndArc(double r, double turn) {
    return {LineElm(0, 0, 37, 0), ArcElm(ckCcwArc, 37, r, r, -Pi / 2, -Pi / 2 + turn)};
}

// The hole of SideAndArc: after the arc a side 12 long, turned `corner` further left (negative: a convex
// corner for a tool inside), then round by (x, 30) and (0, 30) back to the start.
Outline HoleAfterArc(double r, double turn, double corner) {
    Outline hole = SideAndArc(r, turn);
    const tgPoint e = ElementEnd(hole.back());
    const tgPoint p{e.X + 12 * std::cos(turn + corner), e.Y + 12 * std::sin(turn + corner)};
    for (const tgContourElm& side : {LineElm(e.X, e.Y, p.X, p.Y), LineElm(p.X, p.Y, p.X, 30),
                                     LineElm(p.X, 30, 0, 30), LineElm(0, 30, 0, 0)})
        hole.push_back(side);
    return hole;
}

class ToolRadiusTurnTest : public MachiningFixture {
protected:
    ToolRadiusTurnTest() {
        CamPanel.EditFA = 0;
        withAHairSmallerTool = true;
    }
};

// The arc of the tool's radius turning 30 to 90 degrees, the whole drawing turned by every eighth of a
// turn so that its end lies anywhere round its centre: in a hole cut inside from (15, 12) with a straight
// way in, into a convex corner of 20 degrees and into a concave one; and as the end of an open chain,
// left for a point above its end (the way out). G41 as drawn, G42 mirrored; arcs by R and by I and J;
// tools of 5 at 3 decimals and of 6 at 4. Where the arc does not end on an axis of its centre, rs274 stops
// on most of these programs, at the convex corner or the way out ("Arc move in concave corner cannot be
// reached by the tool without gouging"); they were staged, and with I and J some were refused though the
// plain program ran clean.
TEST_F(ToolRadiusTurnTest, ArcsOfTheToolsRadiusEndingAnywhereRoundTheirCentre) {
    REQUIRE_RS274();
    SetLead(Straight);
    int staged = 0, refused = 0;
    const double turns[] = {30, 45, 60, 79.4, 90};
    for (size_t t = 0; t < std::size(turns); ++t)
        for (int eighth = 0; eighth < 8; ++eighth)
            for (const char* kind : {"convex", "concave", "open"})
                for (bool byRadius : {true, false}) {
                    const bool left = eighth % 2 == 0;
                    const double tool = t % 2 == 0 ? 5 : 6, r = tool / 2, turn = turns[t] * Pi / 180,
                                 angle = eighth * Pi / 4;
                    SCOPED_TRACE(testing::Message()
                                 << kind << ", the arc turning " << turns[t] << " degrees, turned by "
                                 << eighth * 45 << ", " << (left ? "G41" : "G42")
                                 << (byRadius ? ", R" : ", I and J"));
                    CamPanel.EditDiameter = tool, CamPanel.FloatPoint = tool == 5 ? 3 : 4;
                    CamPanel.NcRoutCheck = byRadius;
                    CamPanel.ToLeftButton = CamPanel.G41Button = left;
                    int outcome;
                    if (std::string(kind) == "open") {
                        const Outline chain = TurnedOutline(SideAndArc(r, turn), angle, !left);
                        const tgPoint end = ElementEnd(SideAndArc(r, turn).back());
                        const tgPoint click = TurnedPoint({18, left ? 0.1 : -0.1}, angle, !left),
                                      s = TurnedPoint({-5, 1.5 * r}, angle, !left),
                                      e = TurnedPoint({end.X, end.Y + 2 * r}, angle, !left);
                        outcome = MillOpen(true, chain, click, s, e);
                        if (outcome == 0) CheckOpen(chain, [r](double) { return r; });
                        ExpectTheModelAgrees(PlainRequest(chain, click, s, e));
                    } else {
                        const double corner = (std::string(kind) == "convex" ? -20 : 20) * Pi / 180;
                        const Outline hole = TurnedOutline(HoleAfterArc(r, turn, corner), angle, !left);
                        const tgPoint start = TurnedPoint({15, 12}, angle, !left);
                        outcome = MillContour(true, hole, start);
                        if (outcome == 0) CheckClosed(hole, Outside, 0);
                        ExpectTheModelAgrees(PlainRequest(hole, start));
                    }
                    (outcome == 0 ? staged : refused) += 1;
                    ClearStages(form);
                }
    EXPECT_GT(staged, 0);
    EXPECT_GT(refused, 0);
}

// The requests on whose staged programs rs274 stopped, all with R words and a straight way in: the hole
// whose bottom side runs into an arc of the tool's radius about (37, r) turning 45 or 79.4 degrees, then a
// convex corner of 20 degrees, cut inside from (15, 12) (tools of 6 and 5, 3 and 4 decimals), and the same
// hole turned by 45 degrees with the arc turning 90; the open chain (0, 0)-(20, 0) whose arc of 2.5 about
// (20, 2.5) turns 45 degrees towards the tool, from (-5, 3.75) to (21.768, 5.732), with the tool of 5. G41
// as drawn, G42 mirrored. Each is refused where the plain program is not clean either, or staged with a
// program that rs274 runs and that keeps the tool off the part.
TEST_F(ToolRadiusTurnTest, RArcsOfTheToolsRadiusBeforeAConvexCornerOrTheWayOut) {
    REQUIRE_RS274();
    SetLead(Straight);
    CamPanel.NcRoutCheck = true;
    struct Hole {
        double tool;
        int decimals;
        double turn, angle; // degrees
    };
    const Hole holes[] = {{6, 3, 45, 0}, {6, 3, 79.4, 0}, {5, 3, 45, 0},  {5, 3, 79.4, 0},
                          {6, 4, 45, 0}, {6, 4, 79.4, 0}, {6, 3, 90, 45}, {5, 4, 90, 45}};
    for (const Hole& h : holes)
        for (bool left : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "hole, tool " << h.tool << ", " << h.decimals << " decimals, arc of " << h.turn
                         << " degrees, turned by " << h.angle << ", " << (left ? "G41" : "G42"));
            CamPanel.EditDiameter = h.tool, CamPanel.FloatPoint = h.decimals;
            CamPanel.ToLeftButton = CamPanel.G41Button = left;
            const double angle = h.angle * Pi / 180;
            const Outline hole =
                TurnedOutline(HoleAfterArc(h.tool / 2, h.turn * Pi / 180, -20 * Pi / 180), angle, !left);
            const tgPoint start = TurnedPoint({15, 12}, angle, !left);
            if (MillContour(true, hole, start) == 0) CheckClosed(hole, Outside, 0);
            ExpectTheModelAgrees(PlainRequest(hole, start));
            ClearStages(form);
        }
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "open chain, G41" : "open chain, G42");
        CamPanel.EditDiameter = 5, CamPanel.FloatPoint = 3;
        CamPanel.ToLeftButton = CamPanel.G41Button = left;
        const Outline chain =
            TurnedOutline({LineElm(0, 0, 20, 0), ArcElm(ckCcwArc, 20, 2.5, 2.5, -Pi / 2, -Pi / 4)}, 0, !left);
        const tgPoint click = TurnedPoint({10, 0.1}, 0, !left), s = TurnedPoint({-5, 3.75}, 0, !left),
                      e = TurnedPoint({21.768, 5.732}, 0, !left);
        if (MillOpen(true, chain, click, s, e) == 0) CheckOpen(chain, [](double) { return 2.5; });
        ExpectTheModelAgrees(PlainRequest(chain, click, s, e));
        ClearStages(form);
    }
}

// A triangular hole, corners (0, 0), (50, 0) and (25, 43.30127), its corners filleted with radius R = r +
// k units of the last digit about the tool's radius r, cut inside with compensation and an arc way in
// from (25, 14), whose foot lies on the bottom side (tools of 5 and 6, 2 to 4 decimals, G41 and G42): the
// fillets end off the axes of their centres. With arcs by R and by I and J each is staged and clean, or
// refused where the plain program is not clean either, whatever the last bits of the tool's radius (an R
// word that rounds to the tool's radius runs only where the control's tool is a hair smaller). With R words
// the fillets 0.45 of a unit wider than the tool were refused at 2 and 3 decimals with the tool of 5 and at
// 3 with the tool of 6 (0xB04B).
TEST_F(ToolRadiusTurnTest, ATriangularHoleFilletedAboutTheToolsRadiusFromBesideASide) {
    REQUIRE_RS274();
    SetLead(ArcIn);
    int staged = 0;
    size_t row = 0;
    for (double tool : {5.0, 6.0})
        for (int decimals : {2, 3, 4})
            for (double k : {-0.9, -0.55, -0.45, -0.25, 0.0, 0.25, 0.45, 0.55, 0.9})
                for (bool byRadius : {false, true})
                    for (bool left : {true, false}) {
                        // A quarter of the rows where the sanitizers slow the interpreter's runs.
                        if (SanitizerRun && row++ % 4 != 0) continue;
                        const double r = tool / 2 + k * std::pow(10.0, -decimals);
                        SCOPED_TRACE(testing::Message()
                                     << "fillets of radius " << r << ", tool " << tool << ", " << decimals
                                     << " decimals, " << (left ? "G41" : "G42")
                                     << (byRadius ? ", R" : ", I and J"));
                        // The bottom side is the third element: the side into (0, 0) and its fillet come
                        // first.
                        const Outline hole = Shape({{0, 0, r}, {50, 0, r}, {25, 43.30127, r}});
                        CamPanel.EditDiameter = tool, CamPanel.FloatPoint = decimals;
                        CamPanel.NcRoutCheck = byRadius;
                        CamPanel.ToLeftButton = CamPanel.G41Button = left;
                        const int outcome = MillContour(true, hole, {25, 14}, 2);
                        ExpectTheModelAgrees(PlainRequest(hole, {25, 14}, 2));
                        if (outcome == 0) {
                            ++staged;
                            CheckClosed(hole, Outside, 0);
                        } else {
                            EXPECT_EQ(outcome, 0xB04B) << std::hex << outcome;
                        }
                        ClearStages(form);
                    }
    EXPECT_GT(staged, 0);
}

} // namespace
} // namespace cam_test
