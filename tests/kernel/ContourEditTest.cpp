// Contour editing and sections.

#include "ContourSupport.h"
#include "CurveSupport.h"
#include "KernelTest.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrQry.h"
#include "kernel/Lnk.h"

#include <cmath>
#include <new>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using StartTest = KernelTest;
using CutTest = KernelTest;
using SectionTest = KernelTest;
using MergeTest = KernelTest;
using std::numbers::pi;

TEST_F(StartTest, MoveTheStartIntoAnEdge) {
    CtrPtr sq(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    const std::vector<Edg*> e = EdgesOf(sq.get());
    const EdgLoc mid{e[2], {0.5, 1}};
    ASSERT_TRUE(MovCtrStart(sq.get(), &mid));
    const std::vector<Edg*> after = EdgesOf(sq.get());
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], e[2]); // the second half of the old third edge
    Pnt s;
    GetCtrStart(sq.get(), &s);
    EXPECT_PNT_NEAR(s, 1, 2, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(after[4]), 1, 2, 1e-15);
    EXPECT_PNT_NEAR(EdgStart(after[4]), 2, 2, 1e-15);
    EXPECT_EQ(after[4]->Owner, sq.get());
    EXPECT_EQ(sq->Closed, 1);
    EXPECT_NEAR(CtrArea(sq.get()), 4, 1e-15);
}

TEST_F(StartTest, MoveTheStartToAJoint) {
    CtrPtr sq(UnitSquare());
    const std::vector<Edg*> e = EdgesOf(sq.get());
    const EdgLoc end1{e[1], {1, 2}};
    ASSERT_TRUE(MovCtrStart(sq.get(), &end1));
    EXPECT_EQ(GetCtrFirst(sq.get()), e[2]);
    EXPECT_EQ(GetLstCnt(sq->Edges), 4);
    const EdgLoc endLast{GetCtrLast(sq.get()), {1, 2}};
    ASSERT_TRUE(MovCtrStart(sq.get(), &endLast));
    EXPECT_EQ(GetCtrFirst(sq.get()), e[2]);
    const EdgLoc start3{e[3], {0, 1}};
    ASSERT_TRUE(MovCtrStart(sq.get(), &start3));
    EXPECT_EQ(GetCtrFirst(sq.get()), e[3]);
    EXPECT_TRUE(MovCtrStart(sq.get(), nullptr));
    // Refused on an open contour.
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}}, false));
    const EdgLoc mid{GetCtrFirst(open.get()), {0.5, 1}};
    EXPECT_FALSE(MovCtrStart(open.get(), &mid));
    EXPECT_EQ(SplCtrAtLoc(open.get(), mid), nullptr);
}

