// Stretches between links and the loops walked from them.

#include "ContourSupport.h"
#include "KernelTest.h"
#include "ShapeSupport.h"

#include "kernel/CtrGrf.h"
#include "kernel/CtrLoop.h"
#include "kernel/KrnTol.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;
using shapegen::ShapeCtr;

using LoopTest = KernelTest;
using std::numbers::pi;

// A stretch over the whole edge.
Strch* EdgStrch(Edg* e) {
    Strch* s = new (KrnAlloc(sizeof(Strch))) Strch;
    s->From = {e, GetEdgStartPrm(e)};
    s->To = {e, GetEdgEndPrm(e)};
    s->FromPnt = EdgStart(e);
    s->ToPnt = EdgEnd(e);
    return s;
}

std::vector<Ctr*> CtrItems(const Lst* list) {
    std::vector<Ctr*> v;
    ForLst<Ctr>(list, [&](Ctr* c) { v.push_back(c); });
    return v;
}

TEST_F(LoopTest, WalkingStretchesIntoLoops) {
    CtrPtr a(SquareCtr(0, 0, 1)), b(SquareCtr(5, 0, 2));
    const std::vector<Edg*> ea = EdgesOf(a.get()), eb = EdgesOf(b.get());
    {
        SCOPED_TRACE("two separate rings, their stretches interleaved");
        Lst stretches;
        for (int i = 0; i < 4; ++i) {
            AddLstTail(&stretches, EdgStrch(eb[i]));
            AddLstTail(&stretches, EdgStrch(ea[(i + 2) % 4]));
        }
        LoopList out{WlkLoops(&stretches, nullptr)};
        EXPECT_EQ(stretches.Count, 0);
        const std::vector<Ctr*> loops = CtrItems(out.list);
        ASSERT_EQ(loops.size(), 2u);
        EXPECT_EQ(loops[0]->Closed, 1);
        EXPECT_NEAR(CtrArea(loops[0]), 4, 1e-12); // b's ring first: its stretch came first
        EXPECT_EQ(loops[1]->Closed, 1);
        EXPECT_NEAR(CtrArea(loops[1]), 1, 1e-12);
        EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(loops[1])), 1, 1, 0);
        EXPECT_EQ(GetCtrFirst(loops[1])->Origin, ea[2]);
    }
    {
        SCOPED_TRACE("a ring with a gap gives an open loop ending at the gap");
        Lst stretches;
        for (int i : {1, 2, 0}) AddLstTail(&stretches, EdgStrch(ea[i]));
        LoopList out{WlkLoops(&stretches, nullptr)};
        const std::vector<Ctr*> loops = CtrItems(out.list);
        ASSERT_EQ(loops.size(), 2u);
        EXPECT_EQ(loops[0]->Closed, 0);
        EXPECT_EQ(GetLstCnt(loops[0]->Edges), 2);
        EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(loops[0])), 0, 1, 0);
        EXPECT_EQ(loops[1]->Closed, 0);
        EXPECT_EQ(GetLstCnt(loops[1]->Edges), 1);
    }
    {
        SCOPED_TRACE("a gap is walked over only within the reach asked for");
        CtrPtr gapped(PolyCtr({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2 * KrnZero}}, false));
        for (const double reach : {KrnZero, KrnTolMul * KrnZero}) {
            Lst stretches;
            ForLst<Edg>(gapped->Edges, [&](Edg* e) { AddLstTail(&stretches, EdgStrch(e)); });
            LoopList out{WlkLoops(&stretches, nullptr, reach)};
            ASSERT_EQ(GetLstCnt(out.list), 1);
            EXPECT_EQ(static_cast<Ctr*>(out.list->Head->Data)->Closed, reach > 2 * KrnZero ? 1 : 0);
        }
    }
    {
        SCOPED_TRACE("a gap within the tolerance is walked over; a sliver of no area is dropped");
        CtrPtr there(PolyCtr({{1, 0}, {2, 0}}, false));
        CtrPtr back(PolyCtr({{2, 0.5 * KrnZero}, {1, 0}}, false));
        Lst stretches;
        AddLstTail(&stretches, EdgStrch(GetCtrFirst(there.get())));
        AddLstTail(&stretches, EdgStrch(GetCtrFirst(back.get())));
        LoopList out{WlkLoops(&stretches, nullptr)};
        EXPECT_EQ(GetLstCnt(out.list), 0);
        EXPECT_EQ(stretches.Count, 0);
    }
}

