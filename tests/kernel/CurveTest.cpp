/*
 * Checks how curves are built, evaluated, copied, given a range and reversed, together with the
 * boxes and record pools that go with them. Many expectations rest on how T is laid out: a line or
 * a single arc runs from 0 to 1, a full circle from 0 to 2 as two half turns, and a polyline by
 * one for each segment. Table-driven tests name each row with SCOPED_TRACE. Tests of tolerances
 * and pool sizes change settings outside their own curves, so they set them before building
 * anything. The last group reverses curves and compares them with a copy taken beforehand, since
 * RevCrv works in place.
 */
#include "ContourSupport.h"
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvEdit.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrQry.h"
#include "kernel/Pcv.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

using namespace test_support;

using CurveTest = KernelTest;
using std::numbers::pi;

// The point starts as NAN, so that a failed evaluation cannot pass for a real position in the
// comparison that follows.
Pnt PointAt(const Crv* c, double t) {
    Pnt p{NAN, NAN};
    EXPECT_TRUE(GetCrvPnt(c, {t, 0}, &p));
    return p;
}

// A sweep that reaches 2 pi, to within a small tolerance, becomes a full circle: T ends at 2 and
// the bulge is 1 or -1, that of a half turn. Other sweeps stay one segment ending at T = 1, with
// the bulge tan(sweep / 4). A sweep of 3 pi is cut down to one turn, while -2 pi does not count as
// a full turn.
TEST_F(CurveTest, FullCircleRuleOfTheArcConstructor) {
    const struct {
        const char* name;
        double sweep;
        int dir;
        double end;
        int endJ;
        double bulge;
    } cases[] = {
        {"full turn", 2 * pi, 1, 2, 1, 1},
        {"full turn clockwise", 2 * pi, 0, 2, 1, -1},
        {"within half a resolution", 2 * pi - 0.5e-12, 1, 2, 1, 1},
        {"more than a turn", 3 * pi, 1, 2, 1, 1},
        {"two resolutions short", 2 * pi - 2e-12, 1, 1, 0, std::tan((2 * pi - 2e-12) / 4)},
        {"negative sweep", -2 * pi, 1, 1, 0, std::tan(-pi / 2)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CrvPtr c(CreArcCrv({1, 2}, 3, 0, k.sweep, k.dir));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Type, CrvArc);
        EXPECT_EQ(c->T0.T, 0);
        EXPECT_EQ(c->T0.J, 0);
        EXPECT_EQ(c->T1.T, k.end);
        EXPECT_EQ(c->T1.J, k.endJ);
        // Close to tan(pi / 2) the bulge is so steep that rounding decides its digits: a sweep
        // 2e-12 short of a turn gives about 2e12. For such rows the size alone is checked.
        if (std::fabs(k.bulge) < 1e6) {
            EXPECT_NEAR(ArcOf(c.get())->B, k.bulge, 1e-9 * std::fabs(k.bulge));
        } else {
            EXPECT_GT(std::fabs(ArcOf(c.get())->B), 1e6);
        }
        EXPECT_EQ(ArcOf(c.get())->Degen, 0);
    }
    // The clockwise circle passes below its centre first.
    CrvPtr cw(CreArcCrv({0, 0}, 1, 0, 2 * pi, 0));
    EXPECT_PNT_NEAR(PointAt(cw.get(), 0.5), 0, -1, 1e-15);
    EXPECT_PNT_NEAR(PointAt(cw.get(), 1.5), 0, 1, 1e-15);
    EXPECT_TRUE(IsCrvClosed(cw.get()));
}

