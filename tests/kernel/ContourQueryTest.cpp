// Contour queries, ray and curve probes against contours and contour lengths,
// division and joint tools.

#include "ContourSupport.h"
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrRay.h"
#include "kernel/Isc.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace test_support;

using InsideTest = KernelTest;
using NearestTest = KernelTest;
using ProbeTest = KernelTest;
using LengthTest = KernelTest;
using std::numbers::pi;

// The point-in-contour table, the ambiguous ray included.
TEST_F(InsideTest, UnitSquareTable) {
    CtrPtr ccw(UnitSquare());
    CtrPtr cw(UnitSquare());
    RevCtr(cw.get());
    const struct {
        Pnt p;
        unsigned char ccw, cw;
    } rows[] = {
        {{0.5, 0.5}, PntIn, PntOut}, {{2, 0.5}, PntOut, PntIn}, {{1, 0.5}, PntOn, PntOn},
        {{0.5, 0}, PntOn, PntOn},    {{-1, 0}, PntOut, PntIn},  {{0, 0}, PntOn, PntOn},
        {{0.5, 1}, PntOn, PntOn},    {{-1, 1}, PntOut, PntIn},  {{0.3, 0.999}, PntIn, PntOut},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.x << ", " << r.p.y);
        EXPECT_EQ(PntInCtr(ccw.get(), r.p), r.ccw);
        EXPECT_EQ(PntInCtr(cw.get(), r.p), r.cw);
    }
    // (-1, 0) lies on the line of the lower edge: the horizontal ray runs along it and is ambiguous; the
    // ray at pi/2 crosses nothing.
    EXPECT_EQ(CntRayCtr(ccw.get(), {-1, 0}, true), -2);
    EXPECT_EQ(CntRayCtrDir(ccw.get(), {-1, 0}, 0, 1, true), 0);
    // A point on the contour.
    EXPECT_EQ(CntRayCtr(ccw.get(), {1, 0.25}, true), -1);
    EXPECT_EQ(CntRayCtr(ccw.get(), {0.5, 0.5}, true), 1);
}

TEST_F(InsideTest, OpenContoursCountAsClockwise) {
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}, false));
    EXPECT_EQ(PntInCtr(open.get(), {0.5, 0.5}), PntOut);
    EXPECT_EQ(PntInCtr(open.get(), {5, 0.5}), PntIn);
}

