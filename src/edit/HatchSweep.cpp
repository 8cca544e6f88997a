/*
 * Fills the marked boundaries with parallel segments by stepping a long line across them.
 * SweepHatch copies the boundaries once, starts from their point farthest back against the
 * stepping direction, and at each position gathers the crossings in a fresh CrossingList, sorts
 * them along the line and joins them two by two. A line whose crossings cannot be paired is
 * shifted slightly and tried again. The first line that crosses nothing ends the sweep, and only
 * then does the result reach the caller's array.
 */
#include "edit/HatchSweep.h"

#include "document/Geometry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Stands for infinity: the distance of the reference point from the origin, and of the two points
// that define a hatch line from the sweep point.
constexpr double Far = 9999999;
constexpr double SampleStep = 0.087; // radians between the sampled points of an arc
// A whole turn's samples: an arc whose angles came from a file sampled no further.
constexpr int MaxArcSamples = 73;
constexpr int MaxCrossings = 31; // tested after each element, which adds at most two
constexpr size_t MaxSegments = 999;
constexpr double NudgeFraction = 0.01;
// A line through coinciding boundary edges stays unusable wherever it is moved.
constexpr int MaxNudges = 100;

// A boundary element: a line, or an arc (a circle runs from 0 to 2 pi).
struct Boundary {
    bool IsLine = false;
    LineGeom Line;
    ArcGeom Arc;
};

std::vector<Boundary> MarkedBoundaries(const DrawDocument& doc) {
    std::vector<Boundary> elements;
    for (int i = 0; i < doc.EntityCount; ++i) {
        const tgDrawBase& e = doc.Entities[i];
        if (!e.Mark || e.Deleted) continue;
        if (e.Kind == ekLine) {
            elements.push_back({true, e.Geometry<LineGeom>(), {}});
        } else if (e.Kind == ekCircle || e.Kind == ekArc) {
            Boundary b{false, {}, e.Geometry<ArcGeom>()};
            if (e.Kind == ekCircle) b.Arc.Start = 0, b.Arc.End = FullTurn;
            elements.push_back(b);
        }
    }
    return elements;
}

// The boundary point nearest to `far`: line ends and points sampled along the arcs; the first found
// of equally near points.
tgPoint NearestPoint(const std::vector<Boundary>& elements, tgPoint far) {
    tgPoint best;
    double bestDistance = INFINITY;
    auto offer = [&](double x, double y) {
        const double d = Distance(x, y, far.X, far.Y);
        if (d < bestDistance) bestDistance = d, best = {x, y};
    };
    for (const Boundary& b : elements) {
        if (b.IsLine) {
            offer(b.Line.X1, b.Line.Y1);
            offer(b.Line.X2, b.Line.Y2);
            continue;
        }
        const ArcGeom& a = b.Arc;
        double angle = a.Start;
        // A full circle takes all 73 samples: the last lies at 72 * 0.087 = 6.264, and the next,
        // at 6.351, would pass 2 pi.
        for (int k = 0; k < MaxArcSamples; ++k) {
            offer(a.CX + a.R * std::cos(angle), a.CY + a.R * std::sin(angle));
            angle += SampleStep;
            // Tested after the offer, so even an arc with End at or below Start gives one point.
            if (!(angle < a.End)) break;
        }
    }
    return best;
}

class CrossingList {
public:
    void Add(double x, double y) { points_[count_++] = {x, y}; }
    int Count() const { return count_; }
    const tgPoint& operator[](int i) const { return points_[i]; }

    // Nearest to `from` first; equal distances keep their order.
    void SortFrom(tgPoint from) {
        // Passes repeat until one swaps nothing. The comparison must stay strict: with <=, two
        // equally distant neighbours would be swapped for ever.
        for (bool exchanged = true; exchanged;) {
            exchanged = false;
            for (int i = 0; i + 1 < count_; ++i)
                if (DistanceFrom(from, points_[i + 1]) < DistanceFrom(from, points_[i])) {
                    std::swap(points_[i], points_[i + 1]);
                    exchanged = true;
                }
        }
    }
    // Pairs of crossings can be told apart: an even count, no two neighbours at one place.
    bool Usable() const {
        if (count_ % 2 != 0) return false;
        // Comparing neighbours is enough only after SortFrom, which puts crossings at one place
        // side by side.
        for (int i = 0; i + 1 < count_; ++i)
            if (Distance(points_[i].X, points_[i].Y, points_[i + 1].X, points_[i + 1].Y) < GeomTolerance)
                return false;
        return true;
    }

private:
    static double DistanceFrom(tgPoint a, tgPoint b) { return Distance(a.X, a.Y, b.X, b.Y); }

