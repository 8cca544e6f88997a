// The intersection graph of contours: links, their order, clean-up and classification.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrGrf.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrMak.h"

#include <cmath>
#include <vector>

namespace {

using namespace test_support;

using LinkGraphTest = KernelTest;

std::vector<Lnk*> LinksOf(const Ctr* c) {
    std::vector<Lnk*> v;
    ForLst<Lnk>(c->Links, [&](Lnk* k) { v.push_back(k); });
    return v;
}

Ctr* FirstCtr(const Rgn* r) {
    return static_cast<Ctr*>(GetLstHeadData(r->Contours));
}

constexpr unsigned SideBits = LnkBefore0 | LnkBefore1 | LnkAfter0 | LnkAfter1;

TEST_F(LinkGraphTest, TwoCrossingSquares) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the whole graph" : "step by step");
        RgnPtr a(NewRgnCtr(SquareCtr(0, 0, 2)));
        RgnPtr b(NewRgnCtr(SquareCtr(1, 1, 2)));
        if (whole) {
            BoolGraph(a.get(), b.get());
        } else {
            EXPECT_EQ(IscRgnPair(a.get(), b.get()), 2);
            CleanRgnLinks(a.get());
            CleanRgnLinks(b.get());
            ClsRgnLinks(a.get(), b.get());
        }
        const std::vector<Lnk*> la = LinksOf(FirstCtr(a.get())), lb = LinksOf(FirstCtr(b.get()));
        ASSERT_EQ(la.size(), 2u);
        ASSERT_EQ(lb.size(), 2u);
        // Along the square A: into B at (2, 1), out of it at (1, 2).
        EXPECT_PNT_NEAR(la[0]->Pnt, 2, 1, 1e-12);
        EXPECT_PNT_NEAR(la[1]->Pnt, 1, 2, 1e-12);
        EXPECT_EQ(la[0]->Status & SideBits, LnkBefore1 | LnkAfter0);
        EXPECT_EQ(la[1]->Status & SideBits, LnkBefore0 | LnkAfter1);
        // Along B: out of A at (2, 1), back in at (1, 2).
        EXPECT_PNT_NEAR(lb[0]->Pnt, 2, 1, 1e-12);
        EXPECT_PNT_NEAR(lb[1]->Pnt, 1, 2, 1e-12);
        EXPECT_EQ(lb[0]->Status & SideBits, LnkBefore0 | LnkAfter1);
        EXPECT_EQ(lb[1]->Status & SideBits, LnkBefore1 | LnkAfter0);
        EXPECT_EQ(la[0]->Partner, lb[0]);
        EXPECT_EQ(lb[1]->Partner, la[1]);
        for (const Lnk* k : {la[0], la[1], lb[0], lb[1]}) EXPECT_EQ(k->Status & LnkCrossing, 0u);
        EXPECT_EQ(SideRgn(b.get(), {1.5, 1.5}), 0);
        EXPECT_EQ(SideRgn(b.get(), {0.5, 0.5}), 1);
        EXPECT_EQ(SideRgn(b.get(), {1, 2}), 2);
        FreeRgnLinks(a.get());
        EXPECT_EQ(lb[0]->Partner, nullptr); // the partners are told
    }
}

// The statuses of all links of the contour at the point, together.
unsigned StatusAt(const Ctr* c, const Pnt& p) {
    unsigned st = 0;
    ForLst<Lnk>(c->Links, [&](Lnk* k) {
        if (std::fabs(k->Pnt.x - p.x) <= 1e-9 && std::fabs(k->Pnt.y - p.y) <= 1e-9) st |= k->Status;
    });
    return st;
}

