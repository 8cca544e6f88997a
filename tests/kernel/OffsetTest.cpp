/*
 * Checks offsets of single curves and of polylines, and the ordering and joining of loose curves
 * into chains. A positive distance goes to the right of travel, so it widens a counter-clockwise
 * arc and rounds the outside of a left turn, while a negative one trims the inside. Polylines keep
 * three numbers per vertex, x, y and the bulge of the segment that starts there, where the bulge
 * is the tangent of a quarter of the sweep and is positive for counter-clockwise. A curve on a
 * polyline counts its parameter T in segments, with J as the segment's index.
 */
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvOff.h"
#include "kernel/CrvQry.h"
#include "kernel/Pcv.h"
#include "kernel/PcvOff.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace test_support;

using CurveOffsetTest = KernelTest;
using PolylineOffsetTest = KernelTest;
using ChainTest = KernelTest;
using std::numbers::pi;

// Takes over a list returned by OffPcv and deletes its polylines at the end of the scope.
struct PcvList {
    Lst* list = nullptr;
    ~PcvList() { DelLstFn(list, DelPcv); }
    // Walks the list from its head without looking for the end, so i must be below the list's
    // count.
    const Pcv& operator[](int i) const {
        LstNod* n = list->Head;
        while (i-- > 0) n = n->Next;
        return *static_cast<Pcv*>(n->Data);
    }
};

// Gives positions only; bulges have to be read from Vtx.
std::vector<Pnt> Vertices(const Pcv& p) {
    std::vector<Pnt> v;
    for (int i = 0; i < p.Count; ++i) v.push_back(GetRunVtx(p, i));
    return v;
}

// The segments start out straight, and tests that need arcs write the bulges afterwards. The
// caller owns the result.
Pcv* Poly(std::vector<Pnt> pts) {
    return CrePcvPnts(pts.data(), static_cast<int>(pts.size()));
}

TEST_F(CurveOffsetTest, LinesArcsAndCorners) {
    CrvPtr line(CreLinCrv({0, 0}, {10, 0}));
    CrvList out;
    // Travel is along +x, so its right is -y and the line moves from y = 0 to y = -2.
    ASSERT_EQ(OffCrvLst(line.get(), 2, &out.list), 1);
    Pnt p;
    GetCrvStart(out[0], &p);
    EXPECT_PNT_NEAR(p, 0, -2, 0);
    GetCrvEnd(out[0], &p);
    EXPECT_PNT_NEAR(p, 10, -2, 0);
    EXPECT_EQ(out[0]->T1.J, 2);
    EXPECT_EQ(out[0]->Box.Ymax, -2);
    ASSERT_TRUE(GetCrvOffPnt(line.get(), {0.5, 1}, 1, &p));
    EXPECT_PNT_NEAR(p, 5, -1, 0);

    CrvPtr arc(CreArcCrv({0, 0}, 5, 0, pi / 2, 1));
    // The radius of a counter-clockwise arc changes by the distance: 5 - 5 leaves no arc and 5 - 6
    // would turn it inside out, so both give nothing, while 5 - 4 leaves radius 1.
    EXPECT_EQ(OffCrv(arc.get(), -5), nullptr);
    EXPECT_EQ(OffCrvLst(arc.get(), -6, &out.list), 0);
    CrvPtr inner(OffCrv(arc.get(), -4));
    ASSERT_NE(inner, nullptr);
    double r;
    GetArcCrvRad(inner.get(), &r);
    EXPECT_NEAR(r, 1, 1e-14);
    EXPECT_EQ(inner->T1.T, 1);
    EXPECT_NEAR(inner->Box.Xmax, 1, 1e-14);

    // A corner is a point with an incoming and an outgoing direction. Its offset is the arc about
    // that point from the right of the first, (0, -1), to the right of the second, (1, 0).
    CrvPtr corner(CreCrnCrv({0, 0}, {1, 0}, {0, 1}));
    CrvPtr round(OffCrv(corner.get(), 1));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->Type, CrvArc);
    GetCrvStart(round.get(), &p);
    EXPECT_PNT_NEAR(p, 0, -1, 1e-15);
    GetCrvEnd(round.get(), &p);
    EXPECT_PNT_NEAR(p, 1, 0, 1e-15);
    int dir;
    GetArcCrvDir(round.get(), &dir);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(round->T0.J, 0);
    EXPECT_EQ(round->T1.T, 1);
    // At distance 0 the arc would have no radius, so there is no curve to return.
    EXPECT_EQ(OffCrv(corner.get(), 0), nullptr);
}

