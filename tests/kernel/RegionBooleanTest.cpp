// Preparation of two regions into pieces, and the union, difference and intersection of regions and of
// lists of regions.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/BoolPrep.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrMak.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/RgnBool.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using BoolPrepTest = KernelTest;
using RegionBooleanTest = KernelTest;
using std::numbers::pi;

namespace boolfix {

// The caller owns the new region and has to put it into a RgnPtr or a list that deletes it.
Rgn* Square(double x0, double y0, double size) {
    const Pnt corner{x0, y0};
    return MakRectRgn(&corner, size, size, 0.0);
}

Rgn* CircleRgn(double x, double y, double r) {
    return MakCirRgn({x, y}, r);
}

// A region list that deletes its regions.
struct Regions {
    // Filled directly with the list an operation returns. A copy would share the pointer and
    // delete the list a second time, so objects of this type are built in place.
    Lst* list = nullptr;
    ~Regions() { DelLstFn(list, DelRgn); }
};

// Frees a boolean workspace even when a failed ASSERT leaves the test early. The tests declare
// their regions first, so the workspaces are destroyed before the regions they were made from.
struct Work {
    BoolWrk* w = nullptr;
    ~Work() { DelBoolWrk(w); }
};

// An empty list sums to 0, so results without a region can be compared in the same way as the
// others.
double TotalArea(const Lst* regions) {
    double a = 0.0;
    ForLst<Rgn>(regions, [&a](Rgn* r) { a += RgnArea(r); });
    return a;
}

// A region keeps its outer contour at the head of the list and any holes after it; the tests below
// read a hole from the tail.
Ctr* Outer(const Rgn* r) {
    return static_cast<Ctr*>(GetLstHeadData(r->Contours));
}

using Builder = std::function<Rgn*()>;
using Op = Lst* (*)(Rgn*, Rgn*, Lst*);

// Operands are given as builders, not as regions: the operations take them non-const and
// preparation can move their vertices, so every case starts from fresh ones.
struct Case {
    std::string name;
    Builder a, b;
    Op op;
    int regions;
    int outerEdges; // of the first region; -1 when there is none
    double area;
};

} // namespace boolfix

using namespace boolfix;

