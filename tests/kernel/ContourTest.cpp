// Oriented edges and contours and contour transforms, ordering and marks.

#include "ContourSupport.h"
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrXfm.h"
#include "kernel/Lnk.h"
#include "kernel/Xfm.h"

#include <cmath>
#include <new>
#include <numbers>

namespace {

using namespace test_support;

using EdgeTest = KernelTest;
using ContourTest = KernelTest;
using RegionTest = KernelTest;
using TransformTest = KernelTest;
using std::numbers::pi;

// Dir -1 swaps the ends without touching the curve. The line goes from (0,0) to (2,0), so the edge
// starts at (2,0) and ends at (0,0).
TEST_F(EdgeTest, NewEdgesAndCopies) {
    Edg* e = CreEdg(nullptr, CreLinCrv({0, 0}, {2, 0}), -1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Dir, -1);
    EXPECT_EQ(e->Origin, nullptr);
    EXPECT_EQ(e->Mate, nullptr);
    EXPECT_EQ(e->Flags, 0u);
    EXPECT_EQ(e->Joint, 0);
    EXPECT_PNT_NEAR(EdgStart(e), 2, 0, 0);
    EXPECT_PNT_NEAR(EdgEnd(e), 0, 0, 0);
    Pnt t;
    ASSERT_TRUE(GetEdgStartTan(e, &t));
    EXPECT_LT(t.x, 0); // the running tangent points back along the curve
    // The fields get values other than their defaults so that the copies show which ones carry
    // over. Flags, Joint and JntPnt do, while Mate comes back null even though it is set here.
    e->Flags = 0x41;
    e->Joint = 4;
    e->JntPnt = {3, 4};
    e->Mate = e;
    Edg* c = CpyEdg(e);
    Edg* cc = CpyEdg(c);
    EXPECT_EQ(c->Origin, e);
    EXPECT_EQ(cc->Origin, e); // a copy of a copy points to the first edge
    EXPECT_EQ(cc->Mate, nullptr);
    EXPECT_EQ(cc->Flags, 0x41u);
    EXPECT_EQ(cc->Joint, 4);
    EXPECT_PNT_NEAR(cc->JntPnt, 3, 4, 0);
    // A copy has a curve of its own, which is why the four edges at the end of the test are
    // deleted one by one.
    EXPECT_NE(cc->Crv, e->Crv);
    // A range that falls within the resolution leaves nothing behind.
    const CrvPrm a{0.5, 1}, b{0.5 + KrnRes / 2, 1};
    EXPECT_EQ(CpyEdgRng(e, &a, &b), nullptr);
    // The null end position leaves the edge's end at the curve's T0. The part keeps parameters 0
    // to 0.5 and runs from (1,0) to (0,0).
    Edg* part = CpyEdgRng(e, &a, nullptr); // Dir -1: the start position is T1
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Crv->T1.T, 0.5);
    EXPECT_EQ(part->Crv->T0.T, 0.0);
    for (Edg* x : {e, c, cc, part}) DelEdg(x);
}

