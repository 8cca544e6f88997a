#include "cam/ElementDistance.h"

#include "document/EntityRecord.h"
#include "document/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// An angle this near an arc's end counts as within it.
constexpr double AngleSlack = 1e-12;

// An arc as its centre, radius and counter-clockwise span from A over Sweep (a full turn for a circle).
struct ArcSpan {
    tgPoint C;
    double R, A, Sweep;
};

ArcSpan SpanOf(const tgContourElm& e) {
    if (e.Kind == ckCircle) return {{e.CX, e.CY}, e.R, 0, FullTurn};
    return {{e.CX, e.CY}, e.R, e.A1, std::min(FullTurn, e.A2 - e.A1)};
}

bool Within(const ArcSpan& s, double angle) {
    const double d = CcwAngleFrom(s.A, angle);
    return d <= s.Sweep + AngleSlack || d >= FullTurn - AngleSlack;
}

tgPoint At(const ArcSpan& s, double angle) {
    return OnCircle(s.C, s.R, angle);
}

double Cross(const tgPoint& o, const tgPoint& a, const tgPoint& b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// The parameter of the point of the line a -> b nearest to p (unclamped).
double Along(const tgPoint& a, const tgPoint& b, const tgPoint& p) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
    return l2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2 : 0;
}

tgPoint Lerp(const tgPoint& a, const tgPoint& b, double t) {
    return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
}

// Exact down to the shortest segment, which the shared helper measures from its start below its tolerance.
double PointToSegment(const tgPoint& p, const tgPoint& a, const tgPoint& b) {
    return PointDistance(p, NearestOnSegment(a, b, p));
}

double PointToArc(const tgPoint& p, const ArcSpan& s) {
    const double fromCentre = PointDistance(p, s.C);
    if (fromCentre == 0) return s.R;
    if (Within(s, AngleOf(s.C, p))) return std::fabs(fromCentre - s.R);
    return std::min(PointDistance(p, At(s, s.A)), PointDistance(p, At(s, s.A + s.Sweep)));
}

double SegmentToSegment(const tgPoint& a, const tgPoint& b, const tgPoint& c, const tgPoint& d) {
    const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    if (((d1 < 0 && d2 > 0) || (d1 > 0 && d2 < 0)) && ((d3 < 0 && d4 > 0) || (d3 > 0 && d4 < 0))) return 0;
    return std::min(
        {PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

// Apart from meeting, two curves come nearest at an end of one, or where both are square to the line
// between their points: for a segment and an arc at the segment's foot from the centre.
double SegmentToArc(const tgPoint& a, const tgPoint& b, const ArcSpan& s) {
    double nearest = std::min({PointToArc(a, s), PointToArc(b, s), PointToSegment(At(s, s.A), a, b),
                               PointToSegment(At(s, s.A + s.Sweep), a, b)});
    const double t = Along(a, b, s.C);
    const tgPoint foot = Lerp(a, b, t);
    const double h = PointDistance(foot, s.C);
    if (t > 0 && t < 1) {
        if (h == 0)
            nearest = std::min(nearest, s.R);
        else if (Within(s, AngleOf(s.C, foot)))
            nearest = std::min(nearest, std::fabs(h - s.R));
    }
    const double length = PointDistance(a, b);
    if (h <= s.R && length > 0) {
        const double half = std::sqrt(s.R * s.R - h * h);
        for (double sign : {-1.0, 1.0}) {
            const double u = t + sign * half / length;
            if (u < 0 || u > 1) continue;
            const tgPoint x = Lerp(a, b, u);
            if (Within(s, AngleOf(s.C, x))) return 0;
        }
    }
    return nearest;
}

double ArcToArc(const ArcSpan& p, const ArcSpan& q) {
    double nearest = std::min({PointToArc(At(p, p.A), q), PointToArc(At(p, p.A + p.Sweep), q),
                               PointToArc(At(q, q.A), p), PointToArc(At(q, q.A + q.Sweep), p)});
    const double d = PointDistance(p.C, q.C);
    if (d == 0) {
        if (Within(p, q.A) || Within(q, p.A)) nearest = std::min(nearest, std::fabs(p.R - q.R));
        return nearest;
    }
    const double toQ = AngleOf(p.C, q.C);
    // The points of both circles on the line of the centres.
    for (double fromP : {toQ, toQ + HalfTurn}) {
        if (!Within(p, fromP)) continue;
        for (double fromQ : {toQ, toQ + HalfTurn})
            if (Within(q, fromQ)) nearest = std::min(nearest, PointDistance(At(p, fromP), At(q, fromQ)));
    }
    if (d <= p.R + q.R && d >= std::fabs(p.R - q.R)) {
        const double along = (p.R * p.R - q.R * q.R + d * d) / (2 * d);
        const double half = std::acos(std::clamp(along / p.R, -1.0, 1.0));
        for (double angle : {toQ - half, toQ + half}) {
            const tgPoint x = At(p, angle);
            if (Within(p, angle) && Within(q, AngleOf(q.C, x))) return 0;
        }
    }
    return nearest;
}

} // namespace

double ElementDistance(const tgContourElm& a, const tgContourElm& b) {
    const bool lineA = a.Kind == ckLine, lineB = b.Kind == ckLine;
    if (lineA && lineB) return SegmentToSegment({a.X1, a.Y1}, {a.X2, a.Y2}, {b.X1, b.Y1}, {b.X2, b.Y2});
    if (lineA) return SegmentToArc({a.X1, a.Y1}, {a.X2, a.Y2}, SpanOf(b));
    if (lineB) return SegmentToArc({b.X1, b.Y1}, {b.X2, b.Y2}, SpanOf(a));
    return ArcToArc(SpanOf(a), SpanOf(b));
}

ElementBox BoxOf(const tgContourElm& e) {
    if (e.Kind == ckLine)
        return {std::min(e.X1, e.X2), std::min(e.Y1, e.Y2), std::max(e.X1, e.X2), std::max(e.Y1, e.Y2)};
    const ArcSpan s = SpanOf(e);
    const tgPoint p = At(s, s.A), q = At(s, s.A + s.Sweep);
    ElementBox box{std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
    // The circle's leftmost, lowest, rightmost and highest points where the arc passes them.
    const std::array<double, 4> axes = {0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2};
    for (double angle : axes) {
        if (!Within(s, angle)) continue;
        const tgPoint x = At(s, angle);
        box = {std::min(box.X0, x.X), std::min(box.Y0, x.Y), std::max(box.X1, x.X), std::max(box.Y1, x.Y)};
    }
    return box;
}

bool BoxesNear(const ElementBox& a, const ElementBox& b, double gap) {
    return a.X0 - gap <= b.X1 && b.X0 <= a.X1 + gap && a.Y0 - gap <= b.Y1 && b.Y0 <= a.Y1 + gap;
}