TEST_F(InsideTest, RegionWithAHole) {
    Lst* list = CreLst();
    AddLstTail(list, PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    AddLstTail(list, PolyCtr({{1, 1}, {1, 3}, {3, 3}, {3, 1}})); // clockwise
    RgnPtr r(NewRgn(list));
    EXPECT_EQ(PntInRgn(r.get(), {2, 2}), PntOut);
    EXPECT_EQ(PntInRgn(r.get(), {0.5, 2}), PntIn);
    EXPECT_EQ(PntInRgn(r.get(), {3, 2}), PntOn);
    EXPECT_EQ(PntInRgn(r.get(), {5, 2}), PntOut);
    EXPECT_EQ(PntInRgn(r.get(), {0.5, 1}), PntIn); // through the hole's corner: another ray
    EXPECT_EQ(CntRayRgn(r.get(), {0.5, 2}, true), 3);
    Lst regions;
    EXPECT_EQ(PntInRgnLst(&regions, {0.5, 2}), PntOut);
    AddLstTail(&regions, r.get());
    EXPECT_EQ(PntInRgnLst(&regions, {0.5, 2}), PntIn);
    EXPECT_EQ(PntInRgnLst(&regions, {2, 2}), PntOut);
    // The hole lies on the material side of the outer contour.
    Ctr* outer = static_cast<Ctr*>(GetLstHeadData(r->Contours));
    Ctr* hole = static_cast<Ctr*>(GetLstTailData(r->Contours));
    EXPECT_EQ(FndInnerCtr(hole, outer), hole);
    EXPECT_EQ(FndInnerCtr(outer, hole), outer); // and the outer contour's on the hole's
    CtrPtr small(PolyCtr({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
    EXPECT_EQ(FndInnerCtr(small.get(), outer), small.get());
    EXPECT_EQ(FndInnerCtr(outer, small.get()), small.get());
}

TEST_F(InsideTest, CirclesAndArcs) {
    // A slot: two half circles and two lines.
    CtrPtr slot(CrvCtr({CreLinCrv({0, 0}, {4, 0}), CreArcCrv({4, 1}, 1, -pi / 2, pi, 1),
                        CreLinCrv({4, 2}, {0, 2}), CreArcCrv({0, 1}, 1, pi / 2, pi, 1)}));
    ASSERT_EQ(slot->Closed, 1);
    EXPECT_NEAR(CtrArea(slot.get()), 8 + pi, 1e-12);
    EXPECT_EQ(PntInCtr(slot.get(), {4.9, 1}), PntIn);
    EXPECT_EQ(PntInCtr(slot.get(), {-0.9, 1.2}), PntIn);
    EXPECT_EQ(PntInCtr(slot.get(), {5, 1}), PntOn);
    EXPECT_EQ(PntInCtr(slot.get(), {4.9, 1.9}), PntOut);
    EXPECT_EQ(PntInCtr(slot.get(), {2, 2}), PntOn);
    EXPECT_EQ(PntInCtr(slot.get(), {-3, 2}), PntOut); // along the upper line: another ray
    EXPECT_EQ(PntInCtr(slot.get(), {-3, 0}), PntOut);
}

TEST_F(NearestTest, NearestPointTies) {
    CtrPtr sq(UnitSquare());
    EdgLoc loc;
    Pnt foot;
    ASSERT_TRUE(PrjCtrPnt(sq.get(), {0.5, 0.5}, false, &loc, &foot));
    EXPECT_EQ(loc.Edg, GetCtrFirst(sq.get()));
    EXPECT_PNT_NEAR(foot, 0.5, 0, 1e-15);
    // Outside a corner, with ends: the corner itself; the more perpendicular candidate of the two ends.
    ASSERT_TRUE(PrjCtrPnt(sq.get(), {2, -1}, true, &loc, &foot));
    EXPECT_PNT_NEAR(foot, 1, 0, 1e-15);
    EXPECT_NEAR(GetCtrDist(sq.get(), {2, -1}), std::sqrt(2.0), 1e-15);
    EXPECT_EQ(GetCtrDist(nullptr, {0, 0}), -1);
    // Beyond the end of an open contour.
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}}, false));
    EXPECT_FALSE(PrjCtrPnt(open.get(), {1.5, 2}, false, &loc, &foot));
    ASSERT_TRUE(PrjCtrPnt(open.get(), {0.5, 2}, false, &loc, &foot));
    EXPECT_EQ(loc.Edg, GetCtrFirst(open.get()));
    EXPECT_PNT_NEAR(foot, 0.5, 0, 1e-15);
    ASSERT_TRUE(PrjCtrPnt(open.get(), {0.5, 2}, true, &loc, &foot));
    EXPECT_PNT_NEAR(foot, 1, 1, 1e-15);
    EXPECT_EQ(loc.Edg, GetCtrLast(open.get()));
    CtrPtr one(PolyCtr({{0, 0}, {1, 0}}, false));
    EXPECT_FALSE(PrjCtrPnt(one.get(), {3, 3}, false, &loc, &foot));
    // By flags.
    GetCtrLast(sq.get())->Flags = 2;
    ASSERT_TRUE(PrjCtrPntFlg(sq.get(), {0.5, 0.5}, 2, false, &loc, &foot));
    EXPECT_EQ(loc.Edg, GetCtrLast(sq.get()));
    CrvPrm u;
    EXPECT_FALSE(PrjEdgPntFlg(GetCtrFirst(sq.get()), {0.5, 0.5}, 2, &u, &foot));
    EXPECT_TRUE(PrjEdgPntFlg(GetCtrLast(sq.get()), {0.5, 0.5}, 2, &u, &foot));
}