// EvlCrvOff fills the point and its first two derivatives, which are compared with central
// differences of GetCrvOffPnt. The second difference divides rounding errors by h squared, 1e-10,
// and therefore gets the much looser tolerance.
TEST_F(CurveOffsetTest, OffsetDerivatives) {
    CrvPtr arc(CreArcCrv({1, 2}, 3, 0.3, 2, 1));
    const double x = 0.7, t = 0.4, h = 1e-5;
    Pnt o[3];
    ASSERT_TRUE(EvlCrvOff(arc.get(), {t, 0}, 2, x, o));
    Pnt a, b, c;
    GetCrvOffPnt(arc.get(), {t, 0}, x, &c);
    EXPECT_PNT_NEAR(o[0], c.x, c.y, 1e-14);
    EXPECT_NEAR(DstPnt(o[0], {1, 2}), 3 + x, 1e-13); // outward: right of a counter-clockwise arc
    GetCrvOffPnt(arc.get(), {t + h, 0}, x, &a);
    GetCrvOffPnt(arc.get(), {t - h, 0}, x, &b);
    EXPECT_PNT_NEAR(o[1], (a.x - b.x) / (2 * h), (a.y - b.y) / (2 * h), 1e-7);
    EXPECT_PNT_NEAR(o[2], (a.x - 2 * c.x + b.x) / (h * h), (a.y - 2 * c.y + b.y) / (h * h), 1e-3);
}

TEST_F(CurveOffsetTest, Polylines) {
    const Pnt pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    CrvPtr poly(CrePcvCrvPnts(pts, 3));
    CrvList copies;
    ASSERT_EQ(OffCrvLst(poly.get(), 0, &copies.list), 1);
    // Even at distance 0 the result has geometry of its own, so it can be changed or deleted apart
    // from the source.
    EXPECT_NE(copies[0]->Geom, poly->Geom);
    CrvPtr off(OffCrv(poly.get(), -1));
    ASSERT_NE(off, nullptr);
    // Three vertices make two segments: T ends at 2, and J at 1, the index of the last segment.
    EXPECT_EQ(off->T1.T, 2);
    EXPECT_EQ(off->T1.J, 1);
    Pnt p;
    GetCrvPnt(off.get(), {1, 1}, &p);
    EXPECT_PNT_NEAR(p, 9, 1, 1e-14);
    // A turn back whose inner offsets do not meet splits the offset.
    const Pnt back[3] = {{0, 0}, {10, 0}, {0, 0.5}};
    CrvPtr hook(CrePcvCrvPnts(back, 3));
    CrvList pieces;
    EXPECT_EQ(OffCrvLst(hook.get(), -1, &pieces.list), 2);
    // OffCrv can return only one curve, so an offset in two pieces gives null; OffCrvLst is the
    // call that handles splits.
    EXPECT_EQ(OffCrv(hook.get(), -1), nullptr);
}

