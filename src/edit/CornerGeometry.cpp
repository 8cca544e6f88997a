/*
 * Works out the corner of two elements in plain geometry: where they cross, which chamfers fit
 * around each crossing, and which contact point lies nearest a given point. An entity is first
 * reduced to a CornerElement, either an endless line or a full circle, and the solvers work from
 * that alone. The chamfer solvers find the crossings, lay a circle of radius d about each one, and
 * pair up the points where it cuts the two elements. Results are appended to the caller's list,
 * with P1 on the first element and P2 on the second whatever their kinds.
 */
#include "edit/CornerGeometry.h"

#include "document/Geometry.h"

#include <cmath>
#include <utility>

namespace {

// The points at distance d from x on an element, as its intersections with the circle of radius d
// about x; false unless there are two.
bool PointsAtDistance(const CornerElement& e, tgPoint x, double d, tgPoint& a1, tgPoint& a2) {
    // Both chamfer ends lie at the same distance from the corner, so one small circle about x
    // finds them. A line through x is cut on both sides for any positive d, but a circle of radius
    // 5 has no point at distance 12 from a point on it.
    const int n = e.IsLine
                      ? CrossLineCircle(e.L.X1, e.L.Y1, e.L.X2, e.L.Y2, x.X, x.Y, d, a1.X, a1.Y, a2.X, a2.Y)
                      : CrossCircleCircle(e.C.X, e.C.Y, e.R, x.X, x.Y, d, a1.X, a1.Y, a2.X, a2.Y);
    // A single point, as when d equals the circle's diameter, is refused too, because the callers
    // pair two points from each element.
    return n == 2;
}

// The four pairs of the points at distance d from the corner x on either element.
void AddAllPairs(const CornerElement& first, const CornerElement& second, tgPoint x, double d,
                 ChamferCandidates& out) {
    tgPoint a[2], b[2];
    // Nothing is added unless both elements yield their two points, so a corner gives four
    // candidates or none.
    if (!PointsAtDistance(first, x, d, a[0], a[1]) || !PointsAtDistance(second, x, d, b[0], b[1])) return;
    for (const tgPoint& p : a)
        for (const tgPoint& q : b) out.Add({p, q, x});
}

CornerElement LineElement(const LineGeom& l) {
    return {true, l, {}, 0};
}

CornerElement CircleElement(tgPoint c, double r) {
    return {false, {}, c, r};
}

} // namespace

CornerElement CornerElementOf(const tgDrawBase& e) {
    // Any kind but a line is read as ArcGeom, so only lines, circles and arcs may be passed in. An
    // arc's start and end angles are dropped here.
    if (e.Kind == ekLine) return LineElement(e.Geometry<LineGeom>());
    const auto g = e.Geometry<ArcGeom>();
    return CircleElement({g.CX, g.CY}, g.R);
}

int CrossElements(const CornerElement& first, const CornerElement& second, tgPoint& p1, tgPoint& p2) {
    // Two lines write only p1; p2 keeps whatever the caller had in it.
    if (first.IsLine && second.IsLine)
        return CrossLineLine(first.L.X1, first.L.Y1, first.L.X2, first.L.Y2, second.L.X1, second.L.Y1,
                             second.L.X2, second.L.Y2, p1.X, p1.Y);
    if (first.IsLine || second.IsLine) {
        const CornerElement& line = first.IsLine ? first : second;
        const CornerElement& circle = first.IsLine ? second : first;
        // The line goes first even when it was the second element, so the order of p1 and p2 does
        // not depend on the order of the picks.
        return CrossLineCircle(line.L.X1, line.L.Y1, line.L.X2, line.L.Y2, circle.C.X, circle.C.Y, circle.R,
                               p1.X, p1.Y, p2.X, p2.Y);
    }
    return CrossCircleCircle(first.C.X, first.C.Y, first.R, second.C.X, second.C.Y, second.R, p1.X, p1.Y,
                             p2.X, p2.Y);
}

void ChamferCandidatesLineLine(const LineGeom& l1, const LineGeom& l2, double d, ChamferCandidates& out) {
    tgPoint x, unused;
    // Parallel lines have no corner and leave out unchanged.
    if (CrossElements(LineElement(l1), LineElement(l2), x, unused) == 0) return;
    AddAllPairs(LineElement(l1), LineElement(l2), x, d, out);
}