TEST_F(LinkGraphTest, SharedEdgesByDirection) {
    constexpr unsigned shared = LnkSameStart | LnkSameEnd | LnkOppStart | LnkOppEnd;
    struct Case {
        const char* name;
        Ctr* other;
        Pnt start, end;              // of the shared stretch along the square
        unsigned startBits, endBits; // the shared-stretch bits there
    };
    const Case cases[] = {
        {"a neighbour: the shared side runs the other way",
         SquareCtr(1, 0, 1),
         {1, 0},
         {1, 1},
         LnkOppStart,
         LnkOppEnd},
        {"inside on the bottom side: the same way",
         PolyCtr({{0.25, 0}, {0.75, 0}, {0.75, 0.5}, {0.25, 0.5}}),
         {0.25, 0},
         {0.75, 0},
         LnkSameStart,
         LnkSameEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgnPtr a(NewRgnCtr(SquareCtr(0, 0, 1)));
        RgnPtr b(NewRgnCtr(c.other));
        BoolGraph(a.get(), b.get());
        const Ctr* sq = FirstCtr(a.get());
        EXPECT_EQ(StatusAt(sq, c.start) & shared, c.startBits);
        EXPECT_EQ(StatusAt(sq, c.end) & shared, c.endBits);
        FreeRgnLinks(a.get());
    }
}

TEST_F(LinkGraphTest, OrderAlongTheContour) {
    CtrPtr sq(SquareCtr(0, 0, 1));
    const std::vector<Edg*> e = EdgesOf(sq.get());
    auto link = [](Edg* edge, double t) {
        Lnk k;
        k.Edge = edge;
        k.Pos = {t, 0};
        return k;
    };
    const Lnk endOf1 = link(e[1], 1), startOf2 = link(e[2], 0), mid0 = link(e[0], 0.5),
              endOf3 = link(e[3], 1), startOf0 = link(e[0], 0);
    EXPECT_EQ(CmpLnkOrd(&endOf1, &startOf2), 0); // one joint
    EXPECT_EQ(CmpLnkOrd(&startOf2, &endOf1), 0);
    EXPECT_EQ(CmpLnkOrd(&endOf3, &startOf0), 0); // the seam of a closed contour
    EXPECT_EQ(CmpLnkOrd(&mid0, &startOf2), 1);
    EXPECT_EQ(CmpLnkOrd(&startOf2, &mid0), -1);
    EXPECT_EQ(CmpLnkOrd(&mid0, &mid0), 0);

    CtrPtr back(CrvCtr({CreLinCrv({0, 0}, {1, 0})}, {-1}));
    const Lnk at3 = link(GetCtrFirst(back.get()), 0.3), at7 = link(GetCtrFirst(back.get()), 0.7);
    EXPECT_EQ(CmpLnkOrd(&at7, &at3), 1); // a backward edge runs from 0.7 to 0.3
    EXPECT_EQ(CmpLnkOrd(&at3, &at7), -1);
}

TEST_F(LinkGraphTest, LinkListsStayInOrder) {
    CtrPtr a(SquareCtr(0, 0, 1));
    CtrPtr open(PolyCtr({{0, -1}, {0, 2}}, false));
    const std::vector<Edg*> e = EdgesOf(a.get());
    Edg* line = GetCtrFirst(open.get());
    Lnk* l2 = AddLink(e[2], {0.5, 1}, line, {0.5, 1}, LnkKindCross, nullptr);
    Lnk* l0 = AddLink(e[0], {0.25, 1}, line, {0.25, 1}, LnkKindEnter, nullptr);
    Lnk* l1 = AddLink(e[0], {0.75, 1}, nullptr, {}, LnkKindSameStart, nullptr);
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->Partner, nullptr);
    EXPECT_PNT_NEAR(l1->Pnt, 0.75, 0, 1e-15); // evaluated at the position
    EXPECT_EQ(LinksOf(a.get()), (std::vector<Lnk*>{l0, l1, l2}));
    EXPECT_EQ(LinksOf(open.get()), (std::vector<Lnk*>{l0->Partner, l2->Partner}));
    EXPECT_EQ(l0->Status, LnkBefore1 | LnkAfter0);
    EXPECT_EQ(l0->Partner->Status, LnkBefore0 | LnkAfter1);
    EXPECT_EQ(NextLink(l2), l0); // round the closed contour
    EXPECT_EQ(PrevLink(l0), l2);
    EXPECT_EQ(NextLink(l2->Partner), nullptr); // not round the open one
    EXPECT_EQ(PrevLink(l0->Partner), nullptr);

    SetLinkStat(l2, LnkAfter1);
    EXPECT_EQ(l2->Status, LnkAfter1); // a side is known: no longer an open crossing

    // Dropped links go at the purge; with the flag their partners go too.
    Lnk* p0 = l0->Partner;
    DropLink(l0, false);
    PurgeLinks(a.get(), false);
    EXPECT_EQ(LinksOf(a.get()), (std::vector<Lnk*>{l1, l2}));
    EXPECT_EQ(p0->Partner, nullptr);
    DropLink(l2->Partner, false);
    PurgeLinks(open.get(), true);
    EXPECT_EQ(LinksOf(a.get()), (std::vector<Lnk*>{l1}));
    EXPECT_EQ(LinksOf(open.get()), (std::vector<Lnk*>{p0}));

    Lnk* pair = AddLink(e[3], {0.5, 1}, line, {0.5, 1}, LnkKindCross, nullptr);
    FreeLinkPair(pair);
    EXPECT_EQ(GetLstCnt(a->Links), 1);
    EXPECT_EQ(GetLstCnt(open->Links), 1);

    // Out of memory: no half pair is left behind.
    for (long budget : {0L, 1L}) {
        KrnAllocBudget = budget;
        EXPECT_EQ(AddLink(e[3], {0.5, 1}, line, {0.5, 1}, LnkKindCross, nullptr), nullptr) << budget;
        KrnAllocBudget = -1;
        EXPECT_EQ(GetLstCnt(a->Links), 1);
        EXPECT_EQ(GetLstCnt(open->Links), 1);
    }
}

