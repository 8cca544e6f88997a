/*
 * Measures how far the pointer is from the shapes an entity is made of, and finds the point to
 * snap to on an annotation. Curved shapes without a direct formula are cut into short chords, and
 * the smallest segment distance wins. Each search starts from NoPickDistance, which is also the
 * answer when there is nothing to measure. DistToDrawBuf and SnapOnAnnotation work on the items in
 * DrawBuf, so the entity in question must be expanded into it first; SnapOnAnnotation does that
 * itself.
 */
#include "display/BezierCurve.h"
#include "document/Geometry.h"
#include "engine/PickView.h"

#include <algorithm>
#include <cmath>

namespace {

// A chord strays from a circle by at most 1 - cos(2.5°) of the radius, about 0.1 for a radius of
// 100.
constexpr double EllipseChord = 0.0872664625997164739; // 5 degrees

double SegmentDist(const tgPoint& a, const tgPoint& b, double px, double py) {
    return DistToSegment(a.X, a.Y, b.X, b.Y, px, py);
}

} // namespace

// A point at the centre gives no direction, so the +X side is taken. Otherwise, with centre (0, 0)
// and radius 5, a pointer at (6, 8) gives (3, 4).
tgPoint PickView::OnCircleTowards(double cx, double cy, double r, double x, double y) {
    double ux, uy;
    UnitVector(cx, cy, x, y, ux, uy);
    if (ux == 0 && uy == 0) ux = 1;
    return {cx + r * ux, cy + r * uy};
}

// Crosses the line with its perpendicular through the point. For (0, 0)-(10, 0) and the point (3,
// 4), the perpendicular runs from (3, 104) to (3, -96) and the foot is (3, 0). Returns false when
// there is no crossing, as for a line of no length.
bool PickView::FootOnInfiniteLine(double x1, double y1, double x2, double y2, double x, double y,
                                  tgPoint& foot) {
    double ux, uy;
    UnitVector(x1, y1, x2, y2, ux, uy);
    return CrossLineLine(x1, y1, x2, y2, x - 100 * uy, y + 100 * ux, x + 100 * uy, y - 100 * ux, foot.X,
                         foot.Y) != 0;
}

PickView::PickView(const CurrentAttributes& attributes, const ConfigSettings& settings)
    : DisplayTop(attributes, settings) {}

double PickView::DistToEllipse(double cx, double cy, double rotation, double axis1, double axis2, double t0,
                               double t1, double px, double py) const {
    // Stored angles come from files too: a range that is no number would never end the chords, and one
    // beyond a whole turn only runs over the same ellipse again.
    if (!std::isfinite(t0) || !std::isfinite(t1)) return NoPickDistance;
    LimitToOneTurn(t0, t1);
    // The stored axes are full lengths, the parametric form needs half of them.
    const double a = axis1 * 0.5, b = axis2 * 0.5;
    const bool turned = rotation != 0;
    const double cr = turned ? std::cos(rotation) : 1, sr = turned ? std::sin(rotation) : 0;
    auto at = [&](double t) {
        const double ex = a * std::cos(t), ey = b * std::sin(t);
        return turned ? tgPoint{cx + ex * cr - ey * sr, cy + ex * sr + ey * cr} : tgPoint{cx + ex, cy + ey};
    };
    double best = NoPickDistance;
    double t = t0;
    tgPoint prev = at(t0);
    for (;;) {
        t += EllipseChord;
        // The last chord is cut short to end exactly at t1, which also ends the loop: a range of 0
        // to 12 degrees is measured to 5, 10 and 12.
        if (t > t1) t = t1;
        const tgPoint cur = at(t);
        best = std::min(best, SegmentDist(prev, cur, px, py));
        if (t >= t1) return best;
        prev = cur;
    }
}

double PickView::DistToCurve(int block, int count, bool closed, double px, double py) const {
    if (block < 0 || block >= static_cast<int>(Curves.size())) return NoPickDistance;
    const int n = std::min(count, CurveBlockPoints);
    if (n < (closed ? 1 : 2)) return NoPickDistance;
    const tgP100& pts = Curves[block];
    double best = NoPickDistance;
    tgPoint prev = pts[0];
    for (int k = 0; k < CurveSpanCount(n, closed); ++k) {
        const BezierSpan span = CurveSpan(std::span(pts.data(), n), closed, k);
        // Starts at 1 because prev already holds the span's start: pts[0] at first, then the end
        // of the span before, reached at j = 20.
        for (int j = 1; j <= 20; ++j) {
            const tgPoint cur = BezierPoint(span, j * 0.05);
            best = std::min(best, SegmentDist(prev, cur, px, py));
            prev = cur;
        }
    }
    return best;
}

