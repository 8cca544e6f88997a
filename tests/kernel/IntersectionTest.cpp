#include "CurveSupport.h"
#include "DebugOutput.h"
#include "KernelTest.h"

#include "kernel/ArcCons.h"
#include "kernel/Isc.h"

#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {

using namespace test_support;

using PrimitiveTest = KernelTest;
using IntersectionTest = KernelTest;
using std::numbers::pi;

ArcGeo Circle(Pnt c, double r) {
    ArcGeo a;
    CirVal(c, r, &a);
    a.Degen = 0;
    return a;
}

TEST_F(PrimitiveTest, LineLine) {
    IscRes r[IscResMax];
    const LinGeo x{{0, 0}, {1, 0}};
    ASSERT_EQ(IscLinGeo(x, {{0.5, -1}, {0.5, 1}}, r), 1);
    EXPECT_DOUBLE_EQ(r[0].T1, 0.5);
    EXPECT_DOUBLE_EQ(r[0].T2, 0.5);
    EXPECT_PNT_NEAR(r[0].P, 0.5, 0, 0);
    EXPECT_EQ(r[0].Kind, IscCross);
    EXPECT_EQ(IscLinGeo(x, {{2, 0}, {3, 0}}, r), -1);
    EXPECT_EQ(IscLinGeo(x, {{0, 1}, {1, 1}}, r), 0);
    EXPECT_EQ(IscLinGeoRng(x, 0, 1, {{2, -1}, {2, 1}}, 0, 1, r), 0); // the crossing lies beyond x's range
}

TEST_F(PrimitiveTest, LineCircleWithBothParameters) {
    IscRes r[IscResMax];
    const ArcGeo unit = Circle({0, 0}, 1);
    ASSERT_EQ(IscLinArcGeo({{-2, 0}, {2, 0}}, unit, r), 2);
    EXPECT_PNT_NEAR(r[0].P, 1, 0, 1e-15);
    EXPECT_DOUBLE_EQ(r[0].T1, 0.75);
    EXPECT_NEAR(r[0].T2, 0, 1e-15); // the seam point gets the record's parameter
    EXPECT_PNT_NEAR(r[1].P, -1, 0, 1e-15);
    EXPECT_DOUBLE_EQ(r[1].T1, 0.25);
    EXPECT_NEAR(r[1].T2, 1, 1e-15);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r[i].Kind, IscCross);
        EXPECT_EQ(r[i].Mark, 0);
    }
    ASSERT_EQ(IscLinArcGeo({{-2, 1}, {2, 1}}, unit, r), 1);
    EXPECT_PNT_NEAR(r[0].P, 0, 1, 1e-15);
    EXPECT_EQ(r[0].Kind, IscTouch);
    EXPECT_NEAR(r[0].T2, 0.5, 1e-15);
    ASSERT_EQ(IscLinArcGeo({{-2, -0.5}, {2, -0.5}}, unit, r), 2); // on the second half
    EXPECT_GT(r[0].T2, 1);
    EXPECT_GT(r[1].T2, 1);
    EXPECT_EQ(IscLinArcGeo({{-2, 1.1}, {2, 1.1}}, unit, r), 0);
    // The segment routine on the record alone.
    ASSERT_EQ(IscBlgLin(unit, {{-2, 0.5}, {2, 0.5}}, r), 2);
    EXPECT_NEAR(r[0].P.y, 0.5, 1e-15);
}

