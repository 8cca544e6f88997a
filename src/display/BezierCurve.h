#pragma once

#include "document/EntityRecord.h"

#include <array>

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
