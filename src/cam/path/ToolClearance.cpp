#include "cam/path/ToolClearance.h"

#include "cam/StageInputs.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourMeasures.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ElementDistance.h"
#include "document/Geometry.h"

#include <algorithm>
#include <array>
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

// The stretch of the line from p in the unit direction u, by the distance along it from p, that comes
// nearer than `reach` to the segment a-b: the circles about the segment's ends and the band between them.
// Empty (its start after its end) where it comes no nearer.
std::pair<double, double> StretchNearSegment(const tgPoint& p, const tgPoint& u, const tgPoint& a,
                                             const tgPoint& b, double reach) {
    double from = std::numeric_limits<double>::infinity(), to = -from;
    const auto widen = [&](double f, double t) {
        if (f < t) from = std::min(from, f), to = std::max(to, t);
    };
    for (const tgPoint& c : {a, b}) {
        const double dx = p.X - c.X, dy = p.Y - c.Y;
        const double along = u.X * dx + u.Y * dy, across = u.X * dy - u.Y * dx;
        const double half = reach * reach - across * across;
        if (half > 0) widen(-along - std::sqrt(half), -along + std::sqrt(half));
    }
    const double length = std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
    if (!(length > 0)) return {from, to};
    const tgPoint v{(b.X - a.X) / length, (b.Y - a.Y) / length};
    double f = -std::numeric_limits<double>::infinity(), t = -f;
    // Where `at + s * rate` lies between `low` and `high`.
    const auto between = [&](double at, double rate, double low, double high) {
        if (rate == 0) {
            if (!(at > low && at < high)) f = t = 0;
            return;
        }
        const double s1 = (low - at) / rate, s2 = (high - at) / rate;
        f = std::max(f, std::min(s1, s2)), t = std::min(t, std::max(s1, s2));
    };
    const double dx = p.X - a.X, dy = p.Y - a.Y;
    between(dx * v.X + dy * v.Y, u.X * v.X + u.Y * v.Y, 0, length);
    between(v.X * dy - v.Y * dx, v.X * u.Y - v.Y * u.X, -reach, reach);
    widen(f, t);
    return {from, to};
}

// Whether p lies left of the closed chain, taken from what the chain encloses: inside a chain that runs
// counter-clockwise, outside one that runs clockwise or encloses nothing (a sliver whose sides lie on one
// another has its left all round it).
bool LeftOfEnclosure(const std::vector<tgContourElm>& chain, const tgPoint& p) {
    const double area = ContourMoments(chain).Area;
    return InsideChain(chain, p) == (area > ContourLength(chain) * GeomTolerance);
}

// The side of p by the element's left at its nearest point `at`, and where that is a joint, by the left
// of the element beside it too: 1 left, -1 right, 0 where the two cancel. Beyond a free end of an open
// chain no side is known: 1.
int SideBy(const std::vector<tgContourElm>& chain, bool closed, size_t i, const NearestPoint& at,
           const tgPoint& p) {
    const size_t n = chain.size();
    tgPoint left = at.left;
    if (at.end != 0) {
        const bool atEnd = at.end > 0;
        if (!closed && (atEnd ? i + 1 == n : i == 0)) return 1;
        const tgPoint joined = LeftOf(DirectionAt(chain[atEnd ? (i + 1) % n : (i + n - 1) % n], atEnd));
        left = {left.X + joined.X, left.Y + joined.Y};
        if (std::hypot(left.X, left.Y) < RoundingSlack) return 0;
    }
    const double side = (p.X - at.at.X) * left.X + (p.Y - at.at.Y) * left.Y;
    return side < 0 ? -1 : 1;
}

} // namespace

