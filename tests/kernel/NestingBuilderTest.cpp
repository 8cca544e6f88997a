// Nesting closed contours into regions, and the contour and region builders.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrMak.h"
#include "kernel/CtrNst.h"
#include "kernel/CtrQry.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using NestingTest = KernelTest;
using BuilderTest = KernelTest;
using std::numbers::pi;

// The start points of the edges, in order.
std::vector<Pnt> Starts(const Ctr* c) {
    std::vector<Pnt> v;
    // The end of the last edge is not in the result, so for an open contour a test has to check
    // that point separately.
    for (Edg* e : EdgesOf(c)) v.push_back(EdgStart(e));
    return v;
}

::testing::AssertionResult HasStarts(const Ctr* c, const std::vector<Pnt>& expected) {
    // Order counts here, including which edge comes first, so a contour with the right corners but
    // another starting edge fails. The sizes are compared before the loop, which keeps the index
    // into expected in range.
    const std::vector<Pnt> got = Starts(c);
    std::string text;
    // Appended piece by piece: "literal" + string draws a false -Wrestrict from GCC 12 at -O3.
    for (const Pnt& p : got)
        text.append("(").append(std::to_string(p.x)).append(", ").append(std::to_string(p.y)).append(") ");
    if (got.size() != expected.size()) return ::testing::AssertionFailure() << "starts " << text;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i].x - expected[i].x) > 1e-9 || std::fabs(got[i].y - expected[i].y) > 1e-9)
            return ::testing::AssertionFailure() << "starts " << text;
    return ::testing::AssertionSuccess();
}

// Walks the list from its head and gives null when i is past the end. Callers use the result
// without a null check, so they first assert the number of regions.
Rgn* RgnAt(const Lst* regions, int i) {
    LstNod* n = GetLstHead(regions);
    while (n && i-- > 0) n = n->Next;
    return n ? static_cast<Rgn*>(n->Data) : nullptr;
}

// Deleting in the destructor also frees the regions when a failed ASSERT leaves the test early.
struct RgnList {
    Lst* list = nullptr;
    ~RgnList() { DelLstFn(list, DelRgn); }
};

// Deletes only the curves still listed at the end. A builder that keeps or frees a curve must
// therefore take it off the list, or it would be deleted twice.
struct NestCurves {
    Lst list;
    ~NestCurves() { ForLst<Crv>(&list, DelCrv); }
};

