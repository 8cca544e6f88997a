/*
 * Checks polylines made of one or more runs, where a vertex takes three doubles in a flat array:
 * x, y and the bulge of the segment that starts there. A bulge is the tangent of a quarter of the
 * arc's sweep, positive for counter-clockwise, so 1 is a half circle and 0 a straight line. A
 * position is a segment number plus a fraction, counted on through the runs, with the vertex
 * shared by two runs counted once. The tests build a polyline, cut, search, extend or transform
 * it, and then read back vertices and bulges.
 */
#include "DebugOutput.h"
#include "KernelTest.h"

#include "kernel/Pcv.h"
#include "kernel/Xfm.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace test_support;

using PolylineTest = KernelTest;
using std::numbers::pi;

// Lets a test that stops at a failed ASSERT still free its polyline through DelPcv.
struct PcvDeleter {
    void operator()(Pcv* p) const { DelPcv(p); }
};
using PcvPtr = std::unique_ptr<Pcv, PcvDeleter>;

// A polyline of the given runs; each run continues where the previous one ends.
PcvPtr Runs(const std::vector<std::vector<Pnt>>& runs) {
    // The first run lives in the polyline itself and the others in its More list, which is created
    // only when a second run exists. At least one run must be given, and the caller repeats the
    // joint vertex at the start of the next run. Segments start out straight; tests write bulges
    // into Vtx afterwards.
    PcvPtr p(CrePcvPnts(runs[0].data(), static_cast<int>(runs[0].size())));
    for (std::size_t r = 1; r < runs.size(); ++r) {
        if (!p->More) p->More = CreLst();
        PcvRun* run = CrePcvRun(nullptr, static_cast<int>(runs[r].size()));
        for (const Pnt& v : runs[r]) AddRunVtx(run, v, 0.0);
        AddLstTail(p->More, run);
    }
    return p;
}

// A polyline can be passed as a run too, and then only the vertices of its first run come back,
// without their bulges.
std::vector<Pnt> Vertices(const PcvRun& run) {
    std::vector<Pnt> v;
    for (int i = 0; i < run.Count; ++i) v.push_back(GetRunVtx(run, i));
    return v;
}

