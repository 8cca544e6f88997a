// Loop tracing over the unshared pieces of two closed contours.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/BoolPrep.h"
#include "kernel/PceGph.h"

#include <algorithm>
#include <vector>

namespace {

using namespace test_support;

using LoopTraceTest = KernelTest;

namespace tracefix {

struct TracedRegions {
    Lst* list = nullptr;
    ~TracedRegions() { DelLstFn(list, DelRgn); }
};

// The regions' areas, largest first; every region has one counter-clockwise contour.
std::vector<double> Areas(const Lst* regions) {
    std::vector<double> v;
    ForLst<Rgn>(regions, [&v](Rgn* r) {
        EXPECT_EQ(GetLstCnt(r->Contours), 1);
        v.push_back(RgnArea(r));
    });
    std::sort(v.rbegin(), v.rend());
    return v;
}

// A graph of line pieces, each running from one point to the next; the pieces own their curves.
struct Pieces {
    Lst list;
    explicit Pieces(const std::vector<std::pair<Pnt, Pnt>>& lines) {
        for (const auto& [p, q] : lines) AddLstTail(&list, CrePce(nullptr, CreLinCrv(p, q)));
    }
    ~Pieces() {
        ForLst<Pce>(&list, [](Pce* p) {
            DelCrv(p->Crv);
            DelPce(p);
        });
    }
};

struct Graph {
    PceGph* g;
    ~Graph() { DelPceGph(g); }
};

} // namespace tracefix

using namespace tracefix;

TEST_F(LoopTraceTest, TableOfTracedRegions) {
    struct Case {
        const char* name;
        Ctr* a;
        Ctr* b;
        std::vector<double> areas;
    };
    const std::vector<Case> cases = {
        {"offset squares: the two L shapes", SquareCtr(0, 0, 1), SquareCtr(0.5, 0.5, 1), {0.75, 0.75}},
        {"square inside a square: both whole", SquareCtr(0, 0, 4), SquareCtr(1, 1, 1), {16.0, 1.0}},
        {"shared side: one loop round both", SquareCtr(0, 0, 1), SquareCtr(1, 0, 1), {2.0}},
        {"touching corners: each its own", SquareCtr(0, 0, 1), SquareCtr(1, 1, 1), {1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CtrPtr a(c.a), b(c.b);
        TracedRegions out{TraceCtrLoops(a.get(), b.get(), nullptr)};
        ASSERT_NE(out.list, nullptr);
        const std::vector<double> got = Areas(out.list);
        ASSERT_EQ(got.size(), c.areas.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.areas[i], 1e-12);
        EXPECT_EQ(a->Owner, nullptr);
    }
}

TEST_F(LoopTraceTest, NullContourLeavesOutUnchanged) {
    CtrPtr a(SquareCtr(0, 0, 1));
    TracedRegions out{CreLst()};
    EXPECT_EQ(TraceCtrLoops(a.get(), nullptr, out.list), out.list);
    EXPECT_EQ(out.list->Count, 0);
}

// Two squares sharing a side: the shared pieces pair up whatever their directions and stay out of the
// graph.
TEST_F(LoopTraceTest, SharedPiecesArePairedOut) {
    CtrPtr a(SquareCtr(0, 0, 1)), b(SquareCtr(1, 0, 1));
    RgnPtr ra(WrapCtr(a.get())), rb(WrapCtr(b.get()));
    BoolWrk* wa = CreBoolWrk(ra.get());
    BoolWrk* wb = CreBoolWrk(rb.get());
    PrepBool(wa, wb);
    PairCoPces(wa, wb);
    EXPECT_EQ(wa->SameShared->Count, 1);
    EXPECT_EQ(wb->SameShared->Count, 1);
    EXPECT_EQ(wa->Pending->Count, 3);
    DelBoolWrk(wa);
    DelBoolWrk(wb);
    FreeRgn(ra.release());
    FreeRgn(rb.release());
}

// A dangling chain is pruned back to where it meets the loop, and the walk turns left at a fork.
TEST_F(LoopTraceTest, PruningAndTheLeftmostTurn) {
    Pieces p({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {3, 0}}});
    Graph graph{CrePceGph(&p.list, 1e-9)};
    ASSERT_NE(graph.g, nullptr);
    EXPECT_EQ(graph.g->Vertices->Count, 5);
    int live = 0;
    ForLst<GphVtx>(graph.g->Vertices, [&live](GphVtx* v) { live += !v->Dead; });
    EXPECT_EQ(live, 3);
    TraceLoops(graph.g);
    ASSERT_EQ(graph.g->Loops->Count, 1);
    EXPECT_EQ(static_cast<GphLoop*>(graph.g->Loops->Head->Data)->Steps->Count, 3);
}

// The side ray from the middle of a piece that passes exactly through the joint of two pieces counts
// one crossing there.
TEST_F(LoopTraceTest, RayThroughAJointCountsOnce) {
    Pieces p({{{0, 0}, {2, 0}}, {{2, 0}, {2, 1}}, {{2, 1}, {2, 2}}, {{2, 2}, {0, 2}}, {{0, 2}, {0, 0}}});
    Graph graph{CrePceGph(&p.list, 1e-9)};
    Crv* ray = CreLinCrv({0, 1}, {10, 1});
    EXPECT_EQ(CntGphCross(graph.g, ray), 1);
    DelCrv(ray);
}

} // namespace
