#include "cam/CrossingContours.h"

#include "cam/CamGeometry.h"
#include "cam/ContourShape.h"
#include "cam/ElementDistance.h"
#include "kernel/Pnt.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

bool PickedContoursCross(const std::vector<tgContourElm>& set) {
    std::vector<Box> boxes;
    for (const tgContourElm& e : set) boxes.push_back(BoxOf(e));
    std::vector<size_t> byLeft(set.size());
    std::iota(byLeft.begin(), byLeft.end(), 0);
    std::sort(byLeft.begin(), byLeft.end(),
              [&](size_t a, size_t b) { return boxes[a].Xmin < boxes[b].Xmin; });
    for (size_t k = 0; k < byLeft.size(); ++k) {
        const size_t i = byLeft[k];
        for (size_t l = k + 1; l < byLeft.size() && boxes[byLeft[l]].Xmin <= boxes[i].Xmax; ++l) {
            const size_t j = byLeft[l];
            if (BoxOvlMrg(boxes[i], boxes[j], 0) && RunThroughEachOther(set[i], set[j])) return true;
        }
    }
    return false;
}
