// The zig-zag pocket: the hatch passes of a cell, the monotone split of regions into cells, and the
// driver's tool path.

#include "ContourSupport.h"
#include "KernelTest.h"
#include "PocketSupport.h"

#include "kernel/CtrMak.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrXfm.h"
#include "kernel/MonoSplit.h"
#include "kernel/PckPrm.h"
#include "kernel/PckZig.h"
#include "kernel/Pth.h"
#include "kernel/RgnOff.h"
#include "kernel/ZigCell.h"
#include "kernel/ZigIsl.h"
#include "kernel/ZigPass.h"

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace test_support;

using PocketZigzagTest = KernelTest;

std::vector<Pnt> Hits(const PassSet* s) {
    return std::vector<Pnt>(s->Hits, s->Hits + s->N);
}

// A cut-like line edge of the cell's own kind, as the walk hands MakePasses its entry and exit.
Edg* CutEdg(Ctr* cell, const Pnt& a, const Pnt& b) {
    Edg* e = CreEdg(nullptr, CreLinCrv(a, b), 1);
    e->Flags = EdgCutPos;
    AddEdg(cell, e, false);
    return e;
}

TEST_F(PocketZigzagTest, ARectangleGivesItsInnerLinesAsPasses) {
    CtrPtr cell(MakRectCtr({0, 0}, 10, 4, 0));
    const Pnt origin{5, 0};
    PassSet* s = HatchCell(cell.get(), &origin, 1.0, 0.0);
    ASSERT_NE(s, nullptr);
    const std::vector<Pnt> h = Hits(s);
    ASSERT_EQ(h.size(), 6u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_PNT_NEAR(h[2 * k], 0, k + 1, 1e-12);
        EXPECT_PNT_NEAR(h[2 * k + 1], 10, k + 1, 1e-12);
        EXPECT_EQ(s->HitEdg[2 * k]->Owner, cell.get());
    }
    RevPassSet(s);
    EXPECT_PNT_NEAR(s->Hits[0], 10, 3, 1e-12);
    EXPECT_PNT_NEAR(s->Hits[5], 0, 1, 1e-12);
    DelPassSet(s);
}

TEST_F(PocketZigzagTest, BetweenEntryAndExitTheStepShrinksToTheParity) {
    struct Case {
        int parity;
        double spacing;
    };
    for (const Case c : {Case{1, 0.7}, Case{0, 0.875}, Case{-1, 0.875}}) {
        // The cell's boundary itself holds the entry at y = 0 and the exit at y = 3.5.
        Ctr* cell = PolyCtr({{10, 0}, {10, 3.5}}, false);
        Edg* exit = CutEdg(cell, {10, 3.5}, {0, 3.5});
        AddEdg(cell, CreEdg(nullptr, CreLinCrv({0, 3.5}, {0, 0}), 1), false);
        Edg* entry = CutEdg(cell, {0, 0}, {10, 0});
        UpdCtrClosed(cell);
        unsigned char dir = 0, exact = 0;
        PassSet* s = MakePasses(cell, entry, exit, 1.0, c.parity, &dir, &exact);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(dir, 1);
        EXPECT_EQ(exact, 1);
        ASSERT_GE(s->N, 4);
        EXPECT_NEAR(s->Hits[2].y - s->Hits[0].y, c.spacing, 1e-9) << "parity " << c.parity;
        EXPECT_NEAR(s->Hits[0].y, c.spacing, 1e-9);
        DelPassSet(s);
        DelCtr(cell);
    }
}