TEST_F(PolylineOffsetTest, RightAngleTurns) {
    std::unique_ptr<Pcv, void (*)(Pcv*)> turn(Poly({{0, 0}, {10, 0}, {10, 10}}), DelPcv);
    // On the outside of the turn the offset sides end at (10, -1) and begin at (11, 0). An arc
    // about the corner (10, 0) fills the gap, which makes four vertices out of three.
    PcvList outer{OffPcv(*turn, 1)};
    ASSERT_EQ(GetLstCnt(outer.list), 1);
    std::vector<Pnt> v = Vertices(outer[0]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_PNT_NEAR(v[0], 0, -1, 1e-15);
    EXPECT_PNT_NEAR(v[1], 10, -1, 1e-15);
    EXPECT_PNT_NEAR(v[2], 11, 0, 1e-15);
    EXPECT_PNT_NEAR(v[3], 11, 10, 1e-15);
    // Vertex 1 starts the arc, and a sweep of pi / 2 divided by four gives the tangent of pi / 8.
    EXPECT_NEAR(outer[0].Vtx[3 * 1 + 2], std::tan(pi / 8), 1e-15); // a quarter circle about the corner
    EXPECT_EQ(outer[0].Vtx[2], 0);

    // On the inside the offset sides cross at (9, 1) and both are cut there, so no vertex is
    // added.
    PcvList inner{OffPcv(*turn, -1)};
    ASSERT_EQ(GetLstCnt(inner.list), 1);
    v = Vertices(inner[0]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_PNT_NEAR(v[0], 0, 1, 1e-15);
    EXPECT_PNT_NEAR(v[1], 9, 1, 1e-14);
    EXPECT_PNT_NEAR(v[2], 9, 10, 1e-14);
}

TEST_F(PolylineOffsetTest, ClosedSquareOutwards) {
    std::unique_ptr<Pcv, void (*)(Pcv*)> square(Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}), DelPcv);
    PcvList out{OffPcv(*square, 1)};
    ASSERT_EQ(GetLstCnt(out.list), 1);
    const Pcv& o = out[0];
    ASSERT_EQ(o.Count, 9); // four sides, three corner arcs and the closing arc
    EXPECT_PNT_NEAR(GetRunVtx(o, 0), 0, -1, 1e-15);
    EXPECT_PNT_NEAR(GetRunVtx(o, 8), 0, -1, 1e-14); // the closing arc ends at the first point
    EXPECT_NEAR(o.Vtx[3 * 7 + 2], std::tan(pi / 8), 1e-14);
    // Four sides of length 4 and four quarter circles of radius 1, which together make one full
    // circle.
    EXPECT_NEAR(GetPcvLen(o, 0, 8), 16 + 2 * pi, 1e-12);
    PcvList in{OffPcv(*square, -1)}; // inwards the closing joint is trimmed
    ASSERT_EQ(GetLstCnt(in.list), 1);
    // The inner square runs from (1, 1) to (3, 3), so its perimeter is 8.
    EXPECT_NEAR(GetPcvLen(in[0], 0, in[0].Count - 1), 8, 1e-12);
    EXPECT_PNT_NEAR(GetRunVtx(in[0], 0), 1, 1, 1e-14);
}

TEST_F(PolylineOffsetTest, ArcSegmentsCollapseAndShrink) {
    // A straight lead-in, a clockwise half circle of radius 1 over the top, a straight lead-out: the
    // right of travel is below the leads and inside the half circle.
    std::unique_ptr<Pcv, void (*)(Pcv*)> p(Poly({{-3, 0}, {-1, 0}, {1, 0}, {3, 0}}), DelPcv);
    // A bulge of -1 is a clockwise half circle, here from (-1, 0) over the top to (1, 0).
    p->Vtx[3 * 1 + 2] = -1;
    PcvList shrink{OffPcv(*p, 0.5)};
    ASSERT_EQ(GetLstCnt(shrink.list), 1);
    const Pcv& s = shrink[0];
    ASSERT_EQ(s.Count, 6); // the leads, the rounding arcs at both joints and the smaller half circle
    BlgSeg seg;
    GetPcvSeg(s, 2, &seg);
    // Shrinking the radius leaves the sweep alone, so the bulge stays exactly -1 while the radius
    // goes from 1 to 0.5.
    EXPECT_EQ(seg.B, -1);
    EXPECT_NEAR(BlgRad(seg), 0.5, 1e-14);
    EXPECT_PNT_NEAR(BlgStart(seg), -0.5, 0, 1e-15);
    // Entering the half circle is a left turn of a quarter, from +x to +y, so the right side gets
    // a rounding arc about (-1, 0).
    GetPcvSeg(s, 1, &seg);
    EXPECT_NEAR(seg.B, std::tan(pi / 8), 1e-14);
    PcvList gone{OffPcv(*p, 1)}; // the half circle reaches its centre and is dropped
    ASSERT_EQ(GetLstCnt(gone.list), 1);
    const std::vector<Pnt> v = Vertices(gone[0]);
    ASSERT_EQ(v.size(), 4u); // the leads joined directly
    EXPECT_PNT_NEAR(v[0], -3, -1, 1e-15);
    EXPECT_PNT_NEAR(v[1], -1, -1, 1e-15);
    EXPECT_PNT_NEAR(v[2], 1, -1, 1e-15);
    EXPECT_PNT_NEAR(v[3], 3, -1, 1e-15);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(gone[0].Vtx[3 * i + 2], 0, 1e-15);
}