// A square with one corner cut off by an edge shorter than the gap a walk closes over. Walked from that
// edge or from the one after it, the walk reaches a point within the gap of its start while the short
// edge still goes on from there exactly: the loop takes it. Before, the loop closed over it, and an offset
// healed the gap by running the edges beside it on to where they cross.
TEST_F(LoopTest, AStretchShorterThanTheClosingGapNextToTheStartStaysInItsLoop) {
    TolGuard tolerances;
    SetTol(5e-5); // the pocket's resolution: the walk closes over gaps of up to 0.05
    const double cut = 0.3 * KrnTolMul * KrnZero;
    CtrPtr ring(PolyCtr({{0, 0}, {1, 0}, {1, 1 - cut}, {1 - cut, 1}, {0, 1}}));
    const std::vector<Edg*> edges = EdgesOf(ring.get());
    const struct {
        const char* name;
        int first; // the edge whose stretch is listed first
    } cases[] = {{"the walk starts on the short stretch", 2}, {"the short stretch is the walk's last", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lst stretches;
        for (int i = 0; i < 5; ++i) AddLstTail(&stretches, EdgStrch(edges[(c.first + i) % 5]));
        LoopList out{WlkLoops(&stretches, nullptr)};
        const std::vector<Ctr*> loops = CtrItems(out.list);
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_EQ(loops[0]->Closed, 1);
        EXPECT_EQ(GetLstCnt(loops[0]->Edges), 5);
        EXPECT_NEAR(CtrArea(loops[0]), 1 - cut * cut / 2, 1e-12);
        const Pnt s = EdgStart(GetCtrFirst(loops[0]));
        EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(loops[0])), s.x, s.y, 0) << "the loop closes on itself";
    }
}

// Many stretches: two rings of 40 sides touching at one corner, walked from the second side of the
// first. At the corner two stretches go on, the first ring's and the second's: whichever is listed
// first, the walk keeps to the face it is on, closes the first ring on its own and then walks the second.
TEST_F(LoopTest, WhereTwoStretchesGoOnTheWalkKeepsToOneFace) {
    std::vector<Pnt> left, right;
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * pi * i / 40;
        left.push_back({std::cos(a), std::sin(a)});
        right.push_back({2 - std::cos(a), -std::sin(a)}); // from the shared corner (1, 0) on
    }
    CtrPtr a(PolyCtr(left)), b(PolyCtr(right));
    const std::vector<Edg*> ea = EdgesOf(a.get()), eb = EdgesOf(b.get());
    for (const bool firstRingFirst : {true, false}) {
        SCOPED_TRACE(firstRingFirst ? "the first ring's own side listed first"
                                    : "the second ring's side listed first");
        Lst stretches;
        for (int i = 1; i < 40; ++i) AddLstTail(&stretches, EdgStrch(ea[i]));
        if (firstRingFirst) AddLstTail(&stretches, EdgStrch(ea[0]));
        for (Edg* e : eb) AddLstTail(&stretches, EdgStrch(e));
        if (!firstRingFirst) AddLstTail(&stretches, EdgStrch(ea[0]));
        LoopList out{WlkLoops(&stretches, nullptr)};
        const std::vector<Ctr*> loops = CtrItems(out.list);
        ASSERT_EQ(loops.size(), 2u);
        for (const Ctr* loop : loops) {
            EXPECT_EQ(loop->Closed, 1);
            EXPECT_EQ(GetLstCnt(loop->Edges), 40);
        }
    }
}