TEST_F(PrimitiveTest, CircleCircle) {
    IscRes r[IscResMax];
    const ArcGeo unit = Circle({0, 0}, 1);
    ASSERT_EQ(IscArcArcGeo(unit, Circle({2, 0}, 1), r), 1);
    EXPECT_PNT_NEAR(r[0].P, 1, 0, 1e-12);
    EXPECT_EQ(r[0].Kind, IscTouch);
    EXPECT_EQ(r[0].Mark, 0);
    EXPECT_NEAR(r[0].T1, 0, 1e-12);
    ASSERT_EQ(IscArcArcGeo(unit, Circle({1, 0}, 1), r), 2);
    EXPECT_PNT_NEAR(r[0].P, 0.5, std::sqrt(0.75), 1e-15);
    EXPECT_PNT_NEAR(r[1].P, 0.5, -std::sqrt(0.75), 1e-15);
    EXPECT_EQ(r[0].Kind, IscCross);
    EXPECT_GT(r[1].T1, 1); // on the second half
    ArcGeo other;
    CirValPnt({0, 0}, {0, 1}, &other); // the same circle from another start
    other.Degen = 0;
    EXPECT_EQ(IscArcArcGeo(unit, other, r), -1);
    EXPECT_EQ(IscArcArcGeo(unit, Circle({0, 0}, 2), r), 0);
    EXPECT_EQ(IscArcArcGeo(unit, Circle({3, 0}, 1), r), 0);
    // The segment routine finds the same points on the records.
    ASSERT_EQ(IscBlgBlg(unit, Circle({1, 0}, 1), r), 1); // only the upper point lies on both records
    EXPECT_PNT_NEAR(r[0].P, 0.5, std::sqrt(0.75), 1e-14);
}

TEST_F(PrimitiveTest, SegmentsAgreeWithTheirCircles) {
    // Random pairs of bulge segments: the segment routine must find exactly the crossings of the two
    // whole circles that lie on both segments, at the parameters of their points.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> coord(-2, 2), bulge(-2.5, 2.5);
    int crossings = 0;
    for (int k = 0; k < 500; ++k) {
        ArcGeo s1, s2;
        SetBlg({coord(rng), coord(rng)}, bulge(rng), {coord(rng), coord(rng)}, &s1);
        SetBlg({coord(rng), coord(rng)}, bulge(rng), {coord(rng), coord(rng)}, &s2);
        s1.Degen = s2.Degen = 0;
        IscRes seg[IscResMax], whole[IscResMax];
        const int n = IscBlgBlg(s1, s2, seg);
        const int all = IscArcArcGeo(s1, s2, whole);
        int m = 0;
        bool unclear = false;
        for (int i = 0; i < all; ++i) {
            auto near = [](double t) { return std::fabs(t) < 1e-6 || std::fabs(t - 1) < 1e-6; };
            unclear |= near(whole[i].T1) || near(whole[i].T2) || whole[i].Kind != IscCross || whole[i].Mark;
            if (whole[i].T1 <= 1 && whole[i].T2 <= 1) ++m;
        }
        if (unclear) continue;
        ASSERT_EQ(n, m) << k;
        for (int i = 0; i < n; ++i) {
            Pnt p1, p2;
            EvlBlg(s1, seg[i].T1, &p1, nullptr);
            EvlBlg(s2, seg[i].T2, &p2, nullptr);
            EXPECT_PNT_NEAR(p1, seg[i].P.x, seg[i].P.y, 1e-9);
            EXPECT_PNT_NEAR(p2, seg[i].P.x, seg[i].P.y, 1e-9);
        }
        crossings += n;
    }
    EXPECT_GT(crossings, 100);
}

TEST_F(PrimitiveTest, SortIsStable) {
    IscRes r[3] = {{0.7, 1, {}, 1, 0}, {0.2, 2, {}, 1, 0}, {0.7, 3, {}, 1, 0}};
    EXPECT_EQ(SrtIscArr(r, 3), 3);
    EXPECT_EQ(r[0].T2, 2);
    EXPECT_EQ(r[1].T2, 1);
    EXPECT_EQ(r[2].T2, 3);
}