// On a long edge a parameter step within the resolution parts points farther apart than that: two such
// crossings keep their order along the edge whichever came first, while links at one point keep the
// order they came in.
TEST_F(LinkGraphTest, CrossingsAParameterResolutionApartOnALongEdgeStayInOrder) {
    const double step = KrnRes / 2.0; // 50 times KrnRes along the edge
    struct Case {
        const char* name;
        int dir;
        double first, second; // parameters in the order the links come
        bool swapped;         // whether the list holds them the other way round
    };
    for (const Case& c : {Case{"forward, later one first", 1, 0.5 + step, 0.5, true},
                          Case{"forward, in order", 1, 0.5, 0.5 + step, false},
                          Case{"backward, later one first", -1, 0.5, 0.5 + step, true},
                          Case{"forward, at one point", 1, 0.5 + step / 1000.0, 0.5, false}}) {
        SCOPED_TRACE(c.name);
        CtrPtr edge(CrvCtr({CreLinCrv({0, 0}, {100, 0})}, {c.dir}));
        CtrPtr other(PolyCtr({{50, -1}, {50, 1}}, false));
        Edg* e = GetCtrFirst(edge.get());
        Edg* line = GetCtrFirst(other.get());
        Lnk* a = AddLink(e, {c.first, 1}, line, {0.5, 1}, LnkKindCross, nullptr);
        Lnk* b = AddLink(e, {c.second, 1}, line, {0.5, 1}, LnkKindCross, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(LinksOf(edge.get()), c.swapped ? (std::vector<Lnk*>{b, a}) : (std::vector<Lnk*>{a, b}));
    }
}

TEST_F(LinkGraphTest, ACrossingFoundTwiceAtTheSeamIsKeptOnce) {
    CtrPtr a(SquareCtr(0, 0, 1));
    CtrPtr b(PolyCtr({{-1, -1}, {1, 1}, {2, 0}}, false));
    const std::vector<Edg*> e = EdgesOf(a.get());
    Edg* line = GetCtrFirst(b.get());
    // The same crossing at a's start vertex, on its first edge and on its last.
    Lnk* atFirst = AddLink(e[0], {0, 1}, line, {0.5, 1}, LnkKindCross, nullptr);
    AddLink(e[3], {1, 2}, line, {0.5, 1}, LnkKindCross, nullptr);
    EXPECT_FALSE(DedupLinks(a.get()));
    EXPECT_TRUE(DedupLinks(a.get()));
    EXPECT_EQ(LinksOf(a.get()), (std::vector<Lnk*>{atFirst}));
    EXPECT_FALSE(DedupLinks(b.get())); // the other one has lost its partner
    EXPECT_EQ(LinksOf(b.get()), (std::vector<Lnk*>{atFirst->Partner}));
}

TEST_F(LinkGraphTest, SidesOfOpenCrossingsFromTheirPartnersContours) {
    CtrPtr a(SquareCtr(0, 0, 2));
    CtrPtr b(SquareCtr(1, 1, 2));
    const std::vector<Edg*> ea = EdgesOf(a.get()), eb = EdgesOf(b.get());
    AddLink(ea[1], {0.5, 1}, eb[0], {0.5, 1}, LnkKindCross, nullptr); // (2, 1)
    AddLink(ea[2], {0.5, 1}, eb[3], {0.5, 1}, LnkKindCross, nullptr); // (1, 2)
    ClsCtrLinks(a.get(), nullptr);
    ClsCtrLinks(b.get(), nullptr);
    const std::vector<Lnk*> la = LinksOf(a.get()), lb = LinksOf(b.get());
    ASSERT_EQ(la.size(), 2u);
    EXPECT_EQ(la[0]->Status, LnkBefore1 | LnkAfter0);
    EXPECT_EQ(la[1]->Status, LnkBefore0 | LnkAfter1);
    EXPECT_EQ(lb[0]->Status, LnkBefore0 | LnkAfter1);
    EXPECT_EQ(lb[1]->Status, LnkBefore1 | LnkAfter0);

    // A single link bounds no stretch: it goes with its partner.
    CtrPtr c(SquareCtr(0, 0, 2));
    CtrPtr d(PolyCtr({{2, 1}, {3, 1}}, false));
    AddLink(GetCtrFirst(c.get()), {0.5, 1}, GetCtrFirst(d.get()), {0, 1}, LnkKindCross, nullptr);
    ClsCtrLinks(c.get(), nullptr);
    PurgeLinks(c.get(), true);
    EXPECT_EQ(GetLstCnt(c->Links), 0);
    EXPECT_EQ(GetLstCnt(d->Links), 0);
}

TEST_F(LinkGraphTest, EndLinksOfAnOpenContour) {
    RgnPtr sq(NewRgnCtr(SquareCtr(0, 0, 2)));
    RgnPtr line(NewRgnCtr(PolyCtr({{-1, 0.5}, {3, 0.5}}, false)));
    BoolGraph(line.get(), sq.get());
    const std::vector<Lnk*> l = LinksOf(FirstCtr(line.get()));
    ASSERT_EQ(l.size(), 4u);
    const struct {
        double x;
        unsigned status;
        bool partner;
    } expected[] = {{-1, LnkBefore0 | LnkAfter1, false},
                    {0, LnkBefore1 | LnkAfter0, true},
                    {2, LnkBefore0 | LnkAfter1, true},
                    {3, LnkBefore1 | LnkAfter0, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_PNT_NEAR(l[i]->Pnt, expected[i].x, 0.5, 1e-12) << i;
        EXPECT_EQ(l[i]->Status, expected[i].status) << i;
        EXPECT_EQ(l[i]->Partner != nullptr, expected[i].partner) << i;
    }
    FreeRgnLinks(line.get());
    FreeRgnLinks(sq.get());

    // Without a region only the links already at the ends count, and they become partners.
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}}, false));
    Lnk* s = AddLink(GetCtrFirst(open.get()), {0, 1}, nullptr, {}, LnkKindCross, nullptr);
    Lnk* e = AddLink(GetCtrLast(open.get()), {1, 2}, nullptr, {}, LnkKindCross, nullptr);
    AddEndLinks(open.get(), nullptr);
    EXPECT_EQ(s->Partner, e);
    EXPECT_EQ(e->Partner, s);
}

