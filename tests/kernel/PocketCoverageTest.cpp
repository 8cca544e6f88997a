// Contour-parallel pockets checked against Clipper. Random regions with islands, from several seeds:
// with a step-over of at most the tool radius, the tool swept along the path covers the area its centre
// may reach and the material round it, no feed move brings the tool into an island or out of the region, and
// every rapid link runs lifted. Beyond the radius the corners between the rings are left to the corner
// cut-outs.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "PocketSupport.h"
#include "ShapeSupport.h"

#include "kernel/CtrMak.h"
#include "kernel/CtrQry.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/PckZig.h"
#include "kernel/Pth.h"
#include "kernel/RgnOff.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace test_support;
using namespace shapegen;
using namespace test_support::pckcov;

// A seed of the random regions and how many regions to pocket with it.
struct CoverageRun {
    unsigned seed;
    int regions;
};

class PocketCoverageTest : public KernelTest, public ::testing::WithParamInterface<CoverageRun> {};
using PocketCornerTest = KernelTest;

// What a pocket of a region does: the area the tool centre may reach, the part of it the tool sweeps,
// the feed moves that come nearer than the radius to the region's boundary (or leave it), and whether
// a rapid link runs at cutting depth.
struct PocketRun {
    int result = 0;
    int regions = 0;
    double want = 0.0, covered = 0.0;
    double clipperWant = 0.0;         // the area Clipper's offset of the tessellated region gives
    double material = 0.0, cut = 0.0; // the same for what the tool can cut around that area
    int gouges = 0;
    bool rapidAtDepth = false;
    std::vector<Pnt> feedStarts;
};

// The pocket of the region shrunk by the radius, made by the pocketing function with the parameters,
// which it frees.
PocketRun PocketWith(const Rgn* region, double radius, PckPrm* prm, int (*pocket)(Lst*, PckPrm*, Pth*)) {
    PocketRun run;
    Lst reduced;
    OffRgn(const_cast<Rgn*>(region), -radius, nullptr, &reduced);
    run.regions = reduced.Count;
    Pth* pth = CrePth();
    run.result = pocket(&reduced, prm, pth);
    const ClipperLib::Paths reach = RegionPaths(&reduced);
    // The tool centre keeps to its area within the kernel zero of the pocket's resolution.
    const PathSweep sweep = SweepPath(pth, region, radius, KrnZero);
    run.want = Area(reach);
    run.clipperWant = Area(ShrunkPaths(region, radius));
    run.covered = CoveredArea(reach, sweep.Swept);
    const ClipperLib::Paths material = Grown(reach, radius);
    run.material = Area(material);
    run.cut = CoveredArea(material, sweep.Swept);
    run.gouges = sweep.Gouges;
    run.rapidAtDepth = sweep.RapidAtDepth;
    ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
        if (e->Kind == peFeed) run.feedStarts.push_back(static_cast<PthPair*>(e->Data)->A);
    });
    DelPth(pth);
    DelPckPrm(prm);
    ForLst<Rgn>(&reduced, DelRgn);
    return run;
}

PocketRun PocketOf(const Rgn* region, double radius, double step, unsigned rings) {
    PckPrm* prm = SetPckOptC(SetPckRadius(SetPckStep(nullptr, step), radius), rings);
    SetPckOptA(prm, 1);
    return PocketWith(region, radius, prm, [](Lst* r, PckPrm* p, Pth* t) { return CrePckPar(r, p, t); });
}

// The tool covers the area its centre may reach, and with rings along its outline (material) also what
// it can cut round that area; its centre never leaves that area, and it moves over material only lifted.
void ExpectCleanRun(const PocketRun& run, bool material = true) {
    EXPECT_TRUE(run.regions == 0 ? run.result == PckNoRegion : run.result == PckOk)
        << "result " << run.result;
    EXPECT_NEAR(run.want, run.clipperWant, ReachSlack(run.clipperWant)) << "the reach differs from Clipper's";
    if (run.want > 0) {
        EXPECT_GE(run.covered, 0.995 * run.want) << "uncovered reach: " << run.want - run.covered;
        if (material) {
            EXPECT_GE(run.cut, 0.995 * run.material) << "uncut material: " << run.material - run.cut;
        }
    }
    EXPECT_EQ(run.gouges, 0) << "moves at depth that cut into an island or out of the region";
    EXPECT_FALSE(run.rapidAtDepth) << "a rapid link runs at cutting depth";
}