TEST_F(NearestTest, SectionListAndRegion) {
    CtrPtr sq(UnitSquare());
    const std::vector<Edg*> e = EdgesOf(sq.get());
    // From the middle of the right side round to the middle of the bottom: the left side is in it.
    const EdgLoc a{e[1], {0.5, 1}}, b{e[0], {0.5, 1}};
    EdgLoc loc;
    Pnt foot;
    ASSERT_TRUE(PrjCtrSecPnt(sq.get(), a, b, {-0.2, 0.5}, true, &loc, &foot));
    EXPECT_EQ(loc.Edg, e[3]);
    EXPECT_PNT_NEAR(foot, 0, 0.5, 1e-15);
    // The point (0.9, -0.1) is nearest to the part of the bottom after its middle, which is outside.
    ASSERT_TRUE(PrjCtrSecPnt(sq.get(), a, b, {0.9, -0.1}, true, &loc, &foot));
    EXPECT_PNT_NEAR(foot, 0.5, 0, 1e-15);
    EXPECT_EQ(loc.Edg, e[0]);
    ASSERT_TRUE(PrjCtrSecPnt(sq.get(), b, a, {0.9, -0.1}, true, &loc, &foot));
    EXPECT_PNT_NEAR(foot, 0.9, 0, 1e-15);
    // One edge, a before b.
    const EdgLoc c{e[0], {0.2, 1}}, d{e[0], {0.4, 1}};
    ASSERT_TRUE(PrjCtrSecPnt(sq.get(), c, d, {0.9, -0.1}, true, &loc, &foot));
    EXPECT_PNT_NEAR(foot, 0.4, 0, 1e-15);
    // Lists and regions.
    Lst* list = CreLst();
    AddLstTail(list, PolyCtr({{10, 0}, {11, 0}, {11, 1}}));
    AddLstTail(list, UnitSquare());
    RgnPtr r(NewRgn(list));
    Ctr* nearest = FndRgnNearCtr(r.get(), {2, 0.5}, true, &loc, &foot);
    EXPECT_EQ(nearest, GetLstTailData(r->Contours));
    EXPECT_PNT_NEAR(foot, 1, 0.5, 1e-15);
    Pnt m;
    ASSERT_TRUE(GetCtrMidNear(sq.get(), {0.5, 2}, &m, &loc));
    EXPECT_PNT_NEAR(m, 0.5, 1, 1e-15);
    EXPECT_EQ(loc.Edg, e[2]);
}

