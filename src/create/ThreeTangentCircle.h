#pragma once

#include "create/CircleFrame.h"
#include "document/EntityRecord.h"
#include "kernel/ArcTan3.h"

#include <array>

// The circle tangent to three elements.

// The circles touching three lines taken as infinite: for a triangle the excircles opposite the corners
// L3 x L1, L1 x L2 and L2 x L3 in this order and the incircle last; for two parallel lines and a third
// crossing them the two circles between the parallels, right of the third line first. 0, or the
// message that says why there is none: 0x3024 three parallel lines, 0x3025 two of them coincide,
// 0x3026 all three through one point.
int ThreeLineCircles(const std::array<LineGeom, 3>& lines, TouchingCircles& circles);

// The solver's descriptors of the elements: a line as its segment, a circle or arc as its full circle,
// a point as a circle of 5e-8.
TanCrv SegmentCurve(const LineGeom& l);
TanCrv CircleCurve(tgPoint c, double r);
TanCrv PointCurve(tgPoint p);

// The distinct circles touching the three curves that the kernel's Newton solver finds from a grid of
// 21 start parameters on each curve. Each run starts on its own from the circle through the curves'
// points at its start parameters (none when they lie spread out on one line). A circle smaller than
// MinRadius or one of the curves itself is no solution; circles within 0.005 in centre and radius
// count as one; the first 8 are kept.
void SearchTangentCircles(const std::array<TanCrv, 3>& curves, TouchingCircles& circles);
