// Chaining curves into contours.

#include "ContourSupport.h"
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CtrChn.h"
#include "kernel/CtrQry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace test_support;

using ChainTest = KernelTest;
using std::numbers::pi;

// The four sides of the unit square, in an order and directions that chaining must rearrange.
struct SquareSides {
    Crv* A = CreLinCrv({0, 0}, {1, 0});
    Crv* B = CreLinCrv({1, 1}, {0, 1});
    Crv* C = CreLinCrv({1, 0}, {1, 1});
    Crv* D = CreLinCrv({0, 0}, {0, 1});
};

TEST_F(ChainTest, SquareOfLooseLines) {
    CrvList curves;
    SquareSides s;
    for (Crv* c : {s.A, s.B, s.C, s.D}) AddLstTail(&curves.list, c);
    Lst* result = ChnCrvs(nullptr, &curves.list, nullptr, false, 0.0001);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(curves.Count(), 0);
    ASSERT_EQ(GetLstCnt(result), 1);
    Ctr* c = static_cast<Ctr*>(GetLstHeadData(result));
    EXPECT_EQ(c->Closed, 1);
    EXPECT_EQ(GetCtrOrient(c), 0);
    EXPECT_NEAR(CtrArea(c), 1, 1e-15);
    const std::vector<Edg*> e = EdgesOf(c);
    ASSERT_EQ(e.size(), 4u);
    // C wins the first step over D, both at distance 0, because it comes first in the list.
    EXPECT_EQ(e[0]->Crv, s.A);
    EXPECT_EQ(e[1]->Crv, s.C);
    EXPECT_EQ(e[2]->Crv, s.B);
    EXPECT_EQ(e[3]->Crv, s.D);
    EXPECT_EQ(e[0]->Dir, 1);
    EXPECT_EQ(e[1]->Dir, 1);
    EXPECT_EQ(e[2]->Dir, 1); // B runs (1,1) to (0,1), against the x axis but along its own curve
    EXPECT_EQ(e[3]->Dir, -1);
    EXPECT_TRUE(c->Flags & CtrHealed);
    for (Edg* x : e) EXPECT_EQ(x->Owner, c);
    DelLstFn(result, DelCtr);
}

TEST_F(ChainTest, GapLargerThanTheToleranceStaysOpen) {
    auto sides = [](CrvList* list) {
        AddLstTail(&list->list, CreLinCrv({0, 0}, {1, 0}));
        AddLstTail(&list->list, CreLinCrv({1, 1}, {0, 1}));
        AddLstTail(&list->list, CreLinCrv({1, 0}, {1, 1}));
        AddLstTail(&list->list, CreLinCrv({0, 0.001}, {0, 1}));
    };
    {
        CrvList curves;
        sides(&curves);
        Lst* result = ChnCrvs(nullptr, &curves.list, nullptr, false, 0.0001);
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(GetLstCnt(result), 1);
        Ctr* c = static_cast<Ctr*>(GetLstHeadData(result));
        EXPECT_EQ(c->Closed, 0);
        EXPECT_EQ(GetLstCnt(c->Edges), 4);
        EXPECT_EQ(GetCtrOrient(c), 2);
        EXPECT_EQ(curves.Count(), 0);
        DelLstFn(result, DelCtr);
    }
    {
        CrvList curves;
        sides(&curves);
        Lst* result = ChnCrvs(nullptr, &curves.list, nullptr, true, 0.0001);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(GetLstCnt(result), 0);
        EXPECT_EQ(curves.Count(), 4); // dissolved back into curves
        DelLst(result);
    }
    {
        // A tolerance above the gap closes it, and healing makes the ends meet.
        CrvList curves;
        sides(&curves);
        Lst* result = ChnCrvs(nullptr, &curves.list, nullptr, false, 0.01);
        Ctr* c = static_cast<Ctr*>(GetLstHeadData(result));
        EXPECT_EQ(c->Closed, 1);
        Pnt s, e;
        GetCtrStart(c, &s);
        GetCtrEnd(c, &e);
        EXPECT_PNT_NEAR(e, s.x, s.y, 1e-12);
        DelLstFn(result, DelCtr);
    }
}

