// The contour-parallel pocket: rings started and linked into one tool path.

#include "ContourSupport.h"
#include "KernelTest.h"

#include "kernel/CtrMak.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"
#include "kernel/RgnOff.h"
#include "kernel/RingLink.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace test_support;

using PocketParallelTest = KernelTest;

struct Fixture {
    Lst regions;
    PckPrm* prm = CrePckPrm();
    Pth* pth = CrePth();
    ~Fixture() {
        ForLst<Rgn>(&regions, DelRgn);
        DelPckPrm(prm);
        DelPth(pth);
    }
};

TEST_F(PocketParallelTest, ASquareFromItsCentreOutwards) {
    Fixture f;
    AddLstTail(&f.regions, SquareRgn(3, 3, 9));
    SetPckStart(f.prm, {7.5, 7.2});
    SetPckStep(f.prm, 1.0);
    SetPckRadius(f.prm, 3.0);
    SetPckOptA(f.prm, 1);
    SetPckOptC(f.prm, 0);
    ASSERT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckOk);
    std::vector<unsigned char> kinds;
    std::vector<double> areas;
    ForLst<PthElm>(f.pth->Elms, [&](PthElm* e) {
        kinds.push_back(e->Kind);
        if (e->Kind == peCtr) areas.push_back(CtrArea(static_cast<Ctr*>(e->Data)));
    });
    const std::vector<unsigned char> want{pePlunge, peFeed, peCtr,  peFeed, peCtr,  peFeed, peCtr,
                                          peFeed,   peCtr,  peFeed, peCtr,  peLift, peRapid};
    EXPECT_EQ(kinds, want);
    ASSERT_EQ(areas.size(), 5u);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const double side = 1.0 + 2.0 * i;
        EXPECT_NEAR(areas[i], -side * side, 1e-9) << "cut from the inside out, each ring turned";
    }
    Pnt p;
    ASSERT_EQ(GetPthStart(f.pth, &p), 1);
    EXPECT_PNT_NEAR(p, 7.5, 7.2, 0);
    EXPECT_EQ(f.prm->HasStart, 1);
}

// A link at cutting depth never takes the tool centre out of the area it may reach: an L-shaped region
// with a square island [2,4]^2. Where the straight feed (or the feed from the approach point) would
// leave it, the tool lifts and goes down at the target.
TEST_F(PocketParallelTest, LinksFeedOnlyWhereTheToolCentreMayGo) {
    Lst* contours = CreLst();
    AddLstTail(contours, PolyCtr({{0, 0}, {10, 0}, {10, 6}, {6, 6}, {6, 10}, {0, 10}}));
    AddLstTail(contours, PolyCtr({{2, 2}, {2, 4}, {4, 4}, {4, 2}}));
    RgnPtr reach(NewRgn(contours));
    struct Case {
        const char* what;
        Pnt from, to;
        const Pnt* tangent;
        double step;
        std::vector<unsigned char> kinds; // after the plunge at from
        Pnt down;                         // where the tool goes down last
    };
    const Pnt up{0, 1}, down{0, -1};
    const Case cases[] = {
        {"clear, near", {1, 1}, {1, 5}, nullptr, 5, {peFeed}, {1, 1}},
        {"through the island", {1, 3}, {5, 3}, nullptr, 5, {peLift, peRapid, peReplunge}, {5, 3}},
        {"across the notch", {9, 5}, {5, 9}, nullptr, 6, {peLift, peRapid, peReplunge}, {5, 9}},
        {"far, approach clear", {1, 1}, {5, 1}, &up, 2, {peLift, peRapid, peReplunge, peFeed}, {3, 1}},
        {"far, approach through the island", {8, 1}, {5, 3}, &up, 2, {peLift, peRapid, peReplunge}, {5, 3}},
        {"near, approach clear", {1, 3}, {5, 3}, &down, 4, {peLift, peRapid, peReplunge, peFeed}, {9, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pth* pth = CrePth();
        AddPthPlunge(pth, 0, &c.from);
        LinkMove(c.to, c.tangent, c.step, false, false, reach.get(), pth);
        std::vector<unsigned char> kinds;
        Pnt at = c.from, end;
        ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
            if (e->Kind != pePlunge) kinds.push_back(e->Kind);
            if (e->Kind == peReplunge) at = static_cast<PthPnt*>(e->Data)->P;
        });
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_PNT_NEAR(at, c.down.x, c.down.y, 1e-12);
        ASSERT_EQ(GetPthEnd(pth, &end), 1);
        EXPECT_PNT_NEAR(end, c.to.x, c.to.y, 1e-12);
        DelPth(pth);
    }
}