TEST_F(EdgeTest, RunningQueries) {
    // A counter-clockwise quarter arc taken backwards.
    Edg* e = CreEdg(nullptr, CreArcCrv({0, 0}, 1, 0, pi / 2, 1), -1);
    // The arc itself goes from (1,0) to (0,1), so the edge starts at (0,1) heading along +x, angle
    // 0. It ends at (1,0) heading along -y, angle 3 pi/2.
    Pnt p, t;
    ASSERT_TRUE(GetEdgStartPntTan(e, &p, &t));
    EXPECT_PNT_NEAR(p, 0, 1, 1e-12);
    EXPECT_GT(t.x, 0);
    EXPECT_NEAR(GetEdgStartAng(e), 0, 1e-12);
    EXPECT_NEAR(GetEdgEndAng(e), 3 * pi / 2, 1e-12);
    // The offset goes to the right of the running direction: towards the centre on a clockwise run.
    ASSERT_TRUE(GetEdgStartOffPnt(e, 0.5, &p));
    EXPECT_PNT_NEAR(p, 0, 0.5, 1e-12);
    ASSERT_TRUE(GetEdgEndOffPnt(e, -0.5, &p));
    // At (1,0) the edge heads down, so its right is towards the centre. The negative distance goes
    // left instead, outwards from radius 1 to 1.5.
    EXPECT_PNT_NEAR(p, 1.5, 0, 1e-12);
    ASSERT_TRUE(GetEdgMidTan(e, &p, &t));
    EXPECT_PNT_NEAR(p, std::sqrt(0.5), std::sqrt(0.5), 1e-12);
    EXPECT_GT(t.x, 0);
    EXPECT_LT(t.y, 0);
    EdgLoc loc;
    ASSERT_TRUE(GetEdgMidLoc(e, &p, &loc));
    EXPECT_EQ(loc.Edg, e);
    EXPECT_NEAR(loc.Prm.T, 0.5, 1e-15);
    ASSERT_TRUE(GetEdgChord(e, &p));
    // The chord is the end less the start: (1,0) - (0,1) = (1,-1).
    EXPECT_PNT_NEAR(p, 1, -1, 1e-12);
    double k;
    ASSERT_TRUE(GetEdgCurv(e, loc.Prm, &k));
    // The size of the curvature is 1 over the radius, here 1. The test leaves its sign open.
    EXPECT_NEAR(std::fabs(k), 1, 1e-12);
    EXPECT_FALSE(IsEdgClosed(e));
    CrvPrm at[4];
    // At its middle the arc's own tangent points at 3 pi/4, a quarter turn on from the radius at
    // pi/4, while the edge runs the opposite way. The query still finds the place, so a tangent
    // against the running direction counts too.
    ASSERT_EQ(GetEdgTanPrms(e, pi / 4 * 3, at), 1);
    EXPECT_NEAR(at[0].T, 0.5, 1e-12);
    DelEdg(e);
    // An arc edge runs counter-clockwise exactly when Dir 1 goes with arc direction 1.
    Edg* ccw = CreEdg(nullptr, CreArcCrv({0, 0}, 1, 0, pi / 2, 1), 1);
    int dir = 0;
    ASSERT_TRUE(GetArcCrvPrm(ccw->Crv, nullptr, nullptr, nullptr, nullptr, &dir));
    EXPECT_EQ(dir, 1);
    DelEdg(ccw);
    // A null edge or curve answers false.
    EXPECT_FALSE(GetEdgStart(nullptr, &p));
    // An edge may be made without a curve. The end query then fails instead of reading through the
    // null, and the edge can still be deleted.
    Edg* bare = CreEdg(nullptr, nullptr, 1);
    EXPECT_FALSE(GetEdgEnd(bare, &p));
    DelEdg(bare);
}

TEST_F(EdgeTest, TangentJustBelowTheAxisHasAngleZero) {
    // The direction lies half of KrnRes short of a full turn. An angle that close to 2 pi is given
    // as exactly 0, so directions on either side of the +x axis do not end up a whole turn apart.
    const double a = 2 * pi - KrnRes / 2;
    Edg* e = CreEdg(nullptr, CreLinCrv({0, 0}, {std::cos(a), std::sin(a)}), 1);
    EXPECT_EQ(GetEdgStartAng(e), 0.0);
    DelEdg(e);
}

TEST_F(EdgeTest, EndsInRunningOrder) {
    Edg* e = CreEdg(nullptr, CreLinCrv({0, 0}, {4, 0}), -1);
    const CrvPrm s{0.75, 1}, t{0.25, 1};
    // The arguments are the running start and end, not T0 and T1. With Dir -1 the start 0.75
    // becomes the higher parameter, giving x = 3, and the end 0.25 gives x = 1.
    SetEdgEnds(e, &s, &t);
    EXPECT_PNT_NEAR(EdgStart(e), 3, 0, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(e), 1, 0, 1e-15);
    EXPECT_FALSE(SetEdgEndsChk(e, &t, &s)); // the range would run backwards
    // A new end may lie off the present range and even off the original line: the end moves from x
    // = 1 to x = -1 while the start stays at x = 3.
    SetEdgEndPnt(e, {-1, 0});
    EXPECT_PNT_NEAR(EdgEnd(e), -1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgStart(e), 3, 0, 1e-12);
    DelEdg(e);
    // Joining measures the gap first.
    Edg* a = CreEdg(nullptr, CreLinCrv({0, 0}, {1, 0}), 1);
    Edg* b = CreEdg(nullptr, CreLinCrv({1, 0.1}, {1, 1}), 1);
    // The result is the distance between the ends before they are moved, here from (1,0) to
    // (1,0.1). The vertical line is then lengthened down to (1,0), where the two lines cross, so
    // the first edge keeps its end.
    EXPECT_NEAR(JoinEdgs(a, b), 0.1, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(a), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgStart(b), 1, 0, 1e-12);
    DelEdg(a);
    DelEdg(b);
}

