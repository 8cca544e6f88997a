#pragma once

// How far a round tool swept along the lines its centre runs comes into an area or onto a line, measured
// as the distances between the lines' segments and the edges: the tool of radius rho comes in where its
// centre comes within rho of the area or into it. Boxes round runs of consecutive segments keep the
// segments that lie far apart from being measured at all.
#include "cam/SweptArea.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace cam_test {

struct Segment {
    ClipperLib::IntPoint a, b;
};

struct Box {
    ClipperLib::cInt left, bottom, right, top;
};

inline Box BoxOf(const Segment& s) {
    return {std::min(s.a.X, s.b.X), std::min(s.a.Y, s.b.Y), std::max(s.a.X, s.b.X), std::max(s.a.Y, s.b.Y)};
}

inline Box Joined(const Box& p, const Box& q) {
    return {std::min(p.left, q.left), std::min(p.bottom, q.bottom), std::max(p.right, q.right),
            std::max(p.top, q.top)};
}

// The square of the distance between the boxes, in units of the clipper.
inline double GapSquared(const Box& p, const Box& q) {
    const double dx = double(std::max<ClipperLib::cInt>({0, p.left - q.right, q.left - p.right}));
    const double dy = double(std::max<ClipperLib::cInt>({0, p.bottom - q.top, q.bottom - p.top}));
    return dx * dx + dy * dy;
}

// Twice the signed area of the triangle a, b, p: positive where p lies left of a to b.
inline __int128 Turn(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b,
                     const ClipperLib::IntPoint& p) {
    return __int128(b.X - a.X) * (p.Y - a.Y) - __int128(b.Y - a.Y) * (p.X - a.X);
}

// The nearest points of two segments (the first on s, the second on t) and the square of their distance.
struct NearPoints {
    double distanceSquared = 0, sx = 0, sy = 0, tx = 0, ty = 0;
};

inline NearPoints NearestOnSegment(const ClipperLib::IntPoint& p, const Segment& t) {
    const double dx = double(t.b.X - t.a.X), dy = double(t.b.Y - t.a.Y), length = dx * dx + dy * dy;
    const double px = double(p.X - t.a.X), py = double(p.Y - t.a.Y);
    const double f = length > 0 ? std::clamp((px * dx + py * dy) / length, 0.0, 1.0) : 0.0;
    const double ex = px - f * dx, ey = py - f * dy;
    return {ex * ex + ey * ey, double(p.X), double(p.Y), double(t.a.X) + f * dx, double(t.a.Y) + f * dy};
}

// Segments whose boxes lie apart cannot cross: `mayCross` false spares the test.
inline NearPoints Nearest(const Segment& s, const Segment& t, bool mayCross) {
    if (mayCross) {
        const __int128 a = Turn(t.a, t.b, s.a), b = Turn(t.a, t.b, s.b), c = Turn(s.a, s.b, t.a),
                       d = Turn(s.a, s.b, t.b);
        if (((a > 0 && b < 0) || (a < 0 && b > 0)) && ((c > 0 && d < 0) || (c < 0 && d > 0))) {
            // They cross.
            const double f = double(a) / double(a - b);
            const double x = double(s.a.X) + f * double(s.b.X - s.a.X),
                         y = double(s.a.Y) + f * double(s.b.Y - s.a.Y);
            return {0, x, y, x, y};
        }
    }
    NearPoints best = NearestOnSegment(s.a, t);
    const auto consider = [&](NearPoints n) {
        if (n.distanceSquared < best.distanceSquared) best = n;
    };
    consider(NearestOnSegment(s.b, t));
    for (const ClipperLib::IntPoint& p : {t.a, t.b}) {
        const NearPoints n = NearestOnSegment(p, s);
        consider({n.distanceSquared, n.tx, n.ty, n.sx, n.sy});
    }
    return best;
}

// The segments of paths, each closed one coming round to its first point and an open one of a single
// point a segment of no length, under a tree of boxes, each round a run of consecutive segments.
class SegmentTree {
public:
    SegmentTree(const ClipperLib::Paths& paths, bool closed) {
        for (const ClipperLib::Path& path : paths) {
            if (path.empty()) continue;
            if (path.size() == 1) segments_.push_back({path[0], path[0]});
            for (size_t i = 1; i < path.size(); ++i) segments_.push_back({path[i - 1], path[i]});
            if (closed && path.size() > 2) segments_.push_back({path.back(), path.front()});
        }
        for (const Segment& segment : segments_) boxes_.push_back(BoxOf(segment));
        if (!segments_.empty()) Build(0, segments_.size());
    }

    bool empty() const { return segments_.empty(); }

    // The nearest points of a segment of each tree nearer one another than `within` (units), if any.
    friend std::optional<NearPoints> NearestBetween(const SegmentTree& s, const SegmentTree& t,
                                                    double within) {
        if (s.empty() || t.empty()) return std::nullopt;
        std::optional<NearPoints> nearest;
        double bound = within * within;
        std::vector<std::pair<size_t, size_t>> pairs{{0, 0}};
        while (!pairs.empty()) {
            const auto [i, j] = pairs.back();
            pairs.pop_back();
            const Node &p = s.nodes_[i], &q = t.nodes_[j];
            if (GapSquared(p.box, q.box) >= bound) continue;
            if (p.leaf() && q.leaf()) {
                for (size_t a = p.first; a < p.last; ++a)
                    for (size_t b = q.first; b < q.last; ++b) {
                        const double gap = GapSquared(s.boxes_[a], t.boxes_[b]);
                        if (gap >= bound) continue;
                        const NearPoints n = Nearest(s.segments_[a], t.segments_[b], gap == 0);
                        if (n.distanceSquared < bound) nearest = n, bound = n.distanceSquared;
                    }
            } else if (q.leaf() || (!p.leaf() && p.last - p.first >= q.last - q.first)) {
                pairs.push_back({p.high, j});
                pairs.push_back({p.low, j});
            } else {
                pairs.push_back({i, q.high});
                pairs.push_back({i, q.low});
            }
        }
        return nearest;
    }