TEST_F(LinkGraphTest, ChainedContoursMeetAtTheirJoint) {
    CtrList chain;
    AddLstTail(&chain.list, PolyCtr({{0, 0}, {1, 0}}, false));
    AddLstTail(&chain.list, PolyCtr({{1, 0}, {1, 1}}, false));
    EXPECT_EQ(IscCtrLst(&chain.list, false, false), 1);
    const Ctr* first = static_cast<const Ctr*>(chain.list.Head->Data);
    const std::vector<Lnk*> l = LinksOf(first);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_PNT_NEAR(l[0]->Pnt, 1, 0, 1e-15);
    EXPECT_EQ(l[0]->Status, LnkBefore1 | LnkAfter0); // the second continues the first
}

TEST_F(LinkGraphTest, PairsWithATieRule) {
    CtrPtr a(SquareCtr(0, 0, 1));
    CtrPtr b(SquareCtr(5, 0, 1));
    Edg* ea = GetCtrFirst(a.get());
    Edg* eb = GetCtrFirst(b.get());
    const CrvPrm half{0.5, 1};
    Lnk* plain = AddLinkPair(ea, half, nullptr, eb, half, nullptr, LnkBefore0, 8, true, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Partner->Status, 8u);
    EXPECT_EQ(plain->Partner->Partner, plain);
    EXPECT_PNT_NEAR(plain->Pnt, 0.5, 0, 1e-15);
    const Pnt given{7, 7};
    Lnk* after = AddLinkPair(ea, half, &given, eb, half, nullptr, LnkCrossing, 8, false, 0);
    EXPECT_PNT_NEAR(after->Pnt, 7, 7, 0);
    Lnk* crossing = AddLinkPair(ea, half, nullptr, eb, half, nullptr, LnkCrossing, 8, true, 0);
    Lnk* side1 = AddLinkPair(ea, half, nullptr, eb, half, nullptr, LnkBefore1, 8, true, 0);
    Lnk* early = AddLinkPair(ea, {0.25, 1}, nullptr, eb, half, nullptr, 8, 8, true, 0);
    Lnk* tail = AddLinkPair(ea, {0.1, 1}, nullptr, eb, half, nullptr, 8, 8, true, 2);
    Lnk* head = AddLinkPair(ea, {0.9, 1}, nullptr, eb, half, nullptr, 8, 8, true, 1);
    EXPECT_EQ(LinksOf(a.get()), (std::vector<Lnk*>{head, early, crossing, side1, plain, after, tail}));
}