// An arc of nearly a full turn is one bulge segment whose bulge runs into the thousands: the parameters of
// its two extremes across its circle lie within the resolution of one another, and its ends, a chord of
// micrometres, make its derivative as small. Its box is still the box of its circle, and a loop that a
// short arc closes holds the points of its circle's inside, near the arc's middle as near its ends.
TEST_F(CurveTest, AnArcOfNearlyAFullTurnHasTheBoxOfItsCircle) {
    for (const double res : {1e-12, 5e-5, 1e-3}) {
        TolGuard tolerances;
        SetTol(res);
        for (const double degrees : {300.0, 359.0, 359.9, 359.99}) {
            SCOPED_TRACE(std::to_string(degrees) + " degrees at the resolution " + std::to_string(res));
            // The arc starts at the lowest point of the circle, (3, -6). At 300 degrees it ends at
            // the angle 210 degrees, and the closing arc covers the remaining 60.
            const double start = -pi / 2, sweep = degrees * pi / 180;
            CrvPtr arc(CreArcCrv({3, 4}, 10, start, sweep, 1));
            // Evaluated at the middle of so wide a bulge, a point strays by micrometres.
            EXPECT_NEAR(arc->Box.Xmin, -7, 1e-5);
            EXPECT_NEAR(arc->Box.Ymin, -6, 1e-5);
            EXPECT_NEAR(arc->Box.Xmax, 13, 1e-5);
            EXPECT_NEAR(arc->Box.Ymax, 14, 1e-5);
            // The ring gets a copy because the original still belongs to its CrvPtr.
            CtrPtr ring(CrvCtr({CpyCrv(arc.get()), CreArcCrv({3, 4}, 10, start + sweep, 2 * pi - sweep, 1)}));
            // The first point is about 9.95 from the centre, just inside the radius of 10, and the
            // last lies as close to where the two arcs meet. The outside point below is 10.05
            // away.
            for (const Pnt& p : {Pnt{3.01, 13.95}, Pnt{3, 4}, Pnt{12.95, 4}, Pnt{2.99, -5.95}})
                EXPECT_EQ(PntInsideCtr(ring.get(), p), PntIn) << p.x << ", " << p.y;
            EXPECT_EQ(PntInsideCtr(ring.get(), {3, 14.05}), PntOut);
        }
    }
}

TEST_F(CurveTest, CircleEvaluation) {
    CrvPtr c(CreCirCrv({3, 4}, 2));
    ASSERT_NE(c, nullptr);
    // Parameters beyond the range are held at its ends and do not wrap: 2.5 gives the seam point
    // (5, 4), where wrapping to 0.5 would give (3, 6).
    const struct {
        double t, x, y;
    } cases[] = {{0, 5, 4}, {2, 5, 4}, {1, 1, 4}, {0.5, 3, 6}, {1.5, 3, 2}, {2.5, 5, 4}, {-0.3, 5, 4}};
    for (const auto& k : cases) EXPECT_PNT_NEAR(PointAt(c.get(), k.t), k.x, k.y, 1e-14) << k.t;
    EXPECT_NEAR(c->Box.Xmin, 1, 1e-15);
    EXPECT_NEAR(c->Box.Ymax, 6, 1e-15);
    CrvPtr neg(CreCirCrv({0, 0}, -1)); // a negative radius starts at angle pi
    EXPECT_PNT_NEAR(PointAt(neg.get(), 0), -1, 0, 0);
    // A radius of zero still makes a curve, marked as degenerate, that evaluates to its centre at
    // an inner parameter too.
    CrvPtr dot(CreCirCrv({1, 1}, 0));
    EXPECT_EQ(ArcOf(dot.get())->Degen, 1);
    EXPECT_PNT_NEAR(PointAt(dot.get(), 0.7), 1, 1, 1e-15);
    // Centre, point on the circle, direction: clockwise from the top (0, 2), a quarter turn at T =
    // 0.5 arrives at (2, 0).
    CrvPtr through(CreCirCrvPntDir({0, 0}, {0, 2}, -1));
    EXPECT_EQ(ArcOf(through.get())->B, -1);
    EXPECT_PNT_NEAR(PointAt(through.get(), 0.5), 2, 0, 1e-15);
    CrvPtr same(CreArcCrvCen({0, 0}, {0, 2}, {0, 2}, -1)); // coinciding ends: a counter-clockwise circle
    EXPECT_EQ(same->T1.T, 2);
    EXPECT_EQ(ArcOf(same.get())->B, 1);
}