TEST_F(PolylineOffsetTest, RunsThatCollapseOrBreak) {
    // A half circle offset to its centre: nothing is left, and the offset ends.
    std::unique_ptr<Pcv, void (*)(Pcv*)> half(Poly({{1, 0}, {-1, 0}}), DelPcv);
    // A counter-clockwise half circle about the origin: its left is the inside, and distance -1
    // uses up the whole radius.
    half->Vtx[2] = 1;
    PcvList none{OffPcv(*half, -1)};
    EXPECT_EQ(GetLstCnt(none.list), 0);
    // The first segment collapses: the output starts with the next one instead of joining to nothing.
    std::unique_ptr<Pcv, void (*)(Pcv*)> p(Poly({{1, 0}, {-1, 0}, {-1, -3}}), DelPcv);
    p->Vtx[2] = 1;
    // The second segment runs down x = -1, and its left is +x, so the offset lies on x = 0 from
    // (0, 0) to (0, -3).
    PcvList rest{OffPcv(*p, -1)};
    ASSERT_EQ(GetLstCnt(rest.list), 1);
    const std::vector<Pnt> v = Vertices(rest[0]);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_PNT_NEAR(v[0], 0, 0, 1e-15);
    EXPECT_PNT_NEAR(v[1], 0, -3, 1e-15);
    // A turn back whose inner offsets never meet: two pieces, neither of them a lone vertex.
    std::unique_ptr<Pcv, void (*)(Pcv*)> hook(Poly({{0, 0}, {10, 0}, {0, 0.5}}), DelPcv);
    PcvList two{OffPcv(*hook, -1)};
    ASSERT_EQ(GetLstCnt(two.list), 2);
    EXPECT_EQ(two[0].Count, 2);
    EXPECT_EQ(two[1].Count, 2);
}

// TrimBlgPair cuts two segments at their crossing and returns 1, or a negative code for the reason
// it cannot. A BlgSeg lists start x and y, the bulge, then end x and y.
TEST_F(PolylineOffsetTest, TrimPairs) {
    BlgSeg a{0, 0, 0, 2, 0}, b{1, -1, 0, 1, 1};
    ASSERT_EQ(TrimBlgPair(&a, &b), 1);
    EXPECT_PNT_NEAR(BlgEnd(a), 1, 0, 0);
    EXPECT_PNT_NEAR(BlgStart(b), 1, 0, 0);
    BlgSeg c{0, 0, 0, 1, 0}, d{2, -1, 0, 2, 1};
    // The lines would meet at (2, 0), past the end of c at (1, 0), so there is no crossing to trim
    // to.
    EXPECT_EQ(TrimBlgPair(&c, &d), -3);
    BlgSeg e{0, 0, 0, 1, 0}, f{0, -1, 0, 0, 1};
    // The crossing is the start of e, and cutting there would leave nothing of the first segment.
    EXPECT_EQ(TrimBlgPair(&e, &f), -1);
    BlgSeg g{0, 0, 0, 2, 0}, h{0, -1, 0, 1, 0};
    // The crossing (1, 0) is the end of h, so here nothing of the second segment would remain.
    EXPECT_EQ(TrimBlgPair(&g, &h), -2);
    Pnt start;
    OffBlgStart({1, 0, 1, -1, 0}, 1, &start); // leaving (1, 0) upwards: right is +x
    EXPECT_PNT_NEAR(start, 2, 0, 1e-15);
}