TEST_F(PocketZigzagTest, DuplicateAndTouchingCrossingsAreDropped) {
    // A diamond: the line through the left and right vertices meets each vertex twice, the lines
    // through the top and bottom vertices touch once.
    CtrPtr cell(PolyCtr({{0, 0}, {2, -2}, {4, 0}, {2, 2}}));
    const Pnt origin{2, 0};
    PassSet* s = HatchCell(cell.get(), &origin, 1.0, 0.0);
    ASSERT_NE(s, nullptr);
    const std::vector<Pnt> h = Hits(s);
    ASSERT_EQ(h.size(), 6u);
    EXPECT_PNT_NEAR(h[0], 1, -1, 1e-12);
    EXPECT_PNT_NEAR(h[1], 3, -1, 1e-12);
    EXPECT_PNT_NEAR(h[2], 0, 0, 1e-12);
    EXPECT_PNT_NEAR(h[3], 4, 0, 1e-12);
    DelPassSet(s);
}

struct Cells {
    Lst* list = nullptr;
    ~Cells() { DelLstFn(list, DelCtr); }
};

double CellsArea(const Lst* cells) {
    double a = 0;
    ForLst<Ctr>(cells, [&](Ctr* c) { a += CtrArea(c); });
    return a;
}

// Every horizontal line crosses every cell in one stretch at most.
bool Monotone(const Lst* cells) {
    bool ok = true;
    ForLst<Ctr>(cells, [&](Ctr* c) {
        for (double y = c->Box.Ymin + 0.0137; y < c->Box.Ymax; y += 0.05) {
            Pnt p{c->Box.Xmin - 1, y}, q;
            EdgLoc l;
            int n = 0;
            while (n < 10 && RayCtrFwd(c, p, 0.0, &q, &l)) {
                ++n;
                p = {q.x + 1e-7, y};
            }
            if (n > 2) ok = false;
        }
    });
    return ok;
}

TEST_F(PocketZigzagTest, MonotoneSplit) {
    {
        // Convex: one piece, a copy of the outer contour.
        RgnPtr r(MakRectRgn(nullptr, 10, 4, 0));
        Cells cells{SplitRgnMono(r.get(), 0, 0, nullptr)};
        ASSERT_NE(cells.list, nullptr);
        EXPECT_EQ(cells.list->Count, 1);
        EXPECT_NEAR(CellsArea(cells.list), 40, 1e-9);
    }
    {
        RgnPtr r(MakCirRgn({0, 0}, 3));
        Cells cells{SplitRgnMono(r.get(), 0, 0, nullptr)};
        EXPECT_EQ(cells.list->Count, 1);
    }
    {
        // A square hole: its right corners cut to the right, its left corners to the left.
        Lst* contours = CreLst();
        AddLstTail(contours, MakRectCtr({0, 0}, 10, 10, 0));
        Ctr* hole = MakRectCtr({4, 4}, 2, 2, 0);
        SetCtrOrient(hole, 0);
        AddLstTail(contours, hole);
        RgnPtr r(NewRgn(contours));
        Cells cells{SplitRgnMono(r.get(), 0, 0, nullptr)};
        ASSERT_NE(cells.list, nullptr);
        EXPECT_EQ(cells.list->Count, 4);
        EXPECT_NEAR(CellsArea(cells.list), 96, 1e-9);
        EXPECT_TRUE(Monotone(cells.list));
        int pos = 0, neg = 0;
        ForLst<Ctr>(cells.list, [&](Ctr* c) {
            ForLst<Edg>(c->Edges, [&](Edg* e) {
                pos += (e->Flags & EdgCutPos) != 0;
                neg += (e->Flags & EdgCutNeg) != 0;
            });
        });
        EXPECT_EQ(pos, 4);
        EXPECT_EQ(neg, 4);
    }
    {
        // A U: the notch's floor corners are critical; the cut from the left floor corner meets the
        // right one at a vertex with its midpoint outside, so only the cut of the right corner is made.
        RgnPtr r(MakPolyRgn(
            std::vector<Pnt>{{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 4}, {3, 4}, {3, 10}, {0, 10}}.data(),
            8));
        Cells cells{SplitRgnMono(r.get(), 0, 0, nullptr)};
        ASSERT_NE(cells.list, nullptr);
        EXPECT_EQ(cells.list->Count, 3);
        EXPECT_NEAR(CellsArea(cells.list), 76, 1e-9);
        EXPECT_TRUE(Monotone(cells.list));
    }
}