// The side is the chain's where it comes nearest; at a joint between two elements, the side of both
// together. Where a closed chain runs back along itself, as the two sides of a sliver do, an element as
// near as the nearest tells the other side, or the two at a joint cancel: there what the chain encloses
// tells.
double SignedDistance(const std::vector<tgContourElm>& chain, bool closed, const tgPoint& p) {
    // Elements this much further than the nearest are as near.
    constexpr double Tie = 1e-12;
    struct Near {
        size_t index;
        NearestPoint at;
    };
    Near best{0, {}};
    // Those found as near as the nearest so far; more than these are taken for a chain that runs back.
    std::array<Near, 8> ties;
    size_t tied = 0;
    bool many = false;
    const auto tie = [&](const Near& n) {
        if (tied < ties.size())
            ties[tied++] = n;
        else
            many = true;
    };
    for (size_t i = 0; i < chain.size(); ++i) {
        const Near here{i, NearestOn(chain[i], p)};
        if (here.at.distance < best.at.distance) {
            if (best.at.distance - here.at.distance <= Tie) {
                tie(best);
            } else {
                tied = 0;
                many = false;
            }
            best = here;
        } else if (here.at.distance <= best.at.distance + Tie) {
            tie(here);
        }
    }
    int side = SideBy(chain, closed, best.index, best.at, p);
    if (closed && best.at.distance > 0) {
        bool contested = side == 0 || many;
        for (size_t k = 0; k < tied && !contested; ++k)
            contested = ties[k].at.distance <= best.at.distance + Tie &&
                        SideBy(chain, closed, ties[k].index, ties[k].at, p) != side;
        if (contested) side = LeftOfEnclosure(chain, p) ? 1 : -1;
    }
    return side < 0 ? -best.at.distance : best.at.distance;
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

// Each drawn line near the whole line gives the stretch of it that comes too near; a piece is measured
// against the one of those reaching furthest that began before the piece's end, where it reaches into
// the piece. Where the line runs through a knot of drawn lines each about as near (the sides of a hole
// about as wide as the clearance, drawn as many lines), that finds most pieces that come too near at one
// measure each, where ElementTooNear measures each against every side of the knot.
std::vector<bool> PiecesNearDrawnLines(std::span<const tgContourElm> pieces, const DrawnIndex& drawn,
                                       double clearance) {
    std::vector<bool> near(pieces.size(), false);
    const double need = clearance - RoundingSlack;
    if (!(need > 0) || pieces.empty()) return near;
    const tgPoint p = ElementStart(pieces.front()), end = ElementEnd(pieces.back());
    const double length = std::hypot(end.X - p.X, end.Y - p.Y);
    if (!(length > 0)) return near;
    const tgPoint u{(end.X - p.X) / length, (end.Y - p.Y) / length};
    struct Stretch {
        double From, To;
        int Drawn;
    };
    std::vector<Stretch> stretches;
    const Box box{std::min(p.X, end.X), std::min(p.Y, end.Y), std::max(p.X, end.X), std::max(p.Y, end.Y)};
    drawn.Tree().Visit([&](const Box& b) { return BoxOvlMrg(box, b, need); },
                       [&](int i) {
                           const MeasuredElement& e = drawn.Measured()[i];
                           if (!e.Line) return true;
                           const auto [from, to] = StretchNearSegment(p, u, e.From, e.To, need);
                           if (from < to && to > 0 && from < length) stretches.push_back({from, to, i});
                           return true;
                       });
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.From < b.From; });
    const auto along = [&](const tgPoint& q) { return (q.X - p.X) * u.X + (q.Y - p.Y) * u.Y; };
    // The drawn line each piece is to be measured against; -1 none.
    std::vector<int> against(pieces.size(), -1);
    size_t begun = 0;
    const Stretch* furthest = nullptr;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const double from = along(ElementStart(pieces[k])), to = along(ElementEnd(pieces[k]));
        for (; begun < stretches.size() && stretches[begun].From < to; ++begun)
            if (!furthest || stretches[begun].To > furthest->To) furthest = &stretches[begun];
        if (furthest && furthest->To > from) against[k] = furthest->Drawn;
    }
    const auto tooNear = [&](size_t k) {
        return ElementDistance(MeasuredElement(pieces[k]), drawn.Measured()[against[k]]) < need;
    };
    // The distance from a point moving along the line to a drawn line rises on either side of where it
    // comes nearest: pieces between two that come too near it come too near it too.
    for (size_t first = 0, last = 0; first < pieces.size(); first = last + 1) {
        for (last = first; last + 1 < pieces.size() && against[last + 1] == against[first];) ++last;
        if (against[first] < 0) continue;
        if (tooNear(first) && (last == first || tooNear(last))) {
            std::fill(near.begin() + std::ptrdiff_t(first), near.begin() + std::ptrdiff_t(last) + 1, true);
            continue;
        }
        for (size_t k = first; k <= last; ++k) near[k] = tooNear(k);
    }
    return near;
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