TEST_F(PrimitiveTest, CollinearStretches) {
    IscRes r[IscResMax];
    const LinGeo l1{{0, 0}, {1, 0}};
    // The second starting at the middle of the first: two overlap ends sorted along the first.
    ASSERT_EQ(IscLinLinRng(l1, 0, 1, {{0.5, 0}, {1.5, 0}}, 0, 1, false, r), 2);
    EXPECT_DOUBLE_EQ(r[0].T1, 0.5);
    EXPECT_DOUBLE_EQ(r[0].T2, 0);
    EXPECT_DOUBLE_EQ(r[1].T1, 1);
    EXPECT_DOUBLE_EQ(r[1].T2, 0.5);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_EQ(r[1].Kind, IscOvlEnd);
    // Meeting end to start: a single point.
    ASSERT_EQ(IscLinLinRng(l1, 0, 1, {{1, 0}, {2, 0}}, 0, 1, false, r), 1);
    EXPECT_EQ(r[0].Kind, IscOvlPoint);
    EXPECT_PNT_NEAR(r[0].P, 1, 0, 0);
    // Opposite directions, overlapping in part.
    ASSERT_EQ(IscLinLinRng(l1, 0, 1, {{1.5, 0}, {0.5, 0}}, 0, 1, false, r), 2);
    EXPECT_DOUBLE_EQ(r[0].T1, 0.5);
    EXPECT_DOUBLE_EQ(r[0].T2, 1);
    // Equal lines with ranges 0..0.6 and 0.4..1.
    ASSERT_EQ(IscLinLinRng(l1, 0, 0.6, l1, 0.4, 1, false, r), 2);
    EXPECT_DOUBLE_EQ(r[0].T1, 0.4);
    EXPECT_DOUBLE_EQ(r[0].T2, 0.4);
    EXPECT_DOUBLE_EQ(r[1].T1, 0.6);
    EXPECT_EQ(r[1].Kind, IscOvlEnd);
    // Parallel lines 1e-6 apart meet nowhere; with the joint flag their far crossing is refused.
    EXPECT_EQ(IscLinLinRng(l1, 0, 1, {{0, 1e-6}, {1, 1e-6}}, 0, 1, false, r), 0);
    EXPECT_EQ(IscLinLinRng(l1, 0, 1, {{0, 1e-6}, {1, 1.1e-6}}, 0, 1, true, r), 0);
}

TEST_F(PrimitiveTest, StretchesReducedToPoints) {
    IscRes r[IscResMax];
    r[0].P = {99, 99};
    const LinGeo dot{{2, 3}, {2, 3}};
    ASSERT_EQ(OvlLinLin(dot, 0, 1, {{2, 3}, {2, 3}}, 0, 1, r), 1);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_PNT_NEAR(r[0].P, 2, 3, 0); // the point of the coincidence, not what was there
    ASSERT_EQ(OvlLinLin(dot, 0, 1, {{0, 3}, {4, 3}}, 0, 1, r), 1);
    EXPECT_DOUBLE_EQ(r[0].T2, 0.5);
    EXPECT_EQ(OvlLinLin(dot, 0, 1, {{0, 3}, {1, 3}}, 0, 1, r), 0);
}

TEST_F(PrimitiveTest, ArcsOnOneCircle) {
    IscRes r[IscResMax];
    const ArcGeo unit = Circle({0, 0}, 1);
    // 0..1 (upper half) against 0.5..1.5: the common stretch from the top to (-1, 0).
    ASSERT_EQ(IscArcArcRng(unit, 0, 1, unit, 0.5, 1.5, false, r), 2);
    SrtIscArr(r, 2);
    EXPECT_NEAR(r[0].T1, 0.5, 1e-12);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_NEAR(r[1].T1, 1, 1e-12);
    EXPECT_EQ(r[1].Kind, IscOvlEnd);
    EXPECT_EQ(IscArcArcRng(unit, 0, 1, unit, 0.5, 1.5, true, r), 0);
    // Two full circles: the starts projected.
    ArcGeo other;
    CirValPnt({0, 0}, {0, 1}, &other);
    other.Degen = 0;
    ASSERT_EQ(IscArcArcRng(unit, 0, 2, other, 0, 2, false, r), 2);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_EQ(r[1].Kind, IscOvlEnd);
    EXPECT_NEAR(r[0].T2, 1.5, 1e-12);
    // Arcs that meet end to start on the circle.
    ASSERT_EQ(OvlArcArc(unit, 0, 0.5, unit, 0.5, 1, r), 1);
    EXPECT_EQ(r[0].Kind, IscOvlPoint);
    // Identical arcs.
    ASSERT_EQ(OvlArcArc(unit, 0.25, 0.75, unit, 0.25, 0.75, r), 2);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_EQ(r[1].Kind, IscOvlEnd);
}

