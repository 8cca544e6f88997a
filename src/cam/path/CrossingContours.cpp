#include "cam/path/CrossingContours.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ElementDistance.h"
#include "kernel/Pnt.h"

#include <cmath>

namespace {

// Nearer than this to an element's end, a crossing is the element's joint with its neighbour.
constexpr double NearEnd = 10 * PointTolerance;
// Directions whose cross product is this small are one: the elements touch there.
constexpr double Tangent = 1e-9;

// The direction the element runs in at its point p.
tgPoint DirectionThrough(const tgContourElm& e, const tgPoint& p) {
    return e.Kind == ckLine ? DirectionAt(e, true) : ArcDirection(e, AngleOf({e.CX, e.CY}, p));
}

// Whether p lies on the element, away from its ends.
bool InsideElement(const tgContourElm& e, const tgPoint& p) {
    if (ElementDistance(StraightMove(p, p), e) > PointTolerance) return false;
    return e.Kind == ckCircle ||
           (PointDistance(p, ElementStart(e)) > NearEnd && PointDistance(p, ElementEnd(e)) > NearEnd);
}

bool RunThroughEachOther(const tgContourElm& a, const tgContourElm& b) {
    for (const tgPoint& x : CurveCrossings(a, b, Tangent, 0)) {
        if (!InsideElement(a, x) || !InsideElement(b, x)) continue;
        const tgPoint da = DirectionThrough(a, x), db = DirectionThrough(b, x);
        if (std::fabs(da.X * db.Y - da.Y * db.X) > Tangent) return true;
    }
    return false;
}

} // namespace

bool AnyElementsCross(const std::vector<tgContourElm>& set) {
    std::vector<Box> boxes;
    for (const tgContourElm& e : set) boxes.push_back(BoxOf(e));
    return !ForMeetingBoxes(boxes, 0,
                            [&](size_t i, size_t j) { return !RunThroughEachOther(set[i], set[j]); });
}