TEST_F(StartTest, LinksFollowTheStart) {
    CtrPtr sq(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    const std::vector<Edg*> e = EdgesOf(sq.get());
    sq->Links = CreLst();
    // Links in order along the contour: on e0 at 0.5, e2 at 0.25 and 0.75, e3 at 0.5.
    const struct {
        int edge;
        double t;
    } at[] = {{0, 0.5}, {2, 0.25}, {2, 0.75}, {3, 0.5}};
    for (int i = 0; i < 4; ++i) {
        Lnk* k = new (KrnAlloc(sizeof(Lnk))) Lnk;
        k->Edge = e[at[i].edge];
        k->Pos = {at[i].t, 1};
        k->Tag = i;
        AddLstTail(sq->Links, k);
    }
    const EdgLoc mid{e[2], {0.5, 1}};
    ASSERT_TRUE(MovCtrStart(sq.get(), &mid));
    // The contour now starts at the middle of e2: the links run 0.75 on e2, e3, e0, then 0.25 on the
    // first half of e2, which is the new last edge.
    std::vector<int> tags;
    ForLst<Lnk>(sq->Links, [&](Lnk* k) { tags.push_back(k->Tag); });
    EXPECT_EQ(tags, (std::vector<int>{2, 3, 0, 1}));
    Lnk* moved = static_cast<Lnk*>(GetLstTailData(sq->Links));
    EXPECT_EQ(moved->Edge, GetCtrLast(sq.get()));
    // Without a split, the list rotates to the first link on the new first edge.
    RotCtrEdg(sq.get(), e[0]);
    const EdgLoc start0{e[0], {0, 1}};
    ASSERT_TRUE(MovCtrStart(sq.get(), &start0));
    EXPECT_EQ(static_cast<Lnk*>(GetLstHeadData(sq->Links))->Tag, 0);
}

TEST_F(StartTest, MoveByPointsAndCopies) {
    CtrPtr sq(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    Pnt foot;
    ASSERT_TRUE(MovCtrStartPnt(sq.get(), {2.5, 0.5}, true, &foot));
    EXPECT_PNT_NEAR(foot, 2, 0.5, 1e-15);
    Pnt s;
    GetCtrStart(sq.get(), &s);
    EXPECT_PNT_NEAR(s, 2, 0.5, 1e-15);
    const Pnt topLeft{0, 3};
    ASSERT_TRUE(MovCtrStartMid(sq.get(), nullptr, &topLeft));
    GetCtrStart(sq.get(), &s);
    EXPECT_PNT_NEAR(s, 1, 2, 1e-15);
    ASSERT_TRUE(MovCtrStartNearEdg(sq.get(), {-1, 1}));
    GetCtrStart(sq.get(), &s);
    EXPECT_PNT_NEAR(s, 0, 2, 1e-15);
    CtrPtr copy(CpyCtrAtPnt(sq.get(), &topLeft));
    ASSERT_NE(copy, nullptr);
    GetCtrStart(copy.get(), &s);
    EXPECT_PNT_NEAR(s, 0, 2, 1e-15);
    const EdgLoc loc{GetCtrFirst(sq.get()), {0.5, 1}};
    CtrPtr copy2(CpyCtrAt(sq.get(), nullptr, &loc));
    ASSERT_NE(copy2, nullptr);
    GetCtrStart(copy2.get(), &s);
    EXPECT_PNT_NEAR(s, 0, 1, 1e-15);
    GetCtrStart(sq.get(), &s);
    EXPECT_PNT_NEAR(s, 0, 2, 1e-15); // the source stays
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {1, 1}}, false));
    EXPECT_EQ(CpyCtrAtPnt(open.get(), &topLeft), nullptr);
}