TEST_F(CurveTest, CollapsedArc) {
    CrvPtr c(CreArcCrv({2, 5}, 0, 0, pi / 2, 1));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ArcOf(c.get())->Degen, 1);
    // The outputs are the point followed by the first and second derivatives. A collapsed arc must
    // give exact zeros for both, not small leftovers.
    for (double t : {0.0, 0.4, 1.0}) {
        Pnt out[3];
        ASSERT_TRUE(EvlCrv(c.get(), {t, 0}, 2, out));
        EXPECT_PNT_NEAR(out[0], 2, 5, 1e-14);
        EXPECT_PNT_NEAR(out[1], 0, 0, 0);
        EXPECT_PNT_NEAR(out[2], 0, 0, 0);
    }
    EXPECT_NEAR(c->Box.Xmin, 2, 1e-14);
    EXPECT_NEAR(c->Box.Xmax, 2, 1e-14);
    EXPECT_NEAR(c->Box.Ymax, 5, 1e-14);
    // The point-and-tangent keeps the start direction of the arc it came from.
    Pnt p, d;
    ASSERT_TRUE(GetCrvStartPntTan(c.get(), &p, &d));
    EXPECT_PNT_NEAR(p, 2, 5, 1e-14);
    Pnt expected;
    BlgStartTan(*ArcOf(c.get()), &expected);
    EXPECT_PNT_NEAR(d, expected.x, expected.y, 1e-15);
    // An arc that starts at angle 0 and runs counter-clockwise sets off upwards.
    EXPECT_GT(d.y, 0);
}

TEST_F(CurveTest, RangesAndMiddles) {
    CrvPtr line(CreLinCrv({0, 0}, {4, 2}));
    EXPECT_EQ(line->T0.T, 0);
    // J on a line is no segment number: its ends carry 1 and 2, and its middle 1.
    EXPECT_EQ(line->T0.J, 1);
    EXPECT_EQ(line->T1.T, 1);
    EXPECT_EQ(line->T1.J, 2);
    CrvPrm mid;
    GetCrvMidPrm(line.get(), &mid);
    EXPECT_EQ(mid.T, 0.5);
    EXPECT_EQ(mid.J, 1);
    CrvPtr circle(CreCirCrv({0, 0}, 1));
    GetCrvMidPrm(circle.get(), &mid);
    EXPECT_EQ(mid.T, 1);
    EXPECT_EQ(mid.J, 1);
    const Pnt pts[5] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}};
    CrvPtr poly(CrePcvCrvPnts(pts, 5));
    EXPECT_EQ(poly->T1.T, 4);
    EXPECT_EQ(poly->T1.J, 3);
    // Four segments give a middle of T = 2, right on a vertex. J names the segment that begins
    // there, not the one that ends there; the circle's middle at T = 1 likewise belongs to the
    // second half.
    GetCrvMidPrm(poly.get(), &mid);
    EXPECT_EQ(mid.T, 2);
    EXPECT_EQ(mid.J, 2);
    EXPECT_EQ(poly->Box.Xmax, 2);
    Pnt m, d;
    // The direction -1 turns the tangent round. It keeps its length, so the result is (-4, -2) and
    // not a unit vector.
    ASSERT_TRUE(GetCrvMidTan(line.get(), -1, &m, &d));
    EXPECT_PNT_NEAR(m, 2, 1, 0);
    EXPECT_PNT_NEAR(d, -4, -2, 0);
    EXPECT_NEAR(GetCrvStartAng(line.get()), std::atan2(2, 4), 1e-15);
}

