/*
 * Works out crossings, directions, lengths and corner arcs of single path elements, and mimics how
 * coordinates change when written as NC words and read back. The geometry functions work from
 * their arguments alone, so arc direction is settled by swapping A1 and A2 according to Kind. The
 * written-number functions also depend on the current decimals and on MachOrigin, so their results
 * hold only while those stay unchanged.
 */
#include "cam/path/CamGeometry.h"

#include "cam/MachOrigin.h"
#include "cam/path/NcWords.h"
#include "core/Helpers.h"

#include <algorithm>
#include <cmath>

double PointDistance(const tgPoint& a, const tgPoint& b) {
    return Distance(a.X, a.Y, b.X, b.Y);
}

bool SamePoint(const tgPoint& a, const tgPoint& b) {
    return PointDistance(a, b) < PointTolerance;
}

double SnappedAngleOf(const tgPoint& centre, const tgPoint& p) {
    return QuadToAngle(QuadOfVector(centre.X, centre.Y, p.X, p.Y));
}

std::vector<tgPoint> CurveCrossings(const tgContourElm& a, const tgContourElm& b, double parallel,
                                    double touch) {
    if (a.Kind == ckLine && b.Kind == ckLine) {
        const double rx = a.X2 - a.X1, ry = a.Y2 - a.Y1, sx = b.X2 - b.X1, sy = b.Y2 - b.Y1;
        const double det = rx * sy - ry * sx;
        // Written as a negated comparison so that a line of no length or a NaN also ends here, and
        // det is never 0 in the division below, even with `parallel` 0.
        if (!(std::fabs(det) > parallel * std::hypot(rx, ry) * std::hypot(sx, sy))) return {};
        // t is the fraction along a, not limited to 0 .. 1: (0,0)-(10,0) against (4,-1)-(4,1)
        // gives det 20, t 0.4 and the point (4,0).
        const double t = ((b.X1 - a.X1) * sy - (b.Y1 - a.Y1) * sx) / det;
        return {{a.X1 + t * rx, a.Y1 + t * ry}};
    }
    // The swap leaves a as the line in a mixed pair; two lines have returned already, so this
    // recurses once at most.
    if (b.Kind == ckLine) return CurveCrossings(b, a, parallel, touch);
    const tgPoint c{b.CX, b.CY};
    if (a.Kind == ckLine) {
        const double dx = a.X2 - a.X1, dy = a.Y2 - a.Y1, length = std::hypot(dx, dy);
        if (length == 0) return {};
        const double ux = dx / length, uy = dy / length;
        const double along = (c.X - a.X1) * ux + (c.Y - a.Y1) * uy;
        const tgPoint foot{a.X1 + along * ux, a.Y1 + along * uy};
        const double h = PointDistance(foot, c);
        if (h > b.R + touch) return {};
        // On a near miss the clamp gives half 0, so the foot on the line comes back twice;
        // otherwise the points follow a's direction.
        const double half = std::sqrt(std::max(0.0, b.R * b.R - h * h));
        return {{foot.X - half * ux, foot.Y - half * uy}, {foot.X + half * ux, foot.Y + half * uy}};
    }
    const tgPoint p{a.CX, a.CY};
    const double d = PointDistance(p, c);
    // d is 0 for centres within PointTolerance too, which keeps the divisions by d sound.
    if (d == 0 || d > a.R + b.R + touch || d < std::fabs(a.R - b.R) - touch) return {};
    // Signed distance from a's centre to the chord through both crossings: radii 13 and 15 with
    // centres 14 apart give along 5 and half 12.
    const double along = (a.R * a.R - b.R * b.R + d * d) / (2 * d);
    const double half = std::sqrt(std::max(0.0, a.R * a.R - along * along));
    const double ux = (c.X - p.X) / d, uy = (c.Y - p.Y) / d;
    const tgPoint m{p.X + along * ux, p.Y + along * uy};
    return {{m.X - half * uy, m.Y + half * ux}, {m.X + half * uy, m.Y - half * ux}};
}

tgContourElm StraightMove(const tgPoint& from, const tgPoint& to) {
    tgContourElm e;
    e.Kind = ckLine;
    e.X1 = from.X, e.Y1 = from.Y, e.X2 = to.X, e.Y2 = to.Y;
    return e;
}

double ElementLength(const tgContourElm& e) {
    if (e.Kind == ckLine) return std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
    return e.R * (e.A2 - e.A1);
}

tgPoint LeftOf(const tgPoint& direction) {
    return {-direction.Y, direction.X};
}

tgPoint ArcDirection(const tgContourElm& arc, double angle) {
    return arc.Kind != ckCwArc ? tgPoint{-std::sin(angle), std::cos(angle)}
                               : tgPoint{std::sin(angle), -std::cos(angle)};
}

tgPoint DirectionAt(const tgContourElm& e, bool atStart) {
    if (e.Kind == ckLine) {
        double ux, uy;
        UnitVector(e.X1, e.Y1, e.X2, e.Y2, ux, uy);
        return {ux, uy};
    }
    const bool ccw = e.Kind != ckCwArc;
    // A clockwise arc starts at A2, so its start and the end of a counter-clockwise one both take
    // A2.
    return ArcDirection(e, (ccw == atStart) ? e.A1 : e.A2);
}

tgContourElm CornerArc(const tgPoint& corner, double radius, const tgPoint& from, const tgPoint& to,
                       bool ccw) {
    tgContourElm arc;
    arc.Kind = ccw ? ckCcwArc : ckCwArc;
    arc.CX = corner.X, arc.CY = corner.Y, arc.R = radius;
    const double start = AngleOf(corner, from), end = AngleOf(corner, to);
    arc.A1 = ccw ? start : end;
    // Clockwise from 90° to 0° is stored as A1 = 0°, A2 = 90°; equal directions give an empty arc,
    // not a full circle.
    arc.A2 = arc.A1 + CcwAngleFrom(arc.A1, ccw ? end : start);
    return arc;
}

double WrittenUnit() {
    return std::pow(10.0, -NcDecimals());
}

double PartTolerance() {
    return std::max(0.001, WrittenUnit());
}

double WrittenSlack() {
    return WrittenUnit() / 2;
}

double WrittenNumber(double v) {
    double read = 0;
    ParseDecimal(FormatNcNumber(v), read);
    return read;
}

double WrittenX(double x) {
    // The origin comes off before rounding, since the word holds the relative number; WrittenPoint
    // adds it back unrounded.
    return WrittenNumber(x - MachOrigin.X);
}

double WrittenY(double y) {
    return WrittenNumber(y - MachOrigin.Y);
}

tgPoint WrittenPoint(const tgPoint& p) {
    return {MachOrigin.X + WrittenX(p.X), MachOrigin.Y + WrittenY(p.Y)};
}