// Two short arcs of one circle whose ends lie a hair apart meet everywhere on it: joined, each keeps the
// other end where it was. The second once took the first's far end for the joint and ran on over it,
// twice as long, and a ring of a pocket grew out of its area there.
TEST_F(EdgeTest, TwoArcsOfOneCircleJoinWhereTheyMeet) {
    using std::numbers::pi;
    TolGuard tolerances;
    SetTol(5e-5);
    // A hundredth of a degree on radius 4.6 is an arc of about 0.0008, some sixteen times the
    // tolerance of 0.00005. The arcs are short but still well clear of it.
    const double step = 0.01 * pi / 180;
    Edg* a = CreEdg(nullptr, CreArcCrv({30, 20}, 4.6, 0.2, step, 1), 1);
    // The extra 1e-12 radians leaves a gap of about 4.6e-12 between the arcs, far below the
    // tolerance.
    Edg* b = CreEdg(nullptr, CreArcCrv({30, 20}, 4.6, 0.2 + step + 1e-12, step, 1), 1);
    const Pnt aStart = EdgStart(a), bEnd = EdgEnd(b);
    EXPECT_LT(JoinEdgs(a, b), 1e-9);
    EXPECT_PNT_NEAR(EdgStart(a), aStart.x, aStart.y, 1e-9);
    EXPECT_PNT_NEAR(EdgEnd(b), bEnd.x, bEnd.y, 1e-9);
    EXPECT_LT(DstPnt(EdgEnd(a), EdgStart(b)), 1e-9);
    // Both arcs have the same sweep, so their chords must agree. An arc run on to twice its length
    // would differ by about 0.0008 and miss the bound of 1e-6.
    EXPECT_NEAR(DstPnt(EdgStart(b), bEnd), DstPnt(aStart, EdgEnd(a)), 1e-6);
    DelEdg(a);
    DelEdg(b);
}

TEST_F(ContourTest, NewContours) {
    Ctr* empty = CreCtr(nullptr, CreLst());
    EXPECT_EQ(empty->Closed, 0);
    EXPECT_EQ(GetCtrFirst(empty), nullptr);
    Pnt p;
    EXPECT_FALSE(GetCtrStart(empty, &p));
    // Orientation 2 means that there is none. An empty contour has no area to take a sign from.
    EXPECT_EQ(GetCtrOrient(empty), 2);
    DelCtr(empty);
    Lst* one = CreLst();
    AddLstTail(one, CreEdg(nullptr, CreCirCrv({1, 1}, 2), 1));
    Ctr* circle = CreCtr(reinterpret_cast<void*>(7), one);
    // One edge is enough to close a contour when its own ends meet. The owner is an arbitrary
    // value that the test only compares.
    EXPECT_EQ(circle->Closed, 1);
    EXPECT_EQ(circle->Owner, reinterpret_cast<void*>(7));
    EXPECT_EQ(GetCtrFirst(circle)->Owner, circle);
    EXPECT_NEAR(circle->Box.Xmin, -1, 1e-12);
    EXPECT_NEAR(circle->Box.Ymax, 3, 1e-12);
    EXPECT_NEAR(CtrArea(circle), 4 * pi, 1e-12);
    // Orientation 0 goes with positive area, that is, a counter-clockwise run.
    EXPECT_EQ(GetCtrOrient(circle), 0);
    DelCtr(circle);
}

TEST_F(ContourTest, SquareAreaOrientationAndReversal) {
    CtrPtr sq(UnitSquare());
    EXPECT_EQ(sq->Closed, 1);
    EXPECT_NEAR(CtrArea(sq.get()), 1, 1e-15);
    EXPECT_EQ(GetCtrOrient(sq.get()), 0);
    // The edge pointers are kept to show that reversal reuses the same edges, putting them in the
    // opposite order and flipping Dir, and makes no new ones.
    const std::vector<Edg*> before = EdgesOf(sq.get());
    Pnt s0;
    GetCtrStart(sq.get(), &s0);
    RevCtr(sq.get());
    EXPECT_NEAR(CtrArea(sq.get()), -1, 1e-15);
    EXPECT_EQ(GetCtrOrient(sq.get()), 1);
    EXPECT_EQ(GetCtrFirst(sq.get()), before.back());
    EXPECT_EQ(GetCtrFirst(sq.get())->Dir, -1);
    Pnt s1;
    GetCtrStart(sq.get(), &s1);
    EXPECT_PNT_NEAR(s1, s0.x, s0.y, 0); // a closed contour starts where it ended
    EXPECT_EQ(sq->Closed, 1);
    // The running tangents still chain.
    for (Edg* e : EdgesOf(sq.get())) {
        const Pnt end = EdgEnd(e), next = EdgStart(NxtEdg(e));
        EXPECT_PNT_NEAR(end, next.x, next.y, 1e-15);
    }
    // The two calls number the directions the opposite way round: asking SetCtrOrient for 1 gives
    // a counter-clockwise contour, which GetCtrOrient reports as 0. The repeated call shows that a
    // contour already running the wanted way is left alone.
    SetCtrOrient(sq.get(), 1);
    EXPECT_EQ(GetCtrOrient(sq.get()), 0);
    SetCtrOrient(sq.get(), 1);
    EXPECT_EQ(GetCtrOrient(sq.get()), 0);
    SetCtrOrient(sq.get(), 0);
    EXPECT_EQ(GetCtrOrient(sq.get()), 1);
}