TEST_F(CurveTest, ClosedCurvesAndRangeTests) {
    CrvPtr circle(CreCirCrv({0, 0}, 1));
    EXPECT_TRUE(IsCrvClosed(circle.get()));
    CrvPtr part(CpyCrvRngVal(circle.get(), 0, 1.5));
    EXPECT_FALSE(IsCrvClosed(part.get()));
    // The cut at 1.5 falls on the second half of the circle, so the new end keeps J = 1.
    EXPECT_EQ(part->T1.J, 1);
    CrvPtr line(CreLinCrv({0, 0}, {1, 0}));
    EXPECT_FALSE(IsCrvClosed(line.get()));
    SetCrvRngVal(line.get(), 0.3, 0.3);
    EXPECT_TRUE(IsCrvClosed(line.get())); // an empty range counts as closed
    const Pnt loop[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    CrvPtr poly(CrePcvCrvPnts(loop, 4));
    EXPECT_TRUE(IsCrvClosed(poly.get()));

    SetCrvRngVal(line.get(), 0.2, 0.7);
    // The answer is -1 before the range, 1 after it and 0 inside. A parameter short of the start
    // by 0.5e-12 still counts as inside, while a full KrnRes does not.
    EXPECT_EQ(CmpCrvPrm(line.get(), 0.2 - KrnRes), -1);
    EXPECT_EQ(CmpCrvPrm(line.get(), 0.7 + KrnRes), 1);
    EXPECT_EQ(CmpCrvPrm(line.get(), 0.2 - 0.5e-12), 0);
    EXPECT_TRUE(InCrvRng(line.get(), 0.45));
    const double v = 0.71;
    EXPECT_EQ(CmpCrvPrmP(line.get(), &v), 1);
    EXPECT_NEAR(line->Box.Xmin, 0.2, 1e-15);
    EXPECT_NEAR(line->Box.Xmax, 0.7, 1e-15);

    const CrvPrm a{0.5, 1}, b{0.5 + 0.5e-11, 1};
    // On a line of length 1 these parameters lie 0.5e-11 apart, too little for a piece. The calls
    // below are refused because they would put the start after the end, given the range 0.2 to
    // 0.7.
    EXPECT_EQ(CpyCrvRng(line.get(), &a, &b), nullptr);
    EXPECT_EQ(CpyCrvRngVal(line.get(), 0.6, 0.4), nullptr);
    EXPECT_EQ(SetCrvT0Chk(line.get(), {0.8, 1}), nullptr);
    EXPECT_EQ(SetCrvT1Chk(line.get(), {0.1, 1}), nullptr);
    EXPECT_EQ(SetCrvRng(line.get(), &b, &a), nullptr);
    // A null limit takes the curve's own one. That the cut starts at 0.2 also shows that the
    // refused call to SetCrvT0Chk did not move the start.
    CrvPtr cut(CpyCrvRng(line.get(), nullptr, &a));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->T0.T, 0.2);
    EXPECT_EQ(cut->T1.T, 0.5);
    EXPECT_NE(cut->Geom, line->Geom); // a copy never shares its geometry
}

