/*
 * Turns through-points into cubic Bezier spans and samples them: CurveChain takes each span from
 * CurveSpan and evaluates it with BezierPoint.
 */
#include "display/BezierCurve.h"

#include <algorithm>
#include <cmath>

namespace {

// from + (to - away) scaled to the length handle; from itself when to and away coincide.
tgPoint Handle(tgPoint from, tgPoint away, tgPoint to, double handle) {
    const double dx = to.X - away.X, dy = to.Y - away.Y;
    const double length = std::hypot(dx, dy);
    // Written this way round, the test also catches a length that is no number; the division below
    // needs a positive one.
    if (!(length > 0)) return from;
    const tgPoint control{from.X + dx * handle / length, from.Y + dy * handle / length};
    return std::isfinite(control.X) && std::isfinite(control.Y) ? control : from;
}

} // namespace

BezierSpan CurveSpanControls(tgPoint p0, tgPoint p1, tgPoint p2, tgPoint p3) {
    const double handle = 0.3 * std::hypot(p2.X - p1.X, p2.Y - p1.Y);
    // The second handle looks backwards, from p3 towards p1. For points at x = 0, 10, 20 and 30 on
    // a line the handle is 3 long and the controls lie at 13 and 17.
    return {p1, Handle(p1, p0, p2, handle), Handle(p2, p3, p1, handle), p2};
}

tgPoint BezierPoint(const BezierSpan& span, double t) {
    const double s = 1 - t;
    const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
    return {b0 * span[0].X + b1 * span[1].X + b2 * span[2].X + b3 * span[3].X,
            b0 * span[0].Y + b1 * span[1].Y + b2 * span[2].Y + b3 * span[3].Y};
}

BezierSpan CurveSpan(std::span<const tgPoint> points, bool closed, int k) {
    const int n = static_cast<int>(points.size());
    // For 4 closed points and k = 3 the indices 2 to 5 give points 2, 3, 0 and 1; adding n keeps
    // index -1 valid.
    auto at = [&](int i) { return closed ? points[(i + n) % n] : points[std::clamp(i, 0, n - 1)]; };
    return CurveSpanControls(at(k - 1), at(k), at(k + 1), at(k + 2));
}

std::vector<tgPoint> CurveChain(std::span<const tgPoint> points, bool closed, int pieces) {
    std::vector<tgPoint> chain{points[0]};
    for (int k = 0; k < CurveSpanCount(static_cast<int>(points.size()), closed); ++k) {
        const BezierSpan span = CurveSpan(points, closed, k);
        for (int i = 1; i <= pieces; ++i) chain.push_back(BezierPoint(span, static_cast<double>(i) / pieces));
    }
    return chain;
}