TEST_F(ChainTest, OrderByNearestEnds) {
    CrvList l;
    Crv* a = CreLinCrv({0, 0}, {1, 0});
    Crv* c = CreLinCrv({5, 0}, {6, 0});
    Crv* b = CreLinCrv({1, 0}, {2, 0});
    // Added out of order on purpose: b belongs between a and c, because it starts where a ends.
    for (Crv* x : {a, c, b}) AddLstTail(&l.list, x);
    double gap = 0;
    Crv *before = nullptr, *after = nullptr;
    // The input list is also the destination, so the ordering happens in place. The widest gap
    // left is 3, from the end of b at x = 2 to the start of c at x = 5, and the two curves beside
    // it are reported.
    ASSERT_EQ(OrdCrvLstFn(&l.list, GetCrvStart, GetCrvEnd, true, &l.list, &gap, &before, &after), &l.list);
    EXPECT_EQ(l[0], a);
    EXPECT_EQ(l[1], b);
    EXPECT_EQ(l[2], c);
    EXPECT_EQ(gap, 3);
    EXPECT_EQ(before, b);
    EXPECT_EQ(after, c);
    EXPECT_EQ(GetCrvLstGap(&l.list, GetCrvStart, GetCrvEnd, nullptr, nullptr), 3);
    // A curve ahead of the chain joins at the head; a reversed one joins by its other end.
    CrvList m;
    Crv* mid = CreLinCrv({1, 0}, {2, 0});
    Crv* head = CreLinCrv({0, 0}, {1, 0});
    Crv* rev = CreLinCrv({3, 0}, {2, 0});
    for (Crv* x : {mid, rev, head}) AddLstTail(&m.list, x);
    // Without a destination the result is a new list and the source is emptied. With false as the
    // flag, rev may join by its end at (2, 0).
    Lst* ordered = OrdCrvLst(&m.list, GetCrvStart, GetCrvEnd, false, nullptr);
    EXPECT_EQ(GetLstHeadData(ordered), head);
    EXPECT_EQ(GetLstTailData(ordered), rev);
    EXPECT_EQ(m.list.Count, 0);
    // The curves go back to m, which deletes them; only the list itself is left for DelLst.
    ForLst<Crv>(ordered, [&](Crv* x) { AddLstTail(&m.list, x); });
    DelLst(ordered);
}