TEST_F(CutTest, SplitAndTrim) {
    CtrPtr sq(PolyCtr({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    Pnt foot;
    Edg* piece = SplCtrAtPnt(sq.get(), {1, -1}, &foot);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(GetCtrFirst(sq.get()), piece);
    EXPECT_PNT_NEAR(EdgEnd(piece), 1, 0, 1e-15);
    EXPECT_EQ(GetLstCnt(sq->Edges), 5);
    EXPECT_EQ(SplCtrAtPnt(sq.get(), {3, 3}, &foot), nullptr); // at a corner: nothing to split
    // Trimming an open contour of five edges from the middle of the second to the middle of the fourth.
    CtrPtr open(PolyCtr({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, false));
    const std::vector<Edg*> e = EdgesOf(open.get());
    const CrvPrm half{0.5, 1};
    EXPECT_EQ(TrimCtr(open.get(), e[1], &half, e[3], &half), 0);
    const std::vector<Edg*> kept = EdgesOf(open.get());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_PNT_NEAR(EdgStart(kept[0]), 1.5, 0, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(kept[0]), 2, 0, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(kept[2]), 3.5, 0, 1e-15);
    // A closed square trimmed from the middle of its third side round to the middle of its second.
    CtrPtr sq2(UnitSquare());
    const std::vector<Edg*> f = EdgesOf(sq2.get());
    EXPECT_EQ(TrimCtrClosed(sq2.get(), f[2], &half, f[1], &half), 0);
    const std::vector<Edg*> g = EdgesOf(sq2.get());
    ASSERT_EQ(g.size(), 4u);
    EXPECT_PNT_NEAR(EdgStart(g[0]), 0.5, 1, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(g[3]), 1, 0.5, 1e-15);
}

TEST_F(CutTest, CutASectionOut) {
    // Two cuts on one edge: a notch closed by a line (here the line lies on the edge).
    CtrPtr sq(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    std::vector<Edg*> e = EdgesOf(sq.get());
    CutCtrSec(sq.get(), e[0], {0.25, 1}, e[0], {0.75, 1});
    EXPECT_EQ(GetLstCnt(sq->Edges), 6);
    EXPECT_NEAR(CtrArea(sq.get()), 16, 1e-12);
    // From the middle of the bottom to the middle of the right side: the corner is cut off.
    CtrPtr sq2(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    e = EdgesOf(sq2.get());
    CutCtrSec(sq2.get(), e[0], {0.5, 1}, e[1], {0.5, 1});
    EXPECT_EQ(GetLstCnt(sq2->Edges), 5);
    EXPECT_NEAR(CtrArea(sq2.get()), 16 - 2, 1e-12);
    // The other way round: the part from the right side back to the bottom stays.
    CtrPtr sq3(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    e = EdgesOf(sq3.get());
    CutCtrSec(sq3.get(), e[1], {0.5, 1}, e[0], {0.5, 1});
    EXPECT_EQ(GetLstCnt(sq3->Edges), 3);
    EXPECT_NEAR(std::fabs(CtrArea(sq3.get())), 2, 1e-12);
    // One edge, the cut running round: only that edge's part between remains, closed by the line.
    CtrPtr sq4(PolyCtr({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    e = EdgesOf(sq4.get());
    CutCtrSec(sq4.get(), e[0], {0.75, 1}, e[0], {0.25, 1});
    EXPECT_EQ(GetLstCnt(sq4->Edges), 2);
}

TEST_F(SectionTest, CopyFromTheLastEdgeRoundToTheFirst) {
    CtrPtr sq(UnitSquare());
    const std::vector<Edg*> e = EdgesOf(sq.get());
    EdgList out;
    const CrvPrm half{0.5, 1};
    ASSERT_TRUE(CpyCtrSec(e[3], &half, e[0], &half, 0x100, &out.list));
    ASSERT_EQ(GetLstCnt(&out.list), 2);
    Edg* a = static_cast<Edg*>(GetLstHeadData(&out.list));
    Edg* b = static_cast<Edg*>(GetLstTailData(&out.list));
    EXPECT_PNT_NEAR(EdgStart(a), 0, 0.5, 1e-15);
    EXPECT_PNT_NEAR(EdgEnd(b), 0.5, 0, 1e-15);
    for (Edg* x : e) EXPECT_EQ(x->Flags & 0x100, 0u); // both copies are partial
}

TEST_F(SectionTest, MarkedEdgesAreSkipped) {
    CtrPtr sq(UnitSquare());
    const std::vector<Edg*> e = EdgesOf(sq.get());
    const CrvPrm half{0.5, 1};
    e[1]->Flags = 0x100;
    e[2]->Mate = e[0];
    EdgList out;
    EXPECT_FALSE(CpyCtrSec(e[0], &half, e[3], &half, 0x100, &out.list));
    EXPECT_EQ(GetLstCnt(&out.list), 3); // half of e0, e2, half of e3
    EXPECT_EQ(e[2]->Flags & 0x100, 0x100u);
    EXPECT_EQ(e[0]->Flags & 0x100, 0x100u); // marked as e2's mate
    EXPECT_EQ(e[3]->Flags & 0x100, 0u);
    // A whole contour from the first edge's start round to itself.
    CtrPtr sq2(UnitSquare());
    Edg* f = GetCtrFirst(sq2.get());
    EdgList all;
    ASSERT_TRUE(CpyCtrSec(nullptr, nullptr, f, nullptr, 0, &all.list));
    EXPECT_EQ(GetLstCnt(&all.list), 1);
    EdgList round;
    const CrvPrm start{0, 1};
    ASSERT_TRUE(CpyCtrSec(f, &half, f, &start, 0, &round.list));
    EXPECT_EQ(GetLstCnt(&round.list), 4); // half of e0, e1, e2, e3 (the end at e0's start is empty)
    EdgList none;
    EXPECT_TRUE(CpyCtrSec(f, &half, f, &half, 0, &none.list));
    EXPECT_EQ(GetLstCnt(&none.list), 0);
}

TEST_F(SectionTest, SectionOfASingleCircle) {
    CtrPtr circle(CrvCtr({CreCirCrv({0, 0}, 1)}));
    Edg* e = GetCtrFirst(circle.get());
    const CrvPrm a{1.5, 1}, b{0.5, 0};
    EdgList out;
    ASSERT_TRUE(CpyCtrSec(e, &a, e, &b, 4, &out.list));
    ASSERT_EQ(GetLstCnt(&out.list), 2);
    double len = 0;
    ForLst<Edg>(&out.list, [&](Edg* x) { len += GetCrvLen(x->Crv); });
    EXPECT_NEAR(len, pi, 1e-12);
    EXPECT_EQ(e->Flags, 4u);
    // Cut across the seam of the circle's parameters.
    Edg* cut = SplEdgCir(e, &a, &b);
    ASSERT_NE(cut, e);
    EXPECT_PNT_NEAR(EdgStart(cut), 0, -1, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(cut), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgStart(e), 1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(e), 0, 1, 1e-12);
    DelEdg(cut);
    // Without the seam: the edge itself.
    const CrvPrm c{0.25, 0};
    EXPECT_EQ(SplEdgCir(e, &c, nullptr), e);
    EXPECT_NEAR(e->Crv->T0.T, 0.25, 1e-15);
}

TEST_F(SectionTest, SplitAtExtremes) {
    // A counter-clockwise half circle from angle 0 to pi.
    Edg* half = CreEdg(nullptr, CreArcCrv({0, 0}, 1, 0, pi, 1), 1);
    EXPECT_EQ(SplEdgExt(half, 0), nullptr);
    Lst* pieces = SplEdgExt(half, 1);
    ASSERT_NE(pieces, nullptr);
    ASSERT_EQ(GetLstCnt(pieces), 2);
    EXPECT_PNT_NEAR(EdgEnd(static_cast<Edg*>(GetLstHeadData(pieces))), 0, 1, 1e-12);
    DelLstFn(pieces, DelEdg);
    half->Dir = -1;
    pieces = SplEdgExt(half, 1);
    ASSERT_EQ(GetLstCnt(pieces), 2);
    Edg* first = static_cast<Edg*>(GetLstHeadData(pieces));
    EXPECT_PNT_NEAR(EdgStart(first), -1, 0, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(first), 0, 1, 1e-12);
    EXPECT_PNT_NEAR(EdgEnd(static_cast<Edg*>(GetLstTailData(pieces))), 1, 0, 1e-12);
    DelLstFn(pieces, DelEdg);
    DelEdg(half);
    // A circle split monotone in x and in y.
    CtrPtr circle(CrvCtr({CreArcCrv({0, 0}, 1, 0, pi, 1), CreArcCrv({0, 0}, 1, pi, pi, 1)}));
    SplCtrExt(circle.get(), 1);
    EXPECT_EQ(GetLstCnt(circle->Edges), 4);
    Lst brks;
    EXPECT_EQ(GetCtrMonoBrks(circle.get(), 1, &brks), 2);
    ForLst<MonoBrk>(&brks, KrnFree);
    RgnPtr r(NewRgnCtr(circle.release()));
    SplRgnExt(r.get(), 0);
    Ctr* c = static_cast<Ctr*>(GetLstHeadData(r->Contours));
    EXPECT_EQ(GetLstCnt(c->Edges), 4); // the x extremes are joints already
    EXPECT_NEAR(CtrArea(c), pi, 1e-12);
    // Along a direction: tangents parallel to 45 degrees.
    SplCtrExtAng(c, pi / 4, 0);
    EXPECT_EQ(GetLstCnt(c->Edges), 6);
    EXPECT_NEAR(CtrArea(c), pi, 1e-12);
}

TEST_F(MergeTest, CollinearLines) {
    // A rectangle whose bottom side is three collinear lines.
    CtrPtr rect(PolyCtr({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}));
    EXPECT_FALSE(MrgCtrLinsOnce(rect.get()));
    EXPECT_FALSE(MrgCtrLinsOnce(rect.get()));
    EXPECT_TRUE(MrgCtrLinsOnce(rect.get()));
    EXPECT_EQ(GetLstCnt(rect->Edges), 4);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrFirst(rect.get())), 3, 0, 1e-15);
    // A boundary line next to an island line stays.
    CtrPtr mixed(PolyCtr({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}));
    GetCtrFirst(mixed.get())->Flags = EdgBnd;
    EdgesOf(mixed.get())[1]->Flags = EdgIsl;
    EXPECT_TRUE(MrgCtrLinsOnce(mixed.get()));
    EXPECT_EQ(GetLstCnt(mixed->Edges), 5);
    RgnPtr r(NewRgnCtr(PolyCtr({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}})));
    MrgRgnLins(r.get());
    EXPECT_EQ(GetLstCnt(static_cast<Ctr*>(GetLstHeadData(r->Contours))->Edges), 4);
    // Horizontal lines, whatever their direction.
    CtrPtr h(PolyCtr({{0, 0}, {1, 0}, {3, 0}, {2, 0}, {2, 1}}, false));
    EXPECT_TRUE(MrgCtrHLins(h.get()));
    EXPECT_EQ(GetLstCnt(h->Edges), 2);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrFirst(h.get())), 2, 0, 1e-15);
    EXPECT_FALSE(MrgCtrHLins(h.get()));
}

// A joint a hair off the line through its neighbours' far ends, within the kernel zero of it: merged where
// it turns towards the region, the merged line passing inside it; where it turns away, the merged line
// would pass beyond the joint, out of the region, and the two lines stay unless the joint lies within the
// resolution. The same on a hole, whose region lies outside it.
TEST_F(MergeTest, AJointTurningOutOfTheRegionIsMergedOnlyWithinTheResolution) {
    const TolGuard tolerances;
    SetTol(0.00005); // the kernel zero 0.0005
    struct Row {
        double outerBend, holeBend; // of the joint at the middle of the bottom side, up the y axis
        int outerEdges, holeEdges;  // after the merge
    };
    const Row rows[] = {
        {0.0003, -0.0003, 5, 5},   // into the region: kept
        {-0.0003, 0.0003, 4, 4},   // out of the region: merged
        {0.00003, -0.00003, 4, 4}, // within the resolution: merged
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.outerBend);
        RgnPtr r(RgnWithHoles(PolyCtr({{0, 0}, {5, row.outerBend}, {10, 0}, {10, 10}, {0, 10}}),
                              {PolyCtr({{2, 2}, {5, 2 + row.holeBend}, {8, 2}, {8, 8}, {2, 8}})}));
        MrgRgnLins(r.get());
        EXPECT_EQ(GetLstCnt(CtrAt(r.get(), 0)->Edges), row.outerEdges);
        EXPECT_EQ(GetLstCnt(CtrAt(r.get(), 1)->Edges), row.holeEdges);
    }
}

// A circle drawn as an arc of nearly a full turn and a short one, three arcs, or a corner split in two,
// each arc running either way, becomes the fewest arcs of at most a half turn on the circle of the
// longest, between the same ends; a circle of two half turns, and arcs a line parts, stay as they are.
TEST_F(MergeTest, RunsOfArcsOfOneCircleBecomeTheFewestHalfTurns) {
    using std::numbers::pi;
    const Pnt c{3, 4};
    const struct {
        const char* what;
        std::vector<double> sweeps; // degrees from -90, the last closing the turn unless open
        bool closed;
        int edges;
    } rows[] = {
        {"359.9 and 0.1", {359.9}, true, 2},
        {"0.01, 359.98 and 0.01", {0.01, 359.98}, true, 2},
        {"three of 120", {120, 120}, true, 2},
        {"two half turns", {180}, true, 2},
        {"a quarter of 0.01 and 89.99", {0.01, 89.99}, false, 1},
    };
    for (const auto& row : rows) {
        for (const int dir : {1, -1}) {
            SCOPED_TRACE(std::string(row.what) + (dir == 1 ? ", run forwards" : ", run backwards"));
            Ctr* ctr = CreCtr(nullptr, CreLst());
            double at = -pi / 2;
            std::vector<double> sweeps = row.sweeps;
            double sum = 0;
            for (const double s : sweeps) sum += s;
            if (row.closed) sweeps.push_back(360 - sum);
            for (const double s : sweeps) {
                Crv* arc = CreArcCrv(c, 10, at, s * pi / 180, 1);
                AddCrvEdg(ctr, arc, dir, 0, dir == 1);
                at += s * pi / 180;
            }
            CtrPtr held(ctr);
            const Pnt start = EdgStart(GetCtrFirst(ctr)), end = EdgEnd(GetCtrLast(ctr));
            const double area = CtrArea(ctr);
            MrgCtrArcRuns(ctr, 0.0005);
            EXPECT_EQ(GetLstCnt(ctr->Edges), row.edges);
            EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(ctr)), start.x, start.y, 1e-9);
            EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(ctr)), end.x, end.y, 1e-9);
            EXPECT_NEAR(CtrArea(ctr), area, 1e-9);
            ForLst<Edg>(ctr->Edges, [&](Edg* e) {
                Pnt centre;
                double r, a0, sweep;
                int d;
                ASSERT_TRUE(GetArcCrvPrm(e->Crv, &centre, &r, &a0, &sweep, &d));
                EXPECT_PNT_NEAR(centre, c.x, c.y, 1e-9);
                EXPECT_NEAR(r, 10, 1e-9);
                EXPECT_LE(sweep, pi + 1e-9);
            });
        }
    }
    // The short arc's radius 0.0004 off: one circle within the tolerance; beyond it, the long arc alone
    // becomes two half turns and the short one stays.
    for (const double off : {0.0004, 0.002}) {
        CtrPtr ctr(CrvCtr({CreArcCrv(c, 10, -pi / 2, 359.9 * pi / 180, 1),
                           CreArcCrv(c, 10 + off, -pi / 2 + 359.9 * pi / 180, 0.1 * pi / 180, 1)}));
        MrgCtrArcRuns(ctr.get(), 0.0005);
        EXPECT_EQ(GetLstCnt(ctr->Edges), off < 0.0005 ? 2 : 3) << off;
        ForLst<Edg>(ctr->Edges, [&](Edg* e) {
            Pnt centre;
            double r, a0, sweep;
            int d;
            GetArcCrvPrm(e->Crv, &centre, &r, &a0, &sweep, &d);
            EXPECT_LE(sweep, pi + 1e-9) << off;
        });
    }
    // A line between two arcs of one circle parts them.
    CtrPtr slot(CrvCtr({CreArcCrv({0, 0}, 1, -pi / 2, pi / 2, 1), CreArcCrv({0, 0}, 1, 0, pi / 2, 1),
                        CreLinCrv({0, 1}, {-5, 1}), CreArcCrv({-5, 0}, 1, pi / 2, pi, 1),
                        CreLinCrv({-5, -1}, {0, -1})}));
    MrgCtrArcRuns(slot.get(), 0.0005);
    EXPECT_EQ(GetLstCnt(slot->Edges), 4);
}