TEST_F(PocketZigzagTest, ARectangleIsClearedFromAPointInsideAndStaysInIt) {
    Lst regions;
    AddLstTail(&regions, MakRectRgn(nullptr, 10, 4, 0));
    PckPrm* prm = SetPckStep(SetPckRadius(nullptr, 0.5), 1.0);
    PthPtr pth;
    EXPECT_EQ(CrePckZig(&regions, prm, pth.p), PckOk);
    // The start splits the rectangle at y = 2: the upper half, then the lower one.
    std::vector<double> passes;
    int contours = 0;
    ForLst<PthElm>(pth.p->Elms, [&](PthElm* e) {
        if (e->Kind != peCtr) return;
        ++contours;
        ForLst<Edg>(static_cast<Ctr*>(e->Data)->Edges, [&](Edg* x) {
            const Pnt a = EdgStart(x), b = EdgEnd(x);
            EXPECT_TRUE(a.x > -1e-9 && a.x < 10 + 1e-9 && a.y > -1e-9 && a.y < 4 + 1e-9);
            if (std::fabs(a.y - b.y) < 1e-12 && std::fabs(a.x - b.x) > 9.999)
                passes.push_back(std::round(a.y * 1e6) / 1e6);
        });
    });
    EXPECT_EQ(contours, 2);
    EXPECT_EQ(passes, (std::vector<double>{3, 4, 1, 0}));
    std::vector<unsigned char> kinds;
    ForLst<PthElm>(pth.p->Elms, [&](PthElm* e) { kinds.push_back(e->Kind); });
    EXPECT_EQ(kinds, (std::vector<unsigned char>{peRapid, pePlunge, peCtr, peLift, peRapid, pePlunge, peCtr,
                                                 peLift, peRapid}));
    DelPckPrm(prm);
    ForLst<Rgn>(&regions, DelRgn);
}

// A nook of the tool centre's area a few kernel zeros across, beside a rectangle: too small for cells, it
// is cleared by a pass round its outline, and the rectangle as before.
TEST_F(PocketZigzagTest, ANookIsClearedByAPassRoundIt) {
    TolGuard tolerances;
    SetTol(5e-5);
    const double side = 10 * KrnZero;
    Lst regions;
    AddLstTail(&regions, MakRectRgn(nullptr, 10, 4, 0));
    AddLstTail(&regions, NewRgnCtr(PolyCtr({{20, 2}, {20 + side, 2}, {20 + side / 2, 2 + side}})));
    PckPrm* prm = SetPckStep(SetPckRadius(nullptr, 0.5), 1.0);
    PthPtr pth;
    EXPECT_EQ(CrePckZig(&regions, prm, pth.p), PckOk);
    int round = 0;
    ForLst<PthElm>(pth.p->Elms, [&](PthElm* e) {
        if (e->Kind == peCtr && static_cast<Ctr*>(e->Data)->Box.Xmin >= 20 - 1e-9) ++round;
    });
    EXPECT_EQ(round, 1);
    DelPckPrm(prm);
    ForLst<Rgn>(&regions, DelRgn);
}

} // namespace

namespace {

using namespace test_support::pckcov;
} // namespace