TEST_F(ChainTest, PolylinePiecesAndChains) {
    const Pnt pts[4] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    CrvPtr poly(CrePcvCrvPnts(pts, 4));
    // Index 5 is the bulge of vertex 1, so the middle segment becomes an arc.
    PcvOf(poly.get())->Vtx[5] = 0.5;
    SetCrvT0(poly.get(), {0.5, 0});
    // The trimmed range runs from the middle of segment 0 to a quarter of segment 2. Each piece
    // counts from 0 to 1 on its own, so the last one ends at 0.25.
    SetCrvT1(poly.get(), {2.25, 2});
    CrvPtr p0(GetPcvCrvPiece(poly.get(), 0));
    CrvPtr p1(GetPcvCrvPiece(poly.get(), 1));
    CrvPtr p2(GetPcvCrvPiece(poly.get(), 2));
    EXPECT_EQ(GetPcvCrvPiece(poly.get(), 3), nullptr);
    EXPECT_EQ(p0->T0.T, 0.5);
    EXPECT_EQ(p0->T1.T, 1);
    EXPECT_EQ(p1->Type, CrvArc);
    EXPECT_EQ(p1->T0.T, 0);
    EXPECT_EQ(p1->T1.T, 1);
    EXPECT_EQ(p2->T0.T, 0);
    EXPECT_EQ(p2->T1.T, 0.25);
    EXPECT_EQ(p2->T1.J, 1);
    CrvList split;
    ASSERT_EQ(SplPcvCrv(poly.get(), &split.list), &split.list);
    EXPECT_EQ(split.Count(), 3);

    // Lines and arcs in any order and direction become one polyline.
    CrvList loose;
    // The half circle of radius 1 about (2, 1) adds pi to the two lines of length 2, and reaches x
    // = 3, beyond the ends of all three curves.
    AddLstTail(&loose.list, CreArcCrv3Pnt({2, 0}, {3, 1}, {2, 2}));
    AddLstTail(&loose.list, CreLinCrv({0, 2}, {2, 2}));
    AddLstTail(&loose.list, CreLinCrv({2, 0}, {0, 0}));
    CrvPtr chain(ChnCrvPcv(&loose.list, 1e-9));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(GetPcvCrvCnt(chain.get()), 4);
    EXPECT_EQ(chain->T1.T, 3);
    EXPECT_NEAR(GetCrvLen(chain.get()), 4 + pi, 1e-14);
    EXPECT_NEAR(chain->Box.Xmax, 3, 1e-15);
    CrvList far;
    AddLstTail(&far.list, CreLinCrv({0, 0}, {1, 0}));
    AddLstTail(&far.list, CreLinCrv({5, 0}, {6, 0}));
    CrvList chains;
    // The gap of 4 is far above the tolerance, so the lines stay separate chains.
    ChnCrvPcvLst(&far.list, 1e-9, &chains.list);
    EXPECT_EQ(chains.Count(), 2);
}

// Grows a polyline from one vertex through each way of adding a segment. Six additions give six
// segments, so T1 ends at 6 with J at 5.
TEST_F(ChainTest, VertexEdits) {
    CrvPtr c(CrePcvCrv1({0, 0}));
    ASSERT_NE(AddPcvCrvLin(c.get(), {2, 0}), nullptr);
    ASSERT_NE(AddPcvCrvTanArc(c.get(), {3, 1}), nullptr);
    ASSERT_NE(AddPcvCrvTanLin(c.get(), {9, 3}), nullptr);
    ASSERT_NE(AddPcvCrvArcTan(c.get(), {4, 4}, {-1, 0}), nullptr);
    ASSERT_NE(AddPcvCrvArcCen(c.get(), {4, 5}, {5, 5}), nullptr);
    ASSERT_NE(AddPcvCrvArc3(c.get(), {6, 6}, {7, 5}), nullptr);
    EXPECT_EQ(c->T1.T, 6);
    EXPECT_EQ(c->T1.J, 5);
    Box box;
    // Computes the box afresh over the whole polyline, to show that the one kept up through the
    // edits did not fall behind.
    BoxPcv(*PcvOf(c.get()), 0, 6, &box);
    EXPECT_NEAR(c->Box.Ymax, box.Ymax, 1e-14);
    EXPECT_NEAR(c->Box.Xmax, box.Xmax, 1e-14);
    ASSERT_EQ(ClsPcvCrv(c.get()), c.get());
    EXPECT_TRUE(IsCrvClosed(c.get()));
    // Closing added a seventh segment back to the start; deleting it brings T1 back to 6.
    ASSERT_EQ(DelPcvCrvLast(c.get()), c.get());
    EXPECT_EQ(c->T1.T, 6);
    CrvPtr line(CreLinCrv({0, 0}, {1, 0}));
    // A plain line has no vertices to extend, so the edit is refused with null.
    EXPECT_EQ(AddPcvCrvLin(line.get(), {2, 2}), nullptr);
}

} // namespace