// Reversal, with the joints 1, 2, 3, 0 and with 0, 1, 2, 3: every edge takes the joint at its new end, the
// joint that followed it before, with left and right turns exchanged.
TEST_F(ContourTest, ReversalCarriesTheJoints) {
    CtrPtr sq(UnitSquare());
    const std::vector<Edg*> e = EdgesOf(sq.get());
    const unsigned char joints[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        e[i]->Joint = joints[i];
        // The x of the joint point is the edge's index, so the checks below can tell which edge a
        // joint came from.
        e[i]->JntPnt = {double(i), 0};
    }
    RevCtr(sq.get());
    const std::vector<Edg*> r = EdgesOf(sq.get());
    ASSERT_EQ(r, (std::vector<Edg*>{e[3], e[2], e[1], e[0]}));
    // Edge 3 now ends at the vertex between edges 2 and 3, whose joint was kept on edge 2. The
    // values 1 and 3 change places, while 0 and 2 stay as they are.
    EXPECT_EQ(e[3]->Joint, 1); // from e2's 3
    EXPECT_EQ(e[2]->Joint, 2); // from e1's 2
    EXPECT_EQ(e[1]->Joint, 3); // from e0's 1
    EXPECT_EQ(e[0]->Joint, 0); // from e3's 0, the joint of the closing vertex
    // The joint point moves along with the joint: edge 3 has the point of edge 2, and edge 0 that
    // of edge 3.
    EXPECT_PNT_NEAR(e[3]->JntPnt, 2, 0, 0);
    EXPECT_PNT_NEAR(e[0]->JntPnt, 3, 0, 0);
    // The joints 0, 1, 2, 3.
    RevCtr(sq.get()); // back to e0, e1, e2, e3
    for (int i = 0; i < 4; ++i) e[i]->Joint = static_cast<unsigned char>(i);
    RevCtr(sq.get());
    EXPECT_EQ(e[3]->Joint, 2);
    EXPECT_EQ(e[2]->Joint, 3);
    EXPECT_EQ(e[1]->Joint, 0);
    EXPECT_EQ(e[0]->Joint, 1);
}

TEST_F(ContourTest, DegenerateContourHasNoOrientation) {
    // Out and back along one line.
    CtrPtr c(PolyCtr({{0, 0}, {2, 0}}));
    ASSERT_EQ(c->Closed, 1);
    // The two edges enclose no area, so there is no sign to read. SetCtrOrient then goes by its
    // argument alone: 0 keeps the order and 1 reverses it.
    EXPECT_EQ(GetCtrOrient(c.get()), 2);
    Edg* first = GetCtrFirst(c.get());
    SetCtrOrient(c.get(), 0);
    EXPECT_EQ(GetCtrFirst(c.get()), first);
    SetCtrOrient(c.get(), 1);
    EXPECT_NE(GetCtrFirst(c.get()), first);
}

