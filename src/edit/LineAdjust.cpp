/*
 * Moves one end of a line or arc along its own line or circle, to a boundary or by a typed amount.
 * AdjustElement works on a copy of the geometry: LineEndChoice or ArcEndChoice says which end
 * moves, AdjustLine or AdjustArc finds its new place, and the element is written only when no
 * fault came back. The choice rests on the visible window, which must be in drawing coordinates,
 * as VisibleWindow returns it. A circle takes the arc's path once a small gap has opened it.
 */
#include "edit/LineAdjust.h"

#include "core/Helpers.h"
#include "create/DraftingFrame.h"
#include "display/DrawView.h"
#include "document/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double MaxTypedDegrees = 180;

double DirectionFrom(tgPoint c, tgPoint p) {
    return QuadToAngle(QuadOfVector(c.X, c.Y, p.X, p.Y));
}

// The angles at which the edges of the window cut the arc's circle inside its span, brought into the
// arc's own angle range so that they sort along the arc.
std::vector<double> WindowCrossings(const TrapWindow& w, const ArcGeom& arc) {
    const std::array<LineGeom, 4> edges{{{w.XMin, w.YMin, w.XMin, w.YMax},
                                         {w.XMin, w.YMax, w.XMax, w.YMax},
                                         {w.XMax, w.YMin, w.XMax, w.YMax},
                                         {w.XMin, w.YMin, w.XMax, w.YMin}}};
    std::vector<double> angles;
    for (const LineGeom& edge : edges) {
        std::array<tgPoint, 2> p;
        // An edge that merely touches the circle does not cut the arc into pieces, so one common
        // point is passed over like none.
        if (CrossLineCircle(edge.X1, edge.Y1, edge.X2, edge.Y2, arc.CX, arc.CY, arc.R, p[0].X, p[0].Y, p[1].X,
                            p[1].Y) != 2)
            continue;
        for (const tgPoint& q : p) {
            if (!FootInSegment(edge.X1, edge.Y1, edge.X2, edge.Y2, q.X, q.Y) ||
                !InArcSpan(arc.CX, arc.CY, arc.Start, arc.End, q.X, q.Y))
                continue;
            // Directions come in 0 .. 2 pi, an arc through angle 0 starts below 0.
            double a = DirectionFrom({arc.CX, arc.CY}, q);
            while (a >= arc.Start + FullTurn) a -= FullTurn;
            while (a < arc.Start) a += FullTurn;
            // For an arc from -0.5 to 1, a crossing in direction 6.0 is stored as 6.0 - 6.283 =
            // -0.283. Left at 6.0 it would sort behind the arc's end.
            angles.push_back(a);
        }
    }
    return angles;
}

tgPoint OnCircle(const ArcGeom& arc, double angle) {
    return {arc.CX + arc.R * std::cos(angle), arc.CY + arc.R * std::sin(angle)};
}

// The crossing nearer to `near` of two, the only one of one.
tgPoint Nearer(int count, tgPoint a, tgPoint b, tgPoint near) {
    if (count == 1) return a;
    tgPoint p;
    NearerPoint(a.X, a.Y, b.X, b.Y, near.X, near.Y, p.X, p.Y);
    return p;
}

// A boundary taken as a whole line through two points.
struct BoundaryLine {
    tgPoint A, B;
};

BoundaryLine WholeLine(const tgDrawBase& line) {
    const auto g = line.Geometry<LineGeom>();
    return {{g.X1, g.Y1}, {g.X2, g.Y2}};
}

bool IsRound(const tgDrawBase& b) {
    return b.Kind == ekCircle || b.Kind == ekArc;
}