void ChamferCandidatesLineCircle(const LineGeom& l, tgPoint c, double r, double d, ChamferCandidates& out) {
    tgPoint x[2];
    const int n = CrossElements(LineElement(l), CircleElement(c, r), x[0], x[1]);
    if (n == 1) {
        // With the centre on the right of the line, the first point on the line and the first on the
        // circle lie on the same side of the touching point.
        LineGeom line = l;
        // Swapping the ends reverses the line's direction and so puts the centre on its right. For
        // a line from (0,0) to (10,0) touching a circle about (5,3), the line is taken from (10,0)
        // to (0,0) instead.
        if (SignedDistToLine(l.X1, l.Y1, l.X2, l.Y2, c.X, c.Y) > 0) line = {l.X2, l.Y2, l.X1, l.Y1};
        tgPoint a1, a2, b1, b2;
        if (!PointsAtDistance(LineElement(line), x[0], d, a1, a2) ||
            !PointsAtDistance(CircleElement(c, r), x[0], d, b1, b2))
            return;
        // At a touching point only the two same-side pairs are offered; the other two would span
        // from one side of the contact to the other.
        out.Add({a1, b1, x[0]});
        out.Add({a2, b2, x[0]});
        return;
    }
    for (int i = 0; i < n; ++i) AddAllPairs(LineElement(l), CircleElement(c, r), x[i], d, out);
}

void ChamferCandidatesCircleLine(const LineGeom& l, tgPoint c, double r, double d, ChamferCandidates& out) {
    // The candidates are built in a list of their own because out may already hold others, which
    // must not have their ends swapped. Swapping P1 and P2 puts P1 back on the circle, the first
    // element here.
    ChamferCandidates lineFirst;
    ChamferCandidatesLineCircle(l, c, r, d, lineFirst);
    for (int i = 0; i < lineFirst.Count(); ++i) out.Add({lineFirst[i].P2, lineFirst[i].P1, lineFirst[i].X});
}

void ChamferCandidatesCircleCircle(tgPoint c1, double r1, tgPoint c2, double r2, double d,
                                   ChamferCandidates& out) {
    const CornerElement first = CircleElement(c1, r1), second = CircleElement(c2, r2);
    tgPoint x[2];
    const int n = CrossElements(first, second, x[0], x[1]);
    if (n == 1) {
        tgPoint a1, a2, b1, b2;
        if (!PointsAtDistance(first, x[0], d, a1, a2) || !PointsAtDistance(second, x[0], d, b1, b2)) return;
        out.Add({a1, b2, x[0]});
        out.Add({a2, b1, x[0]});
        return;
    }
    for (int i = 0; i < n; ++i) AddAllPairs(first, second, x[i], d, out);
}

void ChamferCandidatesOf(const CornerElement& first, const CornerElement& second, double d,
                         ChamferCandidates& out) {
    // ForCornerKinds passes the line first in either case, so circleFirst has to choose the solver
    // that swaps the ends back.
    ForCornerKinds(
        first, second,
        [&](const LineGeom& l1, const LineGeom& l2) { ChamferCandidatesLineLine(l1, l2, d, out); },
        [&](const LineGeom& l, tgPoint c, double r, bool circleFirst) {
            (circleFirst ? ChamferCandidatesCircleLine : ChamferCandidatesLineCircle)(l, c, r, d, out);
        },
        [&](tgPoint c1, double r1, tgPoint c2, double r2) {
            ChamferCandidatesCircleCircle(c1, r1, c2, r2, d, out);
        });
}

// The point q decides only between two crossings. Without a crossing the result lies on the line
// but not on the circle: for the line y = 0 and a circle of radius 3 about (5,4) it is (5,0).
tgPoint LineCircleContact(const LineGeom& l, tgPoint c, double r, tgPoint q) {
    tgPoint p1, p2, p;
    switch (CrossLineCircle(l.X1, l.Y1, l.X2, l.Y2, c.X, c.Y, r, p1.X, p1.Y, p2.X, p2.Y)) {
    case 2:
        NearerPoint(p1.X, p1.Y, p2.X, p2.Y, q.X, q.Y, p.X, p.Y);
        return p;
    case 1:
        return p1;
    default:
        FootOnLine(l.X1, l.Y1, l.X2, l.Y2, c.X, c.Y, p.X, p.Y);
        return p;
    }
}