TEST_F(ContourTest, Walking) {
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}}, false));
    CtrPtr closed(UnitSquare());
    // At the ends of an open contour the walk gives null, but in a closed one it wraps round.
    // Loops that step with NxtEdg must therefore stop on null for the one and on the first edge
    // for the other.
    EXPECT_EQ(PrvEdg(GetCtrFirst(open.get())), nullptr);
    EXPECT_EQ(NxtEdg(GetCtrLast(open.get())), nullptr);
    EXPECT_EQ(PrvEdg(GetCtrFirst(closed.get())), GetCtrLast(closed.get()));
    EXPECT_EQ(NxtEdg(GetCtrLast(closed.get())), GetCtrFirst(closed.get()));
    EXPECT_EQ(NxtEdg(GetCtrFirst(open.get())), GetCtrLast(open.get()));
    Edg* loose = CreEdg(nullptr, CreLinCrv({0, 0}, {1, 0}), 1);
    // An edge that belongs to no contour has no neighbours.
    EXPECT_EQ(PrvEdg(loose), nullptr);
    DelEdg(loose);
    EXPECT_FALSE(IsCtrStartSmooth(closed.get()));
    EdgLoc mid{GetCtrFirst(closed.get()), {0.5, 1}};
    EXPECT_TRUE(IsLocSmooth(mid));
    // Parameter 1 is the end of the bottom side, where the square turns by a right angle. The same
    // test on the last edge of an open contour also fails, as nothing follows it to be smooth
    // with.
    EdgLoc corner{GetCtrFirst(closed.get()), {1, 2}};
    EXPECT_FALSE(IsLocSmooth(corner));
    EdgLoc openEnd{GetCtrLast(open.get()), {1, 2}};
    EXPECT_FALSE(IsLocSmooth(openEnd));
    // A circle of two half arcs is smooth at its start.
    CtrPtr circle(CrvCtr({CreArcCrv({0, 0}, 1, 0, pi, 1), CreArcCrv({0, 0}, 1, pi, pi, 1)}));
    EXPECT_TRUE(IsCtrStartSmooth(circle.get()));
    EXPECT_EQ(GetCtrLastSpan(circle.get()), GetCtrLast(circle.get()));
    // Flags.
    std::vector<Edg*> e = EdgesOf(closed.get());
    // The edge flags are now 0, 2, 3, 0. Bit 2 is on edges 1 and 2 and the first one is found,
    // while bit 1 is on edge 2 alone. With no bits asked for, the first edge already passes the
    // search for edges without them.
    e[1]->Flags = 2;
    e[2]->Flags = 3;
    EXPECT_EQ(FndCtrEdgFlg(closed.get(), 2), e[1]);
    EXPECT_EQ(FndEdgFlg(closed.get(), 1), e[2]);
    EXPECT_EQ(FndEdgNoFlg(closed.get(), 0), e[0]);
    EXPECT_EQ(FndLastEdgNoFlg(closed.get(), 2), e[3]);
    EXPECT_EQ(FndLastEdgNoFlg(closed.get(), 3), e[3]);
    // The list only borrows the contours, which the two CtrPtr still free. The search passes over
    // the open contour, which has no flagged edge, and goes on to the closed one.
    Lst both;
    AddLstTail(&both, open.get());
    AddLstTail(&both, closed.get());
    EXPECT_EQ(FndCtrLstEdgFlg(&both, 1), e[2]);
    EXPECT_EQ(FndCtrLstEdgFlg(&both, 8), nullptr);
}

TEST_F(ContourTest, AddingJoiningAndCopying) {
    CtrPtr a(PolyCtr({{0, 0}, {1, 0}}, false));
    CtrPtr b(PolyCtr({{5, 5}, {6, 6}}, false));
    // The edges move over to the first contour, which becomes their owner. The second is left
    // empty but still has to be deleted.
    CatCtr(a.get(), b.get());
    EXPECT_EQ(GetLstCnt(a->Edges), 2);
    EXPECT_EQ(GetLstCnt(b->Edges), 0);
    EXPECT_EQ(GetCtrLast(a.get())->Owner, a.get());
    // The ends (1,0) and (5,5) lay apart, so the contours were joined as they were put together.
    // The test asks that the ends meet, not where.
    EXPECT_PNT_NEAR(EdgEnd(GetCtrFirst(a.get())), EdgStart(GetCtrLast(a.get())).x,
                    EdgStart(GetCtrLast(a.get())).y, 1e-12);
    EXPECT_NEAR(a->Box.Xmin, 0, 1e-12);
    EXPECT_NEAR(a->Box.Ymax, 6, 1e-12);
    EXPECT_EQ(a->Closed, 0);
    // Edges added at the head and the tail close the contour.
    Edg* head = AddCrvEdg(a.get(), CreLinCrv({0, 6}, {0, 0}), 1, 0, false);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(GetCtrFirst(a.get()), head);
    EXPECT_EQ(a->Closed, 0);
    Edg* tail = CreEdg(nullptr, CreLinCrv({6, 6}, {0, 6}), 1);
    // The edge runs from (6,6), where the contour ends, to (0,6), where it starts, and so
    // completes the ring. The contour owns it from here on and frees it.
    ASSERT_NE(AddEdg(a.get(), tail, false), nullptr);
    EXPECT_EQ(tail->Owner, a.get());
    EXPECT_EQ(a->Closed, 1);
    // Copies of a part and the Origin chain.
    const std::vector<Edg*> e = EdgesOf(a.get());
    a->Flags = 0x10;
    // The range includes both edges named, so two are copied. Flags come along, but Closed is
    // worked out anew for the part.
    CtrPtr part(CpyCtr(a.get(), e[1], e[2]));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(GetLstCnt(part->Edges), 2);
    EXPECT_EQ(part->Flags, 0x10u);
    EXPECT_EQ(part->Origin, a.get());
    EXPECT_EQ(part->Closed, 0);
    CtrPtr whole(CpyCtr(part.get(), nullptr, nullptr));
    EXPECT_EQ(whole->Origin, a.get());
    EXPECT_EQ(FndCtrEdgOrg(e[2], whole.get())->Origin, e[2]);
    // The edge asked for is itself a copy. It matches because both it and the edge found have the
    // same Origin, e[2], although neither was copied from the caller's view of the other.
    EXPECT_EQ(FndCtrEdgOrg(GetCtrLast(part.get()), whole.get()), GetCtrLast(whole.get()));
    EXPECT_EQ(FndCtrEdgOrg(e[0], whole.get()), nullptr);
    // Appending a list.
    Lst* more = CreLst();
    AddLstTail(more, CreEdg(nullptr, CreLinCrv({0, 0}, {-3, -3}), 1));
    AddCtrEdgs(part.get(), more);
    EXPECT_EQ(GetLstCnt(part->Edges), 3);
    // The edges are taken out of the list, but the list itself stays with the caller, who deletes
    // it below.
    EXPECT_EQ(GetLstCnt(more), 0);
    EXPECT_NEAR(part->Box.Xmin, -3, 1e-12);
    DelLst(more);
}