AdjustFault AdjustLine(LineGeom& line, bool second, const AdjustTarget& target) {
    double ux, uy;
    UnitVector(line.X1, line.Y1, line.X2, line.Y2, ux, uy);
    tgPoint to;
    if (target.Amount) {
        // The unit vector points from the first end to the second, so the sign makes a positive
        // amount lengthen at either end. With 5, a line from 0,0 to 10,0 gets its second end at
        // 15,0 or its first at -5,0; with -5 it is shortened.
        const double sign = second ? 1 : -1;
        const tgPoint from = second ? tgPoint{line.X2, line.Y2} : tgPoint{line.X1, line.Y1};
        to = {from.X + sign * *target.Amount * ux, from.Y + sign * *target.Amount * uy};
    } else if (IsRound(target.Boundary)) {
        const auto c = target.Boundary.Geometry<ArcGeom>();
        tgPoint a, b;
        const int n =
            CrossLineCircle(line.X1, line.Y1, line.X2, line.Y2, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y);
        if (n == 0) return AdjustFault::NoResult;
        to = Nearer(n, a, b, target.Near);
    } else {
        // A point gives the perpendicular through it.
        const tgPoint p = ReferencePoint(target.Boundary);
        // The second point is set off at right angles to the line, so the crossing is the foot of
        // the perpendicular. For a line from 0,0 to 10,0 and the point 4,3 the edge runs from 4,3
        // to 4,-97, and the end moves to 4,0.
        const BoundaryLine edge = target.Boundary.Kind == ekLine
                                      ? WholeLine(target.Boundary)
                                      : BoundaryLine{p, {p.X + 100 * uy, p.Y - 100 * ux}};
        if (!CrossLineLine(line.X1, line.Y1, line.X2, line.Y2, edge.A.X, edge.A.Y, edge.B.X, edge.B.Y, to.X,
                           to.Y))
            return AdjustFault::Parallel;
    }
    LineGeom adjusted = line;
    (second ? adjusted.X2 : adjusted.X1) = to.X;
    (second ? adjusted.Y2 : adjusted.Y1) = to.Y;
    // A line without length is refused before the caller's line is touched.
    if (Distance(adjusted.X1, adjusted.Y1, adjusted.X2, adjusted.Y2) < GeomTolerance)
        return AdjustFault::NoResult;
    line = adjusted;
    return AdjustFault::None;
}

// The angle of the boundary's crossing with the arc's circle; false when they do not meet.
bool CrossingAngle(const ArcGeom& arc, const AdjustTarget& target, double& angle) {
    const tgDrawBase& b = target.Boundary;
    tgPoint p, q;
    int n;
    if (IsRound(b)) {
        const auto c = b.Geometry<ArcGeom>();
        n = CrossCircleCircle(arc.CX, arc.CY, arc.R, c.CX, c.CY, c.R, p.X, p.Y, q.X, q.Y);
    } else {
        // A point gives the line through it and the centre (a point on the centre one off to its right).
        tgPoint a = ReferencePoint(b);
        // A point on the centre gives no direction. Shifted by 100 in X it gives the horizontal
        // line through the centre.
        if (Distance(a.X, a.Y, arc.CX, arc.CY) < GeomTolerance) a.X += 100;
        const BoundaryLine edge = b.Kind == ekLine ? WholeLine(b) : BoundaryLine{a, {arc.CX, arc.CY}};
        n = CrossLineCircle(edge.A.X, edge.A.Y, edge.B.X, edge.B.Y, arc.CX, arc.CY, arc.R, p.X, p.Y, q.X,
                            q.Y);
    }
    if (n == 0) return false;
    // A line through the centre meets the circle on two opposite sides, so target.Near decides
    // which of them the end goes to.
    angle = DirectionFrom({arc.CX, arc.CY}, Nearer(n, p, q, target.Near));
    return true;
}

AdjustFault AdjustArc(ArcGeom& arc, bool endAngle, const AdjustTarget& target) {
    double start = arc.Start, end = arc.End;
    if (target.Amount) {
        // The limit holds for shortening as well: -180 is accepted, -181 is not.
        if (std::fabs(*target.Amount) > MaxTypedDegrees) return AdjustFault::AngleTooLarge;
        // A positive amount widens the arc at either end: 30 degrees turn an arc from 0 to 90 into
        // 0 to 120 or -30 to 90.
        if (endAngle)
            end += DegToRad(*target.Amount);
        else
            start -= DegToRad(*target.Amount);
    } else {
        double a;
        if (!CrossingAngle(arc, target, a)) return AdjustFault::NoResult;
        (endAngle ? end : start) = a;
    }
    // Refuses an arc that would vanish or close into a full circle. A crossing angle may be
    // smaller than the kept start, since the angles are normalized only afterwards, hence the
    // absolute value.
    const double span = std::fabs(end - start);
    if (span < GeomTolerance || std::fabs(span - FullTurn) < GeomTolerance) return AdjustFault::NoResult;
    NormalizeArc(start, end);
    arc.Start = start;
    arc.End = end;
    return AdjustFault::None;
}

} // namespace