TEST_F(PrimitiveTest, CoincidentSegments) {
    IscRes r[IscResMax];
    const BlgSeg upper{1, 0, 1, -1, 0};
    EXPECT_EQ(IscBlgBlg(upper, upper, r), -1);
    ASSERT_EQ(OvlBlgBlg(upper, upper, r), 2);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_EQ(r[1].Kind, IscOvlEnd);
    BlgSeg part;
    SubBlg(upper, 0.5, 1, &part);
    ASSERT_EQ(OvlBlgBlg(upper, part, r), 2);
    EXPECT_NEAR(r[0].T1, 0.5, 1e-12);
    EXPECT_EQ(r[0].Kind, IscOvlEnd);
    EXPECT_NEAR(r[1].T1, 1, 1e-12);
    const BlgSeg straight{0, 0, 0, 2, 0};
    ASSERT_EQ(IscBlgLin(straight, {{1, 0}, {3, 0}}, r), 2); // a straight segment on the line
    EXPECT_DOUBLE_EQ(r[0].T1, 0.5);
}

TEST_F(IntersectionTest, LineCurves) {
    CrvPtr a(CreLinCrv({0, 0}, {2, 0}));
    CrvPtr b(CreLinCrv({1, -1}, {1, 1}));
    IscList l;
    ASSERT_EQ(IscCrvCrv(a.get(), b.get(), &l.list), 1);
    Isc i = l.Items()[0];
    EXPECT_EQ(i.Kind, IscCross);
    EXPECT_EQ(i.Pos1.J, 1);
    EXPECT_EQ(i.Pos2.J, 1);
    EXPECT_EQ(i.Err, 0);
    EXPECT_EQ(i.Mark, 0);
    EXPECT_DOUBLE_EQ(i.Pos1.T, 0.5);
    SetCrvRngVal(a.get(), 0, 0.4); // the crossing now lies outside a's range
    EXPECT_EQ(IscCrvCrv(a.get(), b.get(), &l.list), 0);
    EXPECT_EQ(l.list.Count, 1);
    EXPECT_EQ(IscCrvOpt(a.get(), b.get(), false, false, &l.list), 0);
    SetCrvRngVal(a.get(), 0, 0.5 - 2e-12);
    EXPECT_EQ(IscCrvOpt(a.get(), b.get(), false, false, &l.list), 0);
    SetCrvRngVal(a.get(), 0, 0.5);
    IscList m;
    EXPECT_EQ(IscCrvOpt(a.get(), b.get(), false, false, &m.list), 1); // exactly at the end: kept
}

TEST_F(IntersectionTest, CollinearLineCurves) {
    CrvPtr a(CreLinCrv({0, 0}, {10, 0}));
    CrvPtr b(CreLinCrv({5, 0}, {15, 0}));
    IscList l;
    EXPECT_EQ(IscCrvRaw(a.get(), b.get(), &l.list), -1);
    EXPECT_EQ(l.list.Count, 0);
    ASSERT_EQ(IscCrvCrv(a.get(), b.get(), &l.list), 2);
    const auto items = l.Items();
    EXPECT_DOUBLE_EQ(items[0].Pos1.T, 0.5);
    EXPECT_DOUBLE_EQ(items[0].Pos2.T, 0);
    EXPECT_DOUBLE_EQ(items[1].Pos1.T, 1);
    EXPECT_DOUBLE_EQ(items[1].Pos2.T, 0.5);
    EXPECT_EQ(items[0].Kind, IscOvlEnd);
    EXPECT_EQ(items[1].Kind, IscOvlEnd);
}