// Whether a range copy is empty goes by its length: a long line or a wide arc covers much length in a
// small step of its parameter, and a piece a few micrometres long is a piece at the pocket resolution.
TEST_F(CurveTest, ARangeCopyIsEmptyByItsLengthNotItsParameters) {
    TolGuard tolerances;
    SetTol(5e-5);
    CrvPtr line(CreLinCrv({0, 0}, {20, 0}));
    CrvPtr arc(CreArcCrv({0, 0}, 10, 0, pi, 1));
    struct Case {
        const char* what;
        const Crv* curve;
        double from, to;
        bool empty;
    };
    // On the 20 mm line a step of 0.0001 is 0.002 mm and a step of 0.00002 is 0.0004 mm. The
    // second is still longer than the resolution of 0.00005 set above, yet it counts as empty, so
    // the limit on length is wider than the resolution itself.
    const Case cases[] = {
        {"2 um of a 20 mm line", line.get(), 0.5, 0.5001, false},
        {"0.4 um of it", line.get(), 0.5, 0.50002, true},
        {"some micrometres of a half circle of radius 10", arc.get(), 0.3, 0.3001, false},
        {"a tenth of that", arc.get(), 0.3, 0.30001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CrvPrm a{c.from, 0}, b{c.to, 0};
        CrvPtr part(CpyCrvRng(c.curve, &a, &b));
        EXPECT_EQ(part == nullptr, c.empty);
        if (part) {
            EXPECT_GT(GetCrvLen(part.get()), KrnZero);
        }
    }
}

TEST_F(CurveTest, OtherConstructors) {
    // A point and an angle say nothing of length; the line comes out 10 long, from (1, 1) to (1,
    // 11).
    CrvPtr dir(CreLinCrvDir({1, 1}, pi / 2));
    Pnt e;
    GetCrvEnd(dir.get(), &e);
    EXPECT_PNT_NEAR(e, 1, 11, 1e-14);
    CrvPtr vec(CreLinCrvVec({1, 1}, {2, 0}));
    GetCrvEnd(vec.get(), &e);
    EXPECT_PNT_NEAR(e, 3, 1, 0);

    CrvPtr arc(CreArcCrv3Pnt({1, 0}, {0, 1}, {-1, 0}));
    // The complement is the rest of the circle between the same ends: the upper half yields the
    // lower one. A line has no such rest, nor has an arc of bulge 0, and both give null.
    CrvPtr cpl(CreArcCrvCpl(arc.get()));
    ASSERT_NE(cpl, nullptr);
    EXPECT_PNT_NEAR(PointAt(cpl.get(), 0.5), 0, -1, 1e-15);
    EXPECT_EQ(CreArcCrvCpl(vec.get()), nullptr);
    CrvPtr flat(CreArcCrvBlg({0, 0}, {1, 0}, 0));
    EXPECT_EQ(CreArcCrvCpl(flat.get()), nullptr);

    // The arc starts and ends where a counter-clockwise circle heads in the two given directions:
    // (1, 0) at its lowest point and (0, 1) at its rightmost.
    CrvPtr round(CreCrnArcCrv({0, 0}, 1, {1, 0}, {0, 1}));
    EXPECT_PNT_NEAR(PointAt(round.get(), 0), 0, -1, 1e-15);
    EXPECT_PNT_NEAR(PointAt(round.get(), 1), 1, 0, 1e-15);
    // Leaving (0, 0) upwards and ending at (2, 0) forces a half circle about (1, 0). With
    // coinciding ends no circle is determined, and the result is null.
    CrvPtr tan(CreArcCrvTan({0, 0}, {0, 1}, {2, 0}));
    EXPECT_PNT_NEAR(PointAt(tan.get(), 0.5), 1, 1, 1e-15);
    EXPECT_EQ(CreArcCrvTan({0, 0}, {0, 1}, {0, 0}), nullptr);
    CrvPtr twoTan(CreArcCrv2Tan({1, 0}, {0, 1}, {0, 1}, {-1, 0}));
    EXPECT_PNT_NEAR(PointAt(twoTan.get(), 0.5), std::sqrt(0.5), std::sqrt(0.5), 1e-15);
    // Here the tangent is given at the end point. The arc is a quarter turn, so its bulge is
    // tan((pi / 2) / 4).
    CrvPtr endTan(CreArcCrvEndTan({1, 0}, {0, 1}, {-1, 0}));
    EXPECT_NEAR(ArcOf(endTan.get())->B, std::tan(pi / 8), 1e-15);
    // Going clockwise from (1, 0) to (0, 1) takes the long way, 270 degrees, which puts the middle
    // at the angle 225 degrees.
    CrvPtr cen(CreArcCrvCen({0, 0}, {1, 0}, {0, 1}, -1));
    EXPECT_PNT_NEAR(PointAt(cen.get(), 0.5), -std::sqrt(0.5), -std::sqrt(0.5), 1e-15);
    CrvPtr twoDir(CreArcCrv2Dir({0, 0}, {0, 0}, {1, 0}, {0, 1}, 1));
    EXPECT_EQ(ArcOf(twoDir.get())->Degen, 1);

    // A corner is a single point with an incoming and an outgoing direction. It can be evaluated,
    // but between its ends it has no one tangent, so GetCrvPntTan fails there while the end
    // tangent is the outgoing direction.
    CrvPtr corner(CreCrnCrv({2, 3}, {1, 0}, {0, 1}));
    EXPECT_EQ(corner->Box.Xmin, 2);
    EXPECT_EQ(corner->Box.Ymax, 3);
    EXPECT_EQ(corner->T1.T, 1);
    Pnt out[2];
    EXPECT_TRUE(EvlCrv(corner.get(), {0.5, 0}, 1, out));
    EXPECT_FALSE(GetCrvPntTan(corner.get(), {0.5, 0}, out, out + 1));
    ASSERT_TRUE(GetCrvEndTan(corner.get(), &e));
    EXPECT_PNT_NEAR(e, 0, 1, 0);

    CrvPtr single(CrePcvCrv1({4, 4}));
    EXPECT_EQ(single->T1.T, 0);
    // One vertex makes no segment, so the index of the last segment is -1.
    EXPECT_EQ(single->T1.J, -1);
    EXPECT_EQ(PcvOf(single.get())->Capacity, 10);
    EXPECT_EQ(single->Box.Xmax, 4);
}

TEST_F(CurveTest, CopiesListsAndBoxes) {
    Lst curves;
    AddLstTail(&curves, CreLinCrv({0, 0}, {1, 1}));
    AddLstTail(&curves, CreArcCrv({5, 0}, 1, 0, pi, 1));
    const Pnt pts[3] = {{0, 0}, {-1, 0}, {-1, -3}};
    AddLstTail(&curves, CrePcvCrvPnts(pts, 3));
    AddLstTail(&curves, CreCrnCrv({0, 9}, {1, 0}, {0, 1}));
    Lst* copies = MapLst<Crv>(&curves, CpyCrv);
    ASSERT_EQ(GetLstCnt(copies), 4);
    Box box;
    ASSERT_TRUE(GetCrvLstBox(copies, &box));
    // Each side comes from another curve: the polyline sets the left and the bottom, the arc the
    // right at 5 + 1, and the corner the top.
    EXPECT_NEAR(box.Xmin, -1, 1e-15);
    EXPECT_NEAR(box.Xmax, 6, 1e-15);
    EXPECT_NEAR(box.Ymin, -3, 1e-15);
    EXPECT_NEAR(box.Ymax, 9, 1e-15);
    Lst empty;
    EXPECT_FALSE(GetCrvLstBox(&empty, &box));
    // Four originals and four copies, with one arc on each side, account for all live records. The
    // counts cover the whole pool, so a curve left over from elsewhere would upset them.
    EXPECT_EQ(CrvPol.Live, 8);
    EXPECT_EQ(ArcPol.Live, 2);
    DelLstFn(copies, DelCrv);
    ForLst(&curves, [](void* c) { DelCrv(static_cast<Crv*>(c)); });
}

TEST_F(CurveTest, CachingPoolsHandOutCleanRecords) {
    SetCrvPoolBlk(4);
    SetArcPoolBlk(4);
    // With this record out, the pool does not become empty each time the loop deletes its curve.
    // The loop then draws on the same block of four, and the growing radius shows that nothing of
    // an earlier arc remains in the new one.
    CrvPtr keep(CreLinCrv({0, 0}, {1, 0})); // one record out, so the pools cache
    for (int i = 0; i < 3; ++i) {
        Crv* c = CreArcCrv({0, 0}, 1 + i, 0, pi, 1);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(BlgRad(*ArcOf(c)), 1 + i, 1e-14);
        DelCrv(c); // goes into the cache, its arc record given back first
    }
    EXPECT_EQ(CrvPol.Slots.size(), 4u);
    EXPECT_EQ(CrvPol.Live, 1);
    EXPECT_EQ(ArcPol.Live, 0);
    keep.reset();
    // Giving back the last live record releases the whole block.
    EXPECT_TRUE(CrvPol.Slots.empty());
    // The block sizes outlast the test, so the 4 must not carry over to the next one.
    SetCrvPoolBlk(0);
    SetArcPoolBlk(0);
}

} // namespace