namespace {

using namespace test_support::pckcov;

// Random star regions with up to three star islands, shrunk by the tool radius and cleared at the
// angle: the tool covers the area its centre may reach, its path never leaves that area, and it moves
// over material only lifted.
TEST_F(PocketZigzagTest, TheToolCoversTheRegionAtEveryAngleWithoutLeavingIt) {
    TolGuard tolerances;
    SetTol(5e-5);
    for (const double degrees : {0.0, 30.0, 90.0}) {
        std::mt19937 rng(41);
        std::uniform_real_distribution<double> unit(0, 1);
        int done = 0;
        for (int tries = 0; done < 20 && tries < 2000; ++tries) {
            CtrPtr outer(StarCtr(rng, {0, 0}, 10.0));
            SetCtrOrient(outer.get(), 1);
            if (!EdgesMeetAtJointsOnly(outer.get())) continue;
            CtrPtr island(StarCtr(rng, {6 * (unit(rng) - 0.5), 6 * (unit(rng) - 0.5)}, 1.5));
            SetCtrOrient(island.get(), 0);
            Pnt m;
            GetEdgMid(GetCtrFirst(island.get()), &m);
            if (!EdgesMeetAtJointsOnly(island.get()) || !Apart(outer.get(), island.get()) ||
                PntInCtr(outer.get(), m) != PntIn)
                continue;
            const double radius = 0.5 + unit(rng), step = radius * (0.5 + 0.5 * unit(rng));
            SCOPED_TRACE("angle " + std::to_string(degrees) + ", region " + std::to_string(done));
            Lst* contours = CreLst();
            AddLstTail(contours, outer.release());
            AddLstTail(contours, island.release());
            RgnPtr region(NewRgn(contours));
            Lst reduced;
            OffRgn(region.get(), -radius, nullptr, &reduced);
            const ClipperLib::Paths reach = RegionPaths(&reduced);
            PckPrm* prm = SetPckAngle(SetPckRadius(SetPckStep(nullptr, step), radius),
                                      degrees * std::numbers::pi / 180);
            Pth* pth = CrePth();
            const int res = CrePckZig(&reduced, prm, pth);
            EXPECT_TRUE(reduced.Count == 0 ? res == PckNoRegion : res == PckOk) << res;
            const PathSweep sweep = SweepPath(pth, region.get(), radius, KrnZero);
            const double want = Area(reach), clipperWant = Area(ShrunkPaths(region.get(), radius));
            EXPECT_NEAR(want, clipperWant, ReachSlack(clipperWant)) << "the reach differs from Clipper's";
            if (want > 0) {
                EXPECT_GE(CoveredArea(reach, sweep.Swept), 0.995 * want);
            }
            EXPECT_FALSE(sweep.RapidAtDepth);
            EXPECT_EQ(sweep.Gouges, 0) << "moves at depth that cut into the island or out of the region";
            DelPth(pth);
            DelPckPrm(prm);
            ForLst<Rgn>(&reduced, DelRgn);
            ++done;
        }
        EXPECT_EQ(done, 20);
    }
}

} // namespace

namespace {

using namespace test_support;
using namespace test_support::pckcov;

using PocketZigzagWalkTest = KernelTest;

// The angle the pocket machining clears at.
constexpr double CamAngle = 0.012345 * std::numbers::pi / 180;

Rgn* CirRgnWithIslands(double r, const std::vector<Pnt>& islands) {
    std::vector<Ctr*> holes;
    for (const Pnt& c : islands) holes.push_back(MakCirCtr(c, 3));
    return RgnWithHoles(MakCirCtr({0, 0}, r), holes);
}

// The zig-zag path of one region taken as the area the tool centre may reach.
struct Cleared {
    int chains = 0;
    int lifts = 0;
    Pnt first;            // where the first chain starts
    double covered = 0.0; // the share of the region the tool sweeps
    int outside = 0;      // path points outside the region
};

Cleared Clear(Rgn* rgn, PckPrm* prm) {
    Lst regions;
    AddLstTail(&regions, rgn);
    const ClipperLib::Paths reach = RegionPaths(&regions);
    Pth* pth = CrePth();
    Cleared c;
    EXPECT_EQ(CrePckZig(&regions, prm, pth), PckOk);
    ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
        c.lifts += e->Kind == peLift;
        if (e->Kind != peCtr) return;
        Ctr* chain = static_cast<Ctr*>(e->Data);
        if (c.chains++ == 0) GetCtrStart(chain, &c.first);
        for (const Pnt& p : PathPnts(chain)) c.outside += PntInRgn(rgn, p) == PntOut;
    });
    c.covered = CoveredArea(reach, SweepPath(pth, rgn, GetPckRadius(prm)).Swept) / Area(reach);
    DelPth(pth);
    DelPckPrm(prm);
    DelRgn(rgn);
    return c;
}

