#include "cam/path/ToolClearance.h"

#include "cam/StageInputs.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ElementDistance.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// The offsets the paths end on lie at the clearance itself, but for the last bits of a double.
constexpr double RoundingSlack = 1e-6;
// The shortest step along a path: between two looks the tool may come this much nearer unseen.
constexpr double FinestStep = 1e-4;

// The point `s` along the element from its start.
tgPoint PointAlong(const tgContourElm& e, double s) {
    if (e.Kind == ckLine) {
        const double t = s / std::max(ElementLength(e), std::numeric_limits<double>::min());
        return {e.X1 + t * (e.X2 - e.X1), e.Y1 + t * (e.Y2 - e.Y1)};
    }
    return OnCircle({e.CX, e.CY}, e.R, e.Kind == ckCwArc ? e.A2 - s / e.R : e.A1 + s / e.R);
}

// The path is walked in steps as long as the room `room` gives at each point, the room being 1-Lipschitz:
// nowhere within a step does it fall below 0. False where it does at a point looked at.
bool WalksWithRoom(const std::vector<tgContourElm>& path, const std::function<double(const tgPoint&)>& room) {
    for (const tgContourElm& piece : path) {
        const double length = ElementLength(piece);
        for (double s = 0;;) {
            const double here = room(PointAlong(piece, s));
            if (here < 0) return false;
            if (s >= length) break;
            s = std::min(length, s + std::max(here, FinestStep));
        }
    }
    return true;
}

// The point of an element nearest to p, and the element's left there.
struct NearestPoint {
    double distance = std::numeric_limits<double>::infinity();
    tgPoint at, left;
    int end = 0; // -1 the element's start, 1 its end, 0 a point between
};

NearestPoint NearestOn(const tgContourElm& e, const tgPoint& p) {
    NearestPoint n;
    if (e.Kind == ckLine) {
        const double dx = e.X2 - e.X1, dy = e.Y2 - e.Y1, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? ((p.X - e.X1) * dx + (p.Y - e.Y1) * dy) / length2 : 0;
        n.end = t <= 0 ? -1 : t >= 1 ? 1 : 0;
        const double along = std::clamp(t, 0.0, 1.0);
        n.at = {e.X1 + along * dx, e.Y1 + along * dy};
        n.left = LeftOf(DirectionAt(e, true));
    } else if (e.Kind == ckCwArc || e.Kind == ckCcwArc) {
        const bool atCentre = SamePoint({e.CX, e.CY}, p);
        if (atCentre || InArcSpan(e.CX, e.CY, e.A1, e.A2, p.X, p.Y)) {
            const double a = atCentre ? (e.A1 + e.A2) / 2 : SnappedAngleOf({e.CX, e.CY}, p);
            n.at = OnCircle({e.CX, e.CY}, e.R, a);
            n.left = LeftOf(ArcDirection(e, a));
        } else {
            const tgPoint s = ElementStart(e), t = ElementEnd(e);
            n.end = Distance(s.X, s.Y, p.X, p.Y) <= Distance(t.X, t.Y, p.X, p.Y) ? -1 : 1;
            n.at = n.end < 0 ? s : t;
            n.left = LeftOf(DirectionAt(e, n.end < 0));
        }
    } else {
        return n;
    }
    n.distance = Distance(n.at.X, n.at.Y, p.X, p.Y);
    return n;
}

} // namespace

// The side is the chain's where it comes nearest; at a joint between two elements, the side of both
// together.
double SignedDistance(const std::vector<tgContourElm>& chain, bool closed, const tgPoint& p) {
    const size_t n = chain.size();
    NearestPoint best;
    size_t nearest = 0;
    for (size_t i = 0; i < n; ++i) {
        const NearestPoint here = NearestOn(chain[i], p);
        if (here.distance < best.distance) best = here, nearest = i;
    }
    tgPoint left = best.left;
    if (best.end != 0) {
        const bool atEnd = best.end > 0;
        if (!closed && (atEnd ? nearest + 1 == n : nearest == 0)) return best.distance;
        const tgPoint joined =
            LeftOf(DirectionAt(chain[atEnd ? (nearest + 1) % n : (nearest + n - 1) % n], atEnd));
        left = {left.X + joined.X, left.Y + joined.Y};
    }
    const double side = (p.X - best.at.X) * left.X + (p.Y - best.at.Y) * left.Y;
    return side < 0 ? -best.distance : best.distance;
}

DrawnIndex::DrawnIndex(const std::vector<tgContourElm>& drawn) : drawn_(drawn) {
    std::vector<Box> boxes;
    boxes.reserve(drawn.size());
    measured_.reserve(drawn.size());
    for (const tgContourElm& e : drawn) boxes.push_back(BoxOf(measured_.emplace_back(e)));
    tree_ = BoxTree(std::move(boxes));
}

// Each move is measured exactly against the drawn elements whose boxes come near its own; the tree
// passes over the others, so a long contour costs little more than the moves near it.
bool KeepsClear(const std::vector<tgContourElm>& path, const DrawnIndex& drawn, double clearance) {
    const double need = clearance - RoundingSlack;
    if (!(need > 0)) return true;
    for (const tgContourElm& move : path) {
        const MeasuredElement measured(move);
        const Box box = BoxOf(measured);
        const bool clear = drawn.Tree().Visit(
            [&](const Box& b) { return BoxOvlMrg(box, b, need); },
            [&](int i) { return !(ElementDistance(measured, drawn.Measured()[i]) < need); });
        if (!clear) return false;
    }
    return true;
}

bool KeepsClear(const std::vector<tgContourElm>& path, const std::vector<tgContourElm>& drawn,
                double clearance) {
    return KeepsClear(path, DrawnIndex(drawn), clearance);
}

int ElementTooNear(const tgContourElm& move, const DrawnIndex& drawn, double clearance, int first) {
    const double need = clearance - RoundingSlack;
    if (!(need > 0)) return -1;
    const MeasuredElement measured(move);
    const auto distance = [&](int i) { return ElementDistance(measured, drawn.Measured()[i]); };
    if (first >= 0 && distance(first) < need) return first;
    const Box box = BoxOf(measured);
    double nearest = need;
    int found = -1;
    drawn.Tree().Visit([&](const Box& b) { return BoxOvlMrg(box, b, need); },
                       [&](int i) {
                           const double d = distance(i);
                           if (d < nearest) nearest = d, found = i;
                           return true;
                       });
    return found;
}

// Kept clear, a path never meets the chain and so keeps to one side of a closed one; round a free end of
// an open one it can change sides between its ends, and an arc between its ends and middle, where the
// side is therefore looked at. Allowed to the right of the chain, the path is walked.
bool KeepsClearOnLeft(const std::vector<tgContourElm>& path, const DrawnIndex& chain, bool closed,
                      double clearance) {
    const double need = clearance - RoundingSlack;
    if (need <= 0)
        return WalksWithRoom(
            path, [&](const tgPoint& p) { return SignedDistance(chain.Drawn(), closed, p) - need; });
    if (!KeepsClear(path, chain, clearance)) return false;
    for (const tgContourElm& move : path) {
        const double length = ElementLength(move);
        for (double s : {0.0, length / 2, length})
            if (SignedDistance(chain.Drawn(), closed, PointAlong(move, s)) <= 0) return false;
    }
    return true;
}

bool CompensatedEntryIsLongEnough(const tgPoint& from, const tgPoint& to) {
    const double length = std::hypot(WrittenX(to.X) - WrittenX(from.X), WrittenY(to.Y) - WrittenY(from.Y));
    return length > ToolDiameter / 2 - ToolHair;
}