// A random star region with one to three star islands inside it, none touching another or the outer
// contour; null when the draw gives no such region.
RgnPtr RandomRegion(std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    CtrPtr outer(StarCtr(rng, {0, 0}, 10.0));
    SetCtrOrient(outer.get(), 1);
    if (!EdgesMeetAtJointsOnly(outer.get())) return nullptr;
    std::vector<CtrPtr> islands;
    const int count = 1 + static_cast<int>(unit(rng) * 3);
    for (int i = 0; i < count; ++i) {
        islands.emplace_back(StarCtr(rng, {8 * (unit(rng) - 0.5), 8 * (unit(rng) - 0.5)}, 1.5));
        Ctr* h = islands.back().get();
        SetCtrOrient(h, 0);
        Pnt m;
        GetEdgMid(GetCtrFirst(h), &m);
        bool ok = EdgesMeetAtJointsOnly(h) && Apart(outer.get(), h) && PntInCtr(outer.get(), m) == PntIn;
        for (int k = 0; k < i && ok; ++k)
            ok = Apart(islands[k].get(), h) && PntInCtr(islands[k].get(), m) == PntIn;
        if (!ok) return nullptr;
    }
    Lst* contours = CreLst();
    AddLstTail(contours, outer.release());
    for (CtrPtr& h : islands) AddLstTail(contours, h.release());
    return RgnPtr(NewRgn(contours));
}