double PickView::DistToHatch(int list, double px, double py) const {
    if (list < 0 || list >= static_cast<int>(Hatches.size())) return NoPickDistance;
    double best = NoPickDistance;
    for (const tgP2& s : Hatches[list]) best = std::min(best, DistToSegment(s.X1, s.Y1, s.X2, s.Y2, px, py));
    return best;
}

// Measures to the four edges, so a pointer inside the box is not at distance 0: in the middle of a
// box 10 high and 40 wide it is 5 away.
double PickView::DistToTextBox(double x, double y, double angle, double h, std::string_view text, double px,
                               double py) const {
    if (text.empty()) return NoPickDistance;
    std::array<tgPoint, 4> c;
    TextBoxCorners(x, y, angle, h, text.size(), c);
    return std::min({NoPickDistance, SegmentDist(c[0], c[1], px, py), SegmentDist(c[1], c[2], px, py),
                     SegmentDist(c[2], c[3], px, py), SegmentDist(c[3], c[0], px, py)});
}

double PickView::DistToDrawBuf(double px, double py) const {
    double best = NoPickDistance;
    for (int i = 0; i < DrawBufCount; ++i) {
        const tgDrawBuf& item = DrawBuf[i];
        const auto& p = item.P;
        switch (item.Kind) {
        case dbLine:
            best = std::min(best, DistToSegment(p[0], p[1], p[2], p[3], px, py));
            break;
        // Dots count by their outline, even filled ones, just as filled triangles do by their
        // edges.
        case dbCircle:
        case dbDot:
        case dbFilledDot:
            best = std::min(best, DistToCircle(p[0], p[1], p[2], px, py));
            break;
        case dbArc:
            best = std::min(best, DistToArc(p[0], p[1], p[2], p[3], p[4], px, py));
            break;
        case dbTriangle:
        case dbFilledTriangle:
            best = std::min({best, DistToSegment(p[0], p[1], p[2], p[3], px, py),
                             DistToSegment(p[2], p[3], p[4], p[5], px, py),
                             DistToSegment(p[4], p[5], p[0], p[1], px, py)});
            break;
        case dbText:
            best = std::min(best, DistToTextBox(p[0], p[1], p[2], p[3], item.Text, px, py));
            break;
        default:
            break;
        }
    }
    return best;
}

// Overwrites DrawBuf with the expansion of this entity. x and y are set only when the result is
// true.
bool PickView::SnapOnAnnotation(int index, double px, double py, double& x, double& y) {
    if (index < 0 || index >= EntityCount) return false;
    const tgDrawBase& e = Entities[index];
    if (!e.IsAnnotation() || e.Kind == ekNote || !ExpandEntity(e, false)) return false;

    int nearest = -1;
    double best = 0;
    for (int i = 0; i < DrawBufCount; ++i) {
        const auto& p = DrawBuf[i].P;
        double d;
        switch (DrawBuf[i].Kind) {
        case dbLine:
            d = DistToSegment(p[0], p[1], p[2], p[3], px, py);
            break;
        case dbCircle:
            d = DistToCircle(p[0], p[1], p[2], px, py);
            break;
        case dbArc:
            d = DistToArc(p[0], p[1], p[2], p[3], p[4], px, py);
            break;
        default:
            // Texts, dots and triangles offer no snap point; skipping them also keeps the unset d
            // from being compared.
            continue;
        }
        // The first usable item is taken at any distance, and on a tie the earlier one stays.
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest < 0) return false;

    // The item is chosen by its real extent, but the point is taken on the whole circle or endless
    // line. For a line (0, 0)-(10, 0) and a pointer at (12, 1) the result is (12, 0), beyond the
    // end.
    const auto& p = DrawBuf[nearest].P;
    tgPoint at;
    if (DrawBuf[nearest].Kind != dbLine)
        at = OnCircleTowards(p[0], p[1], p[2], px, py);
    else if (!FootOnInfiniteLine(p[0], p[1], p[2], p[3], px, py, at))
        at = {p[0], p[1]}; // a line of no length has no direction: its point is the nearest
    x = at.X;
    y = at.Y;
    return true;
}