// At the machining angle the walk crosses from cell to cell over the cut segments without lifting. It
// breaks once for the start, which splits the first cell into the half cut first and the half cut
// last, and once for every branch that it leaves behind where an island or an arm forks the cells.
TEST_F(PocketZigzagWalkTest, TheToolLiftsOnlyWhereTheCellsFork) {
    struct Case {
        const char* name;
        Rgn* rgn;
        int chains;
    };
    const auto poly = [](const std::vector<Pnt>& pts, const std::vector<std::vector<Pnt>>& holes = {}) {
        std::vector<Ctr*> h;
        for (const std::vector<Pnt>& q : holes) h.push_back(PolyCtr(q));
        return RgnWithHoles(PolyCtr(pts), h);
    };
    for (const Case& c : {
             Case{"L", poly({{0, 0}, {20, 0}, {20, 6}, {6, 6}, {6, 20}, {0, 20}}), 2},
             Case{"U", poly({{0, 0}, {20, 0}, {20, 20}, {14, 20}, {14, 6}, {6, 6}, {6, 20}, {0, 20}}), 3},
             Case{"square island",
                  poly({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{{8, 8}, {12, 8}, {12, 12}, {8, 12}}}), 3},
             Case{"round island", CirRgnWithIslands(20, {{0, 0}}), 3},
             Case{"two round islands abreast", CirRgnWithIslands(20, {{-8, 0}, {8, 0}}), 4},
             Case{"two round islands staggered", CirRgnWithIslands(20, {{-8, -3}, {8, 3}}), 4},
         }) {
        SCOPED_TRACE(c.name);
        const Cleared r = Clear(c.rgn, SetPckAngle(SetPckStep(SetPckRadius(nullptr, 0.5), 0.8), CamAngle));
        EXPECT_EQ(r.chains, c.chains);
        EXPECT_EQ(r.lifts, c.chains) << "a lift before every chain but the first, and one at the end";
        EXPECT_GE(r.covered, 0.995);
        EXPECT_EQ(r.outside, 0);
    }
}

TEST_F(PocketZigzagWalkTest, ARoundIslandSplitsIntoFourCellsAtAnyAngle) {
    // The ray from the top or bottom of the island starts on the circle and, turned by a small angle,
    // meets it again within rounding; the cut must run on to the outer circle.
    for (const double degrees : {0.0, 0.012345, 30.0, 45.0}) {
        SCOPED_TRACE(degrees);
        RgnPtr r(CirRgnWithIslands(20, {{0, 0}}));
        RotRgn(r.get(), {0, 0}, degrees * std::numbers::pi / 180);
        Cells cells{SplitRgnMono(r.get(), 0, 0, nullptr)};
        ASSERT_NE(cells.list, nullptr);
        EXPECT_EQ(cells.list->Count, 4);
        EXPECT_NEAR(CellsArea(cells.list), std::numbers::pi * (400 - 9), 1e-6);
        ForLst<Ctr>(cells.list, [](Ctr* c) { EXPECT_GT(CtrArea(c), 100); });
        EXPECT_TRUE(Monotone(cells.list));
    }
}

} // namespace