TEST_F(ContourTest, ReverseNearAPoint) {
    CtrPtr c(PolyCtr({{0, 0}, {2, 0}}, false));
    const Pnt mid{1, 5};
    // The point (1,5) is equally far from both ends, and a tie does not reverse. At (1.5,0) the
    // end is 0.5 away and the start 1.5, so the contour turns round.
    EXPECT_FALSE(RevCtrNear(c.get(), &mid));
    EXPECT_FALSE(RevCtrNear(c.get(), nullptr));
    const Pnt nearEnd{1.5, 0};
    EXPECT_TRUE(RevCtrNear(c.get(), &nearEnd));
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(c.get())), 2, 0, 0);
}

TEST_F(ContourTest, EdgeListWithLinks) {
    // The links of a contour are plain blocks that go with it, reversed with it.
    CtrPtr c(UnitSquare());
    c->Links = CreLst();
    for (int i = 0; i < 3; ++i) {
        Lnk* k = new (KrnAlloc(sizeof(Lnk))) Lnk;
        k->Tag = i;
        AddLstTail(c->Links, k);
    }
    // Reversal returns the contour's list of links, itself now in reverse order: the tags 0, 1, 2
    // read 2, 1, 0.
    EXPECT_EQ(RevCtr(c.get()), c->Links);
    EXPECT_EQ(static_cast<Lnk*>(GetLstHeadData(c->Links))->Tag, 2);
    // FreeCtr frees the record and the links but not the edges.
    Lst* edges = c->Edges;
    std::vector<Edg*> e = EdgesOf(c.get());
    // The edge list is taken off the contour first, so the test now owns the edges and their list.
    // The release below keeps the CtrPtr from deleting the contour a second time.
    c->Edges = nullptr;
    FreeCtr(c.release());
    for (Edg* x : e) DelEdg(x);
    DelLst(edges);
}

TEST_F(RegionTest, RecordsAndCopies) {
    Lst* list = CreLst();
    AddLstTail(list, UnitSquare());
    // The hole runs clockwise, so its area counts as -0.25 and the region's sum is 1 - 0.25 =
    // 0.75.
    Ctr* hole = PolyCtr({{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}});
    AddLstTail(list, hole);
    RgnPtr r(NewRgn(list));
    EXPECT_EQ(hole->Owner, r.get());
    EXPECT_NEAR(RgnArea(r.get()), 0.75, 1e-15);
    Lst shared;
    r->Links = &shared;
    RgnPtr copy(CpyRgn(r.get()));
    EXPECT_EQ(copy->Origin, r.get());
    // Links is copied as a pointer, so all the copies of a region share one list, unlike the
    // contours, which are copied in full.
    EXPECT_EQ(copy->Links, &shared);
    EXPECT_EQ(GetLstCnt(copy->Contours), 2);
    EXPECT_EQ(static_cast<Ctr*>(GetLstTailData(copy->Contours))->Owner, copy.get());
    EXPECT_EQ(static_cast<Ctr*>(GetLstTailData(copy->Contours))->Origin, hole);
    RgnPtr copy2(CpyRgn(copy.get()));
    EXPECT_EQ(copy2->Origin, r.get());
    // FreeRgn keeps the contours.
    Ctr* only = UnitSquare();
    Rgn* single = NewRgnCtr(only);
    EXPECT_EQ(only->Owner, single);
    FreeRgn(single);
    DelCtr(only);
    // The shared list is on the stack and declared after r, so it is destroyed before r. The
    // pointers are cleared so that no region still holds it when it is deleted.
    r->Links = nullptr;
    copy->Links = nullptr;
    copy2->Links = nullptr;
    double a = 0;
    Lst two;
    AddLstTail(&two, GetLstHeadData(r->Contours));
    AddLstTail(&two, GetLstHeadData(copy->Contours));
    a = CtrLstArea(&two);
    EXPECT_NEAR(a, 2, 1e-15);
    // The contours are reversed in place, though they belong to two different regions, so both
    // areas change sign and the sum goes from 2 to -2.
    RevCtrLst(&two);
    EXPECT_NEAR(CtrLstArea(&two), -2, 1e-15);
}