TEST_F(ChainTest, FullCircleBecomesTwoHalves) {
    CrvList curves;
    AddLstTail(&curves.list, CreCirCrv({2, 3}, 1.5));
    Lst* result = ChnCrvs(nullptr, &curves.list, nullptr, false, 1e-6);
    ASSERT_EQ(GetLstCnt(result), 1);
    Ctr* c = static_cast<Ctr*>(GetLstHeadData(result));
    EXPECT_EQ(c->Closed, 1);
    EXPECT_EQ(GetLstCnt(c->Edges), 2);
    EXPECT_NEAR(CtrArea(c), pi * 1.5 * 1.5, 1e-9);
    EXPECT_EQ(PntInCtr(c, {2, 3}), PntIn);
    EXPECT_EQ(PntInCtr(c, {3.6, 3}), PntOut);
    DelLstFn(result, DelCtr);
}

TEST_F(ChainTest, EquallyNearCurvesTakeTheEarlier) {
    Crv* a = CreLinCrv({0, 0}, {1, 0});
    Crv* up = CreLinCrv({1, 0}, {1, 1});
    Crv* down = CreLinCrv({1, 0}, {1, -1});
    CrvList curves;
    for (Crv* c : {a, up, down}) AddLstTail(&curves.list, c);
    Pnt s, e;
    double d;
    int code;
    LstNod* n = FndCrvNear(&curves.list, {5, 5}, {1, 0}, &s, &e, &d, &code);
    EXPECT_EQ(n->Data, a); // a's end meets Q too, and comes first
    EXPECT_EQ(code, ChnEndEnd);
    RmvLstHead(&curves.list);
    Ctr* c = ChnCtr(nullptr, &curves.list, nullptr, 1e-6);
    // up is the first edge, running forward; down meets it start to start, so it goes before it reversed.
    EXPECT_EQ(GetCtrFirst(c)->Crv, down);
    EXPECT_EQ(GetCtrFirst(c)->Dir, -1);
    EXPECT_EQ(GetCtrLast(c)->Crv, up);
    EXPECT_EQ(GetCtrLast(c)->Dir, 1);
    DelCtr(c);
    DelCrv(a);
    // From a start curve.
    CrvList more;
    Crv* x = CreLinCrv({0, 0}, {1, 0});
    Crv* y = CreLinCrv({1, 0}, {2, 0});
    AddLstTail(&more.list, x);
    AddLstTail(&more.list, y);
    Ctr* fromY = ChnCtr(nullptr, &more.list, y, 1e-6);
    EXPECT_EQ(GetCtrFirst(fromY)->Crv, x);
    EXPECT_EQ(GetCtrLast(fromY)->Crv, y);
    EXPECT_EQ(GetCtrLast(fromY)->Dir, 1);
    DelCtr(fromY);
}

