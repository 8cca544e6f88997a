#pragma once

// A drawn outline and the material beside it, and the tool a program's moves sweep measured against it:
// what the machining tests and the plain compensated program share.
#include "cam/CamFixture.h"
#include "cam/SweptArea.h"
#include "cam/ToolReach.h"
#include "cam/path/CamGeometry.h"
#include "cam/path/ContourShape.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace cam_test {

// How far the tool may reach into the material: the tolerance of the checks.
inline constexpr double Reach = 0.001;
// The same where the program is written with so few decimals that their rounding moves the tool
// further: the machining's own tolerance.
inline double ReachAsWritten() {
    return PartTolerance();
}
// The chords of the polygons, within this of the true arcs.
inline constexpr double Fine = 0.00001;

// A drawn outline: lines, arcs and circles as contour elements in their run direction.
using Outline = std::vector<tgContourElm>;

// The outline run the other way round: its elements in the other order, each run the other way.
inline Outline Reversed(const Outline& outline) {
    Outline reversed;
    for (auto e = outline.rbegin(); e != outline.rend(); ++e) reversed.push_back(ReversedElement(*e));
    return reversed;
}

// The closed outline of lines through the corners in order.
inline Outline Polygon(const std::vector<tgPoint>& corners) {
    Outline outline;
    for (size_t i = 0; i < corners.size(); ++i) {
        const tgPoint &a = corners[i], &b = corners[(i + 1) % corners.size()];
        outline.push_back(LineElm(a.X, a.Y, b.X, b.Y));
    }
    return outline;
}

// A circle of the radius about the origin drawn as a regular polygon, counter-clockwise.
inline Outline RegularPolygonOf(int sides, double radius) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * Pi * i / sides, b = 2 * Pi * (i + 1) / sides;
        outline.push_back(
            LineElm(radius * std::cos(a), radius * std::sin(a), radius * std::cos(b), radius * std::sin(b)));
    }
    return outline;
}

// The point p turned counter-clockwise by `turn` (radians) about `pivot`.
inline tgPoint Turned(const tgPoint& p, double turn, const tgPoint& pivot) {
    const double c = std::cos(turn), s = std::sin(turn), x = p.X - pivot.X, y = p.Y - pivot.Y;
    return {pivot.X + c * x - s * y, pivot.Y + s * x + c * y};
}

// The rectangle w x h about `centre`, its corners rounded by fillets of radius f, turned by `turn` about
// `pivot`; counter-clockwise from its bottom side.
inline Outline RoundedRectangle(const tgPoint& centre, double w, double h, double f, double turn,
                                const tgPoint& pivot) {
    const auto at = [&](double x, double y) { return Turned({centre.X + x, centre.Y + y}, turn, pivot); };
    const double x = w / 2 - f, y = h / 2 - f;
    const tgPoint sides[4][2] = {{at(-x, -h / 2), at(x, -h / 2)},
                                 {at(w / 2, -y), at(w / 2, y)},
                                 {at(x, h / 2), at(-x, h / 2)},
                                 {at(-w / 2, y), at(-w / 2, -y)}};
    const tgPoint fillets[4] = {at(x, -y), at(x, y), at(-x, y), at(-x, -y)};
    Outline outline;
    for (int k = 0; k < 4; ++k) {
        outline.push_back(LineElm(sides[k][0].X, sides[k][0].Y, sides[k][1].X, sides[k][1].Y));
        const double from = turn - Pi / 2 + k * Pi / 2;
        outline.push_back(ArcElm(ckCcwArc, fillets[k].X, fillets[k].Y, f, from, from + Pi / 2));
    }
    return outline;
}