TEST_P(PocketCoverageTest, TheToolCoversTheRegionWithoutGougingAndRapidLinksRunLifted) {
    // The pocket machining works at the resolution of its pocket tolerance.
    TolGuard tolerances;
    SetTol(5e-5);
    std::mt19937 rng(GetParam().seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const int wanted = GetParam().regions;
    int done = 0;
    for (int tries = 0; done < wanted && tries < 2000; ++tries) {
        RgnPtr region = RandomRegion(rng);
        if (!region) continue;
        const double radius = 0.5 + unit(rng), step = radius * (0.5 + 0.5 * unit(rng));
        SCOPED_TRACE("region " + std::to_string(done) + ", radius " + std::to_string(radius) + ", step " +
                     std::to_string(step));
        ExpectCleanRun(PocketOf(region.get(), radius, step, 0));
        ++done;
    }
    EXPECT_EQ(done, wanted);
}

// Seeds whose regions once showed offsets losing a loop: a ring that touches itself, an island whose
// grown outline went missing, a healed joint that jumped along a nearly straight arc, an island leaving a
// ring beside its corner, two crossings of a long arc taken for one contact (13, 44, 47, 51, 60), a
// step-over feed sagging off a curved boundary of the reach by more than the kernel zero (42, 57), a
// crossing near the end of a long arc taken at the end (27), a long arc taken for lying on the circle of
// a short arc that crosses it (38, 69), a run of offsets turned round where an arc collapsed behind a short
// one (63), a crossing found on both edges of a joint that lost both its links (18), a shallow crossing
// near an arc's end taken at the end or merged with a second one beside the arc (36, 51), a crossing a few
// kernel zeros from a joint (68), a ring's arc piece too short to rebuild at a joint that took the whole
// arc (71), a crossing merged into one touch with a second one just beyond a short arc's end, so that a
// ring came nearer than the radius to an island (76), a hole crossing a ring beside its seam whose
// crossing was dropped (97), an approach point just beyond the kernel zero inside an island's outline
// taken for one on it, as only the mid of the feed's piece up to the outline was tested (166), a swallowed
// island whose outline the rings passed within the radius but did not run along, leaving the material
// beyond it (200), a ring's offset whose shallow crossing just before an arc offset's end was dropped, as
// the middle of the short end beyond it lay within the kernel zero of the offset, losing a loop (210), a
// loop's edge shorter than the kernel zero cutting off the tip of a narrow wedge, whose healing ran the
// joint on to where the edges beside it cross, nearer than the radius to the region (218), an island's
// grown outline dropped as its loop started where three offsets cross beside two of its corners, a corner
// a little farther off being taken for the nearest (223), two crossings of a long arc whose parameters lie
// within the resolution but whose points lie farther apart, listed the wrong way round, which spoiled a
// ring's inner loop (326), an island's grown outline poking out of the outer offset by a sliver too thin
// for the offset's sample to tell, whose corner link was dropped while the crossing before it kept its
// sides, so that the merge came out open and the reach empty (335).
INSTANTIATE_TEST_SUITE_P(
    Seeds, PocketCoverageTest,
    ::testing::Values(CoverageRun{40, 50}, CoverageRun{41, 30}, CoverageRun{7, 30}, CoverageRun{123, 30},
                      CoverageRun{1, 40}, CoverageRun{2, 30}, CoverageRun{3, 30}, CoverageRun{9, 40},
                      CoverageRun{13, 22}, CoverageRun{51, 12}, CoverageRun{44, 9}, CoverageRun{47, 44},
                      CoverageRun{60, 22}, CoverageRun{42, 7}, CoverageRun{57, 23}, CoverageRun{27, 38},
                      CoverageRun{38, 21}, CoverageRun{63, 26}, CoverageRun{69, 39}, CoverageRun{18, 13},
                      CoverageRun{36, 14}, CoverageRun{68, 4}, CoverageRun{71, 9}, CoverageRun{76, 14},
                      CoverageRun{97, 43}, CoverageRun{166, 32}, CoverageRun{200, 36}, CoverageRun{210, 15},
                      CoverageRun{218, 32}, CoverageRun{223, 30}, CoverageRun{326, 37}, CoverageRun{335, 14}),
    [](const ::testing::TestParamInfo<CoverageRun>& info) {
        return "Seed" + std::to_string(info.param.seed);
    });

// A seed of the random regions for the zig-zag pocket, the first region to pocket and the number of
// regions drawn, and the hatch angle.
struct ZigzagRun {
    unsigned seed;
    int first, regions;
    double degrees;
};

class ZigzagCoverageTest : public KernelTest, public ::testing::WithParamInterface<ZigzagRun> {};

// The zig-zag pocket of the same random regions: the tool radius runs through a small, a middle and a
// large one, the step-over is 0.8 times it, and the hatch lines lie at the angle, odd ones among them
// so that the region's vertices never line up with the hatch lines.
TEST_P(ZigzagCoverageTest, TheToolCoversTheRegionAndNeverLeavesTheReach) {
    TolGuard tolerances;
    SetTol(5e-5);
    const double radii[] = {0.3, 0.8, 1.6};
    std::mt19937 rng(GetParam().seed);
    const int wanted = GetParam().regions;
    int done = 0;
    for (int tries = 0; done < wanted && tries < 2000; ++tries) {
        RgnPtr region = RandomRegion(rng);
        if (!region) continue;
        const double radius = radii[done % 3];
        if (done++ < GetParam().first) continue;
        SCOPED_TRACE("region " + std::to_string(done - 1) + ", radius " + std::to_string(radius));
        PckPrm* prm = SetPckAngle(SetPckRadius(SetPckStep(nullptr, 0.8 * radius), radius),
                                  GetParam().degrees * std::numbers::pi / 180);
        // Without a ring along the outline the corners beyond the reach stay.
        ExpectCleanRun(PocketWith(region.get(), radius, prm, CrePckZig), false);
    }
    EXPECT_EQ(done, wanted);
}

// Seeds whose regions once showed the monotone split cutting through an island or out of the region:
// a crossing taken for a graze although the ray left the region there (7, 201, 210, 213, 224), and a
// joint taken for critical within the tolerance of its turn although the region lay to its left, so
// that the ray left the region at once (225, 237); and a region of one cell whose inner point the probe
// from its contour missed or found on the contour, so that the pocket cut nothing (221, 226).
INSTANTIATE_TEST_SUITE_P(Seeds, ZigzagCoverageTest,
                         ::testing::Values(ZigzagRun{40, 0, 100, 0.012345}, ZigzagRun{41, 0, 100, 0.012345},
                                           ZigzagRun{7, 0, 100, 0.0}, ZigzagRun{123, 0, 100, 30.0},
                                           ZigzagRun{1, 0, 100, 90.012345}, ZigzagRun{2, 0, 100, 137.5},
                                           ZigzagRun{201, 62, 63, 0.0}, ZigzagRun{210, 51, 52, 30.0},
                                           ZigzagRun{210, 90, 91, 30.0}, ZigzagRun{213, 34, 35, 45.0},
                                           ZigzagRun{224, 70, 71, 0.012345}, ZigzagRun{225, 47, 48, 0.0},
                                           ZigzagRun{237, 47, 48, 45.0}, ZigzagRun{221, 21, 22, 45.0},
                                           ZigzagRun{226, 14, 15, 30.0}),
                         [](const ::testing::TestParamInfo<ZigzagRun>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Region" +
                                    std::to_string(info.param.first) + "At" +
                                    std::to_string(std::lround(info.param.degrees * 1e6)) + "Microdegrees";
                         });

} // namespace