    // Add does not check the bound: the caller goes on with at most 31 entries and the next
    // element adds at most two, so 33 places suffice.
    std::array<tgPoint, MaxCrossings + 2> points_{};
    int count_ = 0;
};

// The crossing must lie on the boundary's own segment or span, within a tolerance, but is not
// tested against e1 and e2. A corner can therefore be reported by both of its lines, and Usable
// then rejects the hatch line.
void AddCrossings(const Boundary& b, tgPoint e1, tgPoint e2, CrossingList& list) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (b.IsLine) {
        const LineGeom& l = b.Line;
        if (CrossLineLine(l.X1, l.Y1, l.X2, l.Y2, e1.X, e1.Y, e2.X, e2.Y, x1, y1) &&
            FootInSegmentTol(l.X1, l.Y1, l.X2, l.Y2, x1, y1))
            list.Add(x1, y1);
        return;
    }
    const ArcGeom& a = b.Arc;
    const int n = CrossLineCircle(e1.X, e1.Y, e2.X, e2.Y, a.CX, a.CY, a.R, x1, y1, x2, y2);
    if (n >= 1 && InArcSpanTol(a.CX, a.CY, a.Start, a.End, x1, y1)) list.Add(x1, y1);
    if (n == 2 && InArcSpanTol(a.CX, a.CY, a.Start, a.End, x2, y2)) list.Add(x2, y2);
}

double Single(double v) {
    return static_cast<double>(static_cast<float>(v));
}

} // namespace

HatchResult SweepHatch(const DrawDocument& doc, double angleDegrees, double pitch, tgP2Array& segments) {
    const std::vector<Boundary> elements = MarkedBoundaries(doc);
    if (elements.empty()) return HatchResult::Done;
    const double t = DegToRad(angleDegrees);
    // At 0 degrees the lines run along +X and step towards +Y, and far lies far down the negative
    // Y axis. A square from 0,0 to 10,10 with pitch 3 is then hatched at Y = 3, 6 and 9; the line
    // at 12 crosses nothing.
    const tgPoint along{std::cos(t), std::sin(t)};
    const tgPoint across{std::cos(t + std::numbers::pi / 2), std::sin(t + std::numbers::pi / 2)};
    const tgPoint far{Far * std::cos(t - std::numbers::pi / 2), Far * std::sin(t - std::numbers::pi / 2)};
    tgPoint s = NearestPoint(elements, far);
    auto advance = [&](double distance) { s = {s.X + distance * across.X, s.Y + distance * across.Y}; };
    advance(pitch);

    tgP2Array found;
    for (int nudges = 0;;) {
        const tgPoint e1{s.X + Far * along.X, s.Y + Far * along.Y};
        const tgPoint e2{s.X - Far * along.X, s.Y - Far * along.Y};
        CrossingList crossings;
        for (const Boundary& b : elements) {
            AddCrossings(b, e1, e2, crossings);
            if (crossings.Count() > MaxCrossings) return HatchResult::TooManyCrossings;
        }
        if (crossings.Count() == 0) break;
        // e1 lies in the hatch direction, so at 0 degrees a segment across that square runs from X
        // = 10 to X = 0.
        crossings.SortFrom(e1);
        if (!crossings.Usable()) {
            if (++nudges > MaxNudges) return HatchResult::NoClearLine;
            advance(NudgeFraction * pitch);
            continue;
        }
        // The limit counts unusable lines in a row, not over the whole sweep.
        nudges = 0;
        // Usable has made the count even, so i + 1 stays within the list. Four crossings give the
        // segments 0-1 and 2-3; the stretch 1-2 lies outside.
        for (int i = 0; i < crossings.Count(); i += 2) {
            if (found.size() == MaxSegments) return HatchResult::TooManySegments;
            const tgPoint& a = crossings[i];
            const tgPoint& b = crossings[i + 1];
            found.push_back({Single(a.X), Single(a.Y), Single(b.X), Single(b.Y)});
        }
        advance(pitch);
    }
    // Replaces what the array held; the failing returns above leave it untouched.
    segments = std::move(found);
    return HatchResult::Done;
}
