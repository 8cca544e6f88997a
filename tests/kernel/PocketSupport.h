#pragma once

// What the pocket coverage tests share: Clipper paths of the tool's sweep and of the area its centre
// may reach, and the clearance of a straight move from a region's contours.

#include "ClipperSupport.h"
#include "ShapeSupport.h"

#include "kernel/CtrQry.h"
#include "kernel/Lst.h"
#include "kernel/Pth.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace test_support::pckcov {

using namespace shapegen;

constexpr double scale = 1e6;
constexpr double tessTol = 1e-4;

inline ClipperLib::Path ToPath(const std::vector<Pnt>& pts) {
    ClipperLib::Path path;
    for (const Pnt& p : pts) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    return path;
}

// The points of a contour element along its running direction, its end included.
inline std::vector<Pnt> PathPnts(const Ctr* c) {
    std::vector<Pnt> pts = Tessellate(c, tessTol);
    Pnt e;
    GetCtrEnd(c, &e);
    pts.push_back(e);
    return pts;
}

inline double Area(const ClipperLib::Paths& paths) {
    double a = 0.0;
    for (const ClipperLib::Path& p : paths) a += ClipperLib::Area(p);
    return a / (scale * scale);
}

// The least distance from the point to the region's contours.
inline double ContourDist(const Rgn* rgn, const Pnt& p) {
    double d = INFINITY;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) { d = std::min(d, GetCtrDist(c, p)); });
    return d;
}

// The least distance from the segment to the region's contours: sampled along the segment, refined by
// a golden-section search wherever a sample comes near the bound (the distance is 1-Lipschitz).
inline double SegmentDist(const Rgn* rgn, const Pnt& a, const Pnt& b, double bound) {
    const auto at = [&](double t) {
        return ContourDist(rgn, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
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

// What the tool does along a path: the area it sweeps, feed moves that bring it closer than its radius
// to the region's contours or out of it, and rapid links made at cutting depth.
struct PathSweep {
    ClipperLib::Paths Swept;
    int Gouges = 0;
    bool RapidAtDepth = false;
};

// A feed move or a ring gouges when it comes nearer to the contours than the radius less the slack, or
// starts outside the region.
inline PathSweep SweepPath(const Pth* pth, const Rgn* region, double radius, double slack = 1e-6) {
    PathSweep out;
    ClipperLib::ClipperOffset sweep;
    sweep.ArcTolerance = tessTol * scale;
    bool lifted = false;
    ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
        std::vector<Pnt> pts;
        if (e->Kind == peCtr) {
            pts = PathPnts(static_cast<Ctr*>(e->Data));
            const bool near = std::any_of(pts.begin(), pts.end(), [&](const Pnt& p) {
                return ContourDist(region, p) < radius - slack;
            });
            if (near || PntInRgn(region, pts.front()) != PntIn) ++out.Gouges;
        }
        if (e->Kind == peFeed) {
            const PthPair* f = static_cast<PthPair*>(e->Data);
            pts = {f->A, f->B};
            const Pnt mid{0.5 * (f->A.x + f->B.x), 0.5 * (f->A.y + f->B.y)};
            if (PntInRgn(region, mid) != PntIn || SegmentDist(region, f->A, f->B, radius) < radius - slack)
                ++out.Gouges;
        }
        if (e->Kind == peLift) lifted = true;
        if (e->Kind == pePlunge || e->Kind == peReplunge) lifted = false;
        if (e->Kind == peRapid && static_cast<PthPair*>(e->Data)->HasA && !lifted) out.RapidAtDepth = true;
        if (pts.empty()) return;
        sweep.AddPath(ToPath(pts), ClipperLib::jtRound, ClipperLib::etOpenRound);
    });
    sweep.Execute(out.Swept, radius * scale);
    return out;
}

// The paths of every contour of the regions.
inline ClipperLib::Paths RegionPaths(const Lst* regions) {
    ClipperLib::Paths reach;
    ForLst<Rgn>(regions, [&](Rgn* r) {
        ForLst<Ctr>(r->Contours, [&](Ctr* c) { reach.push_back(ToPath(Tessellate(c, tessTol))); });
    });
    return reach;
}

// Clipper's offset of the tessellated region by -d: the area a tool centre of radius d may reach.
inline ClipperLib::Paths ShrunkPaths(const Rgn* region, double d) {
    std::vector<std::vector<Pnt>> rings;
    ForLst<Ctr>(region->Contours, [&](Ctr* c) { rings.push_back(Tessellate(c, tessTol)); });
    return ClipperOffsetRings(rings, -d, tessTol, scale);
}

// How far the kernel's reach may differ from Clipper's: half a percent, and at least the area of a sliver
// below the kernel's resolution, which the region offset drops.
inline double ReachSlack(double clipperWant) {
    return std::max(0.005 * clipperWant, 1e-3);
}

// The paths grown by d with round joints: from the area the tool centre may reach, the material a tool
// of radius d can cut.
inline ClipperLib::Paths Grown(const ClipperLib::Paths& paths, double d) {
    ClipperLib::ClipperOffset grow;
    grow.ArcTolerance = tessTol * scale;
    grow.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    grow.Execute(out, d * scale);
    return out;
}

// The area of the first paths (even-odd) that the second ones (non-zero) cover.
inline double CoveredArea(const ClipperLib::Paths& reach, const ClipperLib::Paths& swept) {
    ClipperLib::Clipper both;
    both.AddPaths(reach, ClipperLib::ptSubject, true);
    both.AddPaths(swept, ClipperLib::ptClip, true);
    ClipperLib::Paths covered;
    both.Execute(ClipperLib::ctIntersection, covered, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    return Area(covered);
}

} // namespace test_support::pckcov