// Each case moves its contours into a list, nests them and compares the regions in list order, so
// the order of the regions is tested too. Xmin serves to identify a contour, which works because
// no two contours of a case share the same Xmin.
TEST_F(NestingTest, TableOfNestings) {
    struct Case {
        const char* name;
        std::vector<Ctr*> input;
        int mode;
        std::vector<std::vector<double>> expected; // per region: the Xmin of each contour, outer first
        int leftInList;
    };
    std::vector<Case> cases;
    // Nesting depth decides the role: the square at 0 is an outer, the one at 2 its hole, and the
    // one at 4, inside the hole, starts a region of its own. The input order differs from the
    // nesting order.
    cases.push_back({"three nested squares, all counter-clockwise",
                     {SquareCtr(2, 2, 6), SquareCtr(0, 0, 10), SquareCtr(4, 4, 2)},
                     NstAny,
                     {{0, 2}, {4}},
                     0});
    // The right sides lie at x = 6 and x = 2, so the small square, second in the input, comes out
    // first.
    cases.push_back({"two disjoint squares: the one reaching farther right first",
                     {SquareCtr(0, 0, 2), SquareCtr(5, 0, 1)},
                     NstAny,
                     {{5}, {0}},
                     0});
    // The smaller square touches the right side of the larger one from inside; its start lies on it.
    cases.push_back({"same rightmost x: the larger area is the outer",
                     {PolyCtr({{4, 1}, {4, 2}, {3, 2}, {3, 1}}), SquareCtr(0, 0, 4)},
                     NstAny,
                     {{0, 3}},
                     0});
    {
        // Both squares are reversed to run clockwise. The one spanning 0 to 2 lies in no other
        // contour and must vanish from both the result and the input list; the one spanning 11 to
        // 12 lies within 10 to 14 and becomes a hole.
        Ctr* cw = SquareCtr(0, 0, 2);
        RevCtr(cw);
        Ctr* hole = SquareCtr(11, 1, 1);
        RevCtr(hole);
        cases.push_back({"oriented: a clockwise contour inside nothing is deleted, a clockwise one inside "
                         "a counter-clockwise one is its hole",
                         {cw, SquareCtr(10, 0, 4), hole},
                         NstOriented,
                         {{10, 11}},
                         0});
    }
    {
        // The last argument leaves out the closing edge from (21, 1) back to (20, 0).
        Ctr* open = PolyCtr({{20, 0}, {21, 0}, {21, 1}}, false);
        cases.push_back(
            {"open contours get no key and stay in the list", {open, SquareCtr(0, 0, 1)}, NstAny, {{0}}, 1});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CtrList input;
        for (Ctr* x : c.input) AddLstTail(&input.list, x);
        RgnList out{NstCtrsOpt(&input.list, nullptr, c.mode)};
        ASSERT_NE(out.list, nullptr);
        ASSERT_EQ(GetLstCnt(out.list), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const Rgn* r = RgnAt(out.list, static_cast<int>(i));
            ASSERT_EQ(GetLstCnt(r->Contours), static_cast<int>(c.expected[i].size())) << "region " << i;
            for (std::size_t j = 0; j < c.expected[i].size(); ++j) {
                const Ctr* x = CtrAt(r, static_cast<int>(j));
                // A contour must point back to the region that holds it.
                EXPECT_EQ(x->Owner, r);
                EXPECT_NEAR(x->Box.Xmin, c.expected[i][j], 1e-12) << "region " << i << " contour " << j;
                // Orientation 0 is counter-clockwise and 1 clockwise. Outers must come out as 0
                // and holes as 1, even where the input ran the other way, as with the square at 2
                // in the first case.
                EXPECT_EQ(GetCtrOrient(x), j == 0 ? 0 : 1) << "region " << i << " contour " << j;
            }
        }
        EXPECT_EQ(GetLstCnt(&input.list), c.leftInList);
    }
}

