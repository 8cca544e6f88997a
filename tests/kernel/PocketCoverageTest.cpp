// Contour-parallel pockets of random regions with islands, checked against Clipper: with a step-over
// of at most the tool radius, the tool swept along the path covers the area its centre may reach, no
// feed move brings the tool into an island or out of the region, and every rapid link runs lifted.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
#include "PocketSupport.h"
#include "ShapeSupport.h"

#include "kernel/CtrQry.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"
#include "kernel/RgnOff.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace test_support;
using namespace shapegen;
using namespace test_support::pckcov;

using PocketCoverageTest = KernelTest;

TEST_F(PocketCoverageTest, TheToolCoversTheRegionWithoutGougingAndRapidLinksRunLifted) {
    // The pocket machining works at the resolution of its pocket tolerance.
    TolGuard tolerances;
    SetTol(5e-5);
    std::mt19937 rng(40);
    std::uniform_real_distribution<double> unit(0, 1);
    int done = 0;
    for (int tries = 0; done < 50 && tries < 2000; ++tries) {
        CtrPtr outer(StarCtr(rng, {0, 0}, 10.0));
        SetCtrOrient(outer.get(), 1);
        if (!EdgesMeetAtJointsOnly(outer.get())) continue;
        std::vector<CtrPtr> islands;
        bool ok = true;
        const int count = 1 + static_cast<int>(unit(rng) * 3);
        for (int i = 0; i < count && ok; ++i) {
            islands.emplace_back(StarCtr(rng, {8 * (unit(rng) - 0.5), 8 * (unit(rng) - 0.5)}, 1.5));
            Ctr* h = islands.back().get();
            SetCtrOrient(h, 0);
            Pnt m;
            GetEdgMid(GetCtrFirst(h), &m);
            ok = EdgesMeetAtJointsOnly(h) && Apart(outer.get(), h) && PntInCtr(outer.get(), m) == PntIn;
            for (int k = 0; k < i && ok; ++k)
                ok = Apart(islands[k].get(), h) && PntInCtr(islands[k].get(), m) == PntIn;
        }
        if (!ok) continue;
        const double radius = 0.5 + unit(rng), step = radius * (0.5 + 0.5 * unit(rng));
        SCOPED_TRACE("region " + std::to_string(done) + ", radius " + std::to_string(radius) + ", step " +
                     std::to_string(step));
        Lst* contours = CreLst();
        AddLstTail(contours, outer.release());
        for (CtrPtr& h : islands) AddLstTail(contours, h.release());
        RgnPtr region(NewRgn(contours));
        Lst reduced;
        OffRgn(region.get(), -radius, nullptr, &reduced);
        PckPrm* prm = SetPckOptC(SetPckRadius(SetPckStep(nullptr, step), radius), 0);
        SetPckOptA(prm, 1);
        Pth* pth = CrePth();
        const int res = CrePckPar(&reduced, prm, pth);
        const ClipperLib::Paths reach = RegionPaths(&reduced);
        const PathSweep sweep = SweepPath(pth, region.get(), radius);
        const double want = Area(reach);
        EXPECT_TRUE(reduced.Count == 0 ? res == PckNoRegion : res == PckOk);
        if (want > 0) {
            EXPECT_GE(CoveredArea(reach, sweep.Swept), 0.995 * want);
        }
        EXPECT_EQ(sweep.Gouges, 0) << "feed moves that cut into an island or out of the region";
        EXPECT_FALSE(sweep.RapidAtDepth) << "a rapid link runs at cutting depth";
        DelPth(pth);
        DelPckPrm(prm);
        ForLst<Rgn>(&reduced, DelRgn);
        ++done;
    }
    EXPECT_EQ(done, 50);
}

} // namespace