TEST_F(ChainTest, AddingAtEachEnd) {
    Ctr* c = CreCtr(nullptr, nullptr);
    Pnt p, q;
    ASSERT_NE(AddCrvAt(c, CreLinCrv({0, 0}, {1, 0}), &p, &q, nullptr, nullptr, ChnAny, 0), nullptr);
    EXPECT_PNT_NEAR(p, 0, 0, 0);
    EXPECT_PNT_NEAR(q, 1, 0, 0);
    Crv* far = CreLinCrv({7, 7}, {8, 8});
    EXPECT_EQ(AddCrvAt(c, far, &p, &q, nullptr, nullptr, ChnAny, 0.1), nullptr);
    EXPECT_EQ(GetLstCnt(c->Edges), 1);
    DelCrv(far);
    Edg* e = AddCrvAt(c, CreLinCrv({0, 0}, {0, 1}), &p, &q, nullptr, nullptr, ChnAny, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Dir, -1);
    EXPECT_EQ(GetCtrFirst(c), e);
    EXPECT_PNT_NEAR(p, 0, 1, 0);
    e = AddCrvAny(c, CreLinCrv({0, 1}, {1, 0}), 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(c->Closed, 1);
    DelCtr(c);
}

TEST_F(ChainTest, HealingActsOnce) {
    // A triangle whose joints miss by a little.
    Ctr* c =
        CrvCtr({CreLinCrv({0, 0}, {1, 0}), CreLinCrv({1.001, 0}, {0, 1}), CreLinCrv({0, 1.002}, {0, 0.001})});
    c->Closed = 1;
    const double gap = HealCtr(c, 0.01);
    EXPECT_NEAR(gap, 0.002, 1e-12);
    for (Edg* e : EdgesOf(c)) {
        const Pnt end = EdgEnd(e), next = EdgStart(NxtEdg(e));
        EXPECT_PNT_NEAR(end, next.x, next.y, 1e-12);
    }
    const Pnt before = EdgEnd(GetCtrFirst(c));
    EXPECT_EQ(HealCtr(c, 0.01), 0.0);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrFirst(c)), before.x, before.y, 0);
    Lst list;
    AddLstTail(&list, c);
    EXPECT_EQ(HealCtrLst(&list, 0.01), 0.0);
    DelCtr(c);
    // Short edges go first.
    EdgList edges;
    AddLstTail(&edges.list, CreEdg(nullptr, CreLinCrv({0, 0}, {1, 0}), 1));
    AddLstTail(&edges.list, CreEdg(nullptr, CreLinCrv({1, 0}, {1, 1e-13}), 1));
    AddLstTail(&edges.list, CreEdg(nullptr, CreLinCrv({1, 0}, {2, 1}), 1));
    HealEdgLst(&edges.list, 1e-6);
    EXPECT_EQ(GetLstCnt(&edges.list), 2);
}

// Joints that already meet stay exactly where they are, however slightly the curves bend there: a joint
// rebuilt from the far ends of its curves ran onto the line or circle through them.
TEST_F(ChainTest, HealingLeavesJointsThatMeet) {
    const struct {
        const char* name;
        Crv* a;
        Crv* b;
    } cases[] = {
        {"two lines", CreLinCrv({0, 0}, {100, 0.04}), CreLinCrv({100, 0.04}, {200, 0})},
        {"a line and an arc", CreLinCrv({0, 0}, {100, 0.04}), CreArcCrvBlg({100, 0.04}, {200, 0}, 0.001)},
        {"two arcs", CreArcCrvBlg({0, 0}, {100, 0.04}, -0.001), CreArcCrvBlg({100, 0.04}, {200, 0}, 0.001)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CtrPtr c(CrvCtr({k.a, k.b, CreLinCrv({200, 0}, {0, 0})}));
        std::vector<Pnt> before;
        for (Edg* e : EdgesOf(c.get())) before.push_back(EdgStart(e));
        HealCtr(c.get(), KrnTolMul * KrnZero);
        std::size_t i = 0;
        for (Edg* e : EdgesOf(c.get())) {
            EXPECT_PNT_NEAR(EdgStart(e), before[i].x, before[i].y, 0);
            EXPECT_PNT_NEAR(EdgEnd(e), before[(i + 1) % 3].x, before[(i + 1) % 3].y, 0);
            ++i;
        }
    }
}

// A wedge of 20 degrees whose tip an edge shorter than the kernel zero cuts off, as where the offsets of
// three edges cross beside each other: the legs cross 0.00085 beyond the short edge's middle. Whichever
// edge the contour starts at, with straight legs or a curved one, the healed joint lies where the short
// edge was; before, it ran on to the crossing, bringing an offset loop nearer to its source than its
// distance by more than the kernel zero.
TEST_F(ChainTest, AShortEdgeCuttingOffASharpTipHealsWhereItWas) {
    TolGuard tolerances;
    SetTol(5e-5);
    const double width = 3e-4, spread = std::tan(10.0 * pi / 180.0), depth = 0.5 * width / spread;
    const std::vector<Pnt> pts = {{-1, -spread}, {-1, spread}, {-depth, 0.5 * width}, {-depth, -0.5 * width}};
    for (const double bulge : {0.0, 0.05}) {
        for (std::size_t first = 0; first < pts.size(); ++first) {
            SCOPED_TRACE("leg bulge " + std::to_string(bulge) + ", starting at vertex " +
                         std::to_string(first));
            std::vector<Crv*> curves;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const std::size_t k = (first + i) % pts.size();
                const Pnt &a = pts[k], &b = pts[(k + 1) % pts.size()];
                // The leg from the short edge back to the wide end.
                curves.push_back(k == 3 && bulge != 0.0 ? CreArcCrvBlg(a, b, bulge) : CreLinCrv(a, b));
            }
            CtrPtr c(CrvCtr({curves[0], curves[1], curves[2], curves[3]}));
            ASSERT_EQ(c->Closed, 1);
            HealCtr(c.get(), KrnTolMul * KrnZero);
            ASSERT_EQ(GetLstCnt(c->Edges), 3);
            int nearTip = 0;
            for (Edg* e : EdgesOf(c.get())) {
                const Pnt end = EdgEnd(e), next = EdgStart(NxtEdg(e));
                EXPECT_PNT_NEAR(end, next.x, next.y, 1e-12);
                if (end.x > -0.5) {
                    ++nearTip;
                    EXPECT_LT(DstPnt(end, {-depth, 0}), 0.5 * width) << "the joint left the short edge";
                }
            }
            EXPECT_EQ(nearTip, 1);
        }
    }
}