TEST_F(IntersectionTest, LineAndCircleCurves) {
    CrvPtr circle(CreCirCrv({0, 0}, 1));
    CrvPtr axis(CreLinCrv({-2, 0}, {2, 0}));
    IscList l;
    ASSERT_EQ(IscCrvCrv(axis.get(), circle.get(), &l.list), 2);
    auto items = l.Items();
    EXPECT_NEAR(items[0].Pos2.T, 0, 1e-15);
    EXPECT_NEAR(items[1].Pos2.T, 1, 1e-15);
    EXPECT_EQ(items[1].Pos2.J, 1);
    // An arc 0.5..2 of that circle: the seam point belongs to the end of its range.
    CrvPtr arc(CpyCrvRngVal(circle.get(), 0.5, 2));
    IscList m;
    ASSERT_EQ(IscCrvCrv(arc.get(), axis.get(), &m.list), 2);
    items = m.Items();
    EXPECT_NEAR(items[0].Pos1.T, 1, 1e-15); // ordered along the arc
    EXPECT_NEAR(items[1].Pos1.T, 2, 0);
    EXPECT_EQ(items[1].Pos1.J, 2);
    EXPECT_PNT_NEAR(items[1].P, 1, 0, 1e-15);
    // The driver with options: a full circle is searched on both halves, an arc 0..1 on its record.
    IscList o;
    CrvPtr low(CreLinCrv({-2, -0.5}, {2, -0.5}));
    ASSERT_EQ(IscCrvOpt(low.get(), circle.get(), false, false, &o.list), 2);
    EXPECT_GT(o.Items()[0].Pos2.T, 1);
    CrvPtr upper(CpyCrvRngVal(circle.get(), 0, 1));
    EXPECT_EQ(IscCrvOpt(low.get(), upper.get(), false, false, &o.list), 0);
}

// At the coarse resolution of a pocket two crossings of a long arc close together in its parameter came
// out as one contact between them, which the short arc over only one of them does not reach: the
// crossing was lost.
TEST_F(IntersectionTest, TwoCrossingsCloseTogetherOnALongArcStayApart) {
    TolGuard tolerances;
    SetTol(5e-5);
    CrvPtr longArc(CreArcCrv({0, -20}, 20, 70 * pi / 180, 40 * pi / 180, 1));
    for (const double overlap : {0.001, 0.002, 0.003, 0.005, 0.01}) {
        SCOPED_TRACE("overlap " + std::to_string(overlap));
        // The circles cross at x = +-w; the short arc runs from its bottom to the right.
        CrvPtr shortArc(CreArcCrv({0, 1 - overlap}, 1, -pi / 2, pi / 2, 1));
        const double d = 21 - overlap;
        const double y = (d * d - 1 + 400) / (2 * d), w = std::sqrt(400 - y * y);
        IscList l;
        ASSERT_EQ(IscCrvOpt(longArc.get(), shortArc.get(), false, false, &l.list), 1);
        EXPECT_EQ(l.Items()[0].Kind, IscCross);
        EXPECT_PNT_NEAR(l.Items()[0].P, w, y - 20, 1e-6);
        IscList both;
        CrvPtr circle(CreCirCrv({0, 1 - overlap}, 1));
        EXPECT_EQ(IscCrvOpt(longArc.get(), circle.get(), false, false, &both.list), 2);
    }
}

// At the coarse resolution of a pocket a crossing a few micrometres before the end of a long arc was
// taken at the end itself, off the other curve: a contour offset then lost the loop it closed.
TEST_F(IntersectionTest, ACrossingNearTheEndOfALongArcIsFoundWhereItLies) {
    TolGuard tolerances;
    SetTol(5e-5);
    // From 40 degrees to the top of its circle at (0, 0).
    CrvPtr longArc(CreArcCrv({0, -20}, 20, 40 * pi / 180, 50 * pi / 180, 1));
    for (const double x : {0.001, 0.003, 0.006}) {
        SCOPED_TRACE("crossing at x = " + std::to_string(x));
        const Pnt p{x, std::sqrt(400 - x * x) - 20};
        CrvPtr line(CreLinCrv({x, -1}, {x, 1}));
        // The left half of a circle whose leftmost point is p.
        CrvPtr halfCircle(CreArcCrv({x + 1, p.y}, 1, pi / 2, pi, 1));
        for (const Crv* other : {line.get(), halfCircle.get()}) {
            IscList l;
            ASSERT_EQ(IscCrvOpt(longArc.get(), other, false, false, &l.list), 1);
            EXPECT_EQ(l.Items()[0].Kind, IscCross);
            EXPECT_PNT_NEAR(l.Items()[0].P, p.x, p.y, 1e-6);
        }
    }
}

