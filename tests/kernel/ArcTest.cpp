/*
 * Checks the arc record, which stores two end points and a bulge B, the tangent of a quarter of
 * the signed sweep, and the functions that build, query and change it. The ArcGeoTest cases build
 * quarter arcs or a unit circle and compare evaluation, projection, boxes, extremes, offsets and
 * transforms with values worked out by hand. The ArcConsTest cases cover the constructors, first
 * those filling a caller's BlgSeg, then those returning pooled records that must go back through
 * DelArcGeo. Degen runs through both groups: it marks an arc collapsed to its centre while the
 * ends and bulge stay in the record.
 */
#include "KernelTest.h"

#include "kernel/ArcCons.h"
#include "kernel/Xfm.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using ArcGeoTest = KernelTest;
using ArcConsTest = KernelTest;
using std::numbers::pi;

// A full circle stored as its first half: bulge 1 from (1, 0) to (-1, 0) runs counter-clockwise
// through (0, 1). Parameters from 1 to 2 address the other half, so callers pass 0 to 2 for the
// whole circle.
ArcGeo UnitCircle() {
    ArcGeo a;
    SetBlg({1, 0}, 1, {-1, 0}, &a);
    return a;
}

// A counter-clockwise (dir 1) or clockwise arc of the given radius about the origin over a quarter.
ArcGeo Quarter(double r, int dir) {
    ArcGeo a;
    // The sweep is passed as a positive angle and dir gives its sign, so dir 1 ends at (0, r) and
    // dir -1 at (0, -r).
    ArcValCen({0, 0}, r, 0, pi / 2, dir, &a);
    return a;
}

TEST_F(ArcGeoTest, CircleRecordOverBothHalves) {
    const ArcGeo c = UnitCircle();
    // The parameter is not proportional to the angle: the speed is 2 at t = 0 but 4 at t = 0.5.
    // The last three rows pin down that values outside 0 to 2, and NaN, still succeed and yield
    // the point (1, 0).
    const struct {
        double t, x, y, dx, dy;
    } cases[] = {{0, 1, 0, 0, 2},    {0.5, 0, 1, -4, 0}, {1.5, 0, -1, 4, 0}, {2, 1, 0, 0, 2},
                 {-0.3, 1, 0, 0, 2}, {2.5, 1, 0, 0, 2},  {NAN, 1, 0, 0, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.t);
        Pnt out[3];
        ASSERT_TRUE(EvlArcGeo(c, k.t, 2, out));
        EXPECT_PNT_NEAR(out[0], k.x, k.y, 1e-15);
        EXPECT_PNT_NEAR(out[1], k.dx, k.dy, 1e-14);
    }
    EXPECT_NEAR(GetArcGeoSwp(c, 0, 2), 2 * pi, 1e-15);
    EXPECT_NEAR(GetArcGeoSwp(c, 0, 1), pi, 1e-15);
    EXPECT_NEAR(GetArcGeoSwp(c, 0.5, 1.5), pi, 1e-14);
    EXPECT_NEAR(GetArcGeoLen(c, 0, 2), 2 * pi, 1e-14);
    EXPECT_NEAR(GetArcGeoLen(c, 0.5, 1.5), pi, 1e-14);
    EXPECT_NEAR(GetArcGeoLen(c, 1.0, 1.5), pi / 2, 1e-14);
    double t;
    Pnt foot;
    ASSERT_TRUE(PrjPntArcGeo(c, 0, 2, {0, 0}, &t, &foot)); // the centre: the middle of the range
    EXPECT_EQ(t, 1);
    EXPECT_PNT_NEAR(foot, -1, 0, 1e-15);
    ASSERT_TRUE(PrjPntArcGeo(c, 0, 2, {0, -3}, &t, &foot)); // on the second half
    EXPECT_NEAR(t, 1.5, 1e-15);
    // The nearest point lies at t = 1.5, beyond the range's end at 1.2, so the projection reports
    // failure instead of clamping to an end.
    EXPECT_FALSE(PrjPntArcGeo(c, 0, 1.2, {0, -3}, &t, &foot));
    Box box;
    GetArcGeoBox(c, 0.5, 1.5, &box); // a range past 1: the whole circle's square
    EXPECT_NEAR(box.Xmax, 1, 1e-15);
    EXPECT_NEAR(box.Ymin, -1, 1e-15);
    GetArcGeoBox(c, 0, 1, &box);
    EXPECT_NEAR(box.Ymin, 0, 1e-15);
    EXPECT_NEAR(GetArcGeoAngAt(c, 0.5), pi / 2, 1e-14);
    EXPECT_NEAR(GetArcGeoPrmAt(c, 3 * pi / 2), 1.5, 1e-14);
}