TEST_F(TransformTest, MirrorTurnsTheOrientation) {
    CtrPtr sq(UnitSquare());
    // The second argument is the normal of the mirror line, not its direction: with (1,0) the x
    // values change sign, and the box goes from 0..1 to -1..0.
    MirCtr(sq.get(), {0, 0}, {1, 0});
    EXPECT_EQ(GetCtrOrient(sq.get()), 1);
    EXPECT_NEAR(sq->Box.Xmin, -1, 1e-15);
    EXPECT_NEAR(sq->Box.Xmax, 0, 1e-15);
}

TEST_F(TransformTest, RotateMoveAndTransform) {
    CtrPtr c(PolyCtr({{1, 0}, {2, 0}}, false));
    RotCtr(c.get(), {0, 0}, pi / 2);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(c.get())), 0, 1, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrFirst(c.get())), 0, 2, 1e-15);
    EXPECT_NEAR(c->Box.Ymin, 1, 1e-15);
    EXPECT_NEAR(c->Box.Ymax, 2, 1e-15);
    MovCtr(c.get(), {3, 0});
    EXPECT_NEAR(c->Box.Xmin, 3, 1e-15);
    // A circle through a non-conformal transform: refused, nothing changed.
    CtrPtr circle(CrvCtr({CreCirCrv({0, 0}, 1)}));
    Xfm stretch;
    SetXfmScl({0, 0}, 2, 1, &stretch);
    // Stretching x alone would make the circle an ellipse, so the result is null. Straight edges
    // can take any stretch, and the open contour's x goes from 3 to 6.
    EXPECT_EQ(XfmCtr(circle.get(), stretch), nullptr);
    EXPECT_NEAR(circle->Box.Xmax, 1, 1e-15);
    EXPECT_EQ(XfmCtr(c.get(), stretch), c.get());
    EXPECT_NEAR(c->Box.Xmin, 6, 1e-15);
    Xfm turn;
    SetXfmRot({0, 0}, pi, &turn);
    EXPECT_EQ(XfmCtr(circle.get(), turn), circle.get());
    // Regions.
    RgnPtr r(NewRgnCtr(UnitSquare()));
    RotRgn(r.get(), {0, 0}, pi);
    // Half a turn about the origin takes the square to -1..0 in both axes, and the move by (1,1)
    // brings it back to 0..1.
    EXPECT_NEAR(static_cast<Ctr*>(GetLstHeadData(r->Contours))->Box.Xmin, -1, 1e-15);
    MovRgn(r.get(), {1, 1});
    EXPECT_NEAR(static_cast<Ctr*>(GetLstHeadData(r->Contours))->Box.Xmin, 0, 1e-15);
    EXPECT_EQ(XfmRgn(r.get(), stretch), r.get());
    EXPECT_EQ(RotRgn(nullptr, {0, 0}, 1), nullptr);
}

TEST_F(TransformTest, RoleMarksAndFlags) {
    RgnPtr r(NewRgnCtr(UnitSquare()));
    Ctr* c = static_cast<Ctr*>(GetLstHeadData(r->Contours));
    GetCtrFirst(c)->Flags = 0x402;
    // The marks 1 and 2 exclude each other: setting one clears the other and leaves the other bits
    // alone, so 0x402 becomes 0x401 and then 0x402 again.
    MarkRgnBnd(r.get());
    EXPECT_EQ(GetCtrFirst(c)->Flags, 0x401u);
    EXPECT_EQ(GetCtrLast(c)->Flags, 1u);
    MarkRgnIsl(r.get());
    EXPECT_EQ(GetCtrFirst(c)->Flags, 0x402u);
    SetRgnEdgFlg(r.get(), 0x10);
    // The flag is added to those already there: 2 with 0x10 gives 0x12. Clearing, by contrast,
    // takes away every bit, the marks included.
    EXPECT_EQ(GetCtrLast(c)->Flags, 0x12u);
    ClrRgnEdgFlg(r.get());
    EXPECT_EQ(GetCtrFirst(c)->Flags, 0u);
    SetRgnCtrFlg(r.get(), 4);
    SetCtrFlg(c, 8);
    // A contour's flags are separate from those of its edges, and the two calls add up: 4 and 8
    // make 12.
    EXPECT_EQ(c->Flags, 12u);
    ClrRgnCtrFlg(r.get());
    EXPECT_EQ(c->Flags, 0u);
    // The callbacks over a region list.
    Lst regions;
    AddLstTail(&regions, r.get());
    ForLst<Rgn>(&regions, MarkRgnBnd);
    EXPECT_EQ(GetCtrFirst(c)->Flags, 1u);
}