// The tolerance of a curve's parameter stands for a length along it: 0.03 on an arc of radius 30 at the
// resolution 0.001, and 0.005 on a line 100 long at 5e-5. A crossing of the carrier that far past the
// curve's end, more than the kernel zero, is none of the curve's (a remnant of an island's outline began
// there, 0.1 along its circle past the corner, in the allowance of the next island); one within the kernel
// zero of the end is the end's.
TEST_F(IntersectionTest, ACrossingOfTheCarrierPastTheEndCountsOnlyWithinTheKernelZero) {
    const struct {
        double res;
        Crv* (*part)();
        Pnt end, along; // the end of the part and its direction there
    } parts[] = {
        {1e-3,
         [] {
             return CreArcCrv({0, 0}, 30, 0, pi / 3, 1);
         },
         {15, 15 * std::sqrt(3.0)},
         {-std::sqrt(3.0) / 2, 0.5}},
        {5e-5,
         [] {
             return CreLinCrv({0, 0}, {100, 0});
         },
         {100, 0},
         {1, 0}},
    };
    for (const auto& [res, make, end, along] : parts) {
        TolGuard tolerances;
        SetTol(res);
        CrvPtr part(make());
        for (const double past : {0.2, 2.0}) {
            SCOPED_TRACE("resolution " + std::to_string(res) + ", " + std::to_string(past) +
                         " kernel zeros past the end");
            // A line square across the carrier's direction at the end, moved on along it.
            const Pnt x{end.x + past * KrnZero * along.x, end.y + past * KrnZero * along.y};
            CrvPtr across(CreLinCrv({x.x - along.y, x.y + along.x}, {x.x + along.y, x.y - along.x}));
            IscList found;
            EXPECT_EQ(IscCrvOpt(part.get(), across.get(), false, false, &found.list), past < 1 ? 1 : 0);
        }
    }
}

