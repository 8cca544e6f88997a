// Contour-parallel pockets of random regions with islands, from several seeds, checked against Clipper:
// with a step-over of at most the tool radius, the tool swept along the path covers the area its centre may
// reach, no feed move brings the tool into an island or out of the region, and every rapid link runs lifted.

#include "ClipperSupport.h"
#include "ContourSupport.h"
#include "KernelTest.h"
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

// A seed of the random regions and how many regions to pocket with it.
struct CoverageRun {
    unsigned seed;
    int regions;
};

class PocketCoverageTest : public KernelTest, public ::testing::WithParamInterface<CoverageRun> {};

namespace pckcov {

constexpr double scale = 1e6;
constexpr double tessTol = 1e-4;

ClipperLib::Path ToPath(const std::vector<Pnt>& pts) {
    ClipperLib::Path path;
    for (const Pnt& p : pts) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    return path;
}

// The points of a contour element along its running direction, its end included.
std::vector<Pnt> PathPnts(const Ctr* c) {
    std::vector<Pnt> pts = Tessellate(c, tessTol);
    Pnt e;
    GetCtrEnd(c, &e);
    pts.push_back(e);
    return pts;
}

double Area(const ClipperLib::Paths& paths) {
    double a = 0.0;
    for (const ClipperLib::Path& p : paths) a += ClipperLib::Area(p);
    return a / (scale * scale);
}

// The least distance from the segment to the region's contours: sampled along the segment, refined by
// a golden-section search wherever a sample comes near the bound (the distance is 1-Lipschitz).
double SegmentDist(const Rgn* rgn, const Pnt& a, const Pnt& b, double bound) {
    const auto at = [&](double t) {
        const Pnt p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        double d = INFINITY;
        ForLst<Ctr>(rgn->Contours, [&](Ctr* c) { d = std::min(d, GetCtrDist(c, p)); });
        return d;
    };
    const double len = DstPnt(a, b), h = 0.02;
    const int n = std::max(1, static_cast<int>(std::ceil(len / h)));
    double least = INFINITY;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, d = at(t);
        least = std::min(least, d);
        if (d > bound + len / n) continue;
        double lo = std::max(0.0, t - 1.0 / n), hi = std::min(1.0, t + 1.0 / n);
        for (int k = 0; k < 60; ++k) {
            const double m1 = lo + 0.382 * (hi - lo), m2 = lo + 0.618 * (hi - lo);
            if (at(m1) < at(m2))
                hi = m2;
            else
                lo = m1;
        }
        least = std::min(least, at(0.5 * (lo + hi)));
    }
    return least;
}

} // namespace pckcov

TEST_P(PocketCoverageTest, TheToolCoversTheRegionWithoutGougingAndRapidLinksRunLifted) {
    using namespace pckcov;
    // The pocket machining works at the resolution of its pocket tolerance, and the tool centre keeps
    // to its area within the kernel zero of that resolution.
    TolGuard tolerances;
    SetTol(5e-5);
    const double gougeTol = KrnZero;
    std::mt19937 rng(GetParam().seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const int wanted = GetParam().regions;
    int done = 0;
    for (int tries = 0; done < wanted && tries < 2000; ++tries) {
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
        // The centre's area, the tool's sweep, and what the path does between cuts.
        ClipperLib::Paths reach, swept;
        ForLst<Rgn>(&reduced, [&](Rgn* r) {
            ForLst<Ctr>(r->Contours, [&](Ctr* c) { reach.push_back(ToPath(Tessellate(c, tessTol))); });
        });
        ClipperLib::ClipperOffset sweep;
        sweep.ArcTolerance = tessTol * scale;
        bool lifted = false, rapidAtDepth = false;
        int gouges = 0;
        ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
            std::vector<Pnt> pts;
            if (e->Kind == peCtr) pts = PathPnts(static_cast<Ctr*>(e->Data));
            if (e->Kind == peFeed) {
                const PthPair* f = static_cast<PthPair*>(e->Data);
                pts = {f->A, f->B};
                const Pnt mid{0.5 * (f->A.x + f->B.x), 0.5 * (f->A.y + f->B.y)};
                if (PntInRgn(region.get(), mid) != PntIn ||
                    SegmentDist(region.get(), f->A, f->B, radius) < radius - gougeTol)
                    ++gouges;
            }
            if (e->Kind == peLift) lifted = true;
            if (e->Kind == pePlunge || e->Kind == peReplunge) lifted = false;
            if (e->Kind == peRapid && static_cast<PthPair*>(e->Data)->HasA && !lifted) rapidAtDepth = true;
            if (pts.empty()) return;
            sweep.AddPath(ToPath(pts), ClipperLib::jtRound, ClipperLib::etOpenRound);
        });
        sweep.Execute(swept, radius * scale);
        ClipperLib::Clipper both;
        both.AddPaths(reach, ClipperLib::ptSubject, true);
        both.AddPaths(swept, ClipperLib::ptClip, true);
        ClipperLib::Paths covered;
        both.Execute(ClipperLib::ctIntersection, covered, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
        const double want = Area(reach);
        EXPECT_TRUE(reduced.Count == 0 ? res == PckNoRegion : res == PckOk);
        if (want > 0) {
            EXPECT_GE(Area(covered), 0.995 * want);
        }
        EXPECT_EQ(gouges, 0) << "feed moves that cut into an island or out of the region";
        EXPECT_FALSE(rapidAtDepth) << "a rapid link runs at cutting depth";
        DelPth(pth);
        DelPckPrm(prm);
        ForLst<Rgn>(&reduced, DelRgn);
        ++done;
    }
    EXPECT_EQ(done, wanted);
}

// Seeds whose regions once showed offsets losing a loop: a ring that touches itself, an island whose
// grown outline went missing, a healed joint that jumped along a nearly straight arc.
INSTANTIATE_TEST_SUITE_P(Seeds, PocketCoverageTest,
                         ::testing::Values(CoverageRun{40, 50}, CoverageRun{41, 30}, CoverageRun{7, 30},
                                           CoverageRun{123, 30}, CoverageRun{1, 40}, CoverageRun{2, 30},
                                           CoverageRun{3, 30}, CoverageRun{9, 40}),
                         [](const ::testing::TestParamInfo<CoverageRun>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