TEST_F(LoopTest, PairRules) {
    Lnk a, b;
    CtrPtr sq(SquareCtr(0, 0, 1));
    a.Edge = b.Edge = GetCtrFirst(sq.get());
    a.Pos = {0.2, 1};
    b.Pos = {0.7, 1};
    struct Case {
        unsigned a, b;
        bool uniA, uniB, mrg, off;
    };
    const Case cases[] = {
        {LnkAfter0, LnkBefore0, true, true, true, false},
        {LnkSameStart, LnkSameEnd, true, false, false, true},
        {LnkOppStart, LnkOppEnd, false, false, true, false},
        {LnkOppStart, LnkAfter0, false, false, true, false},
        {LnkBefore0, LnkOppEnd, false, false, true, false},
        {LnkAfter1, LnkBefore1, false, false, false, true},
        {LnkAfter1, LnkSameStart, false, false, false, true},
        {LnkSameEnd, LnkBefore1, false, false, false, true},
        {LnkAfter1, LnkOppStart, false, false, false, true},
        {LnkOppEnd, LnkBefore1, false, false, false, true},
        {LnkAfter1, LnkBefore0, false, false, false, false},
    };
    for (const Case& c : cases) {
        a.Status = c.a;
        b.Status = c.b;
        SCOPED_TRACE(std::to_string(c.a) + " to " + std::to_string(c.b));
        EXPECT_EQ(UniRuleA(&a, &b), c.uniA);
        EXPECT_EQ(UniRuleB(&a, &b), c.uniB);
        EXPECT_EQ(MrgRule(&a, &b), c.mrg);
        EXPECT_EQ(OffRule(&a, &b), c.off);
    }
    // Two links at one place of one edge bound no stretch.
    a.Status = LnkAfter0 | LnkAfter1 | LnkSameStart | LnkOppStart;
    b.Status = LnkBefore0 | LnkBefore1 | LnkSameEnd | LnkOppEnd;
    b.Pos.T = a.Pos.T + KrnRes / 2;
    for (PairRule rule : {UniRuleA, UniRuleB, MrgRule, OffRule}) EXPECT_FALSE(rule(&a, &b));
}

TEST_F(LoopTest, UnitingTheInsideStretchesOfTwoCrossingSquares) {
    RgnPtr a(NewRgnCtr(SquareCtr(0, 0, 2)));
    RgnPtr b(NewRgnCtr(SquareCtr(1, 1, 2)));
    BoolGraph(a.get(), b.get());
    // The last link is not paired with the first: a stretch across the seam of a closed contour needs end
    // links there.
    for (const Rgn* r : {a.get(), b.get()}) AddEndLinksSelf(static_cast<Ctr*>(r->Contours->Head->Data));
    LoopList inside{UniteLoops(a->Contours, b->Contours, nullptr)};
    ASSERT_EQ(GetLstCnt(inside.list), 1);
    const Ctr* c = static_cast<const Ctr*>(inside.list->Head->Data);
    EXPECT_EQ(c->Closed, 1);
    EXPECT_NEAR(CtrArea(c), 1, 1e-12);
    EXPECT_NEAR(c->Box.Xmin, 1, 1e-12);
    EXPECT_NEAR(c->Box.Xmax, 2, 1e-12);
    FreeRgnLinks(a.get());
    FreeRgnLinks(b.get());
}

TEST_F(LoopTest, MergingLoopsKeepsTheAreaTheyBound) {
    {
        SCOPED_TRACE("two counter-clockwise loops: what lies inside either");
        CtrList loops;
        AddLstTail(&loops.list, SquareCtr(0, 0, 2));
        AddLstTail(&loops.list, SquareCtr(1, 1, 2));
        AddLstTail(&loops.list, SquareCtr(10, 0, 1)); // meets nothing: kept whole
        LoopList out{MrgLoops(&loops.list, nullptr)};
        const std::vector<Ctr*> got = CtrItems(out.list);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(CtrArea(got[0]), 7, 1e-12);
        EXPECT_NEAR(CtrArea(got[1]), 1, 1e-12);
        EXPECT_EQ(got[1]->Box.Xmin, 10);
        for (Ctr* c : CtrItems(&loops.list)) EXPECT_EQ(c->Links, nullptr);
    }
    {
        SCOPED_TRACE("two clockwise loops: one hole covering both");
        CtrList loops;
        AddLstTail(&loops.list, SquareCtr(0, 0, 2));
        AddLstTail(&loops.list, SquareCtr(1, 1, 2));
        RevCtrLst(&loops.list);
        LoopList out{MrgLoops(&loops.list, nullptr)};
        ASSERT_EQ(GetLstCnt(out.list), 1);
        const Ctr* c = static_cast<const Ctr*>(out.list->Head->Data);
        EXPECT_EQ(c->Closed, 1);
        EXPECT_NEAR(CtrArea(c), -7, 1e-12);
    }
}