TEST_F(LinkGraphTest, ACrossingThroughAVertexIsFoundOnBothEdgesAndKeptOnce) {
    // The diagonal crosses the square at its start vertex and leaves through the opposite corner.
    RgnPtr a(NewRgnCtr(SquareCtr(0, 0, 1)));
    RgnPtr b(NewRgnCtr(PolyCtr({{-1, -1}, {0.5, 0.5}, {2, 2}}, false)));
    EXPECT_EQ(IscRgnPair(a.get(), b.get()), 4);
    CleanRgnLinks(a.get());
    CleanRgnLinks(b.get());
    const std::vector<Lnk*> la = LinksOf(FirstCtr(a.get())), lb = LinksOf(FirstCtr(b.get()));
    ASSERT_EQ(la.size(), 2u);
    ASSERT_EQ(lb.size(), 2u);
    EXPECT_EQ(la[0]->Edge, GetCtrFirst(FirstCtr(a.get()))); // the one on the first edge stays
    EXPECT_PNT_NEAR(la[0]->Pnt, 0, 0, 1e-15);
    EXPECT_EQ(la[0]->Partner, lb[0]);
    EXPECT_EQ(la[1]->Partner, lb[1]);
    // The sides of the diagonal come from where its stretches run.
    ClsRgnLinks(b.get(), a.get());
    EXPECT_EQ(lb[0]->Status & SideBits, LnkBefore1 | LnkAfter0);
    EXPECT_EQ(lb[1]->Status & SideBits, LnkBefore0 | LnkAfter1);
    FreeRgnLinks(a.get());
}

