#include "edit/ContourRepair.h"

#include "cam/path/ContourShape.h"
#include "document/Geometry.h"

#include <optional>

namespace {

double Gap(const tgContourElm& p, const tgContourElm& c) {
    const tgPoint e = ElementEnd(p), s = ElementStart(c);
    return Distance(e.X, e.Y, s.X, s.Y);
}

// Of the crossings of a line with a circle, the one nearer to `near`; the foot of the perpendicular
// from the centre when the line misses the circle.
tgPoint LineCircleJoint(const tgContourElm& line, const tgContourElm& arc, tgPoint near) {
    tgPoint a, b, j;
    switch (CrossLineCircle(line.X1, line.Y1, line.X2, line.Y2, arc.CX, arc.CY, arc.R, a.X, a.Y, b.X, b.Y)) {
    case 0:
        FootOnLine(line.X1, line.Y1, line.X2, line.Y2, arc.CX, arc.CY, j.X, j.Y);
        return j;
    case 1:
        return a;
    default:
        NearerPoint(a.X, a.Y, b.X, b.Y, near.X, near.Y, j.X, j.Y);
        return j;
    }
}

// Of the crossings of two circles, the one nearer the second arc's start; apart, the second circle's
// point on the line of centres facing the first circle (or, inside it, facing away from its centre).
std::optional<tgPoint> ArcArcJoint(const tgContourElm& p, const tgContourElm& c) {
    tgPoint a, b, j;
    switch (CrossCircleCircle(p.CX, p.CY, p.R, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y)) {
    case 1:
        return a;
    case 2: {
        const tgPoint s = ElementStart(c);
        NearerPoint(a.X, a.Y, b.X, b.Y, s.X, s.Y, j.X, j.Y);
        return j;
    }
    default:
        break;
    }
    const double d = Distance(p.CX, p.CY, c.CX, c.CY);
    if (d < GeomTolerance) return std::nullopt;
    const double direction =
        p.R < d + c.R ? QuadOfVector(c.CX, c.CY, p.CX, p.CY) : QuadOfVector(p.CX, p.CY, c.CX, c.CY);
    QuadPointOnCircle(c.CX, c.CY, c.R, direction, j.X, j.Y);
    return j;
}

std::optional<tgPoint> Joint(const tgContourElm& p, const tgContourElm& c) {
    if (p.Kind == ckLine && c.Kind == ckLine) {
        tgPoint j;
        if (!CrossLineLine(p.X1, p.Y1, p.X2, p.Y2, c.X1, c.Y1, c.X2, c.Y2, j.X, j.Y)) return std::nullopt;
        return j;
    }
    if (c.Kind == ckLine) return LineCircleJoint(c, p, ElementEnd(p));
    if (p.Kind == ckLine) return LineCircleJoint(p, c, ElementStart(c));
    return ArcArcJoint(p, c);
}

} // namespace

// The closing junction is worked at both ends of the run: a copy of the last element goes before the
// first, whose start it moves, and a copy of the first after the last, whose end it moves. Both see the
// same ends and find the same point; it is counted at the first.
ContourRepairResult RepairJunctions(std::vector<tgContourElm>& chain) {
    ContourRepairResult result;
    const size_t n = chain.size();
    if (n == 0) return result;
    std::vector<tgContourElm> work;
    work.reserve(n + 2);
    work.push_back(chain.back());
    work.insert(work.end(), chain.begin(), chain.end());
    work.push_back(chain.front());
    for (size_t a = 1; a <= n + 1; ++a) {
        tgContourElm &p = work[a - 1], &c = work[a];
        const bool counted = a <= n;
        if (Gap(p, c) < JunctionGap) continue;
        const std::optional<tgPoint> j = Joint(p, c);
        if (j) {
            MoveElementEnd(p, *j, false);
            MoveElementEnd(c, *j, true);
            if (counted) result.Joints.push_back(*j);
        }
        if (!counted) continue;
        if (j && Gap(p, c) < JunctionGap)
            ++result.Repaired;
        else
            ++result.Unresolved;
    }
    std::copy(work.begin() + 1, work.begin() + 1 + n, chain.begin());
    return result;
}
