// Machining regions: set-up from boundary and island curves, the offset of whole regions, the grouping
// of offset loops and the growing of island runs.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrXfm.h"
#include "kernel/IslGrow.h"
#include "kernel/RgnMak.h"
#include "kernel/CtrOff.h"
#include "kernel/RgnOff.h"
#include "kernel/RoleChn.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using RegionOffsetTest = KernelTest;

using std::numbers::pi;
// Passed as the tolerance to the set-up and chaining calls. The expected areas are checked much
// more tightly, mostly to 1e-7 or 1e-9, because the drawn end points meet exactly.
constexpr double tol = 1e-4;

// Owns the curves in its list and frees whatever is still there at the end of the scope, also when
// an ASSERT leaves the test early. Calls that take curves out of the list, as the role chaining
// does, leave only the rest to be freed here.
struct CrvBag {
    Lst list;
    ~CrvBag() { ForLst<Crv>(&list, DelCrv); }
    void Add(Crv* c) { AddLstTail(&list, c); }
    // Joins the points with lines. A closed outline has as many lines as points, the modulo
    // leading the last point back to the first; an open one has one line fewer. An open run needs
    // at least one point, because size() - 1 is unsigned.
    void Poly(const std::vector<Pnt>& pts, bool closed = true) {
        const std::size_t n = closed ? pts.size() : pts.size() - 1;
        for (std::size_t i = 0; i < n; ++i) Add(CreLinCrv(pts[i], pts[(i + 1) % pts.size()]));
    }
    // Runs counter-clockwise from the lower left corner for a positive size. Holes and islands are
    // drawn this way too, so their clockwise orientation in a region has to come from the set-up.
    void Square(double x0, double y0, double size) {
        Poly({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
    }
};

// Owns the regions that a call puts into its list and deletes them with the scope. A contour
// obtained through At() is therefore valid only as long as this object lives.
struct OffsetRegions {
    Lst list;
    ~OffsetRegions() { ForLst<Rgn>(&list, DelRgn); }
    int Count() const { return list.Count; }
    // Walks the list from its head. An index past the end gives null, while zero or a negative
    // index gives the first region.
    Rgn* At(int i) const {
        LstNod* n = list.Head;
        while (n && i-- > 0) n = n->Next;
        return n ? static_cast<Rgn*>(n->Data) : nullptr;
    }
};

// Only the radius is used; the other arc parameters are fetched because the call reports them
// together. The radius starts at 0, so it is never read uninitialised.
double Radius(const Edg* e) {
    Pnt centre;
    double rad = 0, a0, sweep;
    int dir;
    GetArcCrvPrm(e->Crv, &centre, &rad, &a0, &sweep, &dir);
    return rad;
}

// Compares the whole flag word, so an extra bit on an edge makes the answer false. A region
// without edges gives true, which is why callers check the region or contour count as well.
bool AllEdges(const Rgn* r, unsigned flags) {
    bool all = true;
    ForLst<Ctr>(r->Contours,
                [&](Ctr* c) { ForLst<Edg>(c->Edges, [&](Edg* e) { all = all && e->Flags == flags; }); });
    return all;
}

TEST_F(RegionOffsetTest, SquareWithAHoleShrinksWholeOrByItsOuterContour) {
    CrvBag curves;
    curves.Square(0, 0, 20);
    curves.Square(8, 8, 4);
    OffsetRegions set;
    // Null and 0.0 mean no islands here. The inner square is an ordinary curve, and it becomes a
    // hole because it lies inside the outer one.
    ASSERT_EQ(CreRgn(&curves.list, nullptr, 0.0, tol, &set.list), RgnOk);
    EXPECT_EQ(curves.list.Count, 8) << "the caller's curves stay";
    ASSERT_EQ(set.Count(), 1);
    Rgn* r = set.At(0);
    ASSERT_EQ(GetLstCnt(r->Contours), 2);
    // Orientation 0 is counter-clockwise with a positive area, 1 is clockwise with a negative one.
    // The outer contour comes first in the list and the holes follow.
    EXPECT_EQ(GetCtrOrient(CtrAt(r, 0)), 0);
    EXPECT_EQ(GetCtrOrient(CtrAt(r, 1)), 1);

    OffsetRegions off;
    // A negative distance takes material away on every contour: the outer square loses 1 on each
    // side, from 20 to 18, while the hole gains 1 all round.
    OffRgn(r, -1.0, nullptr, &off.list);
    ASSERT_EQ(off.Count(), 1);
    const Rgn* o = off.At(0);
    ASSERT_EQ(GetLstCnt(o->Contours), 2);
    const Ctr* outer = CtrAt(o, 0);
    const Ctr* hole = CtrAt(o, 1);
    EXPECT_EQ(GetCtrOrient(outer), 0);
    EXPECT_EQ(GetLstCnt(outer->Edges), 4);
    EXPECT_NEAR(outer->Box.Xmin, 1, 1e-9);
    EXPECT_NEAR(outer->Box.Ymax, 19, 1e-9);
    EXPECT_EQ(GetCtrOrient(hole), 1);
    // Four sides moved outwards and four quarter arcs of radius 1 that join them at the corners.
    EXPECT_EQ(GetLstCnt(hole->Edges), 8);
    EXPECT_EQ(CountType(hole, CrvArc), 4);
    ForLst<Edg>(hole->Edges, [](Edg* e) {
        if (e->Crv->Type == CrvArc) {
            EXPECT_NEAR(Radius(e), 1.0, 1e-9);
        }
    });
    // The outer contour is 18 * 18 = 324. The grown hole is 16 for the old square, 4 * 4 * 1 = 16
    // for the strips along its sides and pi for the four quarter circles.
    EXPECT_NEAR(RgnArea(o), 324.0 - 32.0 - pi, 1e-7);
    EXPECT_EQ(CtrArea(CtrAt(r, 0)), 400.0) << "the source region stays";

    OffsetRegions outerOnly;
    // Moves the first contour only, so the hole is passed on with its area of -16, negative
    // because it runs clockwise.
    OffRgnOuter(r, -1.0, nullptr, &outerOnly.list);
    ASSERT_EQ(outerOnly.Count(), 1);
    ASSERT_EQ(GetLstCnt(outerOnly.At(0)->Contours), 2);
    EXPECT_NEAR(CtrArea(CtrAt(outerOnly.At(0), 0)), 324.0, 1e-9);
    EXPECT_NEAR(CtrArea(CtrAt(outerOnly.At(0), 1)), -16.0, 1e-9) << "the hole keeps its size";
}

TEST_F(RegionOffsetTest, RegionsAndContoursOfCurvesWithIslands) {
    CrvBag curves, islands;
    curves.Square(0, 0, 20);
    // An open chain of two lines, from (30, 0) over (40, 0) to (40, 10). It can bound no region
    // and is expected among the contours only.
    curves.Poly({{30, 0}, {40, 0}, {40, 10}}, false);
    islands.Square(8, 8, 4);
    // Grown by 1, this island covers x from 33 to 37 where the chain runs along y = 0, so the
    // chain loses that stretch. It lies outside the square and leaves the region's area alone.
    islands.Square(34, -2, 2);
    OffsetRegions regions;
    Lst contours;
    // Nearest to the chain's end at (40, 10), so the chain has to be reversed to start there.
    const Pnt start{41, 11};
    EXPECT_EQ(CreRgnCtr(&curves.list, &islands.list, 1.0, &start, tol, &regions.list, &contours), RgnOk);
    const int made = contours.Count;
    // The second contour is the first piece of the open chain, but only if all three were made;
    // otherwise the pointer stays null and the count check below reports the failure.
    const Ctr* open = made == 3 ? static_cast<Ctr*>(contours.Head->Next->Data) : nullptr;
    // The point is copied out before the contours are deleted. Deleting them ahead of the ASSERTs
    // keeps an early return from leaking them.
    const Pnt openStart = open ? EdgStart(GetCtrFirst(open)) : Pnt{};
    ForLst<Ctr>(&contours, DelCtr);
    ASSERT_EQ(regions.Count(), 1);
    EXPECT_NEAR(RgnArea(regions.At(0)), 400.0 - 32.0 - pi, 1e-7);
    // The closed square's outline, and the open chain turned to start near the point and cut by the
    // grown island it runs through into two pieces.
    ASSERT_EQ(made, 3);
    EXPECT_PNT_NEAR(openStart, 40, 10, 0);
}

TEST_F(RegionOffsetTest, OffsetTable) {
    struct Rect {
        double x0, y0, w, h;
    };
    // Case one: the outer contour shrinks to 15 by 5 and the hole grows to span x from 5.5 to 14.5
    // over that whole height, leaving two pieces of 3 by 5, together 30. Case three: 5.5 is more
    // than half of the width 10. Case four: the outer square gains 4 * 20 * 2.5 = 200 and 6.25 *
    // pi at its corners, while the hole, only 2 from centre to side, vanishes.
    const struct {
        const char* name;
        std::vector<Rect> rects; // the outer contour, then the holes
        double d;
        int regions;
        double area;
    } cases[] = {
        {"a grown hole cuts the region in two", {{0, 0, 20, 10}, {8, 2, 4, 6}}, -2.5, 2, 30.0},
        {"distance 0 rebuilds the region", {{0, 0, 20, 20}, {8, 8, 4, 4}}, 0.0, 1, 384.0},
        {"too large a tool leaves nothing", {{0, 0, 10, 10}}, -5.5, 0, 0.0},
        {"growing swallows the hole", {{0, 0, 20, 20}, {8, 8, 4, 4}}, 2.5, 1, 600.0 + 6.25 * pi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrvBag curves;
        for (const Rect& r : c.rects)
            curves.Poly({{r.x0, r.y0}, {r.x0 + r.w, r.y0}, {r.x0 + r.w, r.y0 + r.h}, {r.x0, r.y0 + r.h}});
        OffsetRegions set;
        ASSERT_EQ(CreRgn(&curves.list, nullptr, 0.0, tol, &set.list), RgnOk);
        OffsetRegions off;
        // The call hands back the list it was given even when no region is left, so an empty
        // result is not a failure.
        EXPECT_EQ(OffRgn(set.At(0), c.d, nullptr, &off.list), &off.list);
        ASSERT_EQ(off.Count(), c.regions);
        double area = 0;
        for (int i = 0; i < off.Count(); ++i) {
            EXPECT_EQ(GetCtrOrient(CtrAt(off.At(i), 0)), 0);
            for (int k = 1; k < GetLstCnt(off.At(i)->Contours); ++k) {
                EXPECT_EQ(GetCtrOrient(CtrAt(off.At(i), k)), 1);
            }
            // Summed over all regions, since the first case spreads its area over two.
            area += RgnArea(off.At(i));
        }
        EXPECT_NEAR(area, c.area, 1e-7);
    }
}

TEST_F(RegionOffsetTest, ACircleShrinksToACircle) {
    CrvBag curves;
    curves.Add(CreCirCrv({5, 5}, 4.0));
    OffsetRegions set;
    ASSERT_EQ(CreRgn(&curves.list, nullptr, 0.0, tol, &set.list), RgnOk);
    ASSERT_EQ(set.Count(), 1);
    const Ctr* outer = CtrAt(set.At(0), 0);
    // The single circle curve is set up as two arc edges, and the offset keeps that number.
    ASSERT_EQ(GetLstCnt(outer->Edges), 2);
    EXPECT_EQ(GetCtrOrient(outer), 0);
    OffsetRegions off;
    OffRgn(set.At(0), -1.5, nullptr, &off.list);
    ASSERT_EQ(off.Count(), 1);
    const Ctr* shrunk = CtrAt(off.At(0), 0);
    ASSERT_EQ(GetLstCnt(shrunk->Edges), 2);
    // Shrinking by 1.5 takes the radius from 4 to 2.5 on both arcs.
    ForLst<Edg>(shrunk->Edges, [](Edg* e) { EXPECT_NEAR(Radius(e), 2.5, 1e-12); });
    EXPECT_NEAR(CtrArea(shrunk), pi * 2.5 * 2.5, 1e-9);
}

TEST_F(RegionOffsetTest, IslandsAreGrownAndCutOut) {
    CrvBag curves, islands;
    curves.Square(0, 0, 20);
    islands.Square(8, 8, 4);
    // The same curves serve all three passes, so the set-up must neither consume nor change them.
    for (const int mark : {0, 1, 2}) {
        SCOPED_TRACE("mark " + std::to_string(mark));
        OffsetRegions out;
        // The island grows by 1 although the distance is negative: the sign is that of the region,
        // which loses material.
        ASSERT_EQ(CreRgnOpt(&curves.list, &islands.list, -1.0, tol, mark, &out.list), RgnOk);
        ASSERT_EQ(out.Count(), 1);
        ASSERT_EQ(GetLstCnt(out.At(0)->Contours), 2);
        EXPECT_EQ(GetLstCnt(CtrAt(out.At(0), 1)->Edges), 8) << "the island grew by 1 with round corners";
        EXPECT_NEAR(RgnArea(out.At(0)), 400.0 - 32.0 - pi, 1e-7);
        // With mark 1 every edge is a boundary edge. With mark 2 the outer contour carries the
        // island role and the hole the boundary role. With mark 0 the loop does not run, so the
        // flags are not checked.
        const unsigned want = mark == 2 ? EdgIsl : EdgBnd;
        for (int k = 0; k < 2 && mark != 0; ++k) {
            ForLst<Edg>(CtrAt(out.At(0), k)->Edges,
                        [&](Edg* e) { EXPECT_EQ(e->Flags & 3u, k == 0 ? want : EdgBnd); });
        }
    }
    EXPECT_EQ(islands.list.Count, 4);
}

TEST_F(RegionOffsetTest, SetUpResults) {
    CrvBag closed, open;
    closed.Square(0, 0, 10);
    open.Square(0, 0, 10);
    open.Add(CreLinCrv({50, 50}, {60, 50}));
    CrvBag lines;
    lines.Add(CreLinCrv({0, 0}, {10, 0}));
    // The two set-ups differ in what they report, not in what they build: a line left beside a
    // closed contour is fine for CreRgn, while CreRgnIsl answers RgnLeftOver.
    const struct {
        const char* name;
        const Lst* curves;
        int creRgn, creRgnIsl;
    } cases[] = {
        {"closed", &closed.list, RgnOk, RgnOk},
        {"a stray line beside", &open.list, RgnOk, RgnLeftOver},
        {"no closed contour", &lines.list, RgnNone, RgnNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetRegions a, b;
        EXPECT_EQ(CreRgn(c.curves, nullptr, 0.0, tol, &a.list), c.creRgn);
        EXPECT_EQ(CreRgnIsl(c.curves, nullptr, 1.0, 0, nullptr, 0.0, tol, &b.list), c.creRgnIsl);
        EXPECT_EQ(a.Count(), b.Count());
    }
    OffsetRegions none;
    // Makes allocations run out during the set-up, which must then answer RgnFailed. The check is
    // an EXPECT so that the budget is reset to -1 whatever the result; an ASSERT would leave the
    // limit on for later tests.
    KrnAllocBudget = 3;
    EXPECT_EQ(CreRgn(&closed.list, nullptr, 0.0, tol, &none.list), RgnFailed);
    KrnAllocBudget = -1;
}

TEST_F(RegionOffsetTest, ThePocketSequence) {
    // Chain the boundary, mark it, shrink by the tool radius plus allowance.
    CrvBag curves;
    // Left open on purpose: the arc and the line added next close the outline, so that chaining
    // has to join lines and an arc.
    curves.Poly({{0, 0}, {30, 0}, {30, 20}}, false);
    curves.Add(CreArcCrvBlg({30, 20}, {0, 20}, 0.3));
    curves.Add(CreLinCrv({0, 20}, {0, 0}));
    curves.Add(CreCirCrv({15, 8}, 3.0));
    // Radius 2 leaves a ring-shaped area; 40 is more than the outline's width of 30, so nothing
    // may be left.
    for (const double r : {2.0, 40.0}) {
        SCOPED_TRACE("tool radius " + std::to_string(r));
        OffsetRegions set;
        ASSERT_EQ(CreRgn(&curves.list, nullptr, 0.0, tol, &set.list), RgnOk);
        // Marking comes before the offset, because the check below is that offset edges inherit
        // the role of their source.
        ForLst<Rgn>(&set.list, [](Rgn* g) { MarkRgnBnd(g); });
        OffsetRegions off;
        ForLst<Rgn>(&set.list, [&](Rgn* g) { OffRgn(g, -r, nullptr, &off.list); });
        if (r > 30) {
            EXPECT_EQ(off.Count(), 0);
            continue;
        }
        ASSERT_EQ(off.Count(), 1);
        EXPECT_EQ(GetLstCnt(off.At(0)->Contours), 2);
        EXPECT_TRUE(AllEdges(off.At(0), EdgBnd));
        EXPECT_EQ(GetCtrOrient(CtrAt(off.At(0), 0)), 0);
        EXPECT_EQ(GetCtrOrient(CtrAt(off.At(0), 1)), 1);
        // The hole's circle grows from 3 by the tool radius 2.
        EXPECT_NEAR(Radius(GetCtrFirst(CtrAt(off.At(0), 1))), 5.0, 1e-9);
    }
}

// A merged loop that cannot be closed is no region; where closed regions are asked for it is counted,
// so that the caller can say an area was left out.
TEST_F(RegionOffsetTest, AnOffsetLoopLeftOpenIsCountedWhereClosedRegionsAreAsked) {
    for (const unsigned char closed : {1, 0}) {
        SCOPED_TRACE(closed ? "closed regions" : "open ones too");
        Lst outer;
        AddLstTail(&outer, SquareCtr(0, 0, 10));
        AddLstTail(&outer, PolyCtr({{20, 0}, {30, 0}, {30, 10}}, false));
        // The counter runs on across calls, so only its difference tells what this one added.
        const long before = OffLoopsLeftOpen;
        OffsetRegions out;
        BldOffRgns(&outer, closed, &out.list, nullptr);
        // The square always gives a region. The open chain gives a second one only if open regions
        // are allowed; otherwise it is dropped and counted once.
        EXPECT_EQ(out.Count(), closed ? 1 : 2);
        EXPECT_EQ(OffLoopsLeftOpen - before, closed ? 1 : 0);
    }
}

TEST_F(RegionOffsetTest, BoundaryAndIslandChaining) {
    {
        SCOPED_TRACE("a boundary square and an island circle far apart");
        CrvBag bnd, isl;
        bnd.Square(0, 0, 10);
        isl.Add(CreCirCrv({50, 0}, 2));
        OffsetRegions out;
        ASSERT_NE(ChnRoleRgns(&bnd.list, EdgBnd, &isl.list, EdgIsl, tol, &out.list), nullptr);
        ASSERT_EQ(out.Count(), 2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(GetCtrOrient(CtrAt(out.At(i), 0)), 0);
        // On two bools this is an exclusive or: exactly one region is made of island edges alone,
        // in whichever order they come.
        EXPECT_TRUE(AllEdges(out.At(0), EdgIsl) != AllEdges(out.At(1), EdgIsl));
        // Curves now held by regions must be gone from the bags, or both would free them.
        EXPECT_EQ(bnd.list.Count + isl.list.Count, 0) << "the chained curves left their lists";
    }
    {
        SCOPED_TRACE("three boundary lines closed by an island arc, and a stray line");
        CrvBag bnd, isl;
        bnd.Poly({{0, 10}, {0, 0}, {10, 0}, {10, 10}}, false);
        bnd.Add(CreLinCrv({50, 50}, {60, 50}));
        // Runs from the end of the boundary lines back to their start at (0, 10), so the contour
        // can close only across the two roles.
        isl.Add(CreArcCrvBlg({10, 10}, {0, 10}, 0.5));
        Lst closed;
        ASSERT_NE(ChnRoleCtrs(&bnd.list, EdgBnd, &isl.list, EdgIsl, tol, &closed), nullptr);
        ASSERT_EQ(closed.Count, 1);
        Ctr* c = static_cast<Ctr*>(closed.Head->Data);
        EXPECT_EQ(GetCtrOrient(c), 0);
        EXPECT_EQ(GetLstCnt(c->Edges), 4);
        // Starting at a change of role keeps each role in one unbroken run, here three boundary
        // edges and one island edge.
        EXPECT_NE(GetCtrFirst(c)->Flags, GetCtrLast(c)->Flags) << "it starts at a change of role";
        ASSERT_EQ(bnd.list.Count, 1) << "the stray line went back to the boundary curves";
        Ctr* split[2] = {nullptr, nullptr};
        // Gives one contour for each role. They refer to c as their origin but are separate from
        // it, so all three are deleted below.
        SplitCtrRoles(c, &split[0], &split[1]);
        ASSERT_NE(split[0], nullptr);
        ASSERT_NE(split[1], nullptr);
        EXPECT_EQ(GetLstCnt(split[0]->Edges), 3);
        EXPECT_EQ(GetLstCnt(split[1]->Edges), 1);
        EXPECT_EQ(split[1]->Flags, EdgIsl);
        EXPECT_EQ(split[1]->Origin, c);
        DelCtr(split[0]);
        DelCtr(split[1]);
        DelCtr(c);
    }
}

TEST_F(RegionOffsetTest, ChainingThatRunsOutOfMemoryLosesNoCurve) {
    int failed = 0;
    // Each budget stops the chaining at a different allocation, so that the failure falls at many
    // points of the work.
    for (int budget = 0; budget < 80; budget += 2) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        CrvBag bnd, isl;
        bnd.Square(0, 0, 10);
        bnd.Add(CreLinCrv({50, 50}, {60, 50}));
        // A single curve of two legs, each 5 long (3 across, 4 up). It is open, so like the stray
        // line it cannot become a region.
        const Pnt vee[] = {{70, 0}, {73, 4}, {76, 0}};
        bnd.Add(CrePcvCrvPnts(vee, 3));
        isl.Add(CreCirCrv({30, 0}, 2));
        OffsetRegions out;
        KrnAllocBudget = budget;
        Lst* made = ChnRoleRgns(&bnd.list, EdgBnd, &isl.list, EdgIsl, tol, &out.list);
        // Lifted before anything is measured or freed, so that the limit applies to the chaining
        // alone.
        KrnAllocBudget = -1;
        double length = 0;
        // Adds up what is still in the bags and then what the regions hold. A lost curve makes the
        // sum too short, one held in both places makes it too long.
        for (const Lst* l : {&bnd.list, &isl.list}) ForLst<Crv>(l, [&](Crv* c) { length += GetCrvLen(c); });
        ForLst<Rgn>(&out.list, [&](Rgn* r) {
            ForLst<Ctr>(r->Contours,
                        [&](Ctr* c) { ForLst<Edg>(c->Edges, [&](Edg* e) { length += GetCrvLen(e->Crv); }); });
        });
        failed += made == nullptr;
        EXPECT_NEAR(length, 60 + 4 * pi, 1e-9) << "every curve is in a list or a region";
    }
    // Without at least one failed run the loop would not have tried the way back at all.
    EXPECT_GT(failed, 0);
}

// A square region 10 x 10 whose edges carry the roles, bottom, right, top, left.
Rgn* RoleSquare(const unsigned (&roles)[4]) {
    Ctr* c = PolyCtr({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    int i = 0;
    // Relies on the edges coming in the order of the points, one for each of the four roles.
    ForLst<Edg>(c->Edges, [&](Edg* e) { e->Flags = roles[i++]; });
    return NewRgnCtr(c);
}

TEST_F(RegionOffsetTest, IslandRunsGrow) {
    const unsigned B = EdgBnd, I = EdgIsl;
    // Moving the 10 long top side out by 1 adds 10. Half circles at its two ends have diameter 1
    // and add pi / 8 each, together pi / 4. With all four sides moved the square is 12 by 12 =
    // 144, as its corners stay pointed; rounded ones would give 140 + pi.
    const struct {
        const char* name;
        unsigned roles[4];
        double d;
        unsigned char join;
        double area;
    } cases[] = {
        {"distance 0 copies", {B, B, I, B}, 0.0, 0, 100.0},
        {"boundary only stays", {B, B, B, B}, 1.0, 0, 100.0},
        {"the island side moves out, joined by lines", {B, B, I, B}, 1.0, 0, 110.0},
        {"joined by half circles", {B, B, I, B}, 1.0, 1, 110.0 + pi / 4},
        {"an island only contour grows whole, pointed", {I, I, I, I}, 1.0, 0, 144.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RgnPtr r(RoleSquare(c.roles));
        OffsetRegions out;
        ASSERT_EQ(GrowIslRuns(r.get(), c.d, c.join, &out.list), &out.list);
        // Even where nothing moves the result is a region of its own, since the source and the
        // output are freed separately.
        ASSERT_EQ(out.Count(), 1);
        EXPECT_NEAR(RgnArea(out.At(0)), c.area, 1e-9);
        EXPECT_EQ(GetCtrOrient(CtrAt(out.At(0), 0)), 0);
    }
    {
        SCOPED_TRACE("an island edge at a concave joint becomes a boundary edge");
        // The concave corner is at (5, 5), between the island edge with index 2 and the boundary
        // edge with index 3.
        Ctr* l = PolyCtr({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
        const unsigned roles[] = {B, B, I, B, B, B};
        int i = 0;
        ForLst<Edg>(l->Edges, [&](Edg* e) { e->Flags = roles[i++]; });
        RgnPtr r(NewRgnCtr(l));
        // The first call changes a role and answers false; the second finds nothing left to change
        // and answers true. The region already owns the contour here, so l is used but not
        // deleted.
        EXPECT_FALSE(FixConcaveRoles(l));
        EXPECT_TRUE(FixConcaveRoles(l));
        EXPECT_EQ(EdgesOf(l)[2]->Flags, B);
        EXPECT_EQ(EdgesOf(l)[3]->Flags, B);
    }
    {
        SCOPED_TRACE("a hole keeps one role");
        // The points run clockwise, as a hole does.
        CtrPtr mixed(PolyCtr({{0, 0}, {0, 1}, {1, 1}}));
        EdgesOf(mixed.get())[0]->Flags = B | 0x10;
        EdgesOf(mixed.get())[1]->Flags = I;
        // With mixed roles the boundary edge keeps its role and the island edge loses its own,
        // ending at 0. The extra bit 0x10 is cleared as well.
        UnifyHoleRoles(mixed.get());
        EXPECT_EQ(EdgesOf(mixed.get())[0]->Flags, B);
        EXPECT_EQ(EdgesOf(mixed.get())[1]->Flags, 0u);
        CtrPtr island(PolyCtr({{0, 0}, {0, 1}, {1, 1}}));
        SetCtrEdgFlg(island.get(), I | 0x10);
        // With the island role on every edge that role stays and only the extra bit goes.
        UnifyHoleRoles(island.get());
        EXPECT_EQ(GetCtrFirst(island.get())->Flags, I);
    }
    {
        SCOPED_TRACE("a contour without edges fails");
        Rgn* empty = NewRgnCtr(CreCtr(nullptr, CreLst()));
        OffsetRegions out;
        // Failure is reported by null, unlike an ordinary result, which is the output list itself.
        // The source region still belongs to the caller, who deletes it.
        EXPECT_EQ(GrowIslRuns(empty, 1.0, 0, &out.list), nullptr);
        DelRgn(empty);
    }
}

TEST_F(RegionOffsetTest, RepeatedOffsets) {
    CtrPtr sq(PolyCtr({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    Ctr* steps[5] = {};
    // Entry i lies i times the distance from the source, entry 0 being a contour at distance 0.
    // The sides are 10, 6 and 2, and a further step would need more than is left, so the count is
    // 3.
    EXPECT_EQ(OffCtrSteps(sq.get(), -2.0, 5, nullptr, steps), 3) << "the third step inwards leaves nothing";
    EXPECT_NEAR(CtrArea(steps[1]), 36.0, 1e-9);
    EXPECT_NEAR(CtrArea(steps[2]), 4.0, 1e-9);
    // The array starts out all null, so entries beyond the count are not stray pointers. Entry 0
    // is deleted here too, separately from sq.
    for (Ctr* c : steps) DelCtr(c);
    Lst* lists[3] = {};
    EXPECT_EQ(OffCtrLstSteps(sq.get(), 1.0, 3, nullptr, lists), 3);
    // Two steps of 1 outwards: 100 for the square, 4 * 10 * 2 = 80 along the sides and pi * 2 * 2
    // at the rounded corners.
    EXPECT_NEAR(CtrArea(static_cast<Ctr*>(lists[2]->Head->Data)), 100 + 80 + 4 * pi, 1e-7);
    for (Lst* l : lists) DelLstFn(l, DelCtr);
}

// The end points of every edge of every contour, to tell whether a region was changed.
std::vector<Pnt> EdgeEnds(const Rgn* r) {
    std::vector<Pnt> pts;
    ForLst<Ctr>(r->Contours, [&](Ctr* c) {
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            // Both ends are kept, though neighbouring edges share a point, so that a gap opened
            // between two edges would show as well.
            pts.push_back(EdgStart(e));
            pts.push_back(EdgEnd(e));
        });
    });
    return pts;
}

// A 200 by 50 rectangle whose lower side bends by 0.05 at its middle, into the region or out of it, the
// two halves turning by half a thousandth of a radian: offset by 3 either way, at the kernel's own
// resolution and at the pocket's, every joint and every edge middle of the offset lies 3 from the drawn
// outline (a joint flattened onto the line through the side's ends lies 2.95 or 3.05 from it), and the
// region is left as it was.
TEST_F(RegionOffsetTest, AKinkedSideKeepsItsOffsetAtTheDistance) {
    for (const double res : {KrnRes, 5e-5})
        for (const double kink : {0.05, -0.05})
            for (const double d : {-3.0, 3.0}) {
                SCOPED_TRACE(std::string(res == 5e-5 ? "pocket" : "kernel") + " resolution, kink " +
                             std::to_string(kink) + ", distance " + std::to_string(d));
                // Declared before the resolution is changed, so that each pass of the loops starts
                // from the same tolerances.
                TolGuard tolerances;
                SetTol(res);
                RgnPtr r(NewRgnCtr(PolyCtr({{0, 0}, {100, kink}, {200, 0}, {200, 50}, {0, 50}})));
                // Distances are measured against this copy, so a change to the region during the
                // offset could not hide an error.
                CtrPtr drawn(CpyCtr(CtrAt(r.get(), 0), nullptr, nullptr));
                const std::vector<Pnt> before = EdgeEnds(r.get());
                OffsetRegions off;
                OffRgn(r.get(), d, nullptr, &off.list);
                ASSERT_EQ(off.Count(), 1);
                ForLst<Ctr>(off.At(0)->Contours, [&](Ctr* c) {
                    ForLst<Edg>(c->Edges, [&](Edg* e) {
                        Pnt m;
                        GetEdgMid(e, &m);
                        // The start points cover every joint, because on a closed contour the end
                        // of one edge is the start of the next.
                        for (const Pnt& p : {EdgStart(e), m})
                            EXPECT_NEAR(GetCtrDist(drawn.get(), p), 3, 1e-4) << p.x << ", " << p.y;
                    });
                });
                const std::vector<Pnt> after = EdgeEnds(r.get());
                // Has to stop the test if the counts differ, since the loop below indexes both
                // vectors alike.
                ASSERT_EQ(after.size(), before.size());
                for (std::size_t i = 0; i < before.size(); ++i)
                    EXPECT_PNT_NEAR(after[i], before[i].x, before[i].y, 0);
            }
}

} // namespace
