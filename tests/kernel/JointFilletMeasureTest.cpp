#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/ArcGeo.h"
#include "kernel/CrvFil.h"
#include "kernel/CrvJoin.h"
#include "kernel/CrvMeas.h"
#include "kernel/CrvQry.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"

#include <cmath>
#include <numbers>

namespace {

using namespace test_support;

using JointTest = KernelTest;
using FilletTest = KernelTest;
using MeasureTest = KernelTest;
using std::numbers::pi;

Pnt Start(const Crv* c) {
    Pnt p;
    GetCrvStart(c, &p);
    return p;
}
Pnt End(const Crv* c) {
    Pnt p;
    GetCrvEnd(c, &p);
    return p;
}

TEST_F(JointTest, LineLine) {
    const struct {
        const char* name;
        Pnt a0, a1, b0, b1;
        Pnt joint;
    } cases[] = {
        {"overshoot at an angle", {0, 0}, {1.1, 0}, {1, -0.1}, {1, 1}, {1, 0}},
        {"collinear with a gap", {0, 0}, {1, 0}, {1.2, 0}, {2, 0}, {2 / 1.8, 0}},
        {"pointing back", {0, 0}, {1, 0}, {1.2, 0}, {0.5, 0}, {1.1, 0}},
        // Bent by less than a thousandth of a radian: the gap closes where it is, not on the line through
        // the far ends 0.04 away.
        {"bent a little with a gap",
         {0, 0},
         {100, 0.04},
         {100.001, 0.04},
         {200, 0},
         {100 + 0.001 * std::hypot(100, 0.04) / (std::hypot(100, 0.04) + std::hypot(99.999, 0.04)), 0.04}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CrvPtr a(CreLinCrv(k.a0, k.a1)), b(CreLinCrv(k.b0, k.b1));
        ASSERT_EQ(JoinCrvs(a.get(), 1, b.get(), 1), 1);
        EXPECT_PNT_NEAR(End(a.get()), k.joint.x, k.joint.y, 1e-12);
        EXPECT_PNT_NEAR(Start(b.get()), k.joint.x, k.joint.y, 1e-12);
        EXPECT_PNT_NEAR(Start(a.get()), k.a0.x, k.a0.y, 1e-12);
        EXPECT_PNT_NEAR(End(b.get()), k.b1.x, k.b1.y, 1e-12);
        EXPECT_NEAR(a->Box.Xmax, std::fmax(k.a0.x, k.joint.x), 1e-12);
    }
    // Travelled backwards: the joint is at the start of the first record.
    CrvPtr a(CreLinCrv({1.1, 0}, {0, 0})), b(CreLinCrv({1, -0.1}, {1, 1}));
    ASSERT_EQ(JoinCrvs(a.get(), -1, b.get(), 1), 1);
    EXPECT_PNT_NEAR(Start(a.get()), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(End(a.get()), 0, 0, 1e-12);
}

TEST_F(JointTest, LineArc) {
    // A line ending near an arc that it crosses twice: the crossing nearer to both joint ends is used.
    CrvPtr line(CreLinCrv({-3, 0.5}, {-0.8, 0.5}));
    CrvPtr arc(CreArcCrv({0, 0}, 1, pi * 0.9, pi * 0.6, 0)); // clockwise from 162 to 54 degrees
    Pnt farEnd, farTan;
    GetCrvEndPntTan(arc.get(), &farEnd, &farTan);
    ASSERT_EQ(JoinCrvs(line.get(), 1, arc.get(), 1), 1);
    const Pnt k{-std::sqrt(0.75), 0.5};
    EXPECT_PNT_NEAR(End(line.get()), k.x, k.y, 1e-12);
    EXPECT_PNT_NEAR(Start(arc.get()), k.x, k.y, 1e-12);
    Pnt e, t;
    GetCrvEndPntTan(arc.get(), &e, &t);
    EXPECT_PNT_NEAR(e, farEnd.x, farEnd.y, 1e-12); // the far end and its tangent are kept
    EXPECT_NEAR(CrsVec(t, farTan), 0, 1e-12);
    EXPECT_GT(DotVec(t, farTan), 0);
    EXPECT_EQ(arc->T0.T, 0);
    EXPECT_EQ(arc->T1.T, 1);
    // The arc first, the line after it.
    CrvPtr arc2(CreArcCrv({0, 0}, 1, 0, pi / 2, 1));
    CrvPtr line2(CreLinCrv({0.1, 1}, {-2, 1}));
    ASSERT_EQ(JoinCrvs(arc2.get(), 1, line2.get(), 1), 1);
    EXPECT_PNT_NEAR(End(arc2.get()), Start(line2.get()).x, Start(line2.get()).y, 1e-12);
    CrvPtr dot(CreArcCrv({0, 0}, 0, 0, pi, 1));
    EXPECT_EQ(JoinCrvs(line.get(), 1, dot.get(), 1), 0);
}

TEST_F(JointTest, ANearlyStraightArcThatMeetsALineAlreadyKeepsItsJoint) {
    // A pocket ring's arc of a few hundredths, all but straight, running on into a line at a slight
    // angle: their crossings are ill-conditioned, and the joint they share is the one to keep.
    TolGuard tolerances;
    SetTol(5e-5); // the pocket's resolution
    const Pnt joint{-1.1275907786553883, 0.81764102978821174};
    CrvPtr arc(CreArcCrv3Pnt({-1.1410624385262058, 0.77593765861829778},
                             {-1.134326608590797, 0.79678934420325476}, joint));
    CrvPtr line(CreLinCrv(joint, {-0.95230085482556692, 1.3114080312252649}));
    ASSERT_EQ(JoinCrvs(arc.get(), 1, line.get(), 1), 1);
    EXPECT_PNT_NEAR(End(arc.get()), joint.x, joint.y, 1e-9);
    EXPECT_PNT_NEAR(Start(line.get()), joint.x, joint.y, 1e-9);
    EXPECT_PNT_NEAR(Start(arc.get()), -1.1410624385262058, 0.77593765861829778, 1e-9);
}

TEST_F(JointTest, ArcsOfOneCircleWithAGap) {
    CrvPtr a(CreArcCrv({0, 0}, 1, 0, 80 * pi / 180, 1));
    CrvPtr b(CreArcCrv({0, 0}, 1, 85 * pi / 180, 95 * pi / 180, 1));
    ASSERT_EQ(JoinCrvs(a.get(), 1, b.get(), 1), 1);
    const Pnt k = End(a.get());
    EXPECT_PNT_NEAR(Start(b.get()), k.x, k.y, 1e-12);
    EXPECT_NEAR(LenVec(k), 1, 1e-9); // the joint stays on the circle, in the gap
    EXPECT_NEAR(std::atan2(k.y, k.x), 82.5 * pi / 180, 1e-9);
    Pnt ta, tb;
    GetCrvEndTan(a.get(), &ta);
    GetCrvStartTan(b.get(), &tb);
    EXPECT_NEAR(CrsVec(ta, tb) / (LenVec(ta) * LenVec(tb)), 0, 1e-9); // tangent at the joint
    EXPECT_PNT_NEAR(Start(a.get()), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(End(b.get()), -1, 0, 1e-12);
}

TEST_F(JointTest, ArcsCrossing) {
    CrvPtr a(CreArcCrv({0, 0}, 1, 0, pi / 2, 1));
    CrvPtr b(CreArcCrv({1.2, 1}, 1, pi, pi / 2, 1));
    SetCrvRngVal(a.get(), 0.2, 0.9);
    ASSERT_EQ(JoinCrvs(a.get(), 1, b.get(), 1), 1);
    EXPECT_EQ(a->T0.T, 0);
    EXPECT_EQ(a->T1.T, 1);
    Box box;
    GetArcGeoBox(*ArcOf(a.get()), 0, 1, &box);
    EXPECT_EQ(a->Box.Xmax, box.Xmax);
    EXPECT_PNT_NEAR(End(a.get()), Start(b.get()).x, Start(b.get()).y, 1e-12);
}

// A ring of a pocket closing over three offsets that cross within a hair: its last arc is a piece of a
// long arc record shorter than the kernel zero of the pocket's resolution, too short to rebuild from its
// far end. The joint left the record as it was and widened the range to the whole record.
TEST_F(JointTest, AnArcPieceTooShortToRebuildKeepsItsRange) {
    TolGuard tolerances;
    SetTol(5e-5);
    CrvPtr longArc(CreArcCrv({0, 0}, 7, 0, pi / 2, 1));
    SetCrvRngVal(longArc.get(), 0.5, 0.50004); // a piece of about 0.44 um
    const Pnt s = Start(longArc.get()), e = End(longArc.get());
    ASSERT_LT(DstPnt(s, e), KrnZero);
    // An arc arriving at the piece's start across it.
    CrvPtr before(CreArcCrv3Pnt({s.x - 2, s.y + 1}, {s.x - 1, s.y + 0.7}, s));
    ASSERT_EQ(JoinCrvs(before.get(), 1, longArc.get(), 1), 1);
    EXPECT_PNT_NEAR(Start(longArc.get()), s.x, s.y, 1e-9);
    EXPECT_PNT_NEAR(End(longArc.get()), e.x, e.y, 1e-9);
    EXPECT_PNT_NEAR(End(before.get()), s.x, s.y, 1e-9);
}

TEST_F(JointTest, MoveOneEnd) {
    CrvPtr line(CreLinCrv({0, 0}, {4, 0}));
    SetCrvEndPnt(line.get(), {4, 4});
    EXPECT_PNT_NEAR(LinOf(line.get())->P1, 4, 4, 0);
    SetCrvRngVal(line.get(), 0.25, 0.75);
    const Pnt keep = Start(line.get());
    SetCrvEndPnt(line.get(), {5, 1});
    EXPECT_PNT_NEAR(End(line.get()), 5, 1, 1e-14);
    EXPECT_PNT_NEAR(Start(line.get()), keep.x, keep.y, 1e-14);
    SetCrvStartPnt(line.get(), {0, 1});
    EXPECT_PNT_NEAR(Start(line.get()), 0, 1, 1e-14);
    EXPECT_PNT_NEAR(End(line.get()), 5, 1, 1e-14);
    // An arc cut to a part keeps its bulge and the other end.
    CrvPtr arc(CreArcCrv({0, 0}, 1, 0, pi, 1));
    SetCrvRngVal(arc.get(), 0.2, 0.7);
    const Pnt arcEnd = End(arc.get());
    const double bulge = ArcOf(arc.get())->B;
    SetCrvStartPnt(arc.get(), {2, 0});
    EXPECT_PNT_NEAR(Start(arc.get()), 2, 0, 1e-13);
    EXPECT_PNT_NEAR(End(arc.get()), arcEnd.x, arcEnd.y, 1e-13);
    EXPECT_EQ(ArcOf(arc.get())->B, bulge);
    EXPECT_NEAR(arc->Box.Xmax, 2, 1e-13);
}

TEST_F(JointTest, BilinearSolver) {
    double x[2], y[2];
    // x y - 2 = 0 and x - y + 1 = 0: (1, 2); (-2, -1) is dropped.
    ASSERT_EQ(SlvBilin(1, 0, 0, -2, 1, -1, 1, x, y), 1);
    EXPECT_NEAR(x[0], 1, 1e-14);
    EXPECT_NEAR(y[0], 2, 1e-14);
    EXPECT_EQ(SlvBilin(1, 0, 0, -2, 0, 0, 1, x, y), 0);
    LinGeo l{{0, 0}, {1, 0}};
    SetLinPrmPnts(&l, {1, 1}, 0.5, {3, 1}, 1.5);
    EXPECT_PNT_NEAR(l.P0, 0, 1, 1e-15);
    EXPECT_PNT_NEAR(l.P1, 2, 1, 1e-15);
}

TEST_F(FilletTest, RightAngle) {
    CrvPtr a(CreLinCrv({0, 0}, {10, 0})), b(CreLinCrv({10, 0}, {10, 10}));
    CrvPrm p1, p2;
    Pnt q1, q2, c;
    ASSERT_TRUE(FilCrvEnds(a.get(), b.get(), 2, &p1, &p2, &q1, &q2, &c));
    EXPECT_NEAR(p1.T, 0.8, 1e-12);
    EXPECT_NEAR(p2.T, 0.2, 1e-12);
    EXPECT_PNT_NEAR(q1, 8, 0, 1e-12);
    EXPECT_PNT_NEAR(q2, 10, 2, 1e-12);
    EXPECT_PNT_NEAR(c, 8, 2, 1e-12);
    // The same joint reached from the other ends of the curves.
    CrvPtr ra(CreLinCrv({10, 0}, {0, 0})), rb(CreLinCrv({10, 10}, {10, 0}));
    ASSERT_TRUE(FilCrvEnds(ra.get(), rb.get(), 2, &p1, &p2, &q1, &q2, &c));
    EXPECT_PNT_NEAR(c, 8, 2, 1e-12);
    EXPECT_NEAR(p1.T, 0.2, 1e-12);
}

TEST_F(FilletTest, Failures) {
    CrvPtr a(CreLinCrv({0, 0}, {1, 0})), b(CreLinCrv({1, 0}, {2, 0}));
    Pnt q1, q2, c;
    EXPECT_FALSE(FilCrvEnds(a.get(), b.get(), 1, nullptr, nullptr, &q1, &q2, &c)); // parallel tangents
    CrvPrm s1{0, 1}, s2{0, 1};
    EXPECT_FALSE(FilCrvIter(a.get(), s1, 0, b.get(), s2, 1, 1, &q1, nullptr, &q2, nullptr, &c));
}

TEST_F(FilletTest, LineAndCircle) {
    // A line touching a circle of radius 1 at its top, and a fillet of radius 0.5 below the line.
    CrvPtr line(CreLinCrv({-3, 1}, {3, 1}));
    CrvPtr circle(CreCirCrv({0, 0}, 1));
    CrvPrm p1{(1.6 + 3) / 6, 1}, p2{0.2, 0};
    Pnt q1, q2, c;
    ASSERT_TRUE(FilCrvCrv(line.get(), &p1, circle.get(), &p2, 0.5, &q1, &q2, &c));
    EXPECT_PNT_NEAR(c, std::sqrt(2.0), 0.5, 1e-9);
    EXPECT_PNT_NEAR(q1, std::sqrt(2.0), 1, 1e-9);
    EXPECT_NEAR(LenVec(q2), 1, 1e-12);
    EXPECT_NEAR(DstPnt(q2, c), 0.5, 1e-9);
}

TEST_F(MeasureTest, SplitCirclesAndPolylines) {
    CrvList l;
    AddLstTail(&l.list, CreCirCrv({0, 0}, 1));
    const Pnt pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    AddLstTail(&l.list, CrePcvCrvPnts(pts, 3));
    AddLstTail(&l.list, CreLinCrv({5, 5}, {6, 6}));
    ASSERT_TRUE(SplCrvLst(&l.list));
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l[0]->T1.T, 1);
    EXPECT_PNT_NEAR(Start(l[1]), -1, 0, 1e-15);
    EXPECT_PNT_NEAR(End(l[1]), 1, 0, 1e-15);
    Pnt m;
    GetCrvMid(l[1], &m);
    EXPECT_PNT_NEAR(m, 0, -1, 1e-15);
    EXPECT_EQ(l[2]->Type, CrvLine);
    EXPECT_PNT_NEAR(End(l[3]), 1, 1, 0);
    CrvList plain;
    AddLstTail(&plain.list, CreLinCrv({0, 0}, {1, 0}));
    EXPECT_FALSE(SplCrvLst(&plain.list));
}

TEST_F(MeasureTest, SpansShortCurvesAndControlPolygons) {
    CrvPtr half(CreArcCrv({0, 0}, 1, 0, pi, 1));
    EXPECT_NEAR(GetCrvSpan(half.get()), 2, 1e-15);
    CrvPtr quarter(CreArcCrv({0, 0}, 1, 0, pi / 2, 1));
    EXPECT_NEAR(GetCrvSpan(quarter.get()), std::sqrt(2.0), 1e-15);
    CrvPtr corner(CreCrnCrv({0, 0}, {1, 0}, {0, 1}));
    EXPECT_EQ(GetCrvSpan(corner.get()), -1);

    CrvPtr cw(CreArcCrvBlg({0, 0}, {0.001, 0}, -0.5));
    EXPECT_EQ(IsCrvShort(cw.get(), 0.01), 1);
    CrvPtr ccw(CreArcCrvBlg({0, 0}, {0.001, 0}, 0.5));
    EXPECT_EQ(IsCrvShort(ccw.get(), 0.01), 0);
    CrvPtr flat(CreArcCrvBlg({0, 0}, {0.001, 0}, 1.5e-8));
    EXPECT_EQ(IsCrvShort(flat.get(), 0.01), 0);
    EXPECT_EQ(ArcOf(flat.get())->B, 0); // straightened
    CrvPtr shortLine(CreLinCrv({0, 0}, {0.005, 0}));
    EXPECT_EQ(IsCrvShort(shortLine.get(), 0.01), 1);

    CrvPtr lower(CreArcCrvBlg({-1, 0}, {1, 0}, 1));
    Pnt p[4];
    ASSERT_EQ(GetArcCtlPnts(lower.get(), 3, p), 4);
    EXPECT_PNT_NEAR(p[0], -1, 0, 0);
    EXPECT_PNT_NEAR(p[1], -1, -1, 1e-15);
    EXPECT_PNT_NEAR(p[2], 1, -1, 1e-15);
    EXPECT_PNT_NEAR(p[3], 1, 0, 0);
    ASSERT_EQ(GetArcCtlPnts(quarter.get(), 3, p), 3);
    EXPECT_PNT_NEAR(p[1], 1, 1, 1e-15);
    EXPECT_PNT_NEAR(p[2], 0, 1, 1e-15);
}

TEST_F(MeasureTest, WalkByDistance) {
    CrvPtr line(CreLinCrv({0, 0}, {10, 0}));
    const double from = 0.2;
    CrvPrm pos;
    EXPECT_EQ(GetCrvPntAtDst(line.get(), &from, nullptr, 3, 1, &pos), 1);
    EXPECT_NEAR(pos.T, 0.5, 1e-15);
    EXPECT_EQ(pos.J, 1);
    EXPECT_EQ(GetCrvPntAtDst(line.get(), &from, nullptr, 9, 1, &pos), 0);
    EXPECT_EQ(pos.J, 2);
    EXPECT_EQ(GetCrvPntAtDst(line.get(), &from, nullptr, 3, -1, &pos), 0);
    EXPECT_EQ(pos.J, 0);
    CrvPtr circle(CreCirCrv({0, 0}, 1));
    const double zero = 0;
    EXPECT_EQ(GetCrvPntAtDst(circle.get(), &zero, nullptr, pi / 2, 1, &pos), 1);
    EXPECT_NEAR(pos.T, 0.5, 1e-14);
    EXPECT_EQ(pos.J, 0);
    EXPECT_EQ(GetCrvPntAtDst(circle.get(), &zero, nullptr, 3 * pi / 2, 1, &pos), 1);
    EXPECT_NEAR(pos.T, 1.5, 1e-14);
    EXPECT_EQ(pos.J, 1);
    CrvPtr corner(CreCrnCrv({0, 0}, {1, 0}, {0, 1}));
    pos = {7, 7};
    EXPECT_EQ(GetCrvPntAtDst(corner.get(), nullptr, nullptr, 1, 1, &pos), 0);
    EXPECT_EQ(pos.T, 7);
}

TEST_F(MeasureTest, ChordCounts) {
    CrvPtr half(CreArcCrv({0, 0}, 10, 0, pi, 1));
    EXPECT_EQ(GetArcSegCnt(half.get(), nullptr, nullptr, 0.1), 23);
    // A part of the arc needs chords in proportion to its sweep, not to the whole record's chord.
    const double a = 0, b = 0.5;
    const int part = GetArcSegCnt(half.get(), &a, &b, 0.1);
    EXPECT_EQ(part, 12);
    CrvPtr circle(CreCirCrv({0, 0}, 10));
    const double c0 = 0, c1 = 2;
    EXPECT_EQ(GetArcSegCnt(circle.get(), &c0, &c1, 0.1), 46);
    CrvPtr line(CreLinCrv({0, 0}, {1, 0}));
    EXPECT_EQ(GetArcSegCnt(line.get(), nullptr, nullptr, 0.1), 1);
    CrvPtr dot(CreArcCrv({0, 0}, 0, 0, pi, 1));
    EXPECT_EQ(GetArcSegCnt(dot.get(), nullptr, nullptr, 0.1), 0);
    const double same = 0.3;
    EXPECT_EQ(GetArcSegCnt(half.get(), &same, &same, 0.1), 1);
    // Every chord stays within the tolerance of the arc.
    for (double tol : {0.5, 0.1, 0.01}) {
        const int n = GetArcSegCnt(half.get(), nullptr, nullptr, tol);
        EXPECT_LE(10 * (1 - std::cos(pi / n / 2)), tol) << tol;
    }
}

TEST_F(MeasureTest, SlotsAndFarPoints) {
    CrvPtr line(CreLinCrv({0, 0}, {10, 0}));
    Crv *p, *q, *cap1, *cap2;
    CreCrvSlot(line.get(), 1, &p, &q, &cap1, &cap2);
    CrvPtr pp(p), qq(q), c1(cap1), c2(cap2);
    EXPECT_PNT_NEAR(Start(p), 0, -1, 0);
    EXPECT_PNT_NEAR(End(p), 10, -1, 0);
    EXPECT_PNT_NEAR(Start(q), 0, 1, 0);
    Pnt m;
    GetCrvMid(cap1, &m);
    EXPECT_PNT_NEAR(Start(cap1), 0, 1, 0);
    EXPECT_PNT_NEAR(m, -1, 0, 1e-15);
    GetCrvMid(cap2, &m);
    EXPECT_PNT_NEAR(Start(cap2), 10, -1, 0);
    EXPECT_PNT_NEAR(m, 11, 0, 1e-15);

    CrvPtr arc(CreArcCrv({0, 0}, 1, 0, pi, 1));
    Pnt far;
    ASSERT_EQ(GetCrvFarPnt(arc.get(), {0, -2}, nullptr, nullptr, &far), 1);
    EXPECT_PNT_NEAR(far, 0, 1, 1e-15);
    ASSERT_EQ(GetCrvFarPnt(arc.get(), {2, 0}, nullptr, nullptr, &far), 1);
    EXPECT_PNT_NEAR(far, -1, 0, 1e-15);
    ASSERT_EQ(GetCrvFarPnt(line.get(), {2, 0}, nullptr, nullptr, &far), 1);
    EXPECT_PNT_NEAR(far, 10, 0, 0);
}

} // namespace
