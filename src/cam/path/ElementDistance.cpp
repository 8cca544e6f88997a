#include "cam/path/ElementDistance.h"

#include "document/EntityRecord.h"
#include "document/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// An angle this near an arc's end counts as within it.
constexpr double AngleSlack = 1e-12;

bool Within(const ArcSpan& s, double angle) {
    const double d = CcwAngleFrom(s.A, angle);
    return d <= s.Sweep + AngleSlack || d >= FullTurn - AngleSlack;
}

tgPoint At(const ArcSpan& s, double angle) {
    return OnCircle(s.C, s.R, angle);
}

ArcSpan SpanOf(const tgContourElm& e) {
    ArcSpan s;
    s.C = {e.CX, e.CY}, s.R = e.R;
    if (e.Kind == ckCircle)
        s.A = 0, s.Sweep = FullTurn;
    else
        s.A = e.A1, s.Sweep = std::min(FullTurn, e.A2 - e.A1);
    s.Start = At(s, s.A);
    s.End = At(s, s.A + s.Sweep);
    return s;
}

// How far a point lies from a centre, however near: PointDistance takes points a hundred-thousandth apart
// for one, and every distance measured from a centre so taken would be off by as much.
double FromCentre(const tgPoint& p, const tgPoint& centre) {
    return std::hypot(p.X - centre.X, p.Y - centre.Y);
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
    const double fromCentre = FromCentre(p, s.C);
    if (fromCentre == 0) return s.R;
    if (Within(s, AngleOf(s.C, p))) return std::fabs(fromCentre - s.R);
    return std::min(PointDistance(p, s.Start), PointDistance(p, s.End));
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
    double nearest = std::min(
        {PointToArc(a, s), PointToArc(b, s), PointToSegment(s.Start, a, b), PointToSegment(s.End, a, b)});
    const double t = Along(a, b, s.C);
    const tgPoint foot = Lerp(a, b, t);
    const double h = FromCentre(foot, s.C);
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
    double nearest = std::min(
        {PointToArc(p.Start, q), PointToArc(p.End, q), PointToArc(q.Start, p), PointToArc(q.End, p)});
    const double d = FromCentre(p.C, q.C);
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

MeasuredElement::MeasuredElement(const tgContourElm& e) : Line(e.Kind == ckLine) {
    if (Line)
        From = {e.X1, e.Y1}, To = {e.X2, e.Y2};
    else
        Span = SpanOf(e);
}

double ElementDistance(const MeasuredElement& a, const MeasuredElement& b) {
    if (a.Line && b.Line) return SegmentToSegment(a.From, a.To, b.From, b.To);
    if (a.Line) return SegmentToArc(a.From, a.To, b.Span);
    if (b.Line) return SegmentToArc(b.From, b.To, a.Span);
    return ArcToArc(a.Span, b.Span);
}

double ElementDistance(const tgContourElm& a, const tgContourElm& b) {
    return ElementDistance(MeasuredElement(a), MeasuredElement(b));
}

Box BoxOf(const MeasuredElement& e) {
    if (e.Line)
        return {std::min(e.From.X, e.To.X), std::min(e.From.Y, e.To.Y), std::max(e.From.X, e.To.X),
                std::max(e.From.Y, e.To.Y)};
    const ArcSpan& s = e.Span;
    const tgPoint p = s.Start, q = s.End;
    Box box{std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
    // The circle's leftmost, lowest, rightmost and highest points where the arc passes them.
    const std::array<double, 4> axes = {0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2};
    for (double angle : axes) {
        if (!Within(s, angle)) continue;
        const tgPoint x = At(s, angle);
        box = {std::min(box.Xmin, x.X), std::min(box.Ymin, x.Y), std::max(box.Xmax, x.X),
               std::max(box.Ymax, x.Y)};
    }
    return box;
}

Box BoxOf(const tgContourElm& e) {
    return BoxOf(MeasuredElement(e));
}

bool ForMeetingBoxes(const std::vector<Box>& boxes, double margin,
                     const std::function<bool(size_t, size_t)>& pair) {
    // Swept from the left: a box meets only those whose left side lies before its right side.
    std::vector<size_t> byLeft(boxes.size());
    std::iota(byLeft.begin(), byLeft.end(), 0);
    std::sort(byLeft.begin(), byLeft.end(),
              [&](size_t a, size_t b) { return boxes[a].Xmin < boxes[b].Xmin; });
    for (size_t k = 0; k < byLeft.size(); ++k) {
        const size_t i = byLeft[k];
        for (size_t l = k + 1; l < byLeft.size() && boxes[byLeft[l]].Xmin <= boxes[i].Xmax + margin; ++l)
            if (BoxOvlMrg(boxes[i], boxes[byLeft[l]], margin) && !pair(i, byLeft[l])) return false;
    }
    return true;
}