TEST_F(NearestTest, PointsExtremesAndTurns) {
    CtrPtr sq(UnitSquare());
    Pnt p;
    EdgLoc loc;
    ASSERT_TRUE(GetCtrPnt(sq.get(), &p, &loc));
    EXPECT_PNT_NEAR(p, 0.5, 0, 1e-15);
    GetCtrLast(sq.get())->Flags = 8;
    ASSERT_TRUE(GetCtrPntFlg(sq.get(), 8, &p, &loc));
    EXPECT_PNT_NEAR(p, 0, 0.5, 1e-15);
    EXPECT_FALSE(GetCtrPntFlg(sq.get(), 16, &p, &loc));
    double v;
    ASSERT_TRUE(GetCtrExtVal(sq.get(), 1, 1, &v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(GetCtrExtVal(sq.get(), 0, -1, &v));
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(GetCtrExtValFlg(sq.get(), 0, 1, 8, &v));
    EXPECT_EQ(v, 0);
    Pnt lo, hi;
    ASSERT_TRUE(GetCtrExtStarts(sq.get(), 0, &lo, &hi));
    EXPECT_PNT_NEAR(lo, 0, 0, 0);
    EXPECT_PNT_NEAR(hi, 1, 0, 0);
    // The rightmost point.
    CtrPtr circle(CrvCtr({CreCirCrv({2, 3}, 1.5)}));
    EXPECT_NEAR(GetCtrMaxX(circle.get(), &loc), 3.5, 1e-12);
    Pnt at;
    GetEdgPnt(loc.Edg, loc.Prm, &at);
    EXPECT_PNT_NEAR(at, 3.5, 3, 1e-9);
    EXPECT_EQ(GetCtrMaxX(sq.get(), &loc), 1);
    EXPECT_EQ(loc.Edg, GetCtrFirst(sq.get()));
    // The smallest turn.
    Edg* e = nullptr;
    EXPECT_NEAR(GetCtrMinTurn(sq.get(), &e), pi / 2, 1e-15);
    EXPECT_EQ(e, GetCtrFirst(sq.get()));
    CtrPtr cw(UnitSquare());
    RevCtr(cw.get());
    EXPECT_NEAR(GetCtrMinTurn(cw.get(), &e), 3 * pi / 2, 1e-15);
    Lst both;
    AddLstTail(&both, cw.get());
    AddLstTail(&both, sq.get());
    EXPECT_NEAR(GetCtrLstMinTurn(&both, &e), pi / 2, 1e-15);
    EXPECT_EQ(e, GetCtrFirst(sq.get()));
    // Sides.
    const Pnt in{0.5, 0.25}, out{0.5, -0.25};
    EXPECT_EQ(GetPntSide(sq.get(), &in, 3), -1);
    EXPECT_EQ(GetPntSide(sq.get(), &out, 3), 1);
    EXPECT_EQ(GetPntSide(sq.get(), &out, 1), 1);
    EXPECT_EQ(GetPntSide(sq.get(), &out, 2), -1);
    EXPECT_EQ(GetPntSide(sq.get(), nullptr, 3), 0);
    // Monotone breaks in y of a square: where it turns from rising to falling and back.
    Lst brks;
    EXPECT_EQ(GetCtrMonoBrks(sq.get(), 1, &brks), 2);
    ForLst<MonoBrk>(&brks, KrnFree);
}

// The inside point of a region whose first edge's normal probe crosses a slot: the hits come in edge
// order 6, 3.8, 2.8 along the probe. The middle between the edge and the first hit found, (5, 3),
// lies in the slot; sorted, the widest inside interval is 0 to 2.8.
TEST_F(NearestTest, InsidePointTakesTheWidestInterval) {
    Ctr* c = PolyCtr({{0, 0}, {10, 0}, {10, 6}, {0, 6}, {0, 3.8}, {7, 3.8}, {7, 2.8}, {0, 2.8}});
    RgnPtr r(NewRgnCtr(c));
    ASSERT_EQ(PntInRgn(r.get(), {5, 3}), PntOut);
    Pnt p;
    ASSERT_TRUE(GetRgnInPnt(r.get(), &p));
    EXPECT_PNT_NEAR(p, 5, 1.4, 1e-12);
    EXPECT_EQ(PntInRgn(r.get(), p), PntIn);
    // Moving the slot down makes the upper interval the wider one.
    CtrPtr low(PolyCtr({{0, 0}, {10, 0}, {10, 6}, {0, 6}, {0, 2}, {7, 2}, {7, 1}, {0, 1}}));
    RgnPtr r2(NewRgnCtr(low.release()));
    ASSERT_TRUE(GetRgnInPnt(r2.get(), &p));
    EXPECT_PNT_NEAR(p, 5, 4, 1e-12);
    // One contour: from its last edge.
    ASSERT_TRUE(GetCtrInPnt(c, &p));
    EXPECT_EQ(PntInCtr(c, p), PntIn);
    EXPECT_PNT_NEAR(p, 5, 1.4, 1e-12);
    // A clockwise contour has its material outside: the probe leaves it and meets nothing.
    CtrPtr hole(UnitSquare());
    RevCtr(hole.get());
    EXPECT_FALSE(GetCtrInPnt(hole.get(), &p));
    // A circle region with a hole in the middle.
    Lst* list = CreLst();
    AddLstTail(list, CrvCtr({CreCirCrv({0, 0}, 3)}));
    AddLstTail(list, CrvCtr({CreCirCrvPntDir({0, 0}, {1, 0}, -1)}));
    RgnPtr ring(NewRgn(list));
    ASSERT_TRUE(GetRgnInPnt(ring.get(), &p));
    EXPECT_EQ(PntInRgn(ring.get(), p), PntIn);
    EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9);
}

TEST_F(ProbeTest, RaysFromAPoint) {
    CtrPtr sq(UnitSquare());
    Pnt p;
    EdgLoc loc;
    ASSERT_TRUE(RayCtrFwd(sq.get(), {0.25, 0.5}, 0, &p, &loc));
    EXPECT_PNT_NEAR(p, 1, 0.5, 1e-15);
    EXPECT_EQ(loc.Edg, EdgesOf(sq.get())[1]);
    EXPECT_NEAR(loc.Prm.T, 0.5, 1e-15);
    ASSERT_TRUE(RayCtrFwd(sq.get(), {0.25, 0.5}, pi / 2, &p, &loc));
    EXPECT_PNT_NEAR(p, 0.25, 1, 1e-15);
    EXPECT_FALSE(RayCtrFwd(sq.get(), {3, 0.5}, 0, &p, &loc));
    // Far beyond the probe's own length of 10.
    RgnPtr r(NewRgnCtr(PolyCtr({{0, 0}, {100, 0}, {100, 1}, {0, 1}})));
    ASSERT_TRUE(RayRgnFwd(r.get(), {1, 0.5}, 0, &p, &loc));
    EXPECT_PNT_NEAR(p, 100, 0.5, 1e-12);
    Pnt behind;
    EdgLoc behindLoc;
    ASSERT_TRUE(RayCtrBoth(sq.get(), {0.25, 0.5}, 0, &p, &loc, &behind, &behindLoc));
    EXPECT_PNT_NEAR(p, 1, 0.5, 1e-15);
    EXPECT_PNT_NEAR(behind, 0, 0.5, 1e-15);
    Lst list;
    AddLstTail(&list, sq.get());
    ASSERT_TRUE(RayCtrsBoth(&list, {0.25, 0.5}, pi / 2, &p, &loc, &behind, &behindLoc));
    EXPECT_PNT_NEAR(behind, 0.25, 0, 1e-15);
    EXPECT_FALSE(RayCtrsBoth(&list, {2, 0.5}, 0, &p, &loc, &behind, &behindLoc));
    // A probe along an edge gives the edge's ends ahead as overlap ends; the crossing at the end of the
    // left side is left to the bottom, and the right side is met at its start.
    CrvPtr along(CreLinCrvDir({-1, 0}, 0));
    EdgIscList hits;
    EXPECT_EQ(IscCrvEdgs(along.get(), sq->Edges, true, false, true, &hits.list), 3);
    int overlaps = 0;
    ForLst<EdgIsc>(&hits.list, [&](EdgIsc* h) { overlaps += h->Rec->Kind == IscOvlEnd; });
    EXPECT_EQ(overlaps, 2);
}

// A probe that passes a corner of long sides by more than the kernel zero meets the side it crosses, not the
// carrier of the side beyond the corner: along a side 44 long the tolerance of the parameter stands for
// 0.0022, and a zig-zag pass 0.0012 above the corner of a diamond was cut to 0.0016 beyond it, where the
// tool centre has no room. A probe through the corner meets it there, once.
TEST_F(ProbeTest, AProbePastACornerOfLongSidesMeetsTheSideItCrosses) {
    TolGuard tolerances;
    SetTol(5e-5);
    const double h = 22 * std::sqrt(2.0);
    CtrPtr diamond(PolyCtr({{0, h}, {-h, 0}, {0, -h}, {h, 0}}, true)); // counter-clockwise from the top
    for (const double above : {0.0, 0.0002, 0.00115, 0.004}) {
        SCOPED_TRACE("the probe passes " + std::to_string(above) + " above the left corner");
        Pnt p;
        EdgLoc loc;
        ASSERT_TRUE(RayCtrFwd(diamond.get(), {0, above}, pi, &p, &loc));
        const bool atCorner = above <= KrnZero;
        EXPECT_PNT_NEAR(p, -h + above, above, atCorner ? KrnZero : 1e-9);
        if (!atCorner) {
            EXPECT_EQ(loc.Edg, EdgesOf(diamond.get())[0]);
        }
        EdgIscList hits;
        CrvPtr probe(CreLinCrvDir({0, above}, pi));
        EXPECT_EQ(IscCrvEdgs(probe.get(), diamond->Edges, true, false, true, &hits.list), 1);
    }
}

TEST_F(ProbeTest, CurvesAgainstContours) {
    CtrPtr sq(UnitSquare());
    CrvPtr diag(CreLinCrv({-1, -0.25}, {2, 1.25}));
    {
        EdgIscList hits;
        EXPECT_EQ(IscCtrCrv(sq.get(), diag.get(), false, &hits.list), 2);
        ForLst<EdgIsc>(&hits.list, [&](EdgIsc* h) {
            Pnt a;
            GetEdgPnt(h->A, h->Rec->Pos1, &a);
            EXPECT_PNT_NEAR(a, h->Rec->P.x, h->Rec->P.y, 1e-12);
            EXPECT_EQ(h->B, nullptr);
        });
    }
    {
        Edg* probe = CreEdg(nullptr, CreLinCrv({0.5, -1}, {0.5, 2}), 1);
        EdgIscList hits;
        EXPECT_EQ(IscCtrEdg(sq.get(), probe, &hits.list), 2);
        ForLst<EdgIsc>(&hits.list, [&](EdgIsc* h) { EXPECT_EQ(h->B, probe); });
        EdgIsc* first = static_cast<EdgIsc*>(GetLstHeadData(&hits.list));
        Edg* a = first->A;
        const CrvPrm p1 = first->Rec->Pos1;
        SwpEdgIsc(first);
        EXPECT_EQ(first->B, a);
        EXPECT_EQ(first->Rec->Pos2.T, p1.T);
        DelEdg(probe);
    }
    // The first and the last hit of a circle along the contour.
    Pnt first, last;
    EdgLoc fl, ll;
    ASSERT_TRUE(CirCtrHits(sq.get(), {0, 0}, 0.5, &first, &fl, &last, &ll));
    EXPECT_PNT_NEAR(first, 0.5, 0, 1e-12);
    EXPECT_PNT_NEAR(last, 0, 0.5, 1e-12);
    EXPECT_EQ(fl.Edg, GetCtrFirst(sq.get()));
    EXPECT_EQ(ll.Edg, GetCtrLast(sq.get()));
    EXPECT_FALSE(CirCtrHits(sq.get(), {5, 5}, 0.5, &first, &fl, &last, &ll));
}

TEST_F(ProbeTest, EdgesAgainstEdges) {
    CtrPtr sq(UnitSquare());
    {
        EdgIscList self;
        EXPECT_EQ(IscCtrSelf(sq.get(), &self.list), 0); // shared vertices are no crossings
    }
    CtrPtr bow(PolyCtr({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    {
        EdgIscList self;
        EXPECT_EQ(IscCtrSelf(bow.get(), &self.list), 1);
        EdgIsc* h = static_cast<EdgIsc*>(GetLstHeadData(&self.list));
        EXPECT_PNT_NEAR(h->Rec->P, 0.5, 0.5, 1e-12);
    }
    CtrPtr other(PolyCtr({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}));
    {
        EdgIscList both;
        EXPECT_EQ(IscCtrCtr(sq.get(), other.get(), &both.list), 2);
    }
    // A record at the end of an open contour's last edge stays.
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}}, false));
    Edg* crossing = CreEdg(nullptr, CreLinCrv({1, -1}, {1, 1}), 1);
    {
        EdgIscList hits;
        EXPECT_EQ(IscEdgEdg(GetCtrFirst(open.get()), crossing, true, true, &hits.list), 1);
        EXPECT_EQ(IscEdgEdg(GetCtrFirst(sq.get()), crossing, true, true, &hits.list), 0);
    }
    DelEdg(crossing);
}