TEST_F(TransformTest, OrderByNearestEnds) {
    EdgList edges;
    Edg* a = CreEdg(nullptr, CreLinCrv({0, 0}, {1, 0}), 1);
    Edg* c = CreEdg(nullptr, CreLinCrv({2, 0}, {3, 0}), 1);
    Edg* b = CreEdg(nullptr, CreLinCrv({1, 0}, {2, 0}), 1);
    for (Edg* e : {a, c, b}) AddLstTail(&edges.list, e);
    const Pnt o{0, 0};
    // Each step takes the edge whose start is nearest to where the last one ended: from (0,0)
    // comes a, which ends at (1,0), then b, which ends at (2,0), then c.
    OrdEdgsNear(&edges.list, &o);
    std::vector<Edg*> got;
    ForLst<Edg>(&edges.list, [&](Edg* e) { got.push_back(e); });
    EXPECT_EQ(got, (std::vector<Edg*>{a, b, c}));
    // From the far end, items are not reversed: the start nearest to (3, 0) is C's.
    const Pnt far{3, 0};
    OrdEdgsNear(&edges.list, &far);
    got.clear();
    ForLst<Edg>(&edges.list, [&](Edg* e) { got.push_back(e); });
    EXPECT_EQ(got.front(), c);
    // Contours, from the first item.
    CtrList ctrs;
    Ctr* x = PolyCtr({{5, 0}, {6, 0}}, false);
    Ctr* y = PolyCtr({{0, 0}, {5, 0}}, false);
    AddLstTail(&ctrs.list, x);
    AddLstTail(&ctrs.list, y);
    // Without a point the first item keeps its place, although the other contour ends exactly
    // where it starts. Given the origin, the contour starting at (0,0) comes first.
    OrdCtrsNear(&ctrs.list, nullptr);
    EXPECT_EQ(GetLstHeadData(&ctrs.list), x);
    OrdCtrsNear(&ctrs.list, &o);
    EXPECT_EQ(GetLstHeadData(&ctrs.list), y);
}

TEST_F(TransformTest, OriginsAndTheEdgeCursor) {
    Lst* list = CreLst();
    AddLstTail(list, PolyCtr({{0, 0}, {1, 0}, {0, 1}}));
    AddLstTail(list, CreCtr(nullptr, CreLst())); // no edges: skipped
    AddLstTail(list, PolyCtr({{5, 5}, {6, 5}}, false));
    RgnPtr r(NewRgn(list));
    EdgCur cur;
    // The cursor has to be cleared before its first step, as it carries the position in the region
    // from one call to the next.
    ClrEdgCur(&cur);
    int n = 0;
    while (NxtEdgCur(r.get(), &cur)) ++n;
    // The triangle has three edges, the empty contour none and the open one a single edge, which
    // makes four.
    EXPECT_EQ(n, 4);
    RgnPtr copy(CpyRgn(r.get()));
    RgnPtr copy2(CpyRgn(copy.get()));
    Edg* last = GetCtrLast(static_cast<Ctr*>(GetLstTailData(r->Contours)));
    Edg* found = FndRgnEdgOrg(last, copy2.get());
    ASSERT_NE(found, nullptr);
    // Origins lead straight to the first edge and not through the copy in between, so the original
    // edge finds its counterpart even in a copy of a copy.
    EXPECT_EQ(found->Origin, last);
    Lst regions;
    AddLstTail(&regions, copy.get());
    EXPECT_EQ(FndRgnLstEdgOrg(last, &regions)->Origin, last);
    ClrRgnOrg(copy2.get());
    EXPECT_EQ(copy2->Origin, nullptr);
    // Clearing the origins reaches down to the edges, so the search that succeeded above now finds
    // nothing.
    EXPECT_EQ(FndRgnEdgOrg(last, copy2.get()), nullptr);
    Lst empty;
    EXPECT_EQ(FndCtrLstEdgOrg(last, &empty), nullptr);
}

} // namespace