// A keyhole: a circle of radius `round` and a slot as wide as its round end of radius `end` about
// `endCentre`, whose axis runs from the circle's centre at the angle `axis`, `length` long;
// counter-clockwise from the slot's right side, the circle last.
inline Outline KeyholeOutline(const tgPoint& endCentre, double end, double axis, double length,
                              double round) {
    const tgPoint u{std::cos(axis), std::sin(axis)};
    const tgPoint c{endCentre.X - length * u.X, endCentre.Y - length * u.Y};
    const auto at = [&](double along, double left) {
        return tgPoint{c.X + along * u.X - left * u.Y, c.Y + along * u.Y + left * u.X};
    };
    const double foot = std::sqrt(round * round - end * end);
    const tgPoint rightFoot = at(foot, -end), rightEnd = at(length, -end), leftEnd = at(length, end),
                  leftFoot = at(foot, end);
    const double from = std::atan2(leftFoot.Y - c.Y, leftFoot.X - c.X),
                 to = std::atan2(rightFoot.Y - c.Y, rightFoot.X - c.X);
    return {LineElm(rightFoot.X, rightFoot.Y, rightEnd.X, rightEnd.Y),
            ArcElm(ckCcwArc, endCentre.X, endCentre.Y, end, axis - Pi / 2, axis + Pi / 2),
            LineElm(leftEnd.X, leftEnd.Y, leftFoot.X, leftFoot.Y),
            ArcElm(ckCcwArc, c.X, c.Y, round, from, to < from ? to + 2 * Pi : to)};
}