TEST_F(PocketCornerTest, AStepOverBeyondTheRadiusLeavesTheCornersToTheCornerCutOuts) {
    TolGuard tolerances;
    SetTol(5e-5);
    // Tool radius 1; each region leaves a last ring no wider than the tool, so that only the corners
    // between the rings can stay uncut: a step-over s leaves a convex corner that turns by a when
    // s > 1 + cos(a / 2).
    const double h = std::sqrt(3.0);
    const struct {
        const char* name;
        std::vector<Pnt> outline;
        double step;
    } cases[] = {
        {"square corners, step 1.8", {{0, 0}, {13.8, 0}, {13.8, 13.8}, {0, 13.8}}, 1.8},
        {"triangle corners, step 1.6", {{0, 0}, {6.3 * 2 * h, 0}, {6.3 * h, 6.3 * 3}}, 1.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RgnPtr region(NewRgnCtr(PolyCtr(c.outline)));
        const PocketRun plain = PocketOf(region.get(), 1.0, c.step, 0);
        const PocketRun cut = PocketOf(region.get(), 1.0, c.step, 1);
        EXPECT_GT(plain.want - plain.covered, 0.1) << "without the cut-outs the corners stay";
        ExpectCleanRun(cut);
        EXPECT_LT(cut.want - cut.covered, 1e-4 * cut.want);
    }
}

TEST_F(PocketCornerTest, ACornerCutOutStopsShortOfAnIsland) {
    TolGuard tolerances;
    SetTol(5e-5);
    // Tool radius 1, step-over 2.6: the second ring's corner at (3.6, 3.6) is cut out towards (2, 2),
    // and a pin of radius 0.1 at (2.8, 2.8) stands in the way; it touches neither ring.
    Lst* contours = CreLst();
    Ctr* outer = PolyCtr({{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    SetCtrOrient(outer, 1);
    Ctr* pin = MakCirCtr({2.8, 2.8}, 0.1);
    SetCtrOrient(pin, 0);
    AddLstTail(contours, outer);
    AddLstTail(contours, pin);
    RgnPtr region(NewRgn(contours));
    const PocketRun run = PocketOf(region.get(), 1.0, 2.6, 1);
    EXPECT_EQ(run.result, PckOk);
    EXPECT_EQ(run.gouges, 0) << "feed moves that cut into the pin";
    EXPECT_FALSE(run.rapidAtDepth);
    // The corner by the pin is passed by; the opposite one is still cut out and fed back from (14, 14).
    const auto fedFrom = [&](const Pnt& p) {
        return std::any_of(run.feedStarts.begin(), run.feedStarts.end(),
                           [&](const Pnt& a) { return DstPnt(a, p) < 1e-6; });
    };
    EXPECT_FALSE(fedFrom({2, 2}));
    EXPECT_TRUE(fedFrom({14, 14}));
}

// A 20 by 20 square with a round island, tool radius 2: the rings close in on the island's grown outline
// and swallow it, so that no later ring runs all the way round it. Whatever the step-over, the tool
// still cuts the material beside the island; beyond 3.4 the square's corners need the cut-outs.
TEST_F(PocketCornerTest, TheToolCutsRoundAnIslandThatTheRingsSwallow) {
    TolGuard tolerances;
    SetTol(5e-5);
    const struct {
        Pnt centre;
        double step;
        unsigned rings;
    } cases[] = {
        // The fourth ring splits into the square's corners beside the island.
        {{10, 10}, 1.5, 0},
        {{10, 10}, 1.9, 0},
        {{10, 10}, 2.0, 0},
        {{10, 10}, 2.5, 0},
        {{10, 10}, 3.0, 0},
        {{10, 10}, 1.9, 1},
        {{10, 10}, 3.5, 1},
        {{10, 10}, 3.9, 1},
        // The island off the centre merges into the second ring, which goes on in one piece.
        {{12.5, 10}, 1.9, 0},
        {{12.5, 10}, 3.0, 0},
        {{12.5, 10}, 3.2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("island at " + std::to_string(c.centre.x) + ", step " + std::to_string(c.step) +
                     ", ring options " + std::to_string(c.rings));
        Lst* contours = CreLst();
        Ctr* outer = PolyCtr({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
        SetCtrOrient(outer, 1);
        Ctr* island = MakCirCtr(c.centre, 3);
        SetCtrOrient(island, 0);
        AddLstTail(contours, outer);
        AddLstTail(contours, island);
        RgnPtr region(NewRgn(contours));
        ExpectCleanRun(PocketOf(region.get(), 2.0, c.step, c.rings));
    }
}