// A feed that ends on a round island but cuts a chord of it on the way leaves the area the tool centre may
// reach, even when the chord sags into the island by only a few kernel zeros: at the pocket resolution the
// inside test takes such a point for one on the boundary.
TEST_F(PocketParallelTest, AFeedCuttingAShallowChordOfAnIslandLifts) {
    TolGuard tolerances;
    SetTol(5e-5);
    RgnPtr reach(RgnWithHoles(PolyCtr({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {MakCirCtr({5, 5}, 1)}));
    // A chord sagging twice the kernel zero into the island, away from the joints of its arcs.
    const double sag = 2 * KrnZero, half = std::sqrt(sag * (2 - sag)), a = 5 * std::numbers::pi / 6;
    const Pnt normal{std::cos(a), std::sin(a)}, along{-normal.y, normal.x};
    const Pnt mid{5 + (1 - sag) * normal.x, 5 + (1 - sag) * normal.y};
    const auto at = [&](double s) { return Pnt{mid.x + s * along.x, mid.y + s * along.y}; };
    struct Case {
        const char* what;
        Pnt from, to;
        std::vector<unsigned char> kinds; // after the plunge at from
    };
    const Case cases[] = {
        {"onto the island", {3, 5}, {4, 5}, {peFeed}},
        {"through a chord onto the island", at(-half - 1), at(half), {peLift, peRapid, peReplunge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pth* pth = CrePth();
        AddPthPlunge(pth, 0, &c.from);
        LinkMove(c.to, nullptr, 5, false, false, reach.get(), pth);
        std::vector<unsigned char> kinds;
        ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
            if (e->Kind != pePlunge) kinds.push_back(e->Kind);
        });
        EXPECT_EQ(kinds, c.kinds);
        DelPth(pth);
    }
}

// The approach point of a far target, a step to the left of its tangent, is gone down at only when it
// lies in the area the tool centre may reach: one a little beyond the kernel zero inside a square island
// [4,6]^2 is not, though the feed from it crosses the island's outline within a few kernel zeros.
TEST_F(PocketParallelTest, AnApproachPointJustInsideAnIslandIsNotGoneDownAt) {
    TolGuard tolerances;
    SetTol(5e-5);
    RgnPtr reach(RgnWithHoles(PolyCtr({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                              {PolyCtr({{4, 4}, {6, 4}, {6, 6}, {4, 6}})}));
    const Pnt from{1, 1}, along{1, 0};
    struct Case {
        const char* what;
        double depth;                     // of the approach point inside the island
        std::vector<unsigned char> kinds; // after the plunge at from
        bool atApproach;
    };
    const Case cases[] = {
        {"on the outline", 0.5 * KrnZero, {peLift, peRapid, peReplunge, peFeed}, true},
        {"inside the island", 1.5 * KrnZero, {peLift, peRapid, peReplunge}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pnt approach{5, 4 + c.depth}, to{approach.x, approach.y - 1};
        Pth* pth = CrePth();
        AddPthPlunge(pth, 0, &from);
        LinkMove(to, &along, 1, false, false, reach.get(), pth);
        std::vector<unsigned char> kinds;
        Pnt down = from;
        ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
            if (e->Kind != pePlunge) kinds.push_back(e->Kind);
            if (e->Kind == peReplunge) down = static_cast<PthPnt*>(e->Data)->P;
        });
        EXPECT_EQ(kinds, c.kinds);
        const Pnt want = c.atApproach ? approach : to;
        EXPECT_PNT_NEAR(down, want.x, want.y, 1e-12);
        DelPth(pth);
    }
}

TEST_F(PocketParallelTest, AStartOutsideIsDroppedForEveryRegion) {
    Fixture f;
    AddLstTail(&f.regions, SquareRgn(0, 0, 4));
    AddLstTail(&f.regions, SquareRgn(10, 0, 4));
    SetPckStart(f.prm, {50, 50});
    SetPckStep(f.prm, 1.0);
    SetPckRadius(f.prm, 0.5);
    SetPckOptC(f.prm, 0);
    ASSERT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckOk);
    EXPECT_EQ(f.prm->HasStart, 0);
    EXPECT_EQ(f.prm->OptA, 1);
    int plunges = 0, contours = 0;
    ForLst<PthElm>(f.pth->Elms, [&](PthElm* e) {
        plunges += e->Kind == pePlunge;
        contours += e->Kind == peCtr;
    });
    EXPECT_EQ(plunges, 2) << "one entry per region";
    EXPECT_EQ(contours, 4) << "two rings in each square";
}

// A square with a round island near one side, pocketed at the pocket resolution: beyond the island the
// rings split the area, and where the next rings grown back meet a side of the ring they cross it twice,
// seven micrometres apart, at a corner. Every ring option builds the pocket.
TEST_F(PocketParallelTest, AnIslandNearASideSplitsTheAreaWithEveryRingOption) {
    TolGuard tolerances;
    SetTol(5e-5);
    for (unsigned opt : {0u, 1u, 3u}) {
        SCOPED_TRACE(opt);
        Fixture f;
        RgnPtr whole(RgnWithHoles(PolyCtr({{0, 0}, {20, 0}, {20, 20}, {0, 20}}), {MakCirCtr({12, 10}, 3)}));
        OffRgn(whole.get(), -2.0, nullptr, &f.regions); // the area the tool centre may reach
        SetPckStep(f.prm, 3.5);
        SetPckRadius(f.prm, 2.0);
        SetPckOptC(f.prm, opt);
        ASSERT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckOk);
        int rings = 0;
        ForLst<PthElm>(f.pth->Elms, [&](PthElm* e) { rings += e->Kind == peCtr; });
        EXPECT_GE(rings, 3);
    }
}

TEST_F(PocketParallelTest, NoRegion) {
    Fixture f;
    EXPECT_EQ(CrePckPar(&f.regions, f.prm, f.pth), PckNoRegion);
    EXPECT_EQ(CrePckPar(nullptr, f.prm, f.pth), PckNoRegion);
    EXPECT_EQ(GetPthCnt(f.pth), 0);
}

} // namespace
