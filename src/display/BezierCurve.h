#pragma once

#include "document/EntityRecord.h"

#include <array>
#include <span>
#include <vector>

// The one definition of the drawing's curves through points, shared by display, picking, previews,
// files and machining: between neighbouring through-points runs a cubic Bezier span whose tangent at
// each through-point is parallel to the chord joining that point's neighbours, with both handles 0.3
// of the span's chord long.

// Start point, first control, second control, end point.
using BezierSpan = std::array<tgPoint, 4>;

// The span from p1 to p2; p0 and p3 are their neighbours (at an open end, the end point itself).
// Where a through-point's neighbours coincide they give no direction: its control point is the
// through-point itself.
BezierSpan CurveSpanControls(tgPoint p0, tgPoint p1, tgPoint p2, tgPoint p3);

// The point at parameter t (0 at the start, 1 at the end) in Bernstein form.
tgPoint BezierPoint(const BezierSpan& span, double t);

// The spans of a curve through n points: n - 1 when open, n when closed (the last one back to the
// first point).
inline int CurveSpanCount(int n, bool closed) {
    return closed ? n : n - 1;
}
// Span k (0 the first) of the curve through the points, from point k to the next: the ends of an open
// curve are their own neighbours, the points of a closed one wrap around.
BezierSpan CurveSpan(std::span<const tgPoint> points, bool closed, int k);

// The curve through the points (at least one) as a chain of points: the first through-point, then pieces
// points along each span at equal parameter steps, each span's last one its end point.
std::vector<tgPoint> CurveChain(std::span<const tgPoint> points, bool closed, int pieces);
