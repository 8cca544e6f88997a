#pragma once

// Clipper 1, the reference of the offset differential tests.

#include "kernel/Pnt.h"

#include <clipper.hpp>

#include <cmath>
#include <vector>

namespace test_support {

// Clipper's round-joined offset of the closed polygon by d, on its integer grid of the scale.
inline ClipperLib::Paths ClipperOffsetPaths(const std::vector<Pnt>& pts, double d, double arcTol,
                                            double scale) {
    ClipperLib::Path path;
    for (const Pnt& p : pts) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    ClipperLib::ClipperOffset co;
    co.ArcTolerance = arcTol * scale;
    co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths solution;
    co.Execute(solution, d * scale);
    return solution;
}

} // namespace test_support
