#pragma once

// The area a tool sweeps along the moves of rs274's canonical calls, and the polygon operations the
// checks of machining programs need, with Clipper.
#include <QRegularExpression>
#include <QString>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace cam_test {

// Clipper works on integers: a hundred-thousandth of a millimetre.
inline constexpr double Scale = 100000;
inline constexpr double Pi = std::numbers::pi;

inline ClipperLib::IntPoint Int(double x, double y) {
    return {ClipperLib::cInt(std::llround(x * Scale)), ClipperLib::cInt(std::llround(y * Scale))};
}

inline double AreaOf(const ClipperLib::Paths& paths) {
    double area = 0;
    for (const ClipperLib::Path& p : paths) area += ClipperLib::Area(p);
    return area / (Scale * Scale);
}

inline ClipperLib::Paths Clip(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                              ClipperLib::ClipType type) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// The lines cut where they cross x = at (or y = at), into the pieces on either side.
inline void SplitLines(const ClipperLib::Paths& lines, bool alongX, ClipperLib::cInt at,
                       ClipperLib::Paths& low, ClipperLib::Paths& high) {
    const auto along = [&](const ClipperLib::IntPoint& p) { return alongX ? p.X : p.Y; };
    for (const ClipperLib::Path& line : lines) {
        ClipperLib::Path piece;
        bool isLow = along(line.front()) <= at;
        for (size_t i = 0; i < line.size(); ++i) {
            const ClipperLib::IntPoint& p = line[i];
            if (i > 0 && (along(p) <= at) != isLow) {
                // Where the segment crosses: the piece ends there and the next begins.
                const ClipperLib::IntPoint& q = line[i - 1];
                const double t = double(at - along(q)) / double(along(p) - along(q));
                const ClipperLib::IntPoint cut =
                    alongX ? ClipperLib::IntPoint{at,
                                                  q.Y + ClipperLib::cInt(std::llround(t * double(p.Y - q.Y)))}
                           : ClipperLib::IntPoint{q.X + ClipperLib::cInt(std::llround(t * double(p.X - q.X))),
                                                  at};
                piece.push_back(cut);
                (isLow ? low : high).push_back(piece);
                piece = {cut};
                isLow = !isLow;
            }
            piece.push_back(p);
        }
        (isLow ? low : high).push_back(piece);
    }
}

// The runs of the lines whose segments come into the box: each segment whole, so that the tool swept
// along them is the tool swept along the lines there (clipping the lines would move their ends).
inline ClipperLib::Paths RunsWithin(const ClipperLib::Paths& lines, const ClipperLib::Path& box) {
    const ClipperLib::cInt left = box[0].X, top = box[0].Y, right = box[2].X, bottom = box[2].Y;
    const auto within = [&](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return std::max(a.X, b.X) >= left && std::min(a.X, b.X) <= right && std::max(a.Y, b.Y) >= top &&
               std::min(a.Y, b.Y) <= bottom;
    };
    ClipperLib::Paths runs;
    for (const ClipperLib::Path& line : lines) {
        if (line.size() == 1 && within(line[0], line[0])) runs.push_back(line);
        ClipperLib::Path run;
        for (size_t i = 1; i < line.size(); ++i) {
            if (within(line[i - 1], line[i])) {
                if (run.empty()) run.push_back(line[i - 1]);
                run.push_back(line[i]);
            } else if (!run.empty()) {
                runs.push_back(run);
                run.clear();
            }
        }
        if (!run.empty()) runs.push_back(run);
    }
    return runs;
}

