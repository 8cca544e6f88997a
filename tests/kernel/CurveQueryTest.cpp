/*
 * Checks what can be asked of a curve, such as arc parameters, projections, lengths, curvature and
 * extreme values, and also the transforms, polyline trimming and text dumps. Each test builds
 * small curves whose answers can be worked out by hand and holds them in CrvPtr, which deletes
 * them. Several tests change the range or position of a curve and go on using it, so the order of
 * the statements matters: a later expectation often rests on an earlier edit. ArcPrmOf gathers the
 * outputs of GetArcCrvPrm for the tests that compare them.
 */
#include "CurveSupport.h"
#include "DebugOutput.h"
#include "KernelTest.h"

#include "kernel/CrvEdit.h"
#include "kernel/CrvQry.h"
#include "kernel/Pcv.h"
#include "kernel/Xfm.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using CurveQueryTest = KernelTest;
using std::numbers::pi;

struct ArcPrm {
    Pnt centre;
    double radius = 0, start = 0, sweep = 0;
    // 1 is counter-clockwise, -1 clockwise, and 0 is what an arc collapsed to a point reports.
    int dir = 0;
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// query the caller still gets a record.
ArcPrm ArcPrmOf(const Crv* c) {
    ArcPrm a;
    EXPECT_TRUE(GetArcCrvPrm(c, &a.centre, &a.radius, &a.start, &a.sweep, &a.dir));
    return a;
}

TEST_F(CurveQueryTest, ArcParametersForCircularMoves) {
    const struct {
        const char* name;
        Crv* curve;
        Pnt centre;
        double radius, start, sweep;
        int dir;
    } cases[] = {
        {"counter-clockwise", CreArcCrv({0, 0}, 2, pi / 2, pi / 2, 1), {0, 0}, 2, pi / 2, pi / 2, 1},
        {"clockwise", CreArcCrv({0, 0}, 2, pi / 2, pi / 2, 0), {0, 0}, 2, pi / 2, pi / 2, -1},
        {"circle", CreCirCrv({3, 4}, 1), {3, 4}, 1, 0, 2 * pi, 1},
        {"collapsed", CreArcCrv({1, 1}, 0, 0, pi, 1), {1, 1}, 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The table holds raw pointers, so each curve gets its owner here. The constructor takes 0
        // for clockwise, while the query answers -1.
        CrvPtr owner(k.curve);
        const ArcPrm a = ArcPrmOf(k.curve);
        EXPECT_PNT_NEAR(a.centre, k.centre.x, k.centre.y, 1e-14);
        EXPECT_NEAR(a.radius, k.radius, 1e-14);
        EXPECT_NEAR(a.start, k.start, 1e-14);
        EXPECT_NEAR(a.sweep, k.sweep, 1e-14);
        EXPECT_EQ(a.dir, k.dir);
        // The end point the pocket output writes is the point at T1.
        if (k.dir != 0) {
            // The sweep is reported as positive either way, so the direction decides its sign:
            // from pi/2, the counter-clockwise arc ends at pi, (-2, 0), and the clockwise one at
            // 0, (2, 0).
            const double e = k.dir == 1 ? a.start + a.sweep : a.start - a.sweep;
            Pnt end;
            GetCrvEnd(k.curve, &end);
            EXPECT_PNT_NEAR(end, a.centre.x + a.radius * std::cos(e), a.centre.y + a.radius * std::sin(e),
                            1e-14);
        }
    }
    CrvPtr circle(CreCirCrv({3, 4}, 1));
    // A circle's parameter runs from 0 to 2, one unit for each half turn, so 0.5 to 1.5 is a sweep
    // of pi that starts at pi/2.
    SetCrvRngVal(circle.get(), 0.5, 1.5);
    double sweep = 0, start = 0;
    ASSERT_TRUE(GetArcCrvSwp(circle.get(), &sweep));
    EXPECT_NEAR(sweep, pi, 1e-14);
    GetArcCrvAng0(circle.get(), &start);
    EXPECT_NEAR(start, pi / 2, 1e-14);
    SetCrvRngVal(circle.get(), 1.5, 2);
    GetArcCrvAng0(circle.get(), &start); // a start on the second half
    EXPECT_NEAR(start, 3 * pi / 2, 1e-14);
    CrvPtr line(CreLinCrv({0, 0}, {1, 0}));
    // The 7 shows that a refused query leaves its outputs alone; the null pointers stand for
    // outputs the caller does not want.
    double untouched = 7;
    EXPECT_FALSE(GetArcCrvPrm(line.get(), nullptr, &untouched, nullptr, nullptr, nullptr));
    EXPECT_EQ(untouched, 7);
    CrvPrm at;
    // Three quarters of a turn is T = 1.5, which lies on the second half, hence J = 1.
    ASSERT_TRUE(GetArcCrvPrmAt(circle.get(), 3 * pi / 2, &at));
    EXPECT_NEAR(at.T, 1.5, 1e-14);
    EXPECT_EQ(at.J, 1);
}

TEST_F(CurveQueryTest, ProjectionsLengthsAndCurvature) {
    CrvPtr line(CreLinCrv({0, 0}, {4, 0}));
    CrvPrm pos;
    Pnt foot;
    // The foot (5, 0) lies past the end of the line, at T = 5 / 4. The bounded projection refuses
    // it, the free one extends the line.
    EXPECT_FALSE(PrjPntCrv(line.get(), {5, 1}, &pos, &foot));
    ASSERT_TRUE(PrjPntCrvFree(line.get(), {5, 1}, &pos, &foot));
    EXPECT_DOUBLE_EQ(pos.T, 1.25);
    EXPECT_EQ(pos.J, 1);
    CrvPtr arc(CreArcCrv({0, 0}, 2, 0, pi, 1));
    ASSERT_TRUE(PrjPntCrv(arc.get(), {0, 5}, &pos, &foot));
    EXPECT_NEAR(pos.T, 0.5, 1e-15);
    EXPECT_PNT_NEAR(foot, 0, 2, 1e-15);
    // The nearest point of the full circle would be (0, -2), which the upper half does not
    // contain.
    EXPECT_FALSE(PrjPntCrv(arc.get(), {0, -5}, &pos, &foot));
    double d;
    // The distance limit is 0.5: 2.3 - 2 = 0.3 passes, and 2.6 - 2 = 0.6 below does not.
    ASSERT_TRUE(NearPntCrv(arc.get(), {0, 2.3}, 0.5, &pos, &d));
    EXPECT_NEAR(d, 0.3, 1e-15);
    EXPECT_FALSE(NearPntCrv(arc.get(), {0, 2.6}, 0.5, &pos, &d));
    const Pnt pts[3] = {{0, 0}, {3, 0}, {3, 4}};
    CrvPtr poly(CrePcvCrvPnts(pts, 3));
    ASSERT_TRUE(NearPntCrv(poly.get(), {3.2, 2}, 0.5, &pos, &d));
    // On a polyline the whole part of T counts segments from 0, so 1.5 is halfway along the second
    // one.
    EXPECT_NEAR(pos.T, 1.5, 1e-15);
    EXPECT_EQ(pos.J, 1);
    EXPECT_NEAR(GetCrvLen(poly.get()), 7, 1e-15);
    EXPECT_NEAR(GetCrvLen(arc.get()), 2 * pi, 1e-14);
    SetCrvRngVal(line.get(), 0.25, 0.5);
    EXPECT_DOUBLE_EQ(GetCrvLen(line.get()), 1);
    double k;
    ASSERT_TRUE(GetCrvCurv(arc.get(), {0.3, 0}, &k));
    EXPECT_NEAR(k, 0.5, 1e-15);
    CrvPtr corner(CreCrnCrv({0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(GetCrvCurv(corner.get(), {0, 0}, &k));
    EXPECT_EQ(GetCrvLen(corner.get()), 0);
    Pnt s, e;
    double b;
    ASSERT_TRUE(GetCrvBlgSeg(arc.get(), &s, &e, &b));
    EXPECT_NEAR(b, 1, 1e-15);
    Pnt samples[5], d0, d1;
    // Null limits fall back to the range set above, 0.25 to 0.5, so the five samples run from x =
    // 1 to x = 2. A single sample is refused further down.
    ASSERT_TRUE(SmpCrv(line.get(), nullptr, nullptr, 5, samples, &d0, &d1));
    EXPECT_PNT_NEAR(samples[2], 1.5, 0, 1e-15);
    EXPECT_FALSE(SmpCrv(line.get(), nullptr, nullptr, 1, samples, &d0, &d1));
}

TEST_F(CurveQueryTest, ExtremeValues) {
    CrvPtr semi(CreArcCrv({0, 0}, 1, 0, pi, 1));
    double v;
    // The second argument picks the axis, 0 for x and 1 for y; the third asks for the maximum with
    // 1 and the minimum with -1.
    ASSERT_TRUE(GetCrvExtVal(semi.get(), 1, 1, &v));
    EXPECT_NEAR(v, 1, 1e-15);
    ASSERT_TRUE(GetCrvExtVal(semi.get(), 1, -1, &v));
    EXPECT_NEAR(v, 0, 1e-15);
    ASSERT_TRUE(GetCrvExtVal(semi.get(), 0, -1, &v));
    EXPECT_NEAR(v, -1, 1e-15);
    // A polyline whose lowest point lies inside an arc segment: its minimum is found.
    const Pnt pts[3] = {{0, 2}, {0, 0}, {2, 0}};
    CrvPtr poly(CrePcvCrvPnts(pts, 3));
    PcvOf(poly.get())->Vtx[5] = 1; // the second segment bulges down to y = -1
    // Writing the bulge straight into the vertex array leaves the box as it was, so it has to be
    // recomputed by hand.
    UpdCrvBox(poly.get());
    ASSERT_TRUE(GetCrvExtVal(poly.get(), 1, -1, &v));
    EXPECT_NEAR(v, -1, 1e-15);
    ASSERT_TRUE(GetCrvExtVal(poly.get(), 1, 1, &v));
    EXPECT_NEAR(v, 2, 1e-15);
    EXPECT_NEAR(poly->Box.Ymin, -1, 1e-15);
}

TEST_F(CurveQueryTest, Transforms) {
    CrvPtr arc(CreArcCrv({2, 0}, 1, 0, pi / 2, 1));
    // The vector is the normal of the mirror line: x changes sign, the centre goes to (-2, 0) and
    // the arc now runs clockwise from (-3, 0) to (-2, 1).
    MirCrv(arc.get(), {0, 0}, {1, 0});
    EXPECT_EQ(ArcPrmOf(arc.get()).dir, -1);
    EXPECT_PNT_NEAR(ArcPrmOf(arc.get()).centre, -2, 0, 1e-15);
    EXPECT_EQ(arc->T1.T, 1);
    EXPECT_NEAR(arc->Box.Xmax, -2, 1e-15);
    const Xfm stretch{2, 0, 0, 0, 1, 0};
    // Stretching one axis would make an ellipse of the arc, so the call returns null and leaves
    // the arc as it was; a line takes the same stretch in place.
    EXPECT_EQ(XfmCrv(arc.get(), stretch), nullptr);
    EXPECT_PNT_NEAR(ArcPrmOf(arc.get()).centre, -2, 0, 1e-15);
    CrvPtr line(CreLinCrv({0, 0}, {1, 1}));
    EXPECT_EQ(XfmCrv(line.get(), stretch), line.get());
    Pnt e;
    GetCrvEnd(line.get(), &e);
    EXPECT_PNT_NEAR(e, 2, 1, 0);
    EXPECT_EQ(line->Box.Xmax, 2);
    RotCrv(line.get(), {0, 0}, pi / 2);
    GetCrvEnd(line.get(), &e);
    EXPECT_PNT_NEAR(e, -1, 2, 1e-15);
    // Scaling about the arc's own centre changes the radius alone. The move then brings the centre
    // to the origin, so the quarter arc spans (-3, 0) to (0, 3).
    SclCrv(arc.get(), {-2, 0}, 3);
    EXPECT_NEAR(ArcPrmOf(arc.get()).radius, 3, 1e-15);
    MovCrv(arc.get(), {2, 0});
    EXPECT_PNT_NEAR(ArcPrmOf(arc.get()).centre, 0, 0, 1e-15);
    EXPECT_NEAR(arc->Box.Ymax, 3, 1e-15);
    EXPECT_NEAR(arc->Box.Xmin, -3, 1e-15);
}

TEST_F(CurveQueryTest, PolylineCurves) {
    const Pnt pts[4] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    CrvPtr poly(CrePcvCrvPnts(pts, 4));
    EXPECT_EQ(GetPcvCrvCnt(poly.get()), 4);
    BlgSeg s;
    EXPECT_TRUE(GetPcvCrvSeg(poly.get(), 2, &s));
    EXPECT_FALSE(GetPcvCrvSeg(poly.get(), 3, &s));
    const double t0 = 0.5, t1 = 2.5;
    // Trimming works in place and renumbers: the cut points become the new end vertices, so four
    // vertices remain and T runs from 0 to 3 again.
    ASSERT_EQ(TrmPcvCrv(poly.get(), &t0, &t1), poly.get());
    EXPECT_EQ(GetPcvCrvCnt(poly.get()), 4);
    EXPECT_EQ(poly->T1.T, 3);
    Pnt p;
    GetCrvStart(poly.get(), &p);
    EXPECT_PNT_NEAR(p, 0.5, 0, 0);
}

TEST_F(CurveQueryTest, Dumps) {
    CrvPtr line(CreLinCrv({0, 0}, {1, 2}));
    EXPECT_EQ(Capture([&](std::FILE* f) { DmpCrv(line.get(), f); }),
              "\nThe curve is a 2d line\nThe start parameter of the curve is\t 0.000000000000\n"
              "The  end  parameter of the curve is\t 1.000000000000\n"
              "First endpoint\t\t 0.000000000000\t 0.000000000000\n"
              "Second endpoint\t\t 1.000000000000\t 2.000000000000\n");
    CrvPtr arc(CreArcCrv({0, 0}, 1, 0, pi / 2, 1));
    const std::string text = Capture([&](std::FILE* f) { DmpCrv(arc.get(), f); });
    EXPECT_NE(text.find("The curve is a 2d arc\n"), std::string::npos);
    // The sweep is printed in radians and then in degrees.
    EXPECT_NE(text.find("Sweep\t\t\t 1.570796326795\t 90.000000000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Direction\t\t\t 1\n"), std::string::npos);
    CrvPtr circle(CreCirCrv({0, 0}, 1));
    EXPECT_NE(Capture([&](std::FILE* f) { DmpCrv(circle.get(), f); }).find("2d circle"), std::string::npos);
}

} // namespace