namespace {

using CurveEditTest = KernelTest;

// The reversed curve passes the same points the other way round.
void ExpectReversed(const Crv* before, const Crv* after) {
    for (double f : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        SCOPED_TRACE(f);
        const double tb = before->T0.T + f * (before->T1.T - before->T0.T);
        const double ta = after->T1.T - f * (after->T1.T - after->T0.T);
        Pnt pb, pa, db, da;
        ASSERT_TRUE(GetCrvPntTan(before, {tb, 0}, &pb, &db));
        ASSERT_TRUE(GetCrvPntTan(after, {ta, 0}, &pa, &da));
        EXPECT_PNT_NEAR(pa, pb.x, pb.y, 1e-12);
        EXPECT_LT(DotVec(da, db), 0);
    }
}

TEST_F(CurveEditTest, ReverseLinesAndArcs) {
    CrvPtr line(CreLinCrv({0, 0}, {10, 0}));
    SetCrvRngVal(line.get(), 0.2, 0.7);
    CrvPtr old(CpyCrv(line.get()));
    // Reversal swaps the geometry end for end and maps t to 1 - t, so the range 0.2 to 0.7 becomes
    // 0.3 to 0.8.
    RevCrv(line.get());
    EXPECT_PNT_NEAR(LinOf(line.get())->P0, 10, 0, 0);
    EXPECT_NEAR(line->T0.T, 0.3, 1e-15);
    EXPECT_NEAR(line->T1.T, 0.8, 1e-15);
    ExpectReversed(old.get(), line.get());

    CrvPtr arc(CreArcCrv({0, 0}, 2, 0, pi / 2, 1));
    SetCrvRngVal(arc.get(), 0.25, 1);
    old.reset(CpyCrv(arc.get()));
    RevCrv(arc.get());
    EXPECT_NEAR(arc->T0.T, 0, 1e-15);
    EXPECT_NEAR(arc->T1.T, 0.75, 1e-15);
    ExpectReversed(old.get(), arc.get());
}

TEST_F(CurveEditTest, ReversedFullCircleKeepsItsRange) {
    CrvPtr circle(CreCirCrv({1, 1}, 2));
    CrvPtr old(CpyCrv(circle.get()));
    // The circle keeps both its range and its J values; what turns round is the direction of its
    // geometry.
    RevCrv(circle.get());
    EXPECT_EQ(circle->T0.T, 0);
    EXPECT_EQ(circle->T0.J, 0);
    EXPECT_EQ(circle->T1.T, 2);
    EXPECT_EQ(circle->T1.J, 1);
    EXPECT_TRUE(IsCrvClosed(circle.get()));
    ExpectReversed(old.get(), circle.get());
    EXPECT_EQ(GetArcGeoDir(*ArcOf(circle.get())), -1);

    // An arc across the seam of its circle stays one range.
    CrvPtr seam(CreCirCrv({0, 0}, 1));
    SetCrvRngVal(seam.get(), 0.5, 1.75);
    old.reset(CpyCrv(seam.get()));
    // On a circle t maps to 2 - t: the range 0.5 to 1.75 becomes 0.25 to 1.5, still rising and in
    // one piece.
    RevCrv(seam.get());
    EXPECT_NEAR(seam->T0.T, 0.25, 1e-15);
    EXPECT_NEAR(seam->T1.T, 1.5, 1e-15);
    ExpectReversed(old.get(), seam.get());
    // Reversing twice gives the curve back.
    RevCrv(seam.get());
    EXPECT_NEAR(seam->T0.T, 0.5, 1e-15);
    EXPECT_NEAR(seam->T1.T, 1.75, 1e-15);
    EXPECT_EQ(ArcOf(seam.get())->B, 1);
}

} // namespace