TEST_F(ArcGeoTest, Queries) {
    ArcGeo q = Quarter(2, -1); // clockwise from angle 0 to -pi/2
    Pnt c;
    GetArcGeoCen(q, &c);
    EXPECT_PNT_NEAR(c, 0, 0, 1e-15);
    EXPECT_NEAR(GetArcGeoRad(q), 2, 1e-15);
    EXPECT_EQ(GetArcGeoDir(q), -1);
    double curv;
    ASSERT_TRUE(GetArcGeoCurv(q, &curv));
    // Curvature carries the direction's sign: clockwise at radius 2 gives -1/2.
    EXPECT_NEAR(curv, -0.5, 1e-15);
    // Setting the flag alone is enough: radius, direction, bulge and length now read 0 and the
    // curvature query fails, though the stored ends and bulge are untouched.
    q.Degen = 1;
    EXPECT_EQ(GetArcGeoRad(q), 0);
    EXPECT_EQ(GetArcGeoDir(q), 0);
    EXPECT_EQ(GetArcGeoBlg(q), 0);
    EXPECT_FALSE(GetArcGeoCurv(q, &curv));
    EXPECT_EQ(GetArcGeoLen(q, 0, 1), 0);
    Pnt out[2];
    EvlArcGeo(q, 0.3, 1, out); // a collapsed arc is its centre
    EXPECT_PNT_NEAR(out[0], 0, 0, 1e-15);
    EXPECT_PNT_NEAR(out[1], 0, 0, 0);
    Pnt p, d;
    GetArcGeoPntTan(q, 0, &p, &d); // keeps the direction of the arc it came from
    EXPECT_PNT_NEAR(p, 0, 0, 1e-15);
    EXPECT_LT(d.y, 0);
}

TEST_F(ArcGeoTest, ExtremesOnTheArcOnly) {
    Lst list;
    const ArcGeo q = Quarter(1, 1);
    // The quarter has one extreme in x, the maximum at its start (1, 0); the circle's minimum at x
    // = -1 lies off the arc and must not be listed.
    EXPECT_EQ(GetArcGeoExt(q, 0, 1, 0, &list), 1);
    auto* e = static_cast<ExtPnt*>(GetLstHeadData(&list));
    EXPECT_NEAR(e->T, 0, 1e-15);
    EXPECT_EQ(e->J, 0);
    EXPECT_EQ(e->Val, 1);
    EXPECT_EQ(e->Sgn, 1);
    const ArcGeo c = UnitCircle();
    EXPECT_EQ(GetArcGeoExt(c, 0, 2, 1, &list), 2);
    // The second y extreme is the minimum at (0, -1), so Sgn is -1 where the maximum above had 1,
    // and J repeats the axis asked for.
    e = static_cast<ExtPnt*>(GetLstTailData(&list));
    EXPECT_NEAR(e->T, 1.5, 1e-14);
    EXPECT_EQ(e->J, 1);
    EXPECT_EQ(e->Val, -1);
    EXPECT_EQ(e->Sgn, -1);
    // The entries are heap blocks to be freed one by one, while the list head itself is a local.
    ForLst(&list, KrnFree);
}