    // The nearest point of the segments to p (any nearer than `within` units).
    std::optional<NearPoints> NearestTo(const ClipperLib::IntPoint& p, double within) const {
        return NearestBetween(SegmentTree({{p}}, false), *this, within);
    }

    // How many times the closed paths wind round p counter-clockwise: each ray to the right crosses
    // the edges that wind round it.
    int WindingAround(const ClipperLib::IntPoint& p) const {
        int winding = 0;
        std::vector<size_t> nodes{0};
        while (!segments_.empty() && !nodes.empty()) {
            const Node& n = nodes_[nodes.back()];
            nodes.pop_back();
            if (n.box.right < p.X || n.box.bottom > p.Y || n.box.top < p.Y) continue;
            if (!n.leaf()) {
                nodes.push_back(n.low), nodes.push_back(n.high);
                continue;
            }
            for (size_t i = n.first; i < n.last; ++i) {
                const Segment& s = segments_[i];
                if (s.a.Y <= p.Y && s.b.Y > p.Y && Turn(s.a, s.b, p) > 0) ++winding;
                if (s.a.Y > p.Y && s.b.Y <= p.Y && Turn(s.a, s.b, p) < 0) --winding;
            }
        }
        return winding;
    }

private:
    static constexpr size_t LeafSize = 8;
    struct Node {
        Box box;
        size_t first, last, low = 0, high = 0;
        bool leaf() const { return last - first <= LeafSize; }
    };

    size_t Build(size_t first, size_t last) {
        const size_t at = nodes_.size();
        nodes_.push_back({boxes_[first], first, last});
        if (nodes_[at].leaf()) {
            for (size_t i = first + 1; i < last; ++i) nodes_[at].box = Joined(nodes_[at].box, boxes_[i]);
            return at;
        }
        const size_t low = Build(first, (first + last) / 2), high = Build((first + last) / 2, last);
        nodes_[at].low = low, nodes_[at].high = high;
        nodes_[at].box = Joined(nodes_[low].box, nodes_[high].box);
        return at;
    }

    std::vector<Segment> segments_;
    std::vector<Box> boxes_; // each segment's
    std::vector<Node> nodes_;
};

// The tool's circle is measured to the same tolerance as the drawn arcs are: a tool that comes no further
// in than this keeps out.
inline constexpr double ToolCircleTolerance = 0.00001;

// How far the tool of radius rho swept along the lines comes into the area (counter-clockwise outlines
// less clockwise holes), and the point of the tool that comes farthest in; none where it keeps out (comes
// no further in than ToolCircleTolerance). A centre outside the area comes in by rho less its distance
// from the area; one inside by rho and its distance from the edges.
inline std::optional<FarthestPoint> ToolInto(const ClipperLib::Paths& lines, double rho,
                                             const ClipperLib::Paths& area) {
    std::optional<FarthestPoint> deepest;
    if (rho <= ToolCircleTolerance) return deepest; // a tool of no size sweeps nothing
    const SegmentTree centre(lines, false), edges(area, true);
    const auto consider = [&](double depth, double x, double y) {
        if (!deepest || depth > deepest->distance) deepest = FarthestPoint{depth, x / Scale, y / Scale};
    };
    const std::optional<NearPoints> near = NearestBetween(centre, edges, (rho - ToolCircleTolerance) * Scale);
    const bool crosses = near && near->distanceSquared == 0;
    if (near && !crosses) {
        // The point of the tool towards the edge, as far past it as the tool's edge reaches.
        const double d = std::sqrt(near->distanceSquared), f = rho * Scale / d;
        consider(rho - d / Scale, near->sx + f * (near->tx - near->sx), near->sy + f * (near->ty - near->sy));
    }
    // A line whose centre crosses no edge lies in the area or out of it as its first point does; the
    // points of a line in it are looked at in tenths of each segment.
    const auto intoFrom = [&](const ClipperLib::IntPoint& p) {
        if (edges.WindingAround(p) <= 0) return false;
        const NearPoints edge = *edges.NearestTo(p, 1e300);
        const double d = std::sqrt(edge.distanceSquared), f = d > 0 ? -rho * Scale / d : 0;
        consider(rho + d / Scale, double(p.X) + f * (edge.tx - edge.sx),
                 double(p.Y) + f * (edge.ty - edge.sy));
        return true;
    };
    for (const ClipperLib::Path& line : lines) {
        if (line.empty() || (!crosses && !intoFrom(line[0]))) continue;
        for (size_t i = 0; i < line.size(); ++i) {
            const ClipperLib::IntPoint &a = line[i], &b = line[std::min(i + 1, line.size() - 1)];
            for (int k = 0; k < (i + 1 < line.size() ? 10 : 1); ++k)
                intoFrom({a.X + (b.X - a.X) * k / 10, a.Y + (b.Y - a.Y) * k / 10});
        }
    }
    if (crosses && !deepest) consider(rho, near->sx, near->sy);
    return deepest;
}

// Whether the tool of radius rho swept along the lines comes onto the open line, further than
// ToolCircleTolerance.
inline bool ToolReaches(const ClipperLib::Paths& lines, double rho, const ClipperLib::Path& line) {
    return rho > ToolCircleTolerance && NearestBetween(SegmentTree(lines, false), SegmentTree({line}, false),
                                                       (rho - ToolCircleTolerance) * Scale)
                                            .has_value();
}

} // namespace cam_test