// Loops a few kernel zeros across bound their areas: a strip 2.56 kernel zeros wide that meets no other
// loop, whose area the merge once sampled beyond its far side and lost (the tool centre's area of a slot a
// hair wider than the tool), a clockwise one round the same strip inside a square, and a triangle of
// sides of ten kernel zeros, whose area of four hundredths of a square millimetre the kernel zero, taken as
// an area, exceeded. A loop within the kernel zero of a point bounds nothing.
TEST_F(LoopTest, NarrowAndSmallLoopsBoundTheirAreas) {
    TolGuard tolerances;
    SetTol(0.001);
    const double w = 2.56 * KrnZero, side = 10 * KrnZero;
    const double h = side * std::sqrt(3.0) / 2;
    const struct {
        const char* what;
        std::vector<std::vector<Pnt>> loops;
        double area; // what the merged loops bound, 0 for nothing
    } rows[] = {
        {"a strip", {{{0, 0}, {20, 0}, {20, w}, {0, w}}}, 20 * w},
        {"a square with a clockwise strip",
         {{{-1, -1}, {21, -1}, {21, 2}, {-1, 2}}, {{0, 0}, {0, w}, {20, w}, {20, 0}}},
         22 * 3 - 20 * w},
        {"a triangle", {{{0, 0}, {side, 0}, {side / 2, h}}}, side * h / 2},
        {"a point", {{{0, 0}, {0.2 * KrnZero, 0}, {0.1 * KrnZero, 0.1 * KrnZero}}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CtrList loops;
        for (const std::vector<Pnt>& pts : row.loops) AddLstTail(&loops.list, PolyCtr(pts));
        LoopList out{MrgLoops(&loops.list, nullptr)};
        double area = 0;
        for (Ctr* c : CtrItems(out.list)) area += CtrArea(c);
        EXPECT_NEAR(area, row.area, 1e-9);
        EXPECT_EQ(out.Count(), row.area == 0 ? 0 : int(row.loops.size()));
    }
}

// Loops of the offsets of a region drawn in whole millimetres touch one another or run along one another
// over a stretch: holes grown by the tool radius that meet where the holes lie a tool's width apart,
// and meet the shrunk outline there; a hole that runs along the outline. The merge cuts every loop at
// every point it meets another and keeps what bounds the area: before, the sides that the links took
// from the one loop they each paired with dropped the ends of the shared stretches, and the area was
// lost or walked open.
TEST_F(LoopTest, LoopsThatTouchOrRunAlongOneAnotherAreMergedIntoTheAreaTheyBound) {
    TolGuard tolerances;
    SetTol(5e-5);
    const struct {
        const char* what;
        std::vector<std::vector<Pnt>> holes; // each clockwise
        double area;
        int loops;
    } cases[] = {
        {"two holes side by side, touching where the outline crosses them",
         {{{0, 0}, {0, 22}, {22, 22}, {22, 0}}, {{22, 0}, {22, 22}, {44, 22}, {44, 0}}},
         50 * 28 - 40 * 18,
         1},
        {"a hole along the outline's side", {{{4, 10}, {4, 16}, {8, 16}, {8, 10}}}, 50 * 28 - 4 * 6, 1},
        {"a hole in the outline's corner", {{{4, 4}, {4, 10}, {10, 10}, {10, 4}}}, 50 * 28 - 6 * 6, 1},
        {"two holes touching inside, one touching the outline",
         {{{10, 10}, {10, 20}, {20, 20}, {20, 10}}, {{20, 12}, {20, 32}, {30, 32}, {30, 12}}},
         50 * 28 - 100 - 200,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CtrList loops;
        AddLstTail(&loops.list, PolyCtr({{4, 4}, {54, 4}, {54, 32}, {4, 32}}));
        for (const auto& h : c.holes) AddLstTail(&loops.list, PolyCtr(h));
        LoopList out{MrgLoops(&loops.list, nullptr)};
        const std::vector<Ctr*> got = CtrItems(out.list);
        ASSERT_EQ(static_cast<int>(got.size()), c.loops);
        double area = 0;
        for (const Ctr* l : got) {
            EXPECT_EQ(l->Closed, 1);
            area += CtrArea(l);
        }
        EXPECT_NEAR(area, c.area, 1e-9);
    }
}

// A hole that leaves the loop just before one of its corners: within the kernel zero the crossing is
// found on both edges of the corner, once on each contour. The pair kept on the two contours must be one
// crossing's partners, and the stretch before it is sampled away from the corner, which lies on the loop
// within the zero; before, the walk stopped there and the loop came out open.
TEST_F(LoopTest, AHoleLeavingTheLoopBesideItsCornerIsCutOut) {
    TolGuard tolerances;
    SetTol(5e-5); // kernel zero 5e-4
    for (const double below : {2e-4, 3e-4}) {
        SCOPED_TRACE("corner " + std::to_string(below) + " below the loop");
        CtrList loops;
        AddLstTail(&loops.list, SquareCtr(0, 0, 10));
        // Clockwise; its corner at (5, -below) lies outside, the edge to it crosses y = 0 at (5, 0).
        AddLstTail(&loops.list, PolyCtr({{5, 3}, {5, -below}, {2, -2}, {2, 3}}));
        LoopList out{MrgLoops(&loops.list, nullptr)};
        ASSERT_EQ(GetLstCnt(out.list), 1);
        const Ctr* c = static_cast<const Ctr*>(out.list->Head->Data);
        EXPECT_EQ(c->Closed, 1);
        EXPECT_NEAR(CtrArea(c), 100 - 9, 1e-3);
    }
}

// A hole whose first edge leaves the loop a hair after the hole's start: the part of that edge before the
// crossing lies on the loop within the kernel zero and tells no side, and the stretch before the crossing
// runs on round the hole's seam to its last edge. Taken from the stretch after the other crossing, its side
// came out as outside, the crossing was dropped and the loop lost all but a sliver.
TEST_F(LoopTest, AHoleCrossingTheLoopBesideItsSeamIsCutOut) {
    TolGuard tolerances;
    SetTol(5e-5); // kernel zero 5e-4
    CtrList loops;
    AddLstTail(&loops.list, SquareCtr(0, 0, 10));
    // Clockwise, from 0.0002 inside the square's right side; it crosses that side at (10, 5) and (10, 3).
    AddLstTail(&loops.list, PolyCtr({{9.9998, 5}, {11, 5}, {11, 3}, {8, 3}, {8, 6}}));
    LoopList out{MrgLoops(&loops.list, nullptr)};
    ASSERT_EQ(GetLstCnt(out.list), 1);
    const Ctr* c = static_cast<const Ctr*>(out.list->Head->Data);
    EXPECT_EQ(c->Closed, 1);
    EXPECT_NEAR(CtrArea(c), 100 - 4.9999, 1e-3);
}

// A hole's arc that crosses a loop's concave arc and pokes out of it by a sliver 0.053 long and at most
// 6.7e-4 deep, then turns back inside at a corner lying on the loop. The sample of the loop's stretch
// through the sliver reads as on the hole; its side is the one the crossing before it took from the
// tangents, not that of the stretch beyond. Taken from beyond, the corner's link was dropped, the crossing
// kept, and the walk came out open with the loop lost.
TEST_F(LoopTest, AHolePokingOutOfTheLoopByASliverIsCutOut) {
    TolGuard tolerances;
    SetTol(5e-5); // kernel zero 5e-4
    CtrList loops;
    AddLstTail(&loops.list, ShapeCtr({{{5.0970543745742418, 2.7567058459402651},
                                       {-5.8317005570792038, 3.325878630527793},
                                       {-1.998270038661996, -1.2314618226394529},
                                       {-1.9988427397741053, -2.1268746249412311},
                                       {-3.7442211866348929, -6.2926991016474592},
                                       {5.1296385400674005, -4.5143537802010396}},
                                      {0, -0.082640327308829753, -0.27410634115825255, 0, 0, 0}}));
    AddLstTail(&loops.list, ShapeCtr({{{0.38942330905785999, 0.25120198680762595},
                                       {1.0257481026655912, -0.43187238758148716},
                                       {0.56833155546357239, -1.9775511083309329},
                                       {-1.5814218831859983, -1.6365593529576641},
                                       {-1.9718410817435095, -1.2794081378993103},
                                       {-2.0821544469781585, -0.24956620608837243},
                                       {-1.5658632244502813, 1.2392636537016157},
                                       {-0.052816617094607998, 0.75497635515101269}},
                                      {0, 0, 0, -0.15424504912058037, -0.21161786236207497, 0, 0, 0}}));
    const double want =
        CtrArea(static_cast<Ctr*>(loops.list.Head->Data)) + CtrArea(static_cast<Ctr*>(loops.list.Tail->Data));
    LoopList out{MrgLoops(&loops.list, nullptr)};
    ASSERT_EQ(GetLstCnt(out.list), 1);
    const Ctr* c = static_cast<const Ctr*>(out.list->Head->Data);
    EXPECT_EQ(c->Closed, 1);
    EXPECT_NEAR(CtrArea(c), want, 1e-3);
}

// Four holes, one along each side of a square, that cross the square and each other: where they cross
// outside it, their stretches beyond the square are on the outside of one another. They lie off the area
// the square encloses and are left out; before, they were walked into a clockwise loop round them all,
// which took the square's area with it when the loops were grouped into regions.
TEST_F(LoopTest, HolesCrossingEachOtherOutsideTheLoopLeaveNoLoopRoundThem) {
    CtrList loops;
    AddLstTail(&loops.list, SquareCtr(0, 0, 10));
    const struct {
        double x0, y0, x1, y1;
    } holes[] = {{-3, -2, 13, 1}, {-2, -3, 1, 13}, {-3, 9, 13, 12}, {9, -3, 12, 13}};
    for (const auto& h : holes)
        AddLstTail(&loops.list, PolyCtr({{h.x0, h.y0}, {h.x0, h.y1}, {h.x1, h.y1}, {h.x1, h.y0}}));
    LoopList out{MrgLoops(&loops.list, nullptr)};
    const std::vector<Ctr*> got = CtrItems(out.list);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Closed, 1);
    EXPECT_NEAR(CtrArea(got[0]), 64, 1e-12);
}

// Every crossing is walked from once, so no loop is lost: before, the walk freed the start link with its
// partner and the lobe behind the partner was never walked.
TEST_F(LoopTest, SplittingAFigureEight) {
    CtrPtr eight(PolyCtr({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    LoopList out{SplitSelfX(eight.get(), nullptr)};
    const std::vector<Ctr*> loops = CtrItems(out.list);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_NEAR(CtrArea(loops[0]), -1, 1e-12);
    EXPECT_NEAR(CtrArea(loops[1]), 1, 1e-12);
    for (Ctr* c : loops) EXPECT_EQ(c->Closed, 1);
    EXPECT_EQ(eight->Links, nullptr);

    CtrPtr simple(SquareCtr(0, 0, 1));
    LoopList none{SplitSelfX(simple.get(), nullptr)};
    EXPECT_EQ(GetLstCnt(none.list), 0);
}

TEST_F(LoopTest, JoiningOpenLoops) {
    CtrList loops;
    AddLstTail(&loops.list, PolyCtr({{0, 0}, {1, 0}}, false));
    AddLstTail(&loops.list, PolyCtr({{1, 0}, {2, 0}}, false));        // goes straight on: joined
    AddLstTail(&loops.list, PolyCtr({{2, 0}, {2, 1}}, false));        // turns: not joined
    AddLstTail(&loops.list, PolyCtr({{2, 1.5}, {2, 2}}, false));      // too far
    AddLstTail(&loops.list, PolyCtr({{2, 2 + 1e-9}, {2, 3}}, false)); // near enough
    JoinOpenLoops(&loops.list, nullptr, 1e-8, 1e-8);
    const std::vector<Ctr*> got = CtrItems(&loops.list);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(GetLstCnt(got[0]->Edges), 2);
    EXPECT_EQ(GetLstCnt(got[1]->Edges), 1);
    EXPECT_EQ(GetLstCnt(got[2]->Edges), 2);
    JoinOpenLoops(&loops.list, loops.list.Head, 1.0, 1e-8);
    EXPECT_EQ(GetLstCnt(&loops.list), 2);
    EXPECT_EQ(GetLstCnt(got[0]->Edges), 2); // before the start node: left alone
}

TEST_F(LoopTest, DumpOfTheLinks) {
    RgnPtr a(NewRgnCtr(SquareCtr(0, 0, 2)));
    RgnPtr b(NewRgnCtr(SquareCtr(1, 1, 2)));
    IscRgnPair(a.get(), b.get());
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    DumpLoops(a->Contours, f);
    std::rewind(f);
    std::string text;
    for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
    std::fclose(f);
    EXPECT_EQ(text.rfind("\nloop ", 0), 0u);
    EXPECT_NE(text.find(" status 12 pt 2.000000000000000 1.000000000000000 t: 0.500000000000000\n\n"),
              std::string::npos)
        << text;
    FreeRgnLinks(a.get());
}

} // namespace