TEST_F(ChainTest, CloseAtTheCrossing) {
    // First and last lines cross just inside their ends.
    Ctr* c = PolyCtr({{0.01, 0}, {1, 0}, {1, 1}, {0, 1}, {0, -0.01}}, false);
    ASSERT_EQ(c->Closed, 0);
    EXPECT_EQ(CloseCtrX(c, 0.05), 1);
    EXPECT_EQ(c->Closed, 1);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(c)), 0, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(c)), 0, 0, 1e-12);
    EXPECT_EQ(CloseCtrX(c, 0.05), 1); // already closed
    DelCtr(c);
    // Ends too far apart for the tolerance.
    Ctr* far = PolyCtr({{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}, false);
    EXPECT_EQ(CloseCtrX(far, 0.05), 0);
    DelCtr(far);
    EXPECT_EQ(CloseCtrX(nullptr, 1), 1);
}

TEST_F(ChainTest, DissolvingGivesTheCurvesBack) {
    CrvList curves;
    Lst* list = CreLst();
    AddLstTail(list, UnitSquare());
    AddLstTail(list, PolyCtr({{5, 5}, {6, 5}, {6, 6}}));
    Rgn* r = NewRgn(list);
    DisRgn(r, &curves.list);
    EXPECT_EQ(curves.Count(), 7);
}

TEST_F(ChainTest, GreedyChainOfFreeEdges) {
    Lst curves;
    AddLstTail(&curves, CreLinCrv({1, 0}, {1, 1}));
    AddLstTail(&curves, CreLinCrv({0, 0}, {1, 0}));
    AddLstTail(&curves, CreLinCrv({2, 1}, {1, 1}));
    AddLstTail(&curves, CreLinCrv({7, 7}, {8, 8}));
    Lst* chain = ChnEdgs(&curves, 1e-6);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(GetLstCnt(chain), 3);
    std::vector<Edg*> e;
    ForLst<Edg>(chain, [&](Edg* x) { e.push_back(x); });
    EXPECT_PNT_NEAR(EdgStart(e[0]), 0, 0, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(e[2]), 2, 1, 1e-15);
    EXPECT_EQ(e[2]->Dir, -1);
    EXPECT_EQ(e[0]->Owner, nullptr);
    DelLstFn(chain, DelEdg); // the far line went with the pool; the caller frees only its list
    ClrLst(&curves);
    EXPECT_EQ(ChnEdgs(nullptr, 1), nullptr);
}

TEST_F(ChainTest, PolylineIntoAContour) {
    const Pnt pts[] = {{0, 0}, {2, 0}, {2, 2}, {0, 0}};
    CrvPtr pcv(CrePcvCrvPnts(pts, 4));
    Ctr* c = ChnPcvCtr(nullptr, pcv.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetLstCnt(c->Edges), 3);
    EXPECT_EQ(c->Closed, 1);
    EXPECT_NEAR(CtrArea(c), 2, 1e-12);
    DelCtr(c);
}