tgPoint CircleCircleContact(tgPoint c1, double r1, tgPoint c2, double r2, tgPoint q) {
    tgPoint p1, p2, p;
    switch (CrossCircleCircle(c1.X, c1.Y, r1, c2.X, c2.Y, r2, p1.X, p1.Y, p2.X, p2.Y)) {
    case 2:
        NearerPoint(p1.X, p1.Y, p2.X, p2.Y, q.X, q.Y, p.X, p.Y);
        return p;
    case 1:
        return p1;
    }
    double ux, uy;
    const double d = UnitVector(c1.X, c1.Y, c2.X, c2.Y, ux, uy);
    if (d > r1 + r2) {
        // Half the gap is added to the first radius. With radius 2 about (0,0) and radius 3 about
        // (10,0) the gap is 5, along is 2 + 2.5 = 4.5, and the result is (4.5,0).
        const double along = r1 + (d - r1 - r2) / 2;
        return {c1.X + along * ux, c1.Y + along * uy};
    }
    // One circle inside the other: the gap is narrowest beyond the inner circle, away from the outer's
    // centre.
    const double w = (std::fabs(r1 - r2) - d) / 2;
    // The unit vector runs from c1 to c2, so the sign depends on which circle is the inner one.
    // With radius 2 about (1,0) inside radius 6 about (0,0), d is 1 and w is 1.5; the result is
    // (4.5,0), midway between 3 and 6.
    if (r1 <= r2) return {c1.X - (r1 + w) * ux, c1.Y - (r1 + w) * uy};
    return {c2.X + (r2 + w) * ux, c2.Y + (r2 + w) * uy};
}

tgPoint CornerPoint(const CornerElement& first, const CornerElement& second, tgPoint q) {
    tgPoint x;
    if (first.IsLine && second.IsLine) {
        // The same x can serve for both points because two lines write only the first. The count
        // is not looked at, so the lines must be known to cross.
        CrossElements(first, second, x, x);
        return x;
    }
    if (first.IsLine) return LineCircleContact(first.L, second.C, second.R, q);
    if (second.IsLine) return LineCircleContact(second.L, first.C, first.R, q);
    return CircleCircleContact(first.C, first.R, second.C, second.R, q);
}

tgPoint PointBeyond(tgPoint p1, tgPoint p2, double dist) {
    double ux, uy;
    // The two points must differ, since they give the direction. From (0,0) through (3,4) with
    // dist 5 the result is (6,8); a negative dist goes back towards p1.
    UnitVector(p1.X, p1.Y, p2.X, p2.Y, ux, uy);
    return {p2.X + dist * ux, p2.Y + dist * uy};
}

tgPoint TouchingPoint(const CornerElement& e, tgPoint c, double r) {
    tgPoint p;
    if (e.IsLine) {
        FootOnLine(e.L.X1, e.L.Y1, e.L.X2, e.L.Y2, c.X, c.Y, p.X, p.Y);
        return p;
    }
    // The circle touches from outside or from inside at the element's point on the line of centres
    // towards c, or around it at the point away from c: whichever lies at r from c.
    double ux, uy;
    UnitVector(e.C.X, e.C.Y, c.X, c.Y, ux, uy);
    const tgPoint towards{e.C.X + e.R * ux, e.C.Y + e.R * uy}, away{e.C.X - e.R * ux, e.C.Y - e.R * uy};
    // Comparing how far each point misses r avoids an exact test that rounding would upset. For an
    // element of radius 5 about (0,0) and c at (2,0), the points (5,0) and (-5,0) lie 3 and 7 from
    // c, so r = 3 picks the first and r = 7 the second.
    const double missTowards = std::fabs(Distance(towards.X, towards.Y, c.X, c.Y) - r);
    const double missAway = std::fabs(Distance(away.X, away.Y, c.X, c.Y) - r);
    return missTowards <= missAway ? towards : away;
}
