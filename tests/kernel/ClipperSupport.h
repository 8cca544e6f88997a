#pragma once

// Clipper 1, the reference of the offset differential tests.

#include "kernel/Pnt.h"

#include <clipper.hpp>

#include <cmath>
#include <vector>

namespace test_support {

// Clipper's round-joined offset of closed rings (holes running against the outer ring) by d, on its
// integer grid of the scale.
inline ClipperLib::Paths ClipperOffsetRings(const std::vector<std::vector<Pnt>>& rings, double d,
                                            double arcTol, double scale) {
    ClipperLib::ClipperOffset co;
    co.ArcTolerance = arcTol * scale;
    for (const std::vector<Pnt>& ring : rings) {
        ClipperLib::Path path;
        for (const Pnt& p : ring) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
        co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    }
    ClipperLib::Paths solution;
    co.Execute(solution, d * scale);
    return solution;
}

// The area of Clipper's boolean of two sets of closed paths (even-odd) on its integer grid of the scale.
inline double ClipperBoolArea(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                              ClipperLib::ClipType type, double scale) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    c.Execute(type, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0.0;
    for (const ClipperLib::Path& p : solution) area += ClipperLib::Area(p);
    return area / (scale * scale);
}

inline ClipperLib::Paths ClipperOffsetPaths(const std::vector<Pnt>& pts, double d, double arcTol,
                                            double scale) {
    return ClipperOffsetRings({pts}, d, arcTol, scale);
}

} // namespace test_support