// Chaining under every possible allocation failure: it stops, returns null, and the caller's list
// holds every curve again; nothing is left allocated.
TEST_F(ChainTest, AllocationFailureStopsCleanly) {
    int failures = 0;
    for (long budget = 0; budget < 40; ++budget) {
        SCOPED_TRACE(budget);
        CrvList curves;
        SquareSides s;
        for (Crv* c : {s.A, s.B, s.C, s.D}) AddLstTail(&curves.list, c);
        AddLstTail(&curves.list, CreLinCrv({5, 5}, {6, 5})); // an open chain of its own
        KrnAllocBudget = budget;
        Lst* result = ChnCrvs(nullptr, &curves.list, nullptr, false, 0.0001);
        KrnAllocBudget = -1;
        if (result) {
            EXPECT_EQ(GetLstCnt(result), 2);
            EXPECT_EQ(curves.Count(), 0);
            DelLstFn(result, DelCtr);
            continue;
        }
        ++failures;
        EXPECT_EQ(curves.Count(), 5);
        for (Crv* c : {s.A, s.B, s.C, s.D}) EXPECT_NE(FndLstNod(&curves.list, c), nullptr);
        EXPECT_EQ(EdgPol.Live, 0);
        EXPECT_EQ(LiveCtrCnt, 0);
    }
    EXPECT_GT(failures, 5);
}

} // namespace

namespace {

// The loose sides of a lattice, reversed at random, shuffled and their ends moved by up to the jitter:
// every inner vertex has four curves within the tolerance, so the chain keeps choosing among ties.
std::vector<std::pair<Pnt, Pnt>> LatticeSides(int n, double jitter, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> move(-jitter, jitter);
    std::vector<std::pair<Pnt, Pnt>> sides;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            sides.push_back({{double(j), double(i)}, {double(j + 1), double(i)}});
            sides.push_back({{double(i), double(j)}, {double(i), double(j + 1)}});
        }
    for (auto& [a, b] : sides) {
        a = {a.x + move(rng), a.y + move(rng)};
        b = {b.x + move(rng), b.y + move(rng)};
        if (rng() % 2) std::swap(a, b);
    }
    std::shuffle(sides.begin(), sides.end(), rng);
    return sides;
}

Lst* LinesOf(const std::vector<std::pair<Pnt, Pnt>>& sides) {
    Lst* curves = CreLst();
    for (const auto& [a, b] : sides) AddLstTail(curves, CreLinCrv(a, b));
    return curves;
}

// The contours as the points their edges run through.
std::vector<std::vector<std::pair<double, double>>> Runs(const std::vector<Ctr*>& contours) {
    std::vector<std::vector<std::pair<double, double>>> runs;
    for (const Ctr* c : contours) {
        runs.emplace_back();
        for (const Edg* e : EdgesOf(c)) runs.back().push_back({EdgStart(e).x, EdgStart(e).y});
    }
    return runs;
}

} // namespace

// Many loose curves are chained through a box tree of their ends; the contours are those that chaining one
// contour at a time over the whole list makes.
TEST_F(ChainTest, ManyCurvesChainAsOneByOne) {
    // Exact ties where the ends meet exactly; near ties where they were moved.
    for (const auto& [seed, jitter] :
         {std::pair{1u, 0.0}, std::pair{2u, 0.0}, std::pair{3u, 2e-4}, std::pair{4u, 2e-4}}) {
        const auto sides = LatticeSides(12, jitter, seed);
        Lst* all = LinesOf(sides);
        Lst* chained = ChnCrvs(nullptr, all, nullptr, false, 1e-3);
        ASSERT_NE(chained, nullptr);
        std::vector<Ctr*> got;
        ForLst<Ctr>(chained, [&](Ctr* c) { got.push_back(c); });
        Lst* loose = LinesOf(sides);
        std::vector<Ctr*> closed, open;
        while (loose->Count > 0) {
            Ctr* c = ChnCtr(nullptr, loose, nullptr, 1e-3);
            (c->Closed ? closed : open).push_back(c);
        }
        closed.insert(closed.end(), open.begin(), open.end());
        EXPECT_GT(got.size(), 1u);
        EXPECT_EQ(Runs(got), Runs(closed)) << "seed " << seed;
        for (Ctr* c : closed) DelCtr(c);
        DelLstFn(chained, DelCtr);
        DelLst(all);
        DelLst(loose);
    }
}