TEST_F(PolylineTest, SegmentsAreNumberedOverTheRuns) {
    PcvPtr p = Runs({{{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {2, 1}, {2, 2}, {3, 2}}});
    // 3 + 4 vertices less the shared (2, 0) give 6, so the valid segments are 0 to 4. Segment 2 is
    // the first one of the second run.
    EXPECT_EQ(GetPcvVtxCnt(*p), 6);
    BlgSeg s;
    ASSERT_TRUE(GetPcvSeg(*p, 2, &s));
    EXPECT_PNT_NEAR(BlgStart(s), 2, 0, 0);
    EXPECT_PNT_NEAR(BlgEnd(s), 2, 1, 0);
    ASSERT_TRUE(GetPcvSeg(*p, 4, &s));
    EXPECT_FALSE(GetPcvSeg(*p, 5, &s));
    EXPECT_FALSE(GetPcvSeg(*p, -1, &s));
    Pnt v;
    ASSERT_TRUE(GetPcvLastVtx(*p, &v));
    EXPECT_PNT_NEAR(v, 3, 2, 0);
    Pnt pts[2];
    // Position 3.5 is halfway along segment 3, from (2, 1) to (2, 2). Asking for one derivative
    // fills two entries, the point and then the derivative, so the array needs one more entry than
    // the order.
    ASSERT_TRUE(EvlPcv(*p, 3.5, 1, pts));
    EXPECT_PNT_NEAR(pts[0], 2, 1.5, 1e-15);
    EXPECT_PNT_NEAR(pts[1], 0, 1, 1e-15);
    EXPECT_NEAR(GetPcvLen(*p, 0.5, 4.5), 4, 1e-15);
    Box box;
    BoxPcv(*p, 1.5, 4.5, &box);
    EXPECT_NEAR(box.Xmin, 1.5, 1e-15);
    EXPECT_NEAR(box.Xmax, 2.5, 1e-15);
    EXPECT_NEAR(box.Ymax, 2, 1e-15);
    PcvPtr copy(CpyPcv(*p));
    EXPECT_EQ(GetPcvVtxCnt(*copy), 6);
    EXPECT_EQ(GetLstCnt(copy->More), 1);
}

TEST_F(PolylineTest, EvaluationAtTheEnds) {
    const Pnt pts[3] = {{0, 0}, {1, 0}, {1, 1}};
    PcvPtr p(CrePcvPnts(pts, 3));
    Pnt out[1];
    ASSERT_TRUE(EvlPcv(*p, 2, 0, out));
    EXPECT_PNT_NEAR(out[0], 1, 1, 0);
    // A position before the start is refused, yet the output still receives the start point.
    EXPECT_FALSE(EvlPcv(*p, -0.5, 0, out));
    EXPECT_PNT_NEAR(out[0], 0, 0, 0);
    PcvPtr one(CrePcvPnts(pts, 1));
    Pnt d[2];
    // A single vertex has no segment, but position 0 is accepted and the derivative is zero.
    ASSERT_TRUE(EvlPcv(*one, 0, 1, d));
    EXPECT_PNT_NEAR(d[1], 0, 0, 0);
}

TEST_F(PolylineTest, SubPolylines) {
    PcvPtr p = Runs({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}});
    p->Vtx[3 * 2 + 2] = 1; // segment 2 a half circle
    PcvPtr sub(SubPcv(*p, 0.5, 2.5));
    ASSERT_NE(sub, nullptr);
    // Two cut points plus the kept vertices 1 and 2.
    ASSERT_EQ(sub->Count, 4);
    const std::vector<Pnt> v = Vertices(*sub);
    EXPECT_PNT_NEAR(v[0], 0.5, 0, 1e-15);
    EXPECT_PNT_NEAR(v[1], 1, 0, 0);
    EXPECT_PNT_NEAR(v[2], 2, 0, 0);
    EXPECT_PNT_NEAR(v[3], 2.5, -0.5, 1e-15); // the first half of the half circle
    // Half of a half circle sweeps pi / 2, and a quarter of that is pi / 8.
    EXPECT_NEAR(sub->Vtx[3 * 2 + 2], std::tan(pi / 8), 1e-15);

    PcvPtr runs = Runs({{{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {2, 1}, {2, 2}, {3, 2}}});
    // Expected vertex counts of the first run and of the runs after it. For 1.5 to 3.5 the first
    // run keeps (1.5, 0), (2, 0) and the second (2, 0), (2, 1), (2, 1.5). A range that begins
    // beyond the first run leaves that run empty rather than promoting the second.
    const struct {
        double t0, t1;
        int first;
        std::vector<int> more;
    } cases[] = {{1.5, 3.5, 2, {3}}, {0, 5, 3, {4}}, {0.25, 0.75, 2, {}}, {2.5, 4, 0, {3}}, {3, 3.5, 0, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t0);
        PcvPtr s(SubPcv(*runs, c.t0, c.t1));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Count, c.first);
        std::vector<int> more;
        ForLst<PcvRun>(s->More, [&](PcvRun* r) { more.push_back(r->Count); });
        EXPECT_EQ(more, c.more);
        // The segments all have length 1, so the length of a part equals the width of its range.
        EXPECT_NEAR(GetPcvLen(*s, 0, GetPcvVtxCnt(*s) - 1), c.t1 - c.t0, 1e-12);
    }
}

TEST_F(PolylineTest, NearestAndProjection) {
    PcvPtr p = Runs({{{0, 0}, {2, 0}, {2, 2}}});
    double t;
    Pnt foot;
    ASSERT_TRUE(NearPcv(*p, 0, 2, {1.8, 0.5}, &t, &foot)); // nearer to the second segment
    EXPECT_NEAR(t, 1.25, 1e-15);
    EXPECT_PNT_NEAR(foot, 2, 0.5, 1e-15);
    ASSERT_TRUE(NearPcv(*p, 0, 1, {1.8, 0.5}, &t, &foot)); // the range leaves only the first
    EXPECT_NEAR(t, 0.9, 1e-15);
    double d;
    // With a distance output the nearest foot within the tolerance is sought: 0.2 on the second
    // segment beats 0.5 on the first.
    ASSERT_TRUE(PrjPcv(*p, 0, 2, {1.8, 0.5}, 1.0, &t, &d));
    EXPECT_NEAR(t, 1.25, 1e-15);
    EXPECT_NEAR(d, 0.2, 1e-15);
    ASSERT_TRUE(PrjPcv(*p, 0, 2, {1.8, 0.5}, 1.0, &t, nullptr)); // the first accepted answers
    EXPECT_NEAR(t, 0.9, 1e-15);
    EXPECT_FALSE(PrjPcv(*p, 0, 2, {1, 1}, 0.5, &t, &d));
}

