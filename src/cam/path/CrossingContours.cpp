#include "cam/path/CrossingContours.h"

#include "cam/path/CamGeometry.h"
#include "cam/path/ContourMeasures.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ElementDistance.h"
#include "kernel/Pnt.h"

#include <algorithm>
#include <cmath>
#include <span>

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

// How far inside its contour a point beside an element is taken: clear of the micrometres a drawing's
// joints lie apart, so that a contour drawn again over itself is told from its own sides.
constexpr double JustInside = 10 * PointTolerance;

using Contour = std::span<const tgContourElm>;

// The closed contours the set holds one after another: a circle alone, else the elements up to the one
// that ends where the first began.
std::vector<Contour> ContoursOf(const std::vector<tgContourElm>& set) {
    std::vector<Contour> contours;
    for (size_t first = 0; first < set.size();) {
        size_t last = first;
        if (set[first].Kind != ckCircle) {
            const tgPoint start = ElementStart(set[first]);
            while (last + 1 < set.size() && set[last + 1].Kind != ckCircle &&
                   PointDistance(ElementEnd(set[last]), start) >= PathTolerance)
                ++last;
        }
        contours.emplace_back(set.data() + first, last - first + 1);
        first = last + 1;
    }
    return contours;
}

// Points just inside the contour: beside the middle of each element not shorter than that, four round a
// circle.
std::vector<tgPoint> PointsJustInside(Contour c) {
    std::vector<tgPoint> points;
    if (c.front().Kind == ckCircle) {
        for (int quarter = 0; quarter < 4; ++quarter)
            points.push_back(OnCircle({c[0].CX, c[0].CY}, c[0].R - JustInside, quarter * FullTurn / 4));
        return points;
    }
    const double left = ContourMoments(c).Area > 0 ? JustInside : -JustInside;
    for (const tgContourElm& e : c) {
        if (ElementLength(e) < JustInside) continue;
        const double a = (e.A1 + e.A2) / 2;
        const tgPoint middle =
            e.Kind == ckLine ? tgPoint{(e.X1 + e.X2) / 2, (e.Y1 + e.Y2) / 2} : OnCircle({e.CX, e.CY}, e.R, a);
        const tgPoint side = LeftOf(e.Kind == ckLine ? DirectionAt(e, true) : ArcDirection(e, a));
        points.push_back({middle.X + left * side.X, middle.Y + left * side.Y});
    }
    return points;
}

bool Holds(Contour c, const tgPoint& p) {
    if (c.front().Kind == ckCircle) return Distance(c[0].CX, c[0].CY, p.X, p.Y) < c[0].R;
    return InsideChain(c, p);
}

Box BoxOf(Contour c) {
    Box box = BoxOf(c.front());
    for (const tgContourElm& e : c) {
        const Box b = BoxOf(e);
        box = {std::min(box.Xmin, b.Xmin), std::min(box.Ymin, b.Ymin), std::max(box.Xmax, b.Xmax),
               std::max(box.Ymax, b.Ymax)};
    }
    return box;
}

// How many of the points the contour holds.
size_t HeldBy(Contour c, const Box& box, const std::vector<tgPoint>& points) {
    return std::count_if(points.begin(), points.end(), [&](const tgPoint& p) {
        return p.X >= box.Xmin && p.X <= box.Xmax && p.Y >= box.Ymin && p.Y <= box.Ymax && Holds(c, p);
    });
}

} // namespace

bool AnyContoursOverlap(const std::vector<tgContourElm>& set) {
    const std::vector<Contour> contours = ContoursOf(set);
    std::vector<Box> boxes;
    std::vector<std::vector<tgPoint>> inside;
    for (Contour c : contours) {
        boxes.push_back(BoxOf(c));
        inside.push_back(PointsJustInside(c));
    }
    return !ForMeetingBoxes(boxes, 0, [&](size_t i, size_t j) {
        const size_t inJ = HeldBy(contours[j], boxes[j], inside[i]);
        const size_t inI = HeldBy(contours[i], boxes[i], inside[j]);
        // Apart or touching; one within the other, which may touch it from inside.
        const bool apart = inJ == 0 && inI == 0;
        const bool nested = (inI == inside[j].size()) != (inJ == inside[i].size());
        return apart || nested;
    });
}

bool AnyElementsCross(const std::vector<tgContourElm>& set) {
    std::vector<Box> boxes;
    for (const tgContourElm& e : set) boxes.push_back(BoxOf(e));
    return !ForMeetingBoxes(boxes, 0,
                            [&](size_t i, size_t j) { return !RunThroughEachOther(set[i], set[j]); });
}