// A traced curve of many short lines round the origin at radius 50 ± 2 in twelve waves, every bend of a
// radius of 6 or more, counter-clockwise.
inline Outline WavyOutline(int lines) {
    std::vector<tgPoint> corners;
    for (int i = 0; i < lines; ++i) {
        const double a = 2 * Pi * i / lines, r = 50 + 2 * std::sin(12 * a);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return Polygon(corners);
}

// The points of the outline in order, arcs as chords within Fine of them. The ends of a joint a drawing
// leaves up to a thousandth apart become one point between them, the last and the first too: a step back
// at a joint would be a spike, which an offset grows into a bump as wide as its distance.
inline ClipperLib::Path PathOf(const Outline& outline) {
    ClipperLib::Path path;
    const auto joins = [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return std::hypot(double(a.X - b.X), double(a.Y - b.Y)) <= 0.001 * Scale;
    };
    const auto add = [&](const ClipperLib::IntPoint& p, bool first) {
        if (first && !path.empty() && joins(path.back(), p))
            path.back() = {(path.back().X + p.X) / 2, (path.back().Y + p.Y) / 2};
        else
            path.push_back(p);
    };
    for (const tgContourElm& e : outline) {
        if (e.Kind == ckLine) {
            add(Int(e.X1, e.Y1), true);
            add(Int(e.X2, e.Y2), false);
            continue;
        }
        const double a1 = e.Kind == ckCircle ? 0 : e.A1, a2 = e.Kind == ckCircle ? 2 * Pi : e.A2;
        const int n = std::max(2, int((a2 - a1) / std::acos(1 - Fine / e.R)) + 1);
        for (int i = 0; i <= n; ++i) {
            const double f = double(i) / n, a = e.Kind == ckCwArc ? a2 - (a2 - a1) * f : a1 + (a2 - a1) * f;
            add(Int(e.CX + e.R * std::cos(a), e.CY + e.R * std::sin(a)), i == 0);
        }
    }
    if (path.size() > 2 && joins(path.back(), path.front())) {
        path.front() = {(path.back().X + path.front().X) / 2, (path.back().Y + path.front().Y) / 2};
        path.pop_back();
    }
    return path;
}

// The closed outline as a line round it, back to its start. A sliver no wider than the checks' reach
// holds no material to measure the tool into: the tool has to keep off its line as off any other.
inline ClipperLib::Path RingOf(const Outline& outline) {
    ClipperLib::Path ring = PathOf(outline);
    if (!ring.empty()) ring.push_back(ring.front());
    return ring;
}

// The moves of a program that run at the height z, each from its start.
inline std::vector<ToolMove> MovesAt(const std::vector<ToolMove>& moves, double z) {
    std::vector<ToolMove> at;
    for (const ToolMove& m : moves) {
        if (std::all_of(m.z.begin(), m.z.end(), [&](double v) { return std::fabs(v - z) < 1e-6; }))
            at.push_back(m);
    }
    return at;
}

// The heights at or below the top of the part where the tool moves sideways.
inline std::set<double> Levels(const std::vector<ToolMove>& moves) {
    std::set<double> levels;
    for (const ToolMove& m : moves) {
        if (!m.rapid && m.z.front() <= 1e-9 && m.z.back() == m.z.front() && m.x.size() > 1)
            levels.insert(m.z.front());
    }
    return levels;
}

// The lines the tool centre runs along at the level.
inline ClipperLib::Paths CentreLinesAt(const std::vector<ToolMove>& moves, double z) {
    return SweepLines(MovesAt(moves, z), 1e9, true);
}

// How far the tool of radius r at the level, a reach short of its edge, comes into the material, and
// where; none where it keeps out.
inline std::optional<FarthestPoint> ToolIntoAt(const std::vector<ToolMove>& moves, double z, double r,
                                               const ClipperLib::Paths& material) {
    return ToolInto(CentreLinesAt(moves, z), r - ReachAsWritten(), material);
}

// Whether the tool of radius r at the level, a reach short of its edge, comes onto the open line.
inline bool ToolReachesAt(const std::vector<ToolMove>& moves, double z, double r,
                          const ClipperLib::Path& line) {
    return ToolReaches(CentreLinesAt(moves, z), r - ReachAsWritten(), line);
}

// Where the material lies against a closed outline.
enum Side { Inside, Outside };

// The material at a closed outline, grown by `grow`: the region within it, or around it out to a box a
// metre beyond it.
inline ClipperLib::Paths Material(const Outline& outline, Side material, double grow) {
    ClipperLib::Path path = PathOf(outline);
    if (!ClipperLib::Orientation(path)) std::reverse(path.begin(), path.end());
    if (material == Inside) return Offset({path}, grow, ClipperLib::etClosedPolygon, Fine);
    ClipperLib::Clipper box;
    box.AddPath(path, ClipperLib::ptSubject, true);
    const ClipperLib::IntRect b = box.GetBounds();
    // The clipper's top is the least y.
    return Clip({RectPath(b.left / Scale - 1000, b.top / Scale - 1000, b.right / Scale + 1000,
                          b.bottom / Scale + 1000, false)},
                Offset({path}, -grow, ClipperLib::etClosedPolygon, Fine), ClipperLib::ctDifference);
}

// Checks that the tool of radius r, swept at the level a reach short of its edge, keeps out of the
// material, and says how far it comes in where not.
inline void ExpectKeepsOut(const std::vector<ToolMove>& moves, double z, double r,
                           const ClipperLib::Paths& material, const char* what) {
    const std::optional<FarthestPoint> deepest = ToolIntoAt(moves, z, r, material);
    if (!deepest) return;
    ADD_FAILURE() << "the tool reaches " << deepest->distance + ReachAsWritten() << " mm into the " << what
                  << " at Z" << z << ", (" << deepest->x << ", " << deepest->y << ")";
}

// Checks that the tool centre's lines come to every piece of the area, each met a little outside it: where
// a piece is no wider than the tool centre's rounding, its edge is its only pass.
inline void ExpectComesToEveryPiece(const ClipperLib::Paths& lines, const ClipperLib::Paths& area,
                                    const char* what) {
    for (const ClipperLib::Paths& piece : PiecesOf(area)) {
        const ClipperLib::Paths around = Offset(piece, 2 * Reach, ClipperLib::etClosedPolygon, Fine);
        EXPECT_FALSE(ClipOpen(lines, around, ClipperLib::ctIntersection).empty())
            << "no pass comes to the piece of the " << what << " at (" << piece[0][0].X / Scale << ", "
            << piece[0][0].Y / Scale << "), " << AreaOf(piece) << " mm2";
    }
}

// The point at `t` along the element, moved `away` to its right.
inline tgPoint Aside(const tgContourElm& e, double t, double away) {
    tgPoint at, along;
    if (e.Kind == ckLine) {
        const double length = std::hypot(e.X2 - e.X1, e.Y2 - e.Y1);
        at = {e.X1 + t * (e.X2 - e.X1), e.Y1 + t * (e.Y2 - e.Y1)};
        along = {(e.X2 - e.X1) / length, (e.Y2 - e.Y1) / length};
    } else {
        const double a = e.Kind == ckCwArc ? e.A2 - t * (e.A2 - e.A1) : e.A1 + t * (e.A2 - e.A1);
        at = {e.CX + e.R * std::cos(a), e.CY + e.R * std::sin(a)};
        along = e.Kind == ckCwArc ? tgPoint{std::sin(a), -std::cos(a)} : tgPoint{-std::sin(a), std::cos(a)};
    }
    return {at.X + away * along.Y, at.Y - away * along.X};
}

enum Lead { Straight, ArcIn, ArcInOut };

inline void SetLead(Lead lead) {
    CamPanel.MillLineInButton = lead == Straight;
    CamPanel.MillArcInButton = lead == ArcIn;
}

} // namespace cam_test