TEST_F(PolylineTest, Builders) {
    PcvPtr p(CrePcv(2, 0));
    AddRunVtx(p.get(), {0, 0}, 0);
    ASSERT_EQ(AddPcvLin(p.get(), {1, 0}), p.get());
    ASSERT_EQ(AddPcvTanArc(p.get(), {2, 1}), p.get()); // leaves along +x: a counter-clockwise quarter
    EXPECT_NEAR(p->Vtx[3 * 1 + 2], std::tan(pi / 8), 1e-15);
    // The quarter arc ends at (2, 1) heading along +y, so (5, 3) projects onto x = 2 at (2, 3).
    ASSERT_EQ(AddPcvTanLin(p.get(), {5, 3}), p.get()); // along +y to the foot of (5, 3)
    EXPECT_PNT_NEAR(GetRunVtx(*p, 3), 2, 3, 1e-15);
    // About (3, 3) to (4, 4): continuing upwards means turning clockwise.
    ASSERT_EQ(AddPcvArcCen(p.get(), {3, 3}, {3, 4}), p.get());
    EXPECT_NEAR(p->Vtx[3 * 3 + 2], -std::tan(pi / 8), 1e-15);
    ASSERT_EQ(AddPcvArc3Pnt(p.get(), {3 + std::sqrt(0.5), 3 + std::sqrt(0.5)}, {4, 3}), p.get());
    EXPECT_NEAR(p->Vtx[3 * 4 + 2], -std::tan(pi / 8), 1e-15);
    EXPECT_EQ(IsPcvClosed(*p), 0);
    // Closing appends a vertex on the first one, which takes the count from 6 to 7; DelPcvLast
    // then takes it off again.
    ASSERT_EQ(ClsPcv(p.get()), p.get());
    EXPECT_EQ(IsPcvClosed(*p), 1);
    EXPECT_EQ(p->Count, 7);
    EXPECT_GE(p->Capacity, 7);
    ASSERT_EQ(DelPcvLast(p.get()), p.get());
    EXPECT_EQ(p->Count, 6);

    PcvPtr one(CrePcv(1, 0));
    AddRunVtx(one.get(), {0, 0}, 0);
    // Null here means that no vertex is left, not that the removal failed: the count has dropped
    // to 0.
    EXPECT_EQ(DelPcvLast(one.get()), nullptr);
    EXPECT_EQ(one->Count, 0);
    EXPECT_EQ(AddPcvLin(one.get(), {1, 1}), nullptr); // no vertex to continue from
}

TEST_F(PolylineTest, SegmentJoinedAtTheNearEnd) {
    PcvPtr p = Runs({{{0, 0}, {1, 0}}});
    p->Vtx[2] = 0.5;
    // The new segment touches the first vertex: the chain is turned round first.
    ASSERT_EQ(AddPcvSegNear(p.get(), {0, 0}, {0, 1}, 0.25, 1e-6), p.get());
    ASSERT_EQ(p->Count, 3);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 0), 1, 0, 0);
    // Turning the chain round negates the bulge, since a counter-clockwise arc runs clockwise when
    // travelled the other way.
    EXPECT_EQ(p->Vtx[2], -0.5);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 2), 0, 1, 0);
    EXPECT_EQ(p->Vtx[5], 0.25);
    // Joined at its end: taken backwards.
    ASSERT_EQ(AddPcvSegNear(p.get(), {2, 2}, {0, 1}, 0.3, 1e-6), p.get());
    EXPECT_PNT_NEAR(GetRunVtx(*p, 3), 2, 2, 0);
    EXPECT_EQ(p->Vtx[8], -0.3);
    EXPECT_EQ(AddPcvSegNear(p.get(), {5, 5}, {6, 6}, 0, 1e-6), nullptr);
}