// Offsets of a grown island whose arcs cross at a shallow angle near an end of one: the end lies within the
// kernel zero of the other circle while the crossing lies 0.017 along the arcs, or the two crossings of the
// circles lie 0.018 apart (or only 0.007, close enough to read as one touch) with only one of them on the
// short arc. Taken at the end, or merged into one touch beside the short arc, the crossing was misplaced
// or lost, and with it the island's outline.
TEST_F(IntersectionTest, AShallowCrossingNearAnArcsEndIsFoundWhereItLies) {
    TolGuard tolerances;
    SetTol(5e-5);
    const struct {
        const char* name;
        Pnt s0, s1;
        double sb;
        Pnt o0, o1;
        double ob;
        Pnt crossing;
    } cases[] = {
        {"the end within the kernel zero of the other circle",
         {2.3946089459156181, 0.38527188143130164},
         {0.439412079434089, 1.0225380529700132},
         0.28844263409367715,
         {2.5424427643643064, -0.77663872434887116},
         {2.365668731159758, 0.41814997647643137},
         0.31076068847620758,
         {2.383396829077649, 0.39862142960889485}},
        {"two close crossings, one beyond the short arc's start",
         {3.9201331817018206, 0.61500964166643124},
         {3.8743567515984685, 0.7573988592616191},
         -0.10573910547787044,
         {4.0201154019447882, -0.30989210268851491},
         {3.9067071002337745, 0.637488653066415},
         0.2214859824036535,
         {3.917101383280303, 0.620390412638319}},
        {"two crossings 0.007 apart, the short arc's end between them",
         {0.53990016084984971, -1.5980538894571084},
         {0.5319274721116255, -1.6279269893124582},
         -0.26134647129139116,
         {0.55341629088934108, -1.606734877596578},
         {0.22606466621091725, -2.6076569700378296},
         0.2535055131609939,
         {0.5339932396, -1.625584065535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrvPtr a(CreArcCrvBlg(c.s0, c.s1, c.sb)), b(CreArcCrvBlg(c.o0, c.o1, c.ob));
        IscList l, m;
        ASSERT_EQ(IscCrvOpt(a.get(), b.get(), false, false, &l.list), 1);
        EXPECT_PNT_NEAR(l.Items()[0].P, c.crossing.x, c.crossing.y, 1e-9);
        ASSERT_EQ(IscCrvOpt(b.get(), a.get(), false, false, &m.list), 1);
        EXPECT_PNT_NEAR(m.Items()[0].P, c.crossing.x, c.crossing.y, 1e-9);
    }
}

// Two circles of radius 2 whose centres lie 0.136 apart cross at a shallow angle, a long arc of one and a
// short arc of the other over the crossing (or beside it). The short arc's chord scaled the form whose
// roots are the crossings down below the kernel zero of a pocket, so that the long arc read as lying on
// the short one's circle: the crossing was lost.
TEST_F(IntersectionTest, AShortArcCrossingALongArcOfANearlyEqualCircle) {
    TolGuard tolerances;
    SetTol(5e-5);
    const double r = 2, apart = 0.136;
    CrvPtr longArc(CreArcCrv({0, 0}, r, -160 * pi / 180, 170 * pi / 180, 1));
    const Pnt crossing{-apart / 2, -std::sqrt(r * r - apart * apart / 4)};
    const double at = std::atan2(crossing.y, crossing.x + apart);
    for (const double degrees : {0.2, 0.5, 1.0, 3.0, 30.0}) {
        SCOPED_TRACE("short arc of " + std::to_string(degrees) + " degrees");
        const double sweep = degrees * pi / 180;
        CrvPtr over(CreArcCrv({-apart, 0}, r, at - sweep / 2, sweep, 1));
        IscList l, m;
        ASSERT_EQ(IscCrvOpt(longArc.get(), over.get(), false, false, &l.list), 1);
        EXPECT_EQ(l.Items()[0].Kind, IscCross);
        EXPECT_PNT_NEAR(l.Items()[0].P, crossing.x, crossing.y, 1e-9);
        ASSERT_EQ(IscCrvOpt(over.get(), longArc.get(), false, false, &m.list), 1);
        EXPECT_PNT_NEAR(m.Items()[0].P, crossing.x, crossing.y, 1e-9);
        CrvPtr beside(CreArcCrv({-apart, 0}, r, at + sweep, sweep, 1));
        IscList none;
        EXPECT_EQ(IscCrvOpt(longArc.get(), beside.get(), false, false, &none.list), 0);
    }
}

TEST_F(IntersectionTest, ArcCurvesOnOneCircle) {
    CrvPtr a(CreArcCrv({0, 0}, 1, 0, pi, 1));
    CrvPtr b(CreArcCrv({0, 0}, 1, pi / 2, pi, 1));
    IscList l;
    ASSERT_EQ(IscCrvCrv(a.get(), b.get(), &l.list), 2);
    for (const Isc& i : l.Items()) EXPECT_EQ(i.Kind, IscOvlEnd);
    IscList j;
    EXPECT_EQ(IscCrvOpt(a.get(), b.get(), false, true, &j.list), 0);
}

TEST_F(IntersectionTest, AddMergesNearDuplicates) {
    IscList l;
    ASSERT_TRUE(AddIsc(&l.list, {0.5, 0}, {0.25, 0}, {1, 1}, 0, IscCross, 0));
    EXPECT_FALSE(AddIsc(&l.list, {0.5 + 1e-7, 0}, {0.25, 0}, {2, 2}, 0, IscTouch, 0)); // within sqrt(res)
    EXPECT_PNT_NEAR(l.Items()[0].P, 1, 1, 0);
    EXPECT_TRUE(AddIsc(&l.list, {0.5 + 1e-5, 0}, {0.25, 0}, {2, 2}, 0, IscTouch, 0));
    // An overlap end replaces a crossing; a smaller Err replaces a larger one.
    EXPECT_FALSE(AddIsc(&l.list, {0.5, 0}, {0.25, 0}, {3, 3}, 0, IscOvlEnd, 0));
    EXPECT_EQ(l.Items()[0].Kind, IscOvlEnd);
    EXPECT_PNT_NEAR(l.Items()[0].P, 3, 3, 0);
    EXPECT_TRUE(AddIsc(&l.list, {7, 0}, {7, 0}, {0, 0}, 0.5, IscCross, 0));
    EXPECT_FALSE(AddIsc(&l.list, {7, 0}, {7, 0}, {4, 4}, 0.1, IscCross, 0));
    EXPECT_PNT_NEAR(l.Items()[2].P, 4, 4, 0);
    EXPECT_EQ(l.list.Count, 3);
    SwpIscSide(&l.list, 1);
    EXPECT_EQ(l.Items()[2].Pos1.T, 7);
    EXPECT_EQ(l.Items()[1].Pos1.T, 0.5 + 1e-5);
}

TEST_F(IntersectionTest, Polylines) {
    // A closed square crossed by a line through its start vertex.
    const Pnt square[5] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    CrvPtr box(CrePcvCrvPnts(square, 5));
    CrvPtr diag(CreLinCrv({-1, -1}, {3, 3}));
    IscList l;
    ASSERT_EQ(IscCrvCrv(diag.get(), box.get(), &l.list), 2);
    auto items = l.Items();
    EXPECT_NEAR(items[0].Pos2.T, 0, 1e-15); // the start vertex once, not again at the end
    EXPECT_NEAR(items[1].Pos2.T, 2, 1e-15);
    EXPECT_PNT_NEAR(items[1].P, 2, 2, 1e-15);
    // A line through an interior vertex: one record.
    CrvPtr vertical(CreLinCrv({2, -1}, {2, 3}));
    IscList v;
    const Pnt zig[3] = {{0, 0}, {2, 1}, {4, 0}};
    CrvPtr z(CrePcvCrvPnts(zig, 3));
    ASSERT_EQ(IscCrvCrv(z.get(), vertical.get(), &v.list), 1);
    EXPECT_NEAR(v.Items()[0].Pos1.T, 1, 1e-15);
    // A polyline crossing itself: each crossing once, with T1 < T2; the closing vertex is no crossing.
    const Pnt bow[5] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}};
    CrvPtr tie(CrePcvCrvPnts(bow, 5));
    IscList s;
    ASSERT_EQ(IscCrvCrv(tie.get(), tie.get(), &s.list), 1);
    EXPECT_NEAR(s.Items()[0].Pos1.T, 0.5, 1e-15);
    EXPECT_NEAR(s.Items()[0].Pos2.T, 2.5, 1e-15);
    // A polyline against a circle and against another polyline.
    CrvPtr circle(CreCirCrv({2, 2}, 1));
    IscList c;
    ASSERT_EQ(IscCrvCrv(box.get(), circle.get(), &c.list), 2);
    for (const Isc& i : c.Items()) EXPECT_NEAR(DstPnt(i.P, {2, 2}), 1, 1e-14);
    const Pnt cross[2] = {{1, -1}, {1, 3}};
    CrvPtr p2(CrePcvCrvPnts(cross, 2));
    IscList pp;
    ASSERT_EQ(IscCrvCrv(box.get(), p2.get(), &pp.list), 2);
    EXPECT_NEAR(pp.Items()[0].Pos2.T, 0.25, 1e-15);
}

TEST_F(IntersectionTest, Dump) {
    const Isc i{{1, -2}, 0, {0.5, 1}, {1.25, 1}, IscTouch, 0};
    const std::string text = Capture([&](std::FILE* f) { DmpIsc(i, f); });
    EXPECT_EQ(text,
              "\nt1 =  0.500000000000\tj1 =  1\tt2 =  1.250000000000\tj2 =  1\n"
              "pt\t 1.000000000000\t-2.000000000000\t, dist = \t 0.000000000000\nTangential intersection\n");
}

} // namespace