TEST_F(RegionBooleanTest, TableOfTwoRegionResults) {
    const Builder unit = [] { return Square(0, 0, 1); };
    const Builder shifted = [] { return Square(0.5, 0.5, 1); };
    const Builder beside = [] { return Square(1, 0, 1); };
    const Builder big = [] { return Square(0, 0, 2); };
    // The circle is centred on the big square's corner (2, 2), so exactly a quarter of it, pi / 4,
    // lies inside the square.
    const Builder circle = [] { return CircleRgn(2, 2, 1); };
    const Builder inner = [] { return Square(0.25, 0.25, 0.5); };
    const Builder apart = [] { return Square(3, 0, 1); };
    const Builder corner = [] { return Square(1, 1, 1); };
    // Edge counts show how the outline is put together. The square less the circle has two whole
    // sides, two shortened ones and an arc, which makes 5; their union has the same four straight
    // edges and the rest of the circle as two edges, which makes 6. In the shared side union the
    // long sides stay divided where the squares met, so there are 6 edges and not 4. Squares that
    // touch only at a corner remain two regions.
    const std::vector<Case> cases = {
        {"offset squares, union", unit, shifted, UniRgn, 1, 8, 1.75},
        {"offset squares, intersection", unit, shifted, IntRgn, 1, 4, 0.25},
        {"offset squares, difference", unit, shifted, SubRgn, 1, 6, 0.75},
        {"shared side, union", unit, beside, UniRgn, 1, 6, 2.0},
        {"shared side, difference", unit, beside, SubRgn, 1, 4, 1.0},
        {"shared side, intersection", unit, beside, IntRgn, 0, -1, 0.0},
        {"square and circle, difference", big, circle, SubRgn, 1, 5, 4.0 - pi / 4},
        {"square and circle, intersection", big, circle, IntRgn, 1, 3, pi / 4},
        {"square and circle, union", big, circle, UniRgn, 1, 6, 4.0 + 3 * pi / 4},
        {"island inside, difference", unit, inner, SubRgn, 1, 4, 0.75},
        {"island inside, intersection", unit, inner, IntRgn, 1, 4, 0.25},
        {"island inside, union", unit, inner, UniRgn, 1, 4, 1.0},
        {"apart, union", unit, apart, UniRgn, 2, 4, 2.0},
        {"apart, intersection", unit, apart, IntRgn, 0, -1, 0.0},
        {"apart, difference", unit, apart, SubRgn, 1, 4, 1.0},
        {"touching corners, union", unit, corner, UniRgn, 2, 4, 2.0},
        {"touching corners, intersection", unit, corner, IntRgn, 0, -1, 0.0},
        {"touching corners, difference", unit, corner, SubRgn, 1, 4, 1.0},
        {"same square, union", unit, unit, UniRgn, 1, 4, 1.0},
        {"same square, difference", unit, unit, SubRgn, 0, -1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgnPtr a(c.a()), b(c.b());
        // Without a list to append to, the operation creates one. An empty result is still a list,
        // with count 0, so null is left to mean failure.
        Regions out{c.op(a.get(), b.get(), nullptr)};
        ASSERT_NE(out.list, nullptr);
        EXPECT_EQ(out.list->Count, c.regions);
        EXPECT_NEAR(TotalArea(out.list), c.area, 1e-6);
        // Only the first region's outer contour is examined, and an island in it does not count:
        // unit less inner still has 4 outer edges.
        if (c.outerEdges >= 0 && out.list->Count > 0) {
            const Ctr* outer = Outer(static_cast<Rgn*>(out.list->Head->Data));
            EXPECT_EQ(GetLstCnt(outer->Edges), c.outerEdges);
            // 0 stands for a counter-clockwise contour, the sense of an outer boundary; holes give
            // 1.
            EXPECT_EQ(GetCtrOrient(outer), 0);
        }
    }
}

TEST_F(RegionBooleanTest, IslandBecomesClockwiseHoleAndDisjointUnionPutsRightmostFirst) {
    RgnPtr a(Square(0, 0, 1)), inner(Square(0.25, 0.25, 0.5));
    Regions diff{SubRgn(a.get(), inner.get(), nullptr)};
    ASSERT_EQ(GetLstCnt(diff.list), 1);
    const Rgn* r = static_cast<Rgn*>(diff.list->Head->Data);
    ASSERT_EQ(GetLstCnt(r->Contours), 2);
    EXPECT_EQ(GetCtrOrient(static_cast<Ctr*>(r->Contours->Tail->Data)), 1);

    RgnPtr left(Square(0, 0, 1)), right(Square(3, 0, 1));
    Regions uni{UniRgn(left.get(), right.get(), nullptr)};
    ASSERT_EQ(GetLstCnt(uni.list), 2);
    EXPECT_NEAR(Outer(static_cast<Rgn*>(uni.list->Head->Data))->Box.Xmax, 4.0, 1e-12);
}

TEST_F(RegionBooleanTest, ResultsAreAppendedToTheCallersList) {
    RgnPtr a(Square(0, 0, 1)), b(Square(0.5, 0.5, 1)), c(Square(0, 0, 1)), d(Square(0.5, 0.5, 1));
    Regions out{CreLst()};
    EXPECT_EQ(UniRgn(a.get(), b.get(), out.list), out.list);
    // The second result joins the first in the same list: 1.75 for the union and 0.25 for the
    // intersection add up to 2. Each operation gets its own pair of squares.
    EXPECT_EQ(IntRgn(c.get(), d.get(), out.list), out.list);
    EXPECT_EQ(out.list->Count, 2);
    EXPECT_NEAR(TotalArea(out.list), 2.0, 1e-9);
}

// A piece that lies on the other region's boundary with no coincident piece left to pair it with cannot
// be classified: it stays pending and the classification says so, rather than the piece vanishing.
TEST_F(RegionBooleanTest, UnmatchedBoundaryPieceStaysPendingAndFails) {
    RgnPtr a(Square(0, 0, 1)), b(Square(0, 0, 1));
    Work wa{CreBoolWrk(a.get())}, wb{CreBoolWrk(b.get())};
    ASSERT_TRUE(PrepBool(wa.w, wb.w));
    // The squares are identical, so all four edges of a lie on b's boundary and wait for a partner
    // from b.
    EXPECT_EQ(wa.w->Pending->Count, 4);
    // Moving b's pieces to its Inside list empties its Pending list, which is where partners are
    // looked for.
    CatLst(wb.w->Inside, wb.w->Pending); // nothing of b left to pair with
    EXPECT_FALSE(ClsPces(wa.w, wb.w));
    EXPECT_EQ(wa.w->Pending->Count, 4);
    EXPECT_EQ(wa.w->SameShared->Count, 0);
}

// Whatever allocation fails, a boolean gives either no result with the caller's list untouched, or the
// right one; nothing leaks.
TEST_F(RegionBooleanTest, AllocationFailureGivesNullOrTheRightResult) {
    int failures = 0;
    // Each round lets one more allocation succeed than the last, so the failure moves step by step
    // through the whole operation until the budget suffices.
    for (long budget = 0; budget < 400; ++budget) {
        RgnPtr a(Square(0, 0, 2)), b(CircleRgn(2, 2, 1));
        Regions out{CreLst()};
        // The limit is set after the operands and the list exist, so only allocations inside
        // SubRgn can fail, and -1 lifts it again before anything is checked.
        KrnAllocBudget = budget;
        Lst* got = SubRgn(a.get(), b.get(), out.list);
        KrnAllocBudget = -1;
        if (!got) {
            ++failures;
            EXPECT_EQ(out.list->Count, 0) << "budget " << budget;
            continue;
        }
        EXPECT_NEAR(TotalArea(out.list), 4.0 - pi / 4, 1e-6) << "budget " << budget;
    }
    // Guards the test itself: if no budget ever ran out, the failure path would not have been
    // exercised.
    EXPECT_GT(failures, 0);
}

TEST_F(RegionBooleanTest, IslandsAreMergedBeforeSubtractionAndStayForTheNextRegion) {
    RgnPtr r(Square(0, 0, 4)), r2(Square(-1, -1, 6));
    Regions islands{CreLst()};
    AddLstTail(islands.list, Square(1, 1, 1));
    AddLstTail(islands.list, Square(1.5, 1.5, 1));
    // The same island list serves both outer regions, so the second round fails if the first one
    // used up or changed the islands.
    for (const Rgn* outer : {r.get(), r2.get()}) {
        Regions out{SubRgnIsls(outer, islands.list, nullptr)};
        ASSERT_EQ(GetLstCnt(out.list), 1);
        const Rgn* res = static_cast<Rgn*>(out.list->Head->Data);
        ASSERT_EQ(GetLstCnt(res->Contours), 2);
        // The islands overlap in a square of side 0.5, so merged they form a single hole with 8
        // edges and the area 1 + 1 - 0.25 = 1.75. Subtracting them unmerged could count the
        // overlap twice or leave crossing holes.
        EXPECT_EQ(GetLstCnt(static_cast<Ctr*>(res->Contours->Tail->Data)->Edges), 8);
        EXPECT_NEAR(TotalArea(out.list), RgnArea(outer) - 1.75, 1e-9);
    }
    EXPECT_EQ(islands.list->Count, 2);
    EXPECT_NEAR(TotalArea(islands.list), 2.0, 1e-12);
}

TEST_F(RegionBooleanTest, MergeUnitesOnlyOverlappingRegions) {
    Lst regions;
    AddLstTail(&regions, Square(0, 0, 1));
    AddLstTail(&regions, Square(0.5, 0.5, 1));
    AddLstTail(&regions, Square(5, 5, 1));
    Regions out{MrgRgns(&regions, nullptr)};
    // The merge takes the regions over and leaves the input list empty; from here on only out owns
    // them. The overlapping pair gives 1.75 and the distant square adds 1.
    EXPECT_EQ(regions.Count, 0);
    ASSERT_EQ(GetLstCnt(out.list), 2);
    EXPECT_NEAR(TotalArea(out.list), 2.75, 1e-9);
}

TEST_F(RegionBooleanTest, ListOperations) {
    RgnPtr r(Square(0, 0, 2));
    Regions others{CreLst()};
    AddLstTail(others.list, Square(1, 1, 2));
    AddLstTail(others.list, Square(-1, -1, 2));
    Regions uni{UniRgnLst(r.get(), others.list, nullptr)};
    // Each of the other squares has area 4 and covers a unit square of r, and the two touch each
    // other only at (1, 1). The union is therefore 4 + 4 + 4 - 1 - 1 = 10, and r less both is 4 -
    // 2 = 2.
    EXPECT_NEAR(TotalArea(uni.list), 10.0, 1e-9);
    Regions sub{SubRgnLst(r.get(), others.list, nullptr)};
    EXPECT_NEAR(TotalArea(sub.list), 2.0, 1e-9);
    Regions in{IntRgnLst(r.get(), others.list, nullptr)};
    // The two overlaps meet at a single corner, so they stay separate regions.
    EXPECT_EQ(GetLstCnt(in.list), 2);
    EXPECT_NEAR(TotalArea(in.list), 2.0, 1e-9);
    // This intersects the listed squares with one another, and a common corner point has no area,
    // so the list is empty but not null.
    Regions all{IntRgnAll(others.list, nullptr)};
    EXPECT_EQ(GetLstCnt(all.list), 0);
    EXPECT_EQ(RgnEdgCnt(r.get()), 4);
}

TEST_F(RegionBooleanTest, ContourMinusContours) {
    CtrPtr outer(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}})), hole(PolyCtr({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    Lst holes;
    // The list only refers to the hole, which still belongs to its CtrPtr.
    AddLstTail(&holes, hole.get());
    Regions out{SubCtrCtrs(outer.get(), &holes, nullptr)};
    EXPECT_NEAR(TotalArea(out.list), 15.0, 1e-9);
    // The contours are used without being taken over: outer has no owning region afterwards and
    // keeps its four edges, so its CtrPtr can still free it.
    EXPECT_EQ(outer->Owner, nullptr);
    EXPECT_EQ(GetLstCnt(outer->Edges), 4);
}

// Preparation.

TEST_F(BoolPrepTest, CornerOverlapCutsTwoEdgesOfEach) {
    RgnPtr a(Square(0, 0, 1)), b(Square(0.5, 0.5, 1));
    Work wa{CreBoolWrk(a.get())}, wb{CreBoolWrk(b.get())};
    ASSERT_TRUE(PrepBool(wa.w, wb.w));
    // Two sides of each square are cut once, giving 2 whole edges and 2 * 2 halves.
    EXPECT_EQ(wa.w->Pending->Count, 6);
    EXPECT_EQ(wb.w->Pending->Count, 6);
    ForLst<Pce>(wa.w->Pending, [](Pce* p) { EXPECT_EQ(p->Tag, 117); });
}

TEST_F(BoolPrepTest, NearVertexIsSnappedOntoTheOther) {
    const double d = 50 * KrnRes;
    RgnPtr a(Square(0, 0, 1)), b(Square(1 + d, 1 - d, 1));
    Work wa{CreBoolWrk(a.get())}, wb{CreBoolWrk(b.get())};
    ASSERT_TRUE(PrepBool(wa.w, wb.w));
    const Pnt corner = EdgStart(GetCtrFirst(Outer(b.get())));
    // Exact equality is intended: the vertex takes over the other's coordinates and is not merely
    // brought closer.
    EXPECT_EQ(corner.x, 1.0);
    EXPECT_EQ(corner.y, 1.0);
    // The last edge of the closed contour ends in the same joint, so it has to move along or the
    // contour would come apart.
    EXPECT_EQ(EdgEnd(GetCtrLast(Outer(b.get()))).x, 1.0);
}

// A joint near a vertex of the other region goes onto that vertex, not onto the foot on an edge
// through it; one near an edge only goes onto the nearest foot.
TEST_F(BoolPrepTest, JointsSnapToVerticesBeforeFeet) {
    // The joint is 5 * KrnRes off in x and in y, about 7.1 * KrnRes from the vertex (1, 1) and so
    // within the 10 * KrnRes allowed. The feet on the sides are nearer, which is why the order of
    // preference matters.
    const double d = 5 * KrnRes;
    RgnPtr other(Square(0, 0, 1));
    CtrPtr c(PolyCtr({{2, 1 + d}, {1 + d, 1 + d}, {1 + d, 3}}, false));
    std::vector<Edg*> e = EdgesOf(c.get());
    SnapJoint(e[0], e[1], other->Contours, 10 * KrnRes);
    // A joint is the end of one edge and the start of the next, and both must be moved to the same
    // place.
    EXPECT_EQ(EdgEnd(e[0]).x, 1.0);
    EXPECT_EQ(EdgStart(e[1]).y, 1.0);

    CtrPtr side(PolyCtr({{2, 0.5}, {1 + d, 0.5}, {1 + d, -2}}, false));
    e = EdgesOf(side.get());
    SnapJoint(e[0], e[1], other->Contours, 10 * KrnRes);
    EXPECT_PNT_NEAR(EdgStart(e[1]), 1, 0.5, 1e-15);
}

TEST_F(BoolPrepTest, LibrarySnapsOfJoints) {
    const double d = 50 * KrnRes;
    RgnPtr other(Square(0, 0, 1));
    // Onto a vertex unless the vertex lies at the far end of one of the two edges.
    CtrPtr c(PolyCtr({{3, 1}, {1 + d, 1}, {1 + d, 3}}, false));
    std::vector<Edg*> e = EdgesOf(c.get());
    EXPECT_TRUE(SnapJointVtx(e[0], e[1], other->Contours, 100 * KrnRes));
    EXPECT_EQ(EdgEnd(e[0]).x, 1.0);
    CtrPtr shortEdge(PolyCtr({{3, 1}, {1 + d, 1}, {1 + d, 1 + d}}, false));
    e = EdgesOf(shortEdge.get());
    // The second edge is only 50 * KrnRes long, and its far end is about 71 * KrnRes from (1, 1),
    // inside the limit of 100. The vertex thus counts as lying at that end, and the joint is not
    // pulled onto it.
    EXPECT_FALSE(SnapJointVtx(e[0], e[1], other->Contours, 100 * KrnRes));
    // Feet and vertices together: the nearest wins.
    CtrPtr near(PolyCtr({{3, 0.5}, {1 + d, 0.5}, {3, 0}}, false));
    e = EdgesOf(near.get());
    SnapJointNear(e[0], e[1], other->Contours, 100 * KrnRes);
    EXPECT_PNT_NEAR(EdgStart(e[1]), 1, 0.5, 1e-15);
}

TEST_F(BoolPrepTest, TinyArcAfterATangentArcIsRemoved) {
    const double tiny = 1e3 * KrnRes;
    Crv* big = CreArcCrvCen({0, 0}, {1, 0}, {0, 1}, 1);
    // On the unit circle the angle equals the length, so this arc is 1000 * KrnRes long. It has
    // the same centre as the big arc and continues it without a kink.
    Crv* small = CreArcCrvCen({0, 0}, {0, 1}, {-std::sin(tiny), std::cos(tiny)}, 1);
    Crv* line = CreLinCrv({-std::sin(tiny), std::cos(tiny)}, {-1, 2});
    CtrPtr c(CrvCtr({big, small, line}));
    DelSmallArcEdgs(c.get());
    ASSERT_EQ(GetLstCnt(c->Edges), 2);
    const std::vector<Edg*> e = EdgesOf(c.get());
    // The gap left by the removed arc has to be closed exactly, so the coordinates are compared
    // without a tolerance.
    EXPECT_EQ(EdgEnd(e[0]).x, EdgStart(e[1]).x);
    EXPECT_EQ(EdgEnd(e[0]).y, EdgStart(e[1]).y);
}

// A joint just above the other region's top side, reached by an edge that crosses the side close by:
// afterwards the contour follows the side from the crossing to the joint's foot (a part too short to
// keep is left out), so that it meets the side instead of crossing it twice.
TEST_F(BoolPrepTest, JointCrossingNearTheOtherRegionIsRepaired) {
    const double d = 50 * KrnRes;
    struct Case {
        double depth; // of the crossing edge's start below the side
        int edges;
    };
    // The edge rises from the given depth to d above the side, so it crosses the side about d /
    // depth before x = 1. That is 50 * KrnRes for depth 1, too short to keep, and 200 * KrnRes for
    // depth 0.25, which stays as a fifth edge along the side.
    for (const Case c : {Case{1.0, 4}, Case{0.25, 5}}) {
        SCOPED_TRACE(c.depth);
        const Pnt corner{-1, -3};
        RgnPtr below(MakRectRgn(&corner, 4, 3, 0.0));
        RgnPtr a(NewRgnCtr(PolyCtr({{0, -c.depth}, {1, d}, {2, 1}, {0, 2}})));
        Work wa{CreBoolWrk(a.get())}, wb{CreBoolWrk(below.get())};
        FixRgns(wa.w, wb.w);
        const Ctr* fixed = Outer(a.get());
        ASSERT_EQ(GetLstCnt(fixed->Edges), c.edges);
        EXPECT_TRUE(fixed->Closed);
        const std::vector<Edg*> e = EdgesOf(fixed);
        // Indexing from the end covers both cases: the edge that arrives at the foot (1, 0) is the
        // first of four or the second of five.
        EXPECT_PNT_NEAR(EdgEnd(e[c.edges - 4]), 1, 0, 1e-15);
        EXPECT_PNT_NEAR(EdgStart(e[c.edges - 3]), 1, 0, 1e-15);
        if (c.edges == 5) {
            EXPECT_NEAR(EdgStart(e[1]).y, 0.0, 1e-15);
        }
    }
}

TEST_F(BoolPrepTest, TinyEdgeIsRemovedAndNeighboursJoined) {
    const double d = 10 * KrnRes;
    RgnPtr r(NewRgnCtr(PolyCtr({{0, 0}, {1, 0}, {1 + d, 0}, {1, 1}, {0, 1}})));
    DelTinyEdgs(r.get());
    const Ctr* c = Outer(r.get());
    // Five vertices gave five edges; the one of length 10 * KrnRes from (1, 0) is gone and its
    // neighbours share one point.
    ASSERT_EQ(GetLstCnt(c->Edges), 4);
    const std::vector<Edg*> e = EdgesOf(c);
    const Pnt end = EdgEnd(e[0]), start = EdgStart(e[1]);
    EXPECT_EQ(end.x, start.x);
    EXPECT_EQ(end.y, start.y);
}

TEST_F(BoolPrepTest, RepeatedIntersectionMakesNoEmptyPiece) {
    Crv* line = CreLinCrv({0, 0}, {2, 0});
    Edg* e = CreEdg(nullptr, line, 1);
    Lst iscs, pieces;
    AddLstTail(&iscs, CreIsc());
    AddLstTail(&iscs, CreIsc());
    // Both records name the middle of the line, so cutting at each of them blindly would add a
    // third piece of length zero between the two halves.
    static_cast<Isc*>(iscs.Head->Data)->Pos1 = {0.5, 1};
    static_cast<Isc*>(iscs.Tail->Data)->Pos1 = {0.5, 1};
    EXPECT_TRUE(SplCrvAtIscs(e, line, &iscs, &pieces));
    EXPECT_EQ(pieces.Count, 2);
    // The pieces are not owned by a workspace here, so each one's curve is deleted first, while
    // the piece can still supply the pointer, and then the piece.
    ForLst<Pce>(&pieces, [](Pce* p) {
        EXPECT_NEAR(GetCrvLen(p->Crv), 1.0, 1e-12);
        DelCrv(p->Crv);
        DelPce(p);
    });
    ForLst<Isc>(&iscs, DelIsc);
    DelEdg(e);
}

} // namespace