TEST_F(PolylineTest, RunsGrowByTheMissingVerticesAndTen) {
    PcvRun* run = CrePcvRun(nullptr, 10);
    for (int i = 0; i < 10; ++i) AddRunVtx(run, {double(i), 0}, 0);
    EXPECT_EQ(run->Capacity, 10);
    AddRunVtx(run, {10, 0}, 0.5);
    // The eleventh vertex does not fit, so the capacity becomes the 11 needed plus 10.
    EXPECT_EQ(run->Capacity, 21);
    EXPECT_EQ(run->Count, 11);
    EXPECT_PNT_NEAR(GetRunVtx(*run, 9), 9, 0, 0); // vertices kept
    // The bulge passed with a new vertex is stored at the vertex before it, because it shapes the
    // segment leading to the new one.
    EXPECT_EQ(run->Vtx[3 * 9 + 2], 0.5);
    EXPECT_TRUE(ClsPcvRun(run));
    EXPECT_TRUE(IsRunClosed(*run));
    DelPcvRun(run);
}

TEST_F(PolylineTest, TransformsAndExtremes) {
    PcvPtr p = Runs({{{1, 0}, {-1, 0}, {-1, -2}}});
    p->Vtx[2] = 1; // the upper half circle, then a line down
    Lst ext;
    ASSERT_EQ(GetPcvExtPnts(*p, 0, 2, 1, &ext), 1);
    auto* e = static_cast<ExtPnt*>(GetLstHeadData(&ext));
    EXPECT_NEAR(e->T, 0.5, 1e-15);
    EXPECT_EQ(e->Sgn, 1);
    // A record at the same parameter as the last one in the list is not added twice.
    EXPECT_EQ(GetPcvExtPnts(*p, 0, 2, 1, &ext), 0);
    ForLst(&ext, KrnFree);
    // The list must be emptied once its records are freed. The next call finds its extreme at 0.5
    // again and would otherwise compare it with the stale last record.
    ClrLst(&ext);
    p->Vtx[2] = -1; // the lower half circle: a minimum
    ASSERT_EQ(GetPcvExtPnts(*p, 0, 2, 1, &ext), 1);
    e = static_cast<ExtPnt*>(GetLstTailData(&ext));
    EXPECT_NEAR(e->Val, -1, 1e-15);
    EXPECT_EQ(e->Sgn, -1);
    ForLst(&ext, KrnFree);

    // Mirroring reverses the sense of an arc, so the bulge changes sign here and again with the
    // flip below. The scaling, half turn and shift after that leave it at -1.
    MirPcv(p.get(), {0, 0}, {0, 1});
    EXPECT_EQ(p->Vtx[2], 1);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 2), -1, 2, 0);
    const Xfm flip{-1, 0, 0, 0, 1, 0};
    XfmPcv(p.get(), flip);
    EXPECT_EQ(p->Vtx[2], -1);
    SclPcv(p.get(), {1, 0}, 2);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 0), -3, 0, 0);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 1), 1, 0, 0);
    RotPcv(p.get(), {0, 0}, -1, 0);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 0), 3, 0, 0);
    MovPcv(p.get(), {1, 1});
    EXPECT_PNT_NEAR(GetRunVtx(*p, 0), 4, 1, 0);
    EXPECT_EQ(p->Vtx[2], -1);
    EXPECT_EQ(SetPcvStart(p.get(), {7, 7}), 1);
    EXPECT_PNT_NEAR(GetRunVtx(*p, 0), 7, 7, 0);
}

TEST_F(PolylineTest, DumpIsTheSameWhateverTheLocale) {
    DecimalCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be installed or generated (localedef)";
    PcvPtr p = Runs({{{0, 0}, {1, 0}}, {{1, 0}, {1, -2.25}}});
    p->Vtx[2] = 0.5;
    // Numbers must keep the decimal point while the comma locale is active. The last vertex of a
    // run is printed without a bulge, as no segment of that run starts there.
    EXPECT_EQ(Capture([&](std::FILE* f) { PrnPcv(*p, f); }),
              "\tPoints:\t\t\t\tBulge:\n"
              "\n"
              " 0.000000000000\t 0.000000000000\t\t 0.500000000000\n"
              " 1.000000000000\t 0.000000000000"
              "\n"
              " 1.000000000000\t 0.000000000000\t\t 0.000000000000\n"
              " 1.000000000000\t-2.250000000000");
}

} // namespace