TEST_F(ArcGeoTest, OffsetsGrowShrinkAndCollapse) {
    const ArcGeo ccw = Quarter(5, 1);
    const ArcGeo cw = Quarter(5, -1);
    // The new radius is the old one plus dir times dist: 5 + 3 = 8 counter-clockwise, 5 - 3 = 2
    // clockwise. A result of zero or less collapses the arc, which still counts as success.
    const struct {
        const char* name;
        const ArcGeo& arc;
        double dist, radius;
        bool collapsed;
    } cases[] = {{"outward", ccw, 3, 8, false},         {"inward", ccw, -4.9, 0.1, false},
                 {"to the centre", ccw, -5, 0, true},   {"past the centre", ccw, -7, 0, true},
                 {"clockwise inward", cw, 3, 2, false}, {"clockwise outward", cw, -1, 6, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ArcGeo off;
        EXPECT_TRUE(OffArcGeo(k.arc, k.dist, &off));
        EXPECT_EQ(off.Degen, k.collapsed ? 1 : 0);
        EXPECT_NEAR(GetArcGeoRad(off), k.radius, 1e-12);
        // The bulge depends on the sweep alone, so a change of radius leaves it as it was, even on
        // collapse.
        EXPECT_EQ(off.B, k.arc.B);
        Pnt p;
        EvlArcGeo(off, 0.5, 0, &p);
        EXPECT_NEAR(LenVec(p), k.radius, 1e-12);
    }
    // In place, as the curve operations call it.
    ArcGeo a = ccw;
    OffArcGeo(a, -5, &a);
    EXPECT_EQ(a.Degen, 1);
    // BlgRad works from the stored ends and bulge and ignores Degen, unlike GetArcGeoRad, which
    // gives 0 here.
    EXPECT_NEAR(BlgRad(a), 5, 1e-12); // the record of the arc it came from is kept
}

TEST_F(ArcGeoTest, CollapsedArcGrowsOutOfItsCentre) {
    ArcGeo dot = Quarter(5, 1);
    dot.Degen = 1;
    ArcGeo out;
    // The kept record supplies the shape: its start (5, 0) is scaled by 2/5 to (2, 0).
    EXPECT_TRUE(OffArcGeo(dot, 2, &out));
    EXPECT_EQ(out.Degen, 0);
    EXPECT_NEAR(GetArcGeoRad(out), 2, 1e-12);
    EXPECT_PNT_NEAR(BlgStart(out), 2, 0, 1e-12);
    // A negative distance scales by -2/5, so the start lands at (-2, 0). The call returns false,
    // yet the output is filled in.
    EXPECT_FALSE(OffArcGeo(dot, -2, &out)); // the reflected arc
    EXPECT_NEAR(GetArcGeoRad(out), 2, 1e-12);
    EXPECT_PNT_NEAR(BlgStart(out), -2, 0, 1e-12);
    // A collapsed record of zero size has no radius to rescale by: it stays collapsed, no NaN.
    ArcGeo point;
    SetBlg({3, 4}, 1, {3, 4}, &point);
    point.Degen = 1;
    EXPECT_FALSE(OffArcGeo(point, 2, &out));
    EXPECT_EQ(out.Degen, 1);
    EXPECT_PNT_NEAR(BlgStart(out), 3, 4, 0);
    Pnt p[2];
    EvlArcGeo(out, 0.5, 1, p);
    EXPECT_TRUE(std::isfinite(p[0].x) && std::isfinite(p[0].y));
}

TEST_F(ArcGeoTest, RecordOperations) {
    const ArcGeo q = Quarter(1, 1);
    ArcGeo r;
    RevArcGeo(q, &r);
    EXPECT_PNT_NEAR(BlgStart(r), 0, 1, 1e-15);
    EXPECT_EQ(r.B, -q.B);
    ASSERT_NE(CplArcGeo(q, &r), nullptr);
    // The two arcs sweep pi/2 and 3 pi/2, and tan(pi/8) times tan(3 pi/8) is 1, hence the
    // reciprocal. A straight segment has bulge 0 and so no complement.
    EXPECT_NEAR(r.B, 1 / q.B, 1e-15);
    ArcGeo straight;
    SetBlg({0, 0}, 0, {1, 0}, &straight);
    EXPECT_EQ(CplArcGeo(straight, &r), nullptr);

    // The second vector is the normal of the mirror line, not its direction: (1, 0) goes to (-1,
    // 0) while (0, 1) stays in place.
    MirArcGeo(q, {0, 0}, {1, 0}, &r);
    EXPECT_PNT_NEAR(BlgEnd(r), 0, 1, 1e-15);
    EXPECT_PNT_NEAR(BlgStart(r), -1, 0, 1e-15);
    EXPECT_EQ(r.B, -q.B);
    // The vector is the shift added after scaling, (1 - factor) times the fixed point: (0, 1)
    // becomes (0, 2) and then (-1, 2).
    SclArcGeo(q, {(1 - 2) * 1.0, 0}, 2, &r); // about (1, 0) by 2
    EXPECT_PNT_NEAR(BlgStart(r), 1, 0, 1e-15);
    EXPECT_PNT_NEAR(BlgEnd(r), -1, 2, 1e-15);

    ArcGeo x = q;
    const Xfm stretch{2, 0, 0, 0, 1, 0};
    // An uneven stretch would turn the circle into an ellipse, which the record can't hold. Input
    // and output are the same object, so the checks below show that a refusal leaves it unchanged.
    EXPECT_FALSE(XfmArcGeo(x, stretch, &x));
    EXPECT_EQ(x.X0, q.X0);
    EXPECT_EQ(x.B, q.B);
    const Xfm mirror{1, 0, 0, 0, -1, 0};
    EXPECT_TRUE(XfmArcGeo(x, mirror, &x));
    EXPECT_EQ(x.B, -q.B);
    EXPECT_PNT_NEAR(BlgEnd(x), 0, -1, 1e-15);
}

TEST_F(ArcConsTest, ValuesForms) {
    BlgSeg s;
    ArcValCen({0, 0}, 1, 0, pi / 2, 1, &s);
    EXPECT_PNT_NEAR(BlgStart(s), 1, 0, 1e-15);
    EXPECT_PNT_NEAR(BlgEnd(s), 0, 1, 1e-15);
    EXPECT_NEAR(s.B, 0.41421356237309503, 1e-15);
    // Direction 0 is taken as clockwise, just like -1.
    ArcValCen({0, 0}, 1, 0, pi / 2, 0, &s);
    EXPECT_PNT_NEAR(BlgEnd(s), 0, -1, 1e-15);
    EXPECT_NEAR(s.B, -std::tan(pi / 8), 1e-15);

    // The middle point picks the side: through (0, 1) the half circle is counter-clockwise,
    // through (0, -1) clockwise, and collinear points give a straight segment of bulge 0.
    EXPECT_NEAR(ArcVal3Pnt({1, 0}, {0, 1}, {-1, 0}, &s)->B, 1, 1e-15);
    EXPECT_NEAR(ArcVal3Pnt({1, 0}, {0, -1}, {-1, 0}, &s)->B, -1, 1e-15);
    EXPECT_EQ(ArcVal3Pnt({0, 0}, {1, 0}, {2, 0}, &s)->B, 0);
    // Leaving the origin upwards and ending at (2, 0) takes a clockwise half circle, hence -1.
    // Coinciding ends or a zero tangent give null.
    EXPECT_NEAR(ArcValTan({0, 0}, {0, 1}, {2, 0}, &s)->B, -1, 1e-15);
    EXPECT_EQ(ArcValTan({0, 0}, {0, 1}, {0, 0}, &s), nullptr);
    EXPECT_EQ(s.B, 0);
    EXPECT_EQ(ArcValTan({0, 0}, {0, 0}, {1, 0}, &s), nullptr);
    // Both directions of one circle imply the same bulge.
    EXPECT_NEAR(ArcVal2Tan({1, 0}, {0, 1}, {0, 1}, {-1, 0}, &s)->B, std::tan(pi / 8), 1e-15);
    EXPECT_EQ(ArcVal2Tan({1, 0}, {-1, 1}, {0, 1}, {-1, 1}, &s), nullptr); // straight

    EXPECT_NEAR(ArcValCenEnds({1, 0}, {0, 1}, {0, 0}, 1, &s)->B, std::tan(pi / 8), 1e-15);
    // The same ends taken clockwise sweep 3 pi/2, the long way round.
    EXPECT_NEAR(ArcValCenEnds({1, 0}, {0, 1}, {0, 0}, -1, &s)->B, -std::tan(3 * pi / 8), 1e-14);
    EXPECT_NEAR(ArcValCenEnds({1, 0}, {-1, 0}, {0, 0}, 1, &s)->B, 1, 1e-15);
    EXPECT_NEAR(ArcValCenEnds({1, 0}, {-1, 0}, {0, 0}, -1, &s)->B, -1, 1e-15);

    // Each end lies at the radius to the right of its travel direction: (1, 0) gives (0, -1) and
    // (0, 1) gives (1, 0). The sweep is the turn between the directions, here pi/2.
    ArcValCrn({0, 0}, 1, {1, 0}, {0, 1}, &s);
    EXPECT_PNT_NEAR(BlgStart(s), 0, -1, 1e-15);
    EXPECT_PNT_NEAR(BlgEnd(s), 1, 0, 1e-15);
    EXPECT_NEAR(s.B, std::tan(pi / 8), 1e-15);
    ArcValCrn({0, 0}, 1, {1, 0}, {-1, 0}, &s); // a reversal: the counter-clockwise half circle
    EXPECT_PNT_NEAR(BlgEnd(s), 0, 1, 1e-15);
    EXPECT_EQ(s.B, 1);
    // The outgoing direction points at -120 degrees, so the sweep is -2 pi/3 and a quarter of it
    // is -pi/6.
    ArcValCrn({0, 0}, 1, {1, 0}, {-0.5, -std::sqrt(0.75)}, &s);
    EXPECT_NEAR(s.B, std::tan(-pi / 6), 1e-15);
    // The directions need not be unit vectors: with (3, 0) and radius 2 the end is still 2 from
    // the centre.
    ArcValCrn({0, 0}, 2, {3, 0}, {3, 0}, &s); // equal directions: a zero-sweep arc
    EXPECT_EQ(s.B, 0);
    EXPECT_PNT_NEAR(BlgEnd(s), 0, -2, 0);

    // Each end is set off from its own centre, so the end is (5 + 1, 0), while the bulge comes
    // from the turn between the directions.
    ArcVal2Dir({0, 0}, {5, 0}, {1, 0}, {0, 1}, 1, &s);
    EXPECT_PNT_NEAR(BlgStart(s), 0, -1, 1e-15);
    EXPECT_PNT_NEAR(BlgEnd(s), 6, 0, 1e-15);
    EXPECT_NEAR(s.B, std::tan(pi / 8), 1e-15);
}

TEST_F(ArcConsTest, RecordForms) {
    ArcGeo* crn = CreCrnArcGeo({2, 3}, 0, {1, 0}, {0, 1});
    ASSERT_NE(crn, nullptr);
    EXPECT_EQ(crn->Degen, 1);
    // With radius 0 the record is built at radius 1 and flagged collapsed, which keeps a size that
    // a later offset can rescale.
    EXPECT_NEAR(BlgRad(*crn), 1, 1e-15);
    DelArcGeo(crn);

    ArcGeo* dir = CreArcGeo2Dir({0, 0}, {5, 0}, {1, 0}, {0, 1}, 1);
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->Degen, 1);
    DelArcGeo(dir);

    double end = 0;
    ArcGeo* circle = CreArcGeoCen({1, 1}, 2, 0, 2 * pi, 1, &end);
    ASSERT_NE(circle, nullptr);
    // A full turn is stored as a half circle with bulge 1, and the end parameter 2 tells the
    // caller that the range covers both halves.
    EXPECT_EQ(end, 2);
    EXPECT_NEAR(circle->B, 1, 1e-15);
    DelArcGeo(circle);

    ArcGeo* dot = CreCirGeoPnt({1, 1}, {1, 1});
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Degen, 1);
    EXPECT_NEAR(BlgRad(*dot), 1, 1e-15); // built with 0.1 times the zero factor
    DelArcGeo(dot);

    // The arc from (1, 0) to (0, 1) that arrives heading in -x: the counter-clockwise quarter.
    ArcGeo* endTan = CreArcGeoEndTan({1, 0}, {0, 1}, {-1, 0});
    ASSERT_NE(endTan, nullptr);
    EXPECT_PNT_NEAR(BlgStart(*endTan), 1, 0, 0);
    EXPECT_NEAR(endTan->B, std::tan(pi / 8), 1e-15);
    DelArcGeo(endTan);

    EXPECT_EQ(CreArcGeoTan({0, 0}, {1, 0}, {0, 0}), nullptr); // the record went back to the pool
    // The live count reaches zero only if each record created above was deleted, so any
    // constructor call added here needs its own DelArcGeo.
    EXPECT_EQ(ArcPol.Live, 0);
}

} // namespace