TEST_F(MergeTest, BaseRolesTrimsAndGaps) {
    CtrPtr sq(UnitSquare());
    std::vector<Edg*> e = EdgesOf(sq.get());
    EXPECT_EQ(CpyCtrOpenBase(sq.get()), nullptr);
    e[1]->Flags = 0x200;
    CtrPtr base(CpyCtrOpenBase(sq.get()));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(GetLstCnt(base->Edges), 3);
    EXPECT_PNT_NEAR(EdgStart(GetCtrFirst(base.get())), 1, 1, 0);
    EXPECT_PNT_NEAR(EdgEnd(GetCtrLast(base.get())), 1, 0, 0);
    EXPECT_EQ(base->Closed, 0);
    // Runs by role.
    e[0]->Flags = EdgBnd;
    e[1]->Flags = EdgBnd;
    e[2]->Flags = EdgIsl;
    e[3]->Flags = 0;
    Lst* runs = SplCtrByRole(sq.get());
    ASSERT_EQ(GetLstCnt(runs), 3);
    const Ctr* first = static_cast<Ctr*>(GetLstHeadData(runs));
    EXPECT_EQ(GetLstCnt(first->Edges), 2);
    EXPECT_EQ(first->Flags, 1u);
    DelLstFn(runs, DelCtr);
    // A curve trimmed against the contour.
    CrvPtr line(CreLinCrv({-1, 0.5}, {2, 0.5}));
    TrimCrvStartCtr(line.get(), sq.get());
    Pnt p;
    GetCrvStart(line.get(), &p);
    EXPECT_PNT_NEAR(p, 1, 0.5, 1e-15);
    CrvPtr line2(CreLinCrv({-1, 0.5}, {2, 0.5}));
    TrimCrvEndCtr(line2.get(), sq.get());
    GetCrvEnd(line2.get(), &p);
    EXPECT_PNT_NEAR(p, 0, 0.5, 1e-15);
    // Gaps closed by lines.
    CtrPtr gappy(CrvCtr({CreLinCrv({0, 0}, {1, 0}), CreLinCrv({1, 0.2}, {1, 1})}));
    CtrPtr filled(CpyCtrGapLines(gappy.get()));
    EXPECT_EQ(GetLstCnt(filled->Edges), 3);
    EXPECT_PNT_NEAR(EdgEnd(EdgesOf(filled.get())[1]), 1, 0.2, 0);
    EXPECT_EQ(GetLstCnt(gappy->Edges), 2);
}