// The parts of the open lines that the clip leaves (difference) or that lie in the area (intersection).
// Lines side by side slow the clipper down: past 20,000 points the lines are halved and each half clipped
// with the area near it.
inline ClipperLib::Paths ClipOpen(const ClipperLib::Paths& all, const ClipperLib::Paths& area,
                                  ClipperLib::ClipType type) {
    // A line that runs wholly beside the area's box is left whole by a difference.
    ClipperLib::Clipper areaBox;
    areaBox.AddPaths(area, ClipperLib::ptClip, true);
    const ClipperLib::IntRect a = areaBox.GetBounds();
    ClipperLib::Paths lines, beside;
    if (type == ClipperLib::ctIntersection) {
        // Only the runs of segments that come into the area's box can lie in the area.
        if (!area.empty())
            lines =
                RunsWithin(all, {{a.left, a.top}, {a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}});
    } else {
        for (const ClipperLib::Path& line : all) {
            const auto [xLow, xHigh] =
                std::minmax_element(line.begin(), line.end(), [](auto& p, auto& q) { return p.X < q.X; });
            const auto [yLow, yHigh] =
                std::minmax_element(line.begin(), line.end(), [](auto& p, auto& q) { return p.Y < q.Y; });
            const bool apart = area.empty() || line.empty() || xHigh->X < a.left || xLow->X > a.right ||
                               yHigh->Y < a.top || yLow->Y > a.bottom;
            (apart ? beside : lines).push_back(line);
        }
    }
    ClipperLib::Paths out = type == ClipperLib::ctDifference ? beside : ClipperLib::Paths();
    size_t points = 0;
    ClipperLib::IntRect b{0, 0, -1, -1};
    for (const ClipperLib::Path& line : lines)
        for (const ClipperLib::IntPoint& p : line) {
            if (points++ == 0) b = {p.X, p.Y, p.X, p.Y};
            b = {std::min(b.left, p.X), std::min(b.top, p.Y), std::max(b.right, p.X),
                 std::max(b.bottom, p.Y)};
        }
    const bool alongX = b.right - b.left >= b.bottom - b.top;
    if (points > 20000 && std::max(b.right - b.left, b.bottom - b.top) > 2) {
        const ClipperLib::cInt at = alongX ? (b.left + b.right) / 2 : (b.top + b.bottom) / 2;
        ClipperLib::Paths halves[2];
        SplitLines(lines, alongX, at, halves[0], halves[1]);
        for (int h = 0; h < 2; ++h) {
            // The area as far as a little beyond the half, so that no edge of the cut is the area's.
            ClipperLib::IntRect r{b.left - 10, b.top - 10, b.right + 10, b.bottom + 10};
            (alongX ? (h == 0 ? r.right : r.left) : (h == 0 ? r.bottom : r.top)) = at + (h == 0 ? 10 : -10);
            const ClipperLib::Path box{
                {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
            const ClipperLib::Paths part =
                ClipOpen(halves[h], Clip(area, {box}, ClipperLib::ctIntersection), type);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    ClipperLib::Clipper c;
    c.AddPaths(lines, ClipperLib::ptSubject, false);
    c.AddPaths(area, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    c.Execute(type, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths clipped;
    ClipperLib::OpenPathsFromPolyTree(tree, clipped);
    out.insert(out.end(), clipped.begin(), clipped.end());
    return out;
}

// Round corners and ends drawn as chords whose points lie on the true circle, at most `arcTolerance`
// inside it.
inline ClipperLib::Paths Offset(const ClipperLib::Paths& paths, double d, ClipperLib::EndType end,
                                double arcTolerance = 0.002) {
    ClipperLib::ClipperOffset o;
    o.ArcTolerance = arcTolerance * Scale;
    o.AddPaths(paths, ClipperLib::jtRound, end);
    ClipperLib::Paths out;
    o.Execute(out, d * Scale);
    return out;
}

// A circle as a polygon that gives the tool the benefit of the doubt: an outer one (counter-clockwise)
// drawn round the circle, a hole (clockwise) drawn inside it.
inline ClipperLib::Path CirclePath(double cx, double cy, double r, bool clockwise) {
    constexpr int n = 720;
    const double radius = clockwise ? r : r / std::cos(Pi / n);
    ClipperLib::Path p;
    for (int i = 0; i < n; ++i) {
        const double a = (clockwise ? -1 : 1) * 2 * Pi * i / n;
        p.push_back(Int(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return p;
}

inline ClipperLib::Path RectPath(double x0, double y0, double x1, double y1, bool clockwise) {
    ClipperLib::Path p{Int(x0, y0), Int(x1, y0), Int(x1, y1), Int(x0, y1)};
    if (clockwise) std::reverse(p.begin(), p.end());
    return p;
}

// The unit of the last digit rs274 prints its calls with.
inline constexpr double PrintedUnit = 0.0001;

// The moves of rs274's canonical calls, arcs as short chords, from where the interpreter starts.
struct ToolMove {
    bool rapid = false;
    std::vector<double> x, y, z;
};

// The program's lines numbered N1, N2, ... ("%" lines as they are), so that rs274's calls name the block
// they come from.
inline std::vector<std::string> Numbered(const std::vector<std::string>& program) {
    std::vector<std::string> numbered;
    for (size_t i = 0; i < program.size(); ++i) {
        numbered.push_back(program[i]);
        if (program[i] != "%") numbered.back().insert(0, 'N' + std::to_string(i + 1) + ' ');
    }
    return numbered;
}

// The direction from (cx, cy) of the end of the last arc block before block n of the program (numbered
// from 1): with compensation on rs274 issues each move as it reads the next block, so an arc's call names
// the block after its own. None where there is no such block or it writes no end.
inline std::optional<double> ProgrammedEndAngle(const std::vector<std::string>& program, int n, double cx,
                                                double cy) {
    static const QRegularExpression word(R"(([XYRIJ])(-?[0-9.]+))");
    for (int k = std::min(n - 1, int(program.size())); k >= 1; --k) {
        std::optional<double> x, y;
        bool arc = false;
        for (auto it = word.globalMatch(QString::fromStdString(program[size_t(k - 1)])); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QChar letter = m.captured(1).front();
            if (letter == 'X') x = m.captured(2).toDouble();
            if (letter == 'Y') y = m.captured(2).toDouble();
            arc = arc || letter == 'R' || letter == 'I' || letter == 'J';
        }
        if (!arc) continue;
        if (!x || !y) return std::nullopt;
        return std::atan2(*y - cy, *x - cx);
    }
    return std::nullopt;
}

// The moves of the calls; with the program they were made from, numbered (Numbered), an arc whose end
// rs274 prints within a unit or so of its centre ends in the direction of the end its block programs:
// rs274 moves a compensated arc's end along the way from the centre to that end, and an arc the tool just
// fits to within a hair of the centre, too near it for the four decimals it prints to give the direction.
inline std::vector<ToolMove> ToolMoves(const QString& calls, const std::vector<std::string>& program = {}) {
    static const QRegularExpression call(
        R"((?:N(\d+) *)?(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)\(([^)]*)\))");
    std::vector<ToolMove> moves;
    double x = 0, y = 0, z = 0;
    for (auto it = call.globalMatch(calls); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList v = m.captured(3).split(',');
        ToolMove move;
        move.rapid = m.captured(2) == "STRAIGHT_TRAVERSE";
        move.x = {x}, move.y = {y}, move.z = {z};
        if (m.captured(2) == "ARC_FEED") {
            const double ex = v[0].toDouble(), ey = v[1].toDouble(), cx = v[2].toDouble(),
                         cy = v[3].toDouble();
            const int turn = v[4].toInt();
            // An end off the start's circle: the radius changes evenly along the way, as controls run it.
            const double ez = v[5].toDouble(), r = std::hypot(x - cx, y - cy),
                         rEnd = std::hypot(ex - cx, ey - cy);
            const double a0 = std::atan2(y - cy, x - cx);
            const std::optional<double> programmed =
                rEnd < 1.5 * PrintedUnit ? ProgrammedEndAngle(program, m.captured(1).toInt(), cx, cy)
                                         : std::nullopt;
            double sweep = programmed.value_or(std::atan2(ey - cy, ex - cx)) - a0;
            if (turn > 0) {
                while (sweep <= 1e-9) sweep += 2 * Pi;
            } else {
                while (sweep >= -1e-9) sweep -= 2 * Pi;
            }
            // Chords within a forty-thousandth of the radius and within a hundred-thousandth of a millimetre,
            // and within 0.00003 of large arcs: they lie inside the arc, and one a tenth of a written unit
            // inside would take the tool that much nearer a wall the arc runs round.
            const int n = std::max(2, int(std::fabs(sweep) * std::max({100.0, 10 * r, std::sqrt(r / 8e-5)})));
            for (int i = 1; i <= n; ++i) {
                const double a = a0 + sweep * i / n, radius = r + (rEnd - r) * i / n;
                move.x.push_back(cx + radius * std::cos(a));
                move.y.push_back(cy + radius * std::sin(a));
                move.z.push_back(z + (ez - z) * i / n);
            }
            x = ex, y = ey, z = ez;
        } else {
            x = v[0].toDouble(), y = v[1].toDouble(), z = v[2].toDouble();
            move.x.push_back(x), move.y.push_back(y), move.z.push_back(z);
        }
        moves.push_back(move);
    }
    return moves;
}

// The lines the tool centre runs along on the moves that run wholly at or below z: the feed moves, or
// every move. Moves that run on from one another make one line, which sweeps as their moves do at a
// fraction of the cost: the tool's circles at the joints were most of the work.
inline ClipperLib::Paths SweepLines(const std::vector<ToolMove>& moves, double z, bool rapidsToo) {
    ClipperLib::Paths lines;
    bool onFrom = false; // the move before is on a line
    for (const ToolMove& m : moves) {
        if ((m.rapid && !rapidsToo) || *std::max_element(m.z.begin(), m.z.end()) > z + 1e-6) {
            onFrom = false;
            continue;
        }
        if (!onFrom || lines.back().back() != Int(m.x[0], m.y[0])) lines.push_back({Int(m.x[0], m.y[0])});
        for (size_t i = 1; i < m.x.size(); ++i) lines.back().push_back(Int(m.x[i], m.y[i]));
        onFrom = true;
    }
    return lines;
}

// The line with the points left out that lie within `tolerance` of the chord past them (Douglas and
// Peucker): rs274's arcs come as hundreds of chords a radian.
inline ClipperLib::Path Thinned(const ClipperLib::Path& line, double tolerance) {
    if (line.size() < 3) return line;
    std::vector<bool> kept(line.size(), false);
    kept.front() = kept.back() = true;
    std::vector<std::pair<size_t, size_t>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        const double dx = double(line[b].X - line[a].X), dy = double(line[b].Y - line[a].Y),
                     length = std::hypot(dx, dy);
        size_t farthest = a;
        double most = tolerance * Scale;
        for (size_t i = a + 1; i < b; ++i) {
            const double px = double(line[i].X - line[a].X), py = double(line[i].Y - line[a].Y);
            const double d = length > 0 ? std::fabs(px * dy - py * dx) / length : std::hypot(px, py);
            if (d > most) most = d, farthest = i;
        }
        if (farthest == a) continue;
        kept[farthest] = true;
        spans.push_back({a, farthest});
        spans.push_back({farthest, b});
    }
    ClipperLib::Path thinned;
    for (size_t i = 0; i < line.size(); ++i)
        if (kept[i]) thinned.push_back(line[i]);
    return thinned;
}

// What of the area the tool of radius r leaves unswept along the centre lines, within twice the arc
// tolerance: the lines are thinned to it. A pocket's passes lie side by side and the clipper slows down
// with the edges it has side by side, so the area and the lines are halved, each half with the lines that
// come near it, until some 1,500 points are left in each.
inline void AddUnsweptThinned(const ClipperLib::Paths& area, const ClipperLib::Paths& lines, double r,
                              double arcTolerance, ClipperLib::Paths& unswept) {
    if (area.empty()) return;
    size_t points = 0;
    for (const ClipperLib::Path& line : lines) points += line.size();
    ClipperLib::Clipper bounds;
    bounds.AddPaths(area, ClipperLib::ptSubject, true);
    const ClipperLib::IntRect b = bounds.GetBounds();
    const ClipperLib::cInt width = b.right - b.left, height = b.bottom - b.top;
    if (points <= 1500 || std::max(width, height) < 8 * r * Scale) {
        const ClipperLib::Paths left =
            Clip(area, Offset(lines, r, ClipperLib::etOpenRound, arcTolerance), ClipperLib::ctDifference);
        unswept.insert(unswept.end(), left.begin(), left.end());
        return;
    }
    const ClipperLib::cInt margin = std::llround((r + 2 * arcTolerance) * Scale);
    for (int half = 0; half < 2; ++half) {
        ClipperLib::IntRect h = b;
        if (width >= height)
            (half == 0 ? h.right : h.left) = b.left + width / 2;
        else
            (half == 0 ? h.bottom : h.top) = b.top + height / 2;
        const ClipperLib::Path box{
            {h.left, h.top}, {h.right, h.top}, {h.right, h.bottom}, {h.left, h.bottom}};
        const ClipperLib::Path near{{h.left - margin, h.top - margin},
                                    {h.right + margin, h.top - margin},
                                    {h.right + margin, h.bottom + margin},
                                    {h.left - margin, h.bottom + margin}};
        const ClipperLib::Paths nearLines = RunsWithin(lines, near);
        AddUnsweptThinned(Clip(area, {box}, ClipperLib::ctIntersection), nearLines, r, arcTolerance, unswept);
    }
}

inline ClipperLib::Paths Unswept(const ClipperLib::Paths& area, ClipperLib::Paths lines, double r,
                                 double arcTolerance) {
    for (ClipperLib::Path& line : lines) line = Thinned(line, arcTolerance);
    ClipperLib::Paths unswept;
    AddUnsweptThinned(area, lines, r, arcTolerance, unswept);
    return unswept;
}

// Whether the point lies in the area (counter-clockwise outlines less clockwise holes).
inline bool InArea(const ClipperLib::Paths& area, const ClipperLib::IntPoint& p) {
    int winding = 0;
    for (const ClipperLib::Path& path : area)
        if (ClipperLib::PointInPolygon(p, path) != 0) winding += ClipperLib::Orientation(path) ? 1 : -1;
    return winding > 0;
}

// The lines the tool centre runs along below `top`, on every move.
inline ClipperLib::Paths CentreLinesBelow(const std::vector<ToolMove>& moves, double top) {
    ClipperLib::Paths lines;
    for (const ToolMove& m : moves) {
        ClipperLib::Path line;
        for (size_t i = 0; i < m.x.size(); ++i) {
            const bool below = m.z[i] < top;
            if (i > 0 && below != (m.z[i - 1] < top)) {
                // Where the move passes the top.
                const double t = (top - m.z[i - 1]) / (m.z[i] - m.z[i - 1]);
                line.push_back(
                    Int(m.x[i - 1] + t * (m.x[i] - m.x[i - 1]), m.y[i - 1] + t * (m.y[i] - m.y[i - 1])));
            }
            if (below) line.push_back(Int(m.x[i], m.y[i]));
            if (!below && !line.empty()) {
                lines.push_back(line);
                line.clear();
            }
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// What of the centre lines runs outside the area; a straight plunge, a single point, included.
inline ClipperLib::Paths LeavesArea(const ClipperLib::Paths& lines, const ClipperLib::Paths& area) {
    ClipperLib::Paths outside = ClipOpen(lines, area, ClipperLib::ctDifference);
    // The clipper leaves out a path of one point.
    for (const ClipperLib::Path& line : lines)
        if (std::all_of(line.begin(), line.end(), [&](const auto& p) { return p == line[0]; }) &&
            !InArea(area, line[0]))
            outside.push_back(line);
    return outside;
}

// The point of the lines (or outlines) farthest from the edges of the boundary, and that distance: how far
// a cut reaches behind a wall. Each stretch is looked at in tenths, some 200 of them at the most.
struct FarthestPoint {
    double distance = 0, x = 0, y = 0;
};

inline FarthestPoint FarthestFrom(const ClipperLib::Paths& lines, const ClipperLib::Paths& boundary) {
    size_t count = 0;
    for (const ClipperLib::Path& line : lines) count += line.size();
    const size_t stride = std::max<size_t>(1, count / 200);
    const auto distance = [&](double x, double y) {
        double nearest = 1e300;
        for (const ClipperLib::Path& edge : boundary)
            for (size_t i = 0; i < edge.size(); ++i) {
                const ClipperLib::IntPoint &a = edge[i], &b = edge[(i + 1) % edge.size()];
                const double ax = a.X / Scale, ay = a.Y / Scale, dx = b.X / Scale - ax, dy = b.Y / Scale - ay;
                const double length = dx * dx + dy * dy;
                const double t =
                    length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0) : 0.0;
                nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
            }
        return nearest;
    };
    FarthestPoint farthest;
    size_t seen = 0;
    for (const ClipperLib::Path& line : lines)
        for (size_t i = 0; i < line.size(); ++i, ++seen) {
            if (seen % stride != 0) continue;
            const ClipperLib::IntPoint &a = line[i], &b = line[std::min(i + 1, line.size() - 1)];
            for (int k = 0; k < (a == b ? 1 : 10); ++k) {
                const double x = (a.X + (b.X - a.X) * k / 10.0) / Scale,
                             y = (a.Y + (b.Y - a.Y) * k / 10.0) / Scale;
                if (const double d = distance(x, y); d > farthest.distance) farthest = {d, x, y};
            }
        }
    return farthest;
}

// The separate pieces of an area (counter-clockwise outlines less clockwise holes), each an outline
// with its holes.
inline std::vector<ClipperLib::Paths> PiecesOf(const ClipperLib::Paths& area) {
    ClipperLib::Clipper c;
    c.AddPaths(area, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    c.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<ClipperLib::Paths> pieces;
    std::vector<const ClipperLib::PolyNode*> outlines(tree.Childs.begin(), tree.Childs.end());
    while (!outlines.empty()) {
        const ClipperLib::PolyNode* outline = outlines.back();
        outlines.pop_back();
        ClipperLib::Paths piece{outline->Contour};
        for (const ClipperLib::PolyNode* hole : outline->Childs) {
            piece.push_back(hole->Contour);
            outlines.insert(outlines.end(), hole->Childs.begin(), hole->Childs.end());
        }
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace cam_test