// A contour that only touches its candidate outer is judged by where it runs, not by the touching
// point: before, a start point on the outer counted as inside.
TEST_F(NestingTest, TouchingContoursAreJudgedOffTheTouchingPoint) {
    struct Case {
        const char* name;
        std::vector<Ctr*> input;
        std::vector<int> contoursPerRegion;
    };
    // In each case the last contour starts exactly on the border of another one: on a corner of
    // the square, on the left side x = 2 of the hole, and on the left side x = 0 of the outer.
    const Case cases[] = {
        {"a neighbour sharing a corner and a stretch of side stays a region of its own",
         {SquareCtr(0, 0, 4), PolyCtr({{0, 0}, {0, 2}, {-2, 2}, {-2, 0}})},
         {1, 1}},
        {"an island touching its hole is not a second hole of the outer",
         {SquareCtr(0, 0, 10), SquareCtr(2, 2, 6), PolyCtr({{2, 4}, {4, 4}, {4, 6}, {3, 6}})},
         {2, 1}},
        {"a hole touching the outer at its start is still a hole",
         {SquareCtr(0, 0, 4), PolyCtr({{0, 1}, {2, 1}, {2, 2}, {1, 2}})},
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CtrList input;
        for (Ctr* x : c.input) AddLstTail(&input.list, x);
        RgnList out{NstCtrs(&input.list, nullptr)};
        std::vector<int> counts;
        // Collecting the counts first lets one comparison cover both the number of regions and the
        // contours in each.
        ForLst<Rgn>(out.list, [&](Rgn* r) { counts.push_back(GetLstCnt(r->Contours)); });
        EXPECT_EQ(counts, c.contoursPerRegion);
    }
}

TEST_F(NestingTest, ChainingAndNestingLooseCurves) {
    NestCurves curves;
    // Adds four separate lines with the lower left corner at (x0, x0). Swapping the second and
    // fourth corners reverses the direction while the start point stays the same.
    auto square = [&](double x0, double size, bool ccw) {
        std::vector<Pnt> p{{x0, x0}, {x0 + size, x0}, {x0 + size, x0 + size}, {x0, x0 + size}};
        if (!ccw) std::swap(p[1], p[3]);
        for (int i = 0; i < 4; ++i) AddLstTail(&curves.list, CreLinCrv(p[i], p[(i + 1) % 4]));
    };
    square(0, 10, false);
    square(2, 6, true);
    square(4, 2, false);
    AddLstTail(&curves.list, CreLinCrv({20, 0}, {21, 0})); // an open chain: freed
    RgnList out{ChnNstCrvs(&curves.list, nullptr, KrnZero, nullptr)};
    // The square from 0 to 10 takes the one from 2 to 8 as its hole, and the one from 4 to 6 forms
    // the second region. The mixed directions of the loose curves do not matter.
    ASSERT_EQ(GetLstCnt(out.list), 2);
    EXPECT_EQ(GetLstCnt(RgnAt(out.list, 0)->Contours), 2);
    EXPECT_EQ(GetCtrOrient(CtrAt(RgnAt(out.list, 0), 0)), 0);
    EXPECT_EQ(GetCtrOrient(CtrAt(RgnAt(out.list, 0), 1)), 1);
    EXPECT_EQ(GetLstCnt(RgnAt(out.list, 1)->Contours), 1);
    // All 13 curves have left the list: twelve went into the contours and the open one was freed,
    // so the destructor of curves has nothing to delete.
    EXPECT_EQ(GetLstCnt(&curves.list), 0);
}

TEST_F(NestingTest, SingleRegionFromCurves) {
    NestCurves curves;
    auto square = [&](std::vector<Pnt> p) {
        for (std::size_t i = 0; i < p.size(); ++i)
            AddLstTail(&curves.list, CreLinCrv(p[i], p[(i + 1) % p.size()]));
    };
    square({{0, 0}, {0, 4}, {4, 4}, {4, 0}});     // clockwise: made counter-clockwise
    square({{-3, 0}, {-1, 0}, {-1, 2}, {-3, 2}}); // outside: back to the curves
    square({{1, 1}, {2, 1}, {2, 2}, {1, 2}});     // a hole
    square({{0, 3}, {1, 3}, {1, 3.5}, {0, 3.5}}); // a hole whose first edge middle touches the outer
    RgnPtr r(MakRgnCrvs(&curves.list, nullptr, KrnZero));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(GetLstCnt(r->Contours), 3);
    // An Xmax of 4 identifies the large square, as the other three reach only to -1, 2 and 1.
    EXPECT_EQ(CtrAt(r.get(), 0)->Box.Xmax, 4);
    EXPECT_EQ(GetCtrOrient(CtrAt(r.get(), 0)), 0);
    EXPECT_EQ(GetCtrOrient(CtrAt(r.get(), 1)), 1);
    EXPECT_EQ(GetCtrOrient(CtrAt(r.get(), 2)), 1);
    // These are the four sides of the outside square, which the caller owns again.
    EXPECT_EQ(GetLstCnt(&curves.list), 4);

    NestCurves none;
    EXPECT_EQ(MakRgnCrvs(&none.list, nullptr, KrnZero), nullptr);
}

TEST_F(BuilderTest, RectanglesPolygonsAndCircles) {
    const Pnt corner{1, 1};
    RgnPtr rect(MakRectRgn(&corner, 4, 2, 0));
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(GetLstCnt(rect->Contours), 1);
    EXPECT_TRUE(HasStarts(CtrAt(rect.get(), 0), {{1, 1}, {5, 1}, {5, 3}, {1, 3}}));
    EXPECT_EQ(GetCtrOrient(CtrAt(rect.get(), 0)), 0);

    // Turned by 90 degrees with a and b unequal: the unit square turned, then scaled.
    CtrPtr turned(MakRectCtr({0, 0}, 4, 2, pi / 2));
    ASSERT_NE(turned, nullptr);
    // The order of turning and scaling shows in the numbers: (1, 0) turns to (0, 1) and scales to
    // (0, 2), while (0, 1) turns to (-1, 0) and scales to (-4, 0). Scaling first would give (0, 4)
    // and (-2, 0).
    EXPECT_TRUE(HasStarts(turned.get(), {{0, 0}, {0, 2}, {-4, 2}, {-4, 0}}));
    EXPECT_TRUE(turned->Closed);

    // A null corner stands for the origin.
    RgnPtr atOrigin(MakRectRgn(nullptr, 1, 1, 0));
    EXPECT_TRUE(HasStarts(CtrAt(atOrigin.get(), 0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

    // A clockwise polygon becomes a counter-clockwise region.
    const Pnt tri[] = {{0, 0}, {0, 3}, {3, 0}};
    RgnPtr poly(MakPolyRgn(tri, 3));
    ASSERT_NE(poly, nullptr);
    EXPECT_NEAR(RgnArea(poly.get()), 4.5, 1e-12);
    // A single point makes no polygon, so the result is null.
    EXPECT_EQ(MakPolyRgn(tri, 1), nullptr);
    CtrPtr polyCtr(MakPolyCtr(tri, 3));
    EXPECT_NEAR(CtrArea(polyCtr.get()), -4.5, 1e-12); // a contour keeps the given order

    RgnPtr cir(MakCirRgn({1, 2}, 3));
    ASSERT_NE(cir, nullptr);
    const Ctr* c = CtrAt(cir.get(), 0);
    EXPECT_EQ(GetLstCnt(c->Edges), 2);
    EXPECT_EQ(c->Closed, 1);
    EXPECT_EQ(GetCtrOrient(c), 0);
    EXPECT_NEAR(CtrArea(c), 9 * pi, 1e-9);
    CtrPtr cirCtr(MakCirCtr({0, 0}, 1));
    ASSERT_NE(cirCtr, nullptr);
    EXPECT_EQ(cirCtr->Closed, 1);
    // The absolute value leaves the direction of a bare circle contour open, whereas the region
    // above must be counter-clockwise.
    EXPECT_NEAR(std::fabs(CtrArea(cirCtr.get())), pi, 1e-9);
}

TEST_F(BuilderTest, FilletedCopy) {
    CtrPtr sq(SquareCtr(0, 0, 4));
    CtrPtr f(CpyCtrFlt(sq.get(), 0.5));
    ASSERT_NE(f, nullptr);
    // Four shortened sides and four arcs. Each corner loses r * r - pi * r * r / 4, which for r =
    // 0.5 and four corners gives (4 - pi) * 0.25.
    EXPECT_EQ(GetLstCnt(f->Edges), 8);
    EXPECT_NEAR(CtrArea(f.get()), 16 - (4 - pi) * 0.25, 1e-9);
    EXPECT_EQ(CpyCtrFlt(sq.get(), 3.0), nullptr); // the fillets do not fit
}

TEST_F(BuilderTest, JoiningOpenContoursByFirstMatchingGroup) {
    CtrList in;
    AddLstTail(&in.list, PolyCtr({{0, 0}, {1, 0}}, false));  // A
    AddLstTail(&in.list, PolyCtr({{2, 0}, {3, 0}}, false));  // C
    AddLstTail(&in.list, PolyCtr({{2, 0}, {1, 0}}, false));  // B: its end meets A's end
    AddLstTail(&in.list, PolyCtr({{-1, 1}, {0, 0}}, false)); // D: its end meets the first group's start
    AddLstTail(&in.list, PolyCtr({{3, 0}, {4, 1}}, false));  // E: its start meets C's end
    // A and C open two groups. B is reversed and appended to A, D is put in front of A, and E is
    // appended to C.
    Lst* joined = JoinOpenCtrs(&in.list);
    // The input list must not refer to the contours any more when it goes out of scope.
    ClrLst(&in.list); // consumed
    CtrList out;
    CatLst(&out.list, joined);
    DelLst(joined);
    ASSERT_EQ(GetLstCnt(&out.list), 2);
    const Ctr* first = static_cast<const Ctr*>(out.list.Head->Data);
    const Ctr* second = static_cast<const Ctr*>(out.list.Tail->Data);
    EXPECT_TRUE(HasStarts(first, {{-1, 1}, {0, 0}, {1, 0}}));
    // The first group now ends at (2, 0), exactly where the second one starts, and the two still
    // stay apart.
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(first)), 2, 0, 0);
    EXPECT_TRUE(HasStarts(second, {{2, 0}, {3, 0}})); // the groups are not merged
    EXPECT_EQ(first->Closed, 0);
}

TEST_F(BuilderTest, ClosingAgainstTheLowestLevel) {
    {
        SCOPED_TRACE("an arc over the top of the unit circle");
        CtrPtr arc(CrvCtr({CreArcCrvCen({0, 0}, {1, 0}, {-1, 0}, 1)}, {-1}));
        // A start value that cannot be the answer shows that the call really writes the level.
        double level = 99;
        RgnList out{CloseCtrLevel(arc.get(), &level)};
        EXPECT_EQ(level, 0);
        ASSERT_EQ(GetLstCnt(out.list), 1);
        const Ctr* c = CtrAt(RgnAt(out.list, 0), 0);
        ASSERT_EQ(GetLstCnt(c->Edges), 3);
        EXPECT_EQ(GetCtrOrient(c), 0);
        EXPECT_NEAR(CtrArea(c), pi / 2, 1e-9);
        const Edg* base = GetCtrFirst(c);
        EXPECT_EQ(base->Flags, EdgLvlSide | EdgLvlBase);
        // The base runs from left to right along the level, so the area above it lies on its left
        // and the contour is counter-clockwise.
        EXPECT_PNT_NEAR(EdgStart(base), -1, 0, 1e-12);
        EXPECT_PNT_NEAR(EdgEnd(base), 1, 0, 1e-12);
        EXPECT_EQ(GetLstCnt(arc->Edges), 1); // the source is left alone
    }
    {
        SCOPED_TRACE("a zig-zag line chain");
        CtrPtr chain(PolyCtr({{0, 2}, {1, 0}, {2, 1}, {3, 0}, {4, 2}}, false));
        double level = 99;
        RgnList out{CloseCtrLevel(chain.get(), &level)};
        EXPECT_EQ(level, 0);
        ASSERT_EQ(GetLstCnt(out.list), 3);
        // The chain touches the level y = 0 at x = 1 and x = 3, which splits it into three pieces.
        // Its ends at height 2 are dropped straight down to (0, 0) and (4, 0) to close the outer
        // two.
        const std::vector<std::vector<Pnt>> expected{
            {{0, 0}, {1, 0}, {0, 2}}, {{1, 0}, {3, 0}, {2, 1}}, {{3, 0}, {4, 0}, {4, 2}}};
        for (int i = 0; i < 3; ++i) {
            const Ctr* c = CtrAt(RgnAt(out.list, i), 0);
            EXPECT_TRUE(HasStarts(c, expected[i])) << "piece " << i;
            EXPECT_EQ(GetCtrOrient(c), 0) << "piece " << i;
        }
    }
    {
        SCOPED_TRACE("a closed contour: one region of its copy");
        CtrPtr sq(SquareCtr(0, 0, 1));
        RevCtr(sq.get());
        // A null level pointer is accepted when the caller does not need the value.
        RgnList out{CloseCtrLevel(sq.get(), nullptr)};
        ASSERT_EQ(GetLstCnt(out.list), 1);
        EXPECT_EQ(GetCtrOrient(CtrAt(RgnAt(out.list, 0), 0)), 0);
        // The source still runs clockwise, so only the copy was turned.
        EXPECT_EQ(GetCtrOrient(sq.get()), 1);
    }
}

} // namespace