TEST_F(ProbeTest, BridgeTwoContours) {
    CtrPtr a(PolyCtr({{0, 0}, {1, 0}}, false));
    CtrPtr b(PolyCtr({{2, 1}, {2, 2}}, false));
    EXPECT_TRUE(BridgeCtrs(a.get(), b.get(), false));
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(a.get())), 2, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(b.get())), 2, 0, 1e-12);
    // Parallel ends: a line closes the gap.
    CtrPtr c(PolyCtr({{0, 0}, {1, 0}}, false));
    CtrPtr d(PolyCtr({{1, 1}, {2, 1}}, false));
    EXPECT_TRUE(BridgeCtrs(c.get(), d.get(), false));
    EXPECT_EQ(GetLstCnt(c->Edges), 2);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(c.get())), 1, 1, 1e-15);
    // A right turn with the concave flag: no bridge.
    CtrPtr e(PolyCtr({{0, 0}, {1, 0}}, false));
    CtrPtr f(PolyCtr({{2, -1}, {2, -2}}, false));
    EXPECT_FALSE(BridgeCtrs(e.get(), f.get(), true));
    EXPECT_EQ(GetLstCnt(e->Edges), 1);
}

TEST_F(LengthTest, LengthsAndSteps) {
    CtrPtr sq(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    const std::vector<Edg*> e = EdgesOf(sq.get());
    EXPECT_NEAR(EdgLen(e[0], nullptr, nullptr), 4, 1e-15);
    const CrvPrm q{0.25, 1}, h{0.5, 1};
    EXPECT_NEAR(EdgLen(e[0], &q, nullptr), 3, 1e-15);
    EXPECT_NEAR(EdgLen(e[0], &h, &q), 1, 1e-15);
    const EdgLoc from{e[1], q}, to{e[2], h};
    EXPECT_NEAR(CtrLenRng(sq.get(), &from, &to), 5, 1e-15);
    EXPECT_NEAR(CtrLenRng(sq.get(), nullptr, nullptr), 16, 1e-15);
    CrvPrm at;
    ASSERT_TRUE(StepEdg(e[0], q, nullptr, 2, 1, &at));
    EXPECT_NEAR(at.T, 0.75, 1e-15);
    EXPECT_FALSE(StepEdg(e[0], q, nullptr, 3.5, 1, &at));
    ASSERT_TRUE(StepEdg(e[0], h, nullptr, 1, -1, &at));
    EXPECT_NEAR(at.T, 0.25, 1e-15);
    double rest = 5;
    Pnt p;
    EXPECT_FALSE(StepEdgPnt(e[0], q, nullptr, &rest, &p, &at));
    EXPECT_NEAR(rest, 2, 1e-15);
    EXPECT_EQ(at.T, 1);
    rest = 1;
    EXPECT_TRUE(StepEdgPnt(e[0], q, nullptr, &rest, &p, &at));
    EXPECT_PNT_NEAR(p, 2, 0, 1e-15);
    EdgLoc loc;
    ASSERT_TRUE(StepCtrLen(sq.get(), {e[0], h}, nullptr, 7, 1, &loc));
    EXPECT_EQ(loc.Edg, e[2]);
    GetEdgPnt(loc.Edg, loc.Prm, &p);
    EXPECT_PNT_NEAR(p, 3, 4, 1e-15);
    ASSERT_TRUE(StepCtrLen(sq.get(), {e[2], h}, nullptr, 7, -1, &loc));
    GetEdgPnt(loc.Edg, loc.Prm, &p);
    EXPECT_PNT_NEAR(p, 3, 0, 1e-15);
    const EdgLoc stop{e[1], h};
    EXPECT_FALSE(StepCtrLen(sq.get(), {e[0], h}, &stop, 5, 1, &loc));
    ASSERT_TRUE(StepCtrLen(sq.get(), {e[0], h}, &stop, 4, 1, &loc));
    GetEdgPnt(loc.Edg, loc.Prm, &p);
    EXPECT_PNT_NEAR(p, 4, 2, 1e-15);
    EXPECT_FALSE(StepCtrLen(sq.get(), {e[0], h}, nullptr, 20, 1, &loc));
    // Arcs.
    Edg* arc = CreEdg(nullptr, CreArcCrv({0, 0}, 2, 0, pi, 1), -1);
    EXPECT_NEAR(EdgLen(arc, nullptr, nullptr), 2 * pi, 1e-12);
    ASSERT_TRUE(StepEdg(arc, GetEdgStartPrm(arc), nullptr, pi, 1, &at));
    GetEdgPnt(arc, at, &p);
    EXPECT_PNT_NEAR(p, 0, 2, 1e-12);
    EXPECT_GE(EdgRngCnt(arc, arc->Crv->T0, arc->Crv->T1, 0.01), 10);
    EXPECT_EQ(EdgRngCnt(e[0], e[0]->Crv->T0, e[0]->Crv->T1, 0.01), 1);
    DelEdg(arc);
}

TEST_F(LengthTest, Division) {
    Edg* line = CreEdg(nullptr, CreLinCrv({0, 0}, {10, 0}), 1);
    Pnt pts[5];
    CrvPrm pos[5];
    ASSERT_TRUE(DivEdg(line, 5, nullptr, nullptr, pts, pos));
    for (int i = 0; i < 5; ++i) EXPECT_PNT_NEAR(pts[i], 2.5 * i, 0, 1e-14);
    EXPECT_EQ(pos[4].T, 1);
    DelEdg(line);
    CtrPtr sq(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    Pnt q[9];
    EdgLoc locs[9];
    ASSERT_TRUE(DivCtr(sq.get(), 9, nullptr, nullptr, q, locs));
    const Pnt expect[] = {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}, {0, 0}};
    for (int i = 0; i < 9; ++i) EXPECT_PNT_NEAR(q[i], expect[i].x, expect[i].y, 1e-14);
}

TEST_F(LengthTest, PositionOrder) {
    CtrPtr sq(UnitSquare());
    const std::vector<Edg*> e = EdgesOf(sq.get());
    EXPECT_EQ(CmpPos(e[0], {0.5, 1}, e[0], {0.5 + KrnRes / 2, 1}), 0);
    EXPECT_EQ(CmpPos(e[0], {0.25, 1}, e[0], {0.5, 1}), -1);
    EXPECT_EQ(CmpPos(e[2], {0.25, 1}, e[1], {0.5, 1}), 1);
    EXPECT_EQ(CmpLoc({e[1], {0.9, 1}}, {e[3], {0.1, 1}}), -1);
    RevCtr(sq.get());
    EXPECT_EQ(CmpPos(e[0], {0.25, 1}, e[0], {0.5, 1}), 1); // backwards edge
    CrvPrm p;
    MkPos(e[0], 0.5, &p);
    EXPECT_EQ(p.J, 1);
    EdgLoc l;
    MkLoc(e[1], 0.5, &l);
    EXPECT_EQ(l.Edg, e[1]);
    Box box;
    Lst list;
    EXPECT_FALSE(LstBox(&list, &box));
    CtrPtr far(PolyCtr({{5, 5}, {6, 7}}, false));
    AddLstTail(&list, sq.get());
    AddLstTail(&list, far.get());
    ASSERT_TRUE(LstBox(&list, &box));
    EXPECT_EQ(box.Xmin, 0);
    EXPECT_EQ(box.Ymax, 7);
}

TEST_F(LengthTest, JointFillets) {
    CtrPtr sq(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    ASSERT_TRUE(FltCtrJoints(sq.get(), 1));
    ASSERT_EQ(GetLstCnt(sq->Edges), 8);
    EXPECT_EQ(sq->Closed, 1);
    // Every joint meets, the corners became quarter arcs of radius 1.
    for (Edg* e : EdgesOf(sq.get())) {
        const Pnt end = EdgEnd(e), next = EdgStart(NxtEdg(e));
        EXPECT_PNT_NEAR(end, next.x, next.y, 1e-9);
        if (e->Crv->Type == CrvArc) {
            double r;
            GetArcCrvRad(e->Crv, &r);
            EXPECT_NEAR(r, 1, 1e-9);
            EXPECT_EQ(e->Dir, 1);
        }
    }
    EXPECT_NEAR(CtrArea(sq.get()), 16 - (4 - pi), 1e-9);
    EXPECT_EQ(GetCtrOrient(sq.get()), 0);
    // Parallel edges have no fillet.
    CtrPtr straight(PolyCtr({{0, 0}, {1, 0}, {2, 0}}, false));
    EXPECT_FALSE(FltCtrJoints(straight.get(), 0.5));
    EXPECT_EQ(GetLstCnt(straight->Edges), 2);
}

TEST_F(LengthTest, EndsArcsAndNearPoints) {
    CtrPtr sq(UnitSquare());
    EXPECT_FALSE(ExtCtrEnds(sq.get(), 1));
    EXPECT_EQ(GetLstCnt(sq->Edges), 4);
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}}, false));
    ASSERT_TRUE(ExtCtrEnds(open.get(), 0.5));
    EXPECT_EQ(GetLstCnt(open->Edges), 4);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(open.get())), -0.5, 0, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(open.get())), 1, 1.5, 1e-15);
    EXPECT_NEAR(open->Box.Xmin, -0.5, 1e-15);
    CtrPtr circle(CrvCtr({CreArcCrv({1, 2}, 3, 0, pi, 1), CreArcCrv({1, 2}, 3, pi, pi, 1)}));
    Pnt c;
    double r;
    ASSERT_TRUE(IsCtrAllArcs(circle.get(), &c, &r));
    EXPECT_PNT_NEAR(c, 1, 2, 1e-12);
    EXPECT_NEAR(r, 3, 1e-12);
    EXPECT_FALSE(IsCtrAllArcs(sq.get(), &c, &r));
    // A point of one contour near the other.
    CtrPtr right(PolyCtr({{1.001, 0.2}, {2, 0.2}, {2, 0.8}, {1.001, 0.8}}));
    Pnt pa, pb;
    EdgLoc la, lb;
    ASSERT_TRUE(FndNearCtrPnt(right.get(), sq.get(), 0.01, true, &pa, &pb, &la, &lb));
    EXPECT_NEAR(DstPnt(pa, pb), 0.001, 1e-12);
    EXPECT_EQ(lb.Edg, EdgesOf(sq.get())[1]);
    EXPECT_FALSE(FndNearCtrPnt(right.get(), sq.get(), 0.0001, true, &pa, &pb, &la, &lb));
}

} // namespace