TEST_F(MergeTest, RunsAsOneCurve) {
    CtrPtr rect(PolyCtr({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}));
    CrvPtr run(MrgEdgRun(rect.get(), nullptr, 1e-9));
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->Type, CrvLine);
    Pnt p;
    GetCrvEnd(run.get(), &p);
    EXPECT_PNT_NEAR(p, 2, 0, 1e-15);
    // A circle of arcs comes back round.
    CtrPtr circle(CrvCtr({CreArcCrv({0, 0}, 1, 0, pi, 1), CreArcCrv({0, 0}, 1, pi, pi, 1)}));
    EXPECT_EQ(MrgEdgRun(circle.get(), nullptr, 1e-9), nullptr);
    // Two arcs about one centre, then a line.
    CtrPtr arcs(CrvCtr({CreArcCrv({0, 0}, 1, 0, pi / 2, 1), CreArcCrv({0, 0}, 1, pi / 2, pi / 2, 1),
                        CreLinCrv({-1, 0}, {1, 0})}));
    CrvPtr arc(MrgEdgRun(arcs.get(), nullptr, 1e-9));
    ASSERT_EQ(arc->Type, CrvArc);
    double sweep;
    GetArcCrvSwp(arc.get(), &sweep);
    EXPECT_NEAR(sweep, pi, 1e-12);
}

} // namespace
