/*
 * Checks the geometry of a line or arc stored as two end points and a bulge, against values that
 * can be worked out by hand. The bulge is the tangent of a quarter of the swept angle, positive
 * for counter-clockwise and zero for a straight line. Most cases are half circles of radius 1
 * about the origin, where bulge 1 sweeps pi. Each test builds its own segments and passes results
 * through output arguments, some of which are reused from one call to the next, so the order of
 * calls matters there.
 */
#include "KernelTest.h"

#include "kernel/BlgSeg.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using BulgeSegmentTest = KernelTest;
using std::numbers::pi;

TEST_F(BulgeSegmentTest, HalfCircleBothWays) {
    const struct {
        double b;
        // The start tangent has length 2 here, so BlgStartTan does not return a unit vector.
        double midY, curv, startTanY;
    } cases[] = {{1, -1, 1, -2}, {-1, 1, -1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        const BlgSeg s{-1, 0, c.b, 1, 0};
        Pnt p, d;
        EvlBlg(s, 0.5, &p, &d);
        EXPECT_PNT_NEAR(p, 0, c.midY, 1e-15);
        BlgCen(s, &p);
        EXPECT_PNT_NEAR(p, 0, 0, 1e-15);
        EXPECT_DOUBLE_EQ(BlgRad(s), 1);
        EXPECT_DOUBLE_EQ(BlgLen(s), pi);
        EXPECT_DOUBLE_EQ(BlgCurv(s), c.curv);
        BlgStartTan(s, &d);
        EXPECT_PNT_NEAR(d, 0, c.startTanY, 1e-15);
        BlgEndTan(s, &d);
        EXPECT_PNT_NEAR(d, 0, -c.startTanY, 1e-15);
        EXPECT_EQ(BlgDir(s), c.b > 0 ? 1 : -1);
    }
}

TEST_F(BulgeSegmentTest, StraightSegment) {
    const BlgSeg s{1, 1, 0, 4, 5};
    Pnt p, d;
    EvlBlg(s, 0.25, &p, &d);
    EXPECT_PNT_NEAR(p, 1.75, 2, 1e-15);
    EXPECT_PNT_NEAR(d, 3, 4, 1e-15);
    EXPECT_DOUBLE_EQ(BlgLen(s), 5);
    // A straight segment has no circle: the radius is -1, and BlgCen falls back to the end point.
    EXPECT_EQ(BlgRad(s), -1);
    BlgCen(s, &p);
    EXPECT_PNT_NEAR(p, 4, 5, 0);
    Pnt end, centre{7, 7};
    double r, a, sw;
    int dir;
    // On a straight segment BlgInfo returns false but still writes the end point, while the centre
    // keeps its preset (7, 7).
    EXPECT_FALSE(BlgInfo(s, &centre, &end, &r, &a, &sw, &dir));
    EXPECT_PNT_NEAR(end, 4, 5, 0);
    EXPECT_PNT_NEAR(centre, 7, 7, 0);
    BlgSeg out{};
    EXPECT_EQ(CplBlg(s, &out), nullptr);
    double t;
    EXPECT_TRUE(NearBlg(&s, {4, 1}, &t, &p)); // the perpendicular foot on the chord
    EXPECT_NEAR(t, (3 * 3 + 0 * 4) / 25.0, 1e-15);
}

TEST_F(BulgeSegmentTest, InfoComplementAndParts) {
    const BlgSeg quarter{1, 0, std::tan(pi / 8), 0, 1};
    Pnt c, e;
    double r, a, sw;
    int dir;
    ASSERT_TRUE(BlgInfo(quarter, &c, &e, &r, &a, &sw, &dir));
    EXPECT_PNT_NEAR(c, 0, 0, 1e-15);
    EXPECT_NEAR(r, 1, 1e-15);
    EXPECT_NEAR(a, 0, 1e-15);
    EXPECT_NEAR(sw, pi / 2, 1e-15);
    EXPECT_EQ(dir, 1);

    const BlgSeg half{-1, 0, 1, 1, 0};
    BlgSeg cpl;
    ASSERT_NE(CplBlg(half, &cpl), nullptr);
    Pnt p;
    EvlBlg(cpl, 0.5, &p, nullptr);
    EXPECT_PNT_NEAR(p, 0, 1, 1e-15);
    // The complement runs from the old end to the old start and keeps the sign of the bulge, which
    // takes it through (0, 1).
    EXPECT_EQ(cpl.X0, 1);
    EXPECT_EQ(cpl.B, 1);

    BlgSeg sub;
    SubBlg(half, 0, 1, &sub);
    EXPECT_NEAR(sub.B, 1, 1e-15);
    EXPECT_PNT_NEAR(BlgEnd(sub), 1, 0, 1e-15);
    SubBlg(half, 0.2, 0.6, &sub);
    Pnt p0, p1;
    EvlBlg(half, 0.2, &p0, nullptr);
    EvlBlg(half, 0.6, &p1, nullptr);
    // Both points lie below the x axis, so the atan2 difference cannot wrap. The parameter is not
    // proportional to angle: 0.2 to 0.6 sweeps about 1.476 radians, which gives a bulge near
    // 0.387.
    const double swept = std::atan2(p1.y, p1.x) - std::atan2(p0.y, p0.x);
    EXPECT_NEAR(sub.B, std::tan(swept / 4), 1e-14);
    BlgSeg back;
    SubBlg(half, 0.6, 0.2, &back);
    EXPECT_NEAR(back.B, -sub.B, 1e-15);
    EXPECT_PNT_NEAR(BlgStart(back), p1.x, p1.y, 1e-15);

    BlgSeg first, second;
    SplitBlg(half, &first, &second);
    EXPECT_NEAR(first.B, std::tan(pi / 8), 1e-15);
    EXPECT_PNT_NEAR(BlgEnd(first), 0, -1, 1e-15);
    EXPECT_PNT_NEAR(BlgStart(second), 0, -1, 1e-15);
    // ExtBlg widens the parameter range: the part -1..2 of the first quarter is three quarters.
    BlgSeg ext;
    ASSERT_NE(ExtBlg(first, 0.25, 0.75, &ext), nullptr);
    // A range of zero width gives null.
    EXPECT_EQ(ExtBlg(first, 0.5, 0.5, &ext), nullptr);
}

TEST_F(BulgeSegmentTest, NearestPointAndProjection) {
    const BlgSeg half{-1, 0, 1, 1, 0}; // through (0, -1)
    double t = -7;
    Pnt foot;
    EXPECT_TRUE(NearBlg(&half, {0, -3}, &t, &foot));
    EXPECT_NEAR(t, 0.5, 1e-15);
    EXPECT_PNT_NEAR(foot, 0, -1, 1e-15);
    EXPECT_FALSE(NearBlg(&half, {0, 0}, &t, &foot)); // the centre
    // At the centre every point of the arc is equally near, so t keeps the 0.5 of the call before.
    EXPECT_EQ(t, 0.5);
    EXPECT_FALSE(NearBlg(&half, {-1, 1}, &t, &foot)); // beyond an end, on the missing half
    // Here false comes with a written t, outside 0..1, unlike at the centre.
    EXPECT_TRUE(t < 0 || t > 1);
    EXPECT_FALSE(NearBlg(nullptr, {0, 2}, &t, &foot));
    // The tolerance is tested on |dx| + |dy|: 0.6 + 0.6 exceeds 1 although the distance is 0.85.
    const Pnt q{-std::sqrt(0.5) * (1 + 0.6 * std::sqrt(2.0)), -std::sqrt(0.5) * (1 + 0.6 * std::sqrt(2.0))};
    double dist;
    EXPECT_FALSE(PrjBlg(half, q, 1.0, &t, &dist));
    EXPECT_TRUE(PrjBlg(half, q, 1.3, &t, &dist));
    // The distance handed back is the straight one, about 0.849, not the sum of 1.2 that the
    // tolerance was tested on.
    EXPECT_NEAR(dist, 0.6 * std::sqrt(2.0), 1e-12);
}

TEST_F(BulgeSegmentTest, AxisExtremesAndBoxes) {
    const BlgSeg upper{1, 0, 1, -1, 0}; // counter-clockwise through (0, 1)
    double t[2];
    ASSERT_EQ(BlgAxisPrm(upper, 1, t), 1);
    EXPECT_NEAR(t[0], 0.5, 1e-15);
    // In x the half circle is extreme at its two ends only, where its tangent is vertical.
    ASSERT_EQ(BlgAxisPrm(upper, 0, t), 2);
    EXPECT_NEAR(t[0], 0, 1e-15);
    EXPECT_NEAR(t[1], 1, 1e-15);
    Box box;
    BoxBlg(upper, 0, 1, &box);
    EXPECT_NEAR(box.Xmin, -1, 1e-15);
    EXPECT_NEAR(box.Ymax, 1, 1e-15);
    EXPECT_NEAR(box.Ymin, 0, 1e-15);
    BoxBlg(upper, 0, 0.25, &box); // the top lies outside this part
    // Parameter 0.25 lies at (0.8, 0.6), so the box should reach only to about 0.6.
    EXPECT_LT(box.Ymax, 0.99);
}

TEST_F(BulgeSegmentTest, SweepsAndAngles) {
    const BlgSeg circle{1, 0, 1, -1, 0};
    // Parameters from 1 to 2 run over the complement, so 0 to 2 is the full circle.
    EXPECT_NEAR(BlgRngSweep(circle, 0, 2), 2 * pi, 1e-15);
    EXPECT_NEAR(BlgRngSweep(circle, 0.5, 1.5), pi, 1e-14);
    EXPECT_NEAR(BlgRngSweep(circle, 0, 1), pi, 1e-15);
    EXPECT_NEAR(BlgRngSweep(circle, 1.0, 1.5), pi / 2, 1e-14);
    // Parameter 0.75 lies about 36.9 degrees before the joint at 1 and 1.25 as far after it, 73.7
    // degrees in all, where even spacing would give 90.
    EXPECT_NEAR(BlgRngSweep(circle, 0.75, 1.25), 2 * (pi / 2 - 2 * std::atan(0.5)), 1e-14);
    // Parameter 1.5 is three quarters round from the start, yet this angle equals the part past 1,
    // while BlgAngPrm2 takes the whole 3 pi / 2. The two are not plain inverses.
    EXPECT_NEAR(BlgPrmAng2(circle, 1.5), pi / 2, 1e-14);
    EXPECT_NEAR(BlgAngPrm2(circle, 3 * pi / 2), 1.5, 1e-14);
    Pnt c;
    ASSERT_TRUE(CirCenPntTan({0, 0}, {1, 0}, {0, 2}, &c));
    EXPECT_PNT_NEAR(c, 0, 1, 1e-15);
    EXPECT_FALSE(CirCenPntTan({0, 0}, {1, 0}, {3, 0}, &c)); // on the tangent line
}

TEST_F(BulgeSegmentTest, HigherDerivativesMatchTheRationalForm) {
    const BlgSeg s{2, 1, -0.7, -1, 3};
    for (double t : {0.0, 0.3, 0.8}) {
        SCOPED_TRACE(t);
        Pnt d[4], p, d1;
        // Order 3 fills four entries, the point itself first.
        ASSERT_EQ(EvlBlgDer(s, t, 3, d), 1);
        EvlBlg(s, t, &p, &d1);
        EXPECT_PNT_NEAR(d[0], p.x, p.y, 1e-13);
        EXPECT_PNT_NEAR(d[1], d1.x, d1.y, 1e-12);
        // The second derivative against a central difference of the first.
        const double h = 1e-5;
        Pnt a, b;
        EvlBlg(s, t + h, nullptr, &a);
        // At t = 0 this samples just before the start, so EvlBlg has to continue smoothly outside
        // 0..1.
        EvlBlg(s, t - h, nullptr, &b);
        EXPECT_PNT_NEAR(d[2], (a.x - b.x) / (2 * h), (a.y - b.y) / (2 * h), 1e-5);
    }
}

} // namespace