TrapWindow VisibleWindow(const DrawView& view) {
    tgPoint topLeft, bottomRight;
    view.ScreenToWorld(static_cast<int>(view.ClipLeft), static_cast<int>(view.ClipTop), topLeft.X, topLeft.Y);
    view.ScreenToWorld(static_cast<int>(view.ClipRight), static_cast<int>(view.ClipBottom), bottomRight.X,
                       bottomRight.Y);
    return TrapWindow::FromCorners(topLeft, bottomRight);
}

bool LineEndChoice(const TrapWindow& visible, const LineGeom& line, tgPoint pick) {
    // Clipping a copy lets the visible ends stand for the real ones. With a line from X = 0 to
    // 1000, a view from 0 to 100 and a pick at 80, the distances are 80 and 20, so the second end
    // moves; unclipped, 80 against 920 would choose the first.
    LineGeom part = line;
    if (!ClipSegmentToRect(visible.XMin, visible.YMax, visible.XMax, visible.YMin, part.X1, part.Y1, part.X2,
                           part.Y2))
        return false;
    return Distance(part.X1, part.Y1, pick.X, pick.Y) >= Distance(part.X2, part.Y2, pick.X, pick.Y);
}

bool ArcEndChoice(const TrapWindow& visible, const ArcGeom& arc, tgPoint pick) {
    std::vector<double> cuts = WindowCrossings(visible, arc);
    struct Piece {
        double Start, End, Dist;
    };
    std::vector<Piece> pieces;
    // Without a cut the arc is one piece, whose distance is never compared.
    if (cuts.empty()) {
        pieces.push_back({arc.Start, arc.End, 0});
    } else {
        // The arc's end closes the last piece: cuts at 1 and 2 in an arc from 0 to 3 give 0-1, 1-2
        // and 2-3. Pieces outside the window compete as well.
        cuts.push_back(arc.End);
        std::sort(cuts.begin(), cuts.end());
        double from = arc.Start;
        for (double to : cuts) {
            pieces.push_back({from, to, DistToArc(arc.CX, arc.CY, arc.R, from, to, pick.X, pick.Y)});
            from = to;
        }
        // The stable sort keeps equally near pieces in their order along the arc.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Piece& a, const Piece& b) { return a.Dist < b.Dist; });
    }
    const tgPoint s = OnCircle(arc, pieces[0].Start), e = OnCircle(arc, pieces[0].End);
    return Distance(s.X, s.Y, pick.X, pick.Y) >= Distance(e.X, e.Y, pick.X, pick.Y);
}

AdjustFault AdjustElement(tgDrawBase& element, tgPoint pick, const AdjustTarget& target,
                          const TrapWindow& visible, double circleGap) {
    if (element.Kind == ekLine) {
        auto line = element.Geometry<LineGeom>();
        const AdjustFault fault = AdjustLine(line, LineEndChoice(visible, line, pick), target);
        if (fault == AdjustFault::None) element.SetGeometry(line);
        return fault;
    }
    // Every kind but a line is read as arc geometry, so the caller must pass only lines, circles
    // and arcs.
    auto arc = element.Geometry<ArcGeom>();
    if (element.Kind == ekCircle) {
        arc.Start = 0;
        arc.End = FullTurn;
        // The gap keeps the two ends apart. In a circle wholly in view, a pick below the centre is
        // nearer to the end just short of 2 pi, and one above it nearer to the start just past 0;
        // without the gap both would be practically one point.
        if (pick.Y < arc.CY)
            arc.End = FullTurn - circleGap;
        else
            arc.Start = circleGap;
    }
    const AdjustFault fault = AdjustArc(arc, ArcEndChoice(visible, arc, pick), target);
    if (fault != AdjustFault::None) return fault;
    // The kind changes only after success, so a circle that could not be adjusted stays a circle.
    element.Kind = ekArc;
    element.SetGeometry(arc);
    return AdjustFault::None;
}