TEST_F(LinkGraphTest, AContourTouchingItselfAtAVertex) {
    // The vertex (1, 0) lies on the first edge: two lobes that touch.
    CtrPtr c(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}));
    Lst scratch;
    EXPECT_EQ(IscCtrPair(c.get(), c.get(), 0, false, &scratch), 2); // the joints of neighbours give none
    while (!DedupLinks(c.get())) {
    }
    const std::vector<Lnk*> l = LinksOf(c.get());
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Partner, l[1]);
    EXPECT_PNT_NEAR(l[0]->Pnt, 1, 0, 1e-15);
    FreeCtrLinks(c.get());
}

TEST_F(LinkGraphTest, TwoCrossingCircles) {
    RgnPtr a(MakCirRgn({0, 0}, 1));
    RgnPtr b(MakCirRgn({1, 0}, 1));
    Lst scratch;
    EXPECT_EQ(IscCtrPair(FirstCtr(a.get()), FirstCtr(a.get()), 0, false, &scratch), 0); // joints only
    BoolGraph(a.get(), b.get());
    const std::vector<Lnk*> la = LinksOf(FirstCtr(a.get()));
    ASSERT_EQ(la.size(), 2u);
    const double h = std::sqrt(0.75);
    // From the circle's start at (1, 0), inside b, counter-clockwise: out of b at (0.5, h), back in at
    // (0.5, -h).
    EXPECT_PNT_NEAR(la[0]->Pnt, 0.5, h, 1e-12);
    EXPECT_PNT_NEAR(la[1]->Pnt, 0.5, -h, 1e-12);
    EXPECT_EQ(la[0]->Status & SideBits, LnkBefore0 | LnkAfter1);
    EXPECT_EQ(la[1]->Status & SideBits, LnkBefore1 | LnkAfter0);
    FreeRgnLinks(a.get());
}

TEST_F(LinkGraphTest, SharedStretchesOfNoLengthGoWithTheirPartners) {
    CtrPtr a(SquareCtr(0, 0, 1));
    CtrPtr b(SquareCtr(5, 0, 1));
    Edg* ea = GetCtrFirst(a.get());
    const std::vector<Edg*> eb = EdgesOf(b.get());
    const struct {
        int first, second;
        bool dropped;
    } cases[] = {{LnkKindSameEnd, LnkKindSameStart, true},
                 {LnkKindOppEnd, LnkKindOppStart, true},
                 {LnkKindSameStart, LnkKindSameEnd, false}};
    for (const auto& c : cases) {
        AddLink(ea, {0.5, 1}, eb[0], {0.5, 1}, c.first, nullptr);
        AddLink(ea, {0.5, 1}, eb[2], {0.5, 1}, c.second, nullptr);
        EXPECT_EQ(DropZeroShared(a.get()), !c.dropped);
        EXPECT_EQ(GetLstCnt(a->Links), c.dropped ? 0 : 2);
        EXPECT_EQ(GetLstCnt(b->Links), c.dropped ? 0 : 2);
        FreeCtrLinks(a.get());
    }
}

} // namespace