namespace {

using namespace test_support;

using PocketZigzagIslandTest = KernelTest;

TEST_F(PocketZigzagIslandTest, TheJointToStartAtFollowsTheExtremesAndTheBoundarySide) {
    // Coordinate y over 0 .. 10; a low candidate at 2 or at the least y, a high one at 8 or at the greatest.
    const IslJoint none, low{true, {1, 2}}, lowAtMin{true, {1, 0}}, high{true, {1, 8}},
        highAtMax{true, {1, 10}};
    struct Case {
        const char* name;
        IslJoint lo, hi;
        int side;
        const IslJoint* want;
    };
    for (const Case& c : {
             Case{"nothing", none, none, 0, nullptr},
             Case{"only high", none, high, 0, &high},
             Case{"only low", low, none, -1, &low},
             Case{"high at the greatest, low inside", low, highAtMax, -1, &highAtMax},
             Case{"low at the least", lowAtMin, highAtMax, -1, &lowAtMin},
             Case{"both inside, boundary at the least", low, high, 1, &high},
             Case{"both inside, boundary at the greatest", low, high, -1, &low},
             Case{"both inside, no boundary side", low, high, 0, &low},
         }) {
        SCOPED_TRACE(c.name);
        const IslJoint* got = PickIslJoint(c.lo, c.hi, 1, 0, 10, c.side);
        if (!c.want) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_NE(got, nullptr);
        EXPECT_PNT_NEAR(got->P, c.want->P.x, c.want->P.y, 0);
    }
}

// A 20 x 10 rectangle whose top holds a notch left by an island chained into the outer contour.
Rgn* NotchedRgn() {
    Ctr* outer = PolyCtr({{0, 0}, {20, 0}, {20, 10}, {14, 10}, {12, 7}, {8, 7}, {6, 10}, {0, 10}});
    int i = 0;
    ForLst<Edg>(outer->Edges, [&](Edg* e) { e->Flags = i >= 3 && i <= 5 ? EdgIsl : EdgBnd, ++i; });
    Lst* contours = CreLst();
    AddLstTail(contours, outer);
    return NewRgn(contours);
}

// A 20 x 10 rectangle whose right side is the only island edge.
Rgn* IslandSideRgn() {
    Ctr* outer = PolyCtr({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    int i = 0;
    ForLst<Edg>(outer->Edges, [&](Edg* e) { e->Flags = i++ == 1 ? EdgIsl : EdgBnd; });
    Lst* contours = CreLst();
    AddLstTail(contours, outer);
    return NewRgn(contours);
}

// When the outer contour runs along an island the cut starts beside it: at the joint of two island
// edges on the far side from the boundary's extreme, at the island joint nearest to a start point (led
// in from it upwards and across), or in the middle of a lone island edge at the region's far right.
TEST_F(PocketZigzagIslandTest, TheCutStartsBesideTheIsland) {
    struct Case {
        const char* name;
        Rgn* (*rgn)();
        bool hasStart;
        Pnt start;
        std::vector<Pnt> lead; // the start of the first chain and its way in
    };
    for (const Case& c : {
             Case{"notch", NotchedRgn, false, {}, {{12, 7}}},
             Case{"notch with a start point", NotchedRgn, true, {7, 2}, {{7, 2}, {7, 7}, {8, 7}}},
             Case{"lone island side", IslandSideRgn, false, {}, {{20, 5}}},
         }) {
        SCOPED_TRACE(c.name);
        Lst regions;
        AddLstTail(&regions, c.rgn());
        PckPrm* prm = SetPckStep(SetPckRadius(nullptr, 0.5), 0.8);
        if (c.hasStart) prm = SetPckStart(prm, c.start);
        PthPtr pth;
        EXPECT_EQ(CrePckZig(&regions, prm, pth.p), PckOk);
        const PthElm* first = nullptr;
        ForLst<PthElm>(pth.p->Elms, [&](PthElm* e) {
            if (!first && e->Kind == peCtr) first = e;
        });
        ASSERT_NE(first, nullptr);
        const Ctr* chain = static_cast<const Ctr*>(first->Data);
        ASSERT_GE(chain->Edges->Count, static_cast<int>(c.lead.size()));
        LstNod* n = chain->Edges->Head;
        for (const Pnt& p : c.lead) {
            EXPECT_PNT_NEAR(EdgStart(static_cast<Edg*>(n->Data)), p.x, p.y, 1e-9);
            n = n->Next;
        }
        DelPckPrm(prm);
        ForLst<Rgn>(&regions, DelRgn);
    }
}

} // namespace
