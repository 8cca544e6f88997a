/*
 * Turns a pointer position into an exact point taken from the drawing's geometry. FindSnapPoint
 * reads the candidates in PickList, which must already be sorted nearest first, and tries its
 * rules in a fixed order until one returns a hit. SnapIntersection refills that same list itself,
 * sorts it and passes its crossing on through SetInputPoint; both get crossings from
 * CrossEntities. The GetPicked functions do not use the list: they start from the entity PickIndex
 * names and let the input point choose among its points.
 */
#include "display/EllipsePoint.h"
#include "document/Geometry.h"
#include "engine/PickView.h"
#include "platform/Cursors.h"
#include "platform/KeyState.h"
#include "platform/UiService.h"

#include <cmath>

namespace {

// Callers read both kinds as ArcGeom, but take the start and end angles only after checking for
// ekArc; for a circle they use just centre and radius.
bool IsRound(const tgDrawBase& e) {
    return e.Kind == ekCircle || e.Kind == ekArc;
}

// Points and symbols are snapped to at their reference point.
bool HasReferencePoint(const tgDrawBase& e) {
    return e.Kind == ekPoint || e.Kind == ekSymbol;
}

tgPoint ReferencePoint(const tgDrawBase& e) {
    const auto g = e.Geometry<PointGeom>(); // the point, and a symbol's insertion point
    return {g.X, g.Y};
}

// The comparison is strict: a point exactly tol away does not count.
bool Within(tgPoint p, double x, double y, double tol) {
    return Distance(p.X, p.Y, x, y) < tol;
}

// The nearer of two crossing points; the second on a tie.
int Nearer(int count, tgPoint a, tgPoint b, double x, double y, tgPoint& point) {
    // With a count of 0 point is left untouched, so callers must test the returned count before
    // using it.
    if (count == 2)
        NearerPoint(a.X, a.Y, b.X, b.Y, x, y, point.X, point.Y);
    else if (count == 1)
        point = a;
    return count;
}

// The end points of an ellipse that does not close: an elliptic arc.
bool EllipseEnds(const EllipseGeom& g, tgPoint& start, tgPoint& end) {
    // Only the exact pair 0 and FullTurn counts as closed; start and end are then not written and
    // must not be used.
    if (g.Start == 0 && g.End == FullTurn) return false;
    start = EllipsePoint(g, g.Start);
    end = EllipsePoint(g, g.End);
    return true;
}

} // namespace

int PickView::CrossEntities(const tgDrawBase& a, const tgDrawBase& b, double x, double y,
                            tgPoint& point) const {
    tgPoint p1, p2;
    if (a.Kind == ekLine && b.Kind == ekLine) {
        const auto l = a.Geometry<LineGeom>(), m = b.Geometry<LineGeom>();
        return CrossLineLine(l.X1, l.Y1, l.X2, l.Y2, m.X1, m.Y1, m.X2, m.Y2, point.X, point.Y);
    }
    if ((a.Kind == ekLine && IsRound(b)) || (IsRound(a) && b.Kind == ekLine)) {
        // Sorting out which of the two is the line makes the result independent of the argument
        // order.
        const auto l = (a.Kind == ekLine ? a : b).Geometry<LineGeom>();
        const auto c = (a.Kind == ekLine ? b : a).Geometry<ArcGeom>();
        // A line can cross the circle twice, and the pointer decides: the x axis and a circle of
        // radius 5 about the origin meet at (-5, 0) and (5, 0), and a pointer at (4, 1) gets (5,
        // 0).
        const int n = CrossLineCircle(l.X1, l.Y1, l.X2, l.Y2, c.CX, c.CY, c.R, p1.X, p1.Y, p2.X, p2.Y);
        return Nearer(n, p1, p2, x, y, point);
    }
    if (IsRound(a) && IsRound(b)) {
        const auto c = a.Geometry<ArcGeom>(), d = b.Geometry<ArcGeom>();
        const int n = CrossCircleCircle(c.CX, c.CY, c.R, d.CX, d.CY, d.R, p1.X, p1.Y, p2.X, p2.Y);
        return Nearer(n, p1, p2, x, y, point);
    }
    return 0;
}

std::optional<SnapHit> PickView::FindSnapPoint(double x, double y, double tol, const SnapToggles& toggles,
                                               const tgPoint* base) {
    // The nearest candidate. Apart from the second reference point and the intersection rule,
    // everything below looks at this entity alone.
    const tgDrawBase& u = Entities[PickList[0].Index];
    auto hit = [](tgPoint p, int cursor) { return std::optional<SnapHit>(SnapHit{p.X, p.Y, cursor}); };

    // Reference points come first, whatever the toggles; with the on-element toggle an annotation
    // offers the point on its drawn lines and circles instead.
    if (!toggles.OnElement || !u.IsAnnotation()) {
        if (HasReferencePoint(u)) return hit(ReferencePoint(u), KeepCursor);
        // A point or symbol in second place still wins over all the toggle rules, for instance a
        // point drawn on a line that is slightly nearer the pointer. Candidates from the third on
        // are not asked for a reference point.
        if (PickCount >= 2) {
            const tgDrawBase& v = Entities[PickList[1].Index];
            if (HasReferencePoint(v)) return hit(ReferencePoint(v), crArrow);
        }
    } else {
        // When the annotation offers nothing, the search goes on with the toggle rules, without
        // having tried the reference points.
        SnapHit on{0, 0, Cursors::On};
        if (SnapOnAnnotation(PickList[0].Index, x, y, on.X, on.Y)) return on;
    }

    if (toggles.Perpendicular && base) {
        tgPoint p;
        bool found = false;
        if (u.Kind == ekLine) {
            const auto l = u.Geometry<LineGeom>();
            double ux, uy;
            UnitVector(l.X1, l.Y1, l.X2, l.Y2, ux, uy);
            // The second line runs from the base point at right angles to the entity; 100 only
            // sets its second point well apart from the first. For a line (0, 0)-(10, 0) and base
            // (3, 4), the unit vector is (1, 0), the second point (3, -96) and the foot (3, 0).
            found = CrossLineLine(l.X1, l.Y1, l.X2, l.Y2, base->X, base->Y, base->X + 100 * uy,
                                  base->Y - 100 * ux, p.X, p.Y) != 0;
        } else if (IsRound(u)) {
            // Where the line from the base point through the centre meets the circle.
            const auto c = u.Geometry<ArcGeom>();
            double ux, uy;
            const double d = UnitVector(base->X, base->Y, c.CX, c.CY, ux, uy);
            // A base point on the centre has no direction towards it, so there is no foot.
            // Otherwise the two meeting points lie d - R and d + R along the direction: base (0,
            // 0), centre (10, 0) and radius 3 give (7, 0) and (13, 0).
            if (d >= GeomTolerance) {
                NearerPoint(base->X + (d - c.R) * ux, base->Y + (d - c.R) * uy, base->X + (d + c.R) * ux,
                            base->Y + (d + c.R) * uy, x, y, p.X, p.Y);
                found = true;
            }
        }
        // The foot may lie beyond the line's ends or off the arc; only its distance to the pointer
        // counts. One that is too far does not end the search.
        if (found && Within(p, x, y, tol)) return hit(p, Cursors::Vertical);
    }

    if (toggles.Intersection && PickCount >= 2) {
        // The first candidate that crosses the nearest decides, even when its crossing lies too far.
        for (int k = 1; k < PickCount; ++k) {
            tgPoint p;
            if (CrossEntities(u, Entities[PickList[k].Index], x, y, p) == 0) continue;
            if (Within(p, x, y, tol)) return hit(p, Cursors::Cross);
            // Leaves only this loop, so the end point rule and those after it still get their
            // turn.
            break;
        }
    }

    if (toggles.EndPoint) {
        tgPoint start, end;
        bool ends = false;
        if (u.Kind == ekLine) {
            const auto l = u.Geometry<LineGeom>();
            start = {l.X1, l.Y1};
            end = {l.X2, l.Y2};
            ends = true;
        } else if (u.Kind == ekArc) {
            const auto c = u.Geometry<ArcGeom>();
            ArcEndPoints(c.CX, c.CY, c.R, c.Start, c.End, start.X, start.Y, end.X, end.Y);
            // An arc's start wins whenever it is near enough.
            if (Within(start, x, y, tol)) return hit(start, Cursors::Side);
            if (Within(end, x, y, tol)) return hit(end, Cursors::Side);
        } else if (u.Kind == ekEllipse) {
            ends = EllipseEnds(u.Geometry<EllipseGeom>(), start, end);
        }
        if (ends) {
            const double d1 = Distance(start.X, start.Y, x, y), d2 = Distance(end.X, end.Y, x, y);
            // The nearer end is returned, so it is enough that either distance is below tol; on a
            // tie the end wins.
            if (d1 < tol || d2 < tol) return hit(d1 >= d2 ? end : start, Cursors::Side);
        }
    }

    if (toggles.Quadrant && IsRound(u)) {
        // The quadrant points of the whole circle, on the arc or not.
        const auto c = u.Geometry<ArcGeom>();
        // The first point near enough wins, in the order +x, +y, -x, -y, without comparing
        // distances.
        for (const tgPoint p : {tgPoint{c.CX + c.R, c.CY}, tgPoint{c.CX, c.CY + c.R},
                                tgPoint{c.CX - c.R, c.CY}, tgPoint{c.CX, c.CY - c.R}})
            if (Within(p, x, y, tol)) return hit(p, Cursors::Pole);
    }

    if (toggles.Centre) {
        if (u.Kind == ekLine) {
            const auto l = u.Geometry<LineGeom>();
            double ux, uy;
            // UnitVector returns the length besides the direction, so the midpoint is half that
            // length from the first end.
            const double half = UnitVector(l.X1, l.Y1, l.X2, l.Y2, ux, uy) / 2;
            const tgPoint mid{l.X1 + ux * half, l.Y1 + uy * half};
            if (Within(mid, x, y, tol)) return hit(mid, Cursors::Center);
        } else if (IsRound(u)) {
            // The centre however far it lies.
            const auto c = u.Geometry<ArcGeom>();
            // Returning without a distance test also means that the on-element rule below is not
            // reached for a circle or arc while the centre toggle is on.
            return hit({c.CX, c.CY}, Cursors::ArcCenter);
        } else if (u.Kind == ekEllipse) {
            const auto g = u.Geometry<EllipseGeom>();
            return hit({g.CX, g.CY}, Cursors::ArcCenter);
        }
    }

    if (toggles.OnElement) {
        if (u.Kind == ekLine) {
            const auto l = u.Geometry<LineGeom>();
            tgPoint foot;
            // The foot may lie past the line's end, as long as it is within tol of the pointer.
            if (FootOnInfiniteLine(l.X1, l.Y1, l.X2, l.Y2, x, y, foot) && Within(foot, x, y, tol))
                return hit(foot, Cursors::On);
        } else if (IsRound(u)) {
            const auto c = u.Geometry<ArcGeom>();
            // The point is taken on the full circle, so near an arc's end it can lie just off the
            // drawn part.
            return hit(OnCircleTowards(c.CX, c.CY, c.R, x, y), Cursors::On);
        }
    }
    return std::nullopt;
}

bool PickView::SnapIntersection(int sx, int sy) {
    double wx, wy;
    ScreenToWorld(sx, sy, wx, wy);
    // The tolerance shrinks as the view is magnified: 16 pixels are 4.48 world units at ViewScale
    // 1 and 2.24 at 2.
    const double tol = PixelTolerance(16);
    const int pickMask = InputOfStep().PickMask;
    PickCount = 0;
    for (int i = 0; i < EntityCount && PickCount < PickListMax; ++i) {
        if (!Hoverable(i, pickMask)) continue;
        const tgDrawBase& e = Entities[i];
        double d;
        if (e.Kind == ekLine) {
            const auto l = e.Geometry<LineGeom>();
            // Nearness is measured to the segment as drawn, although CrossEntities later extends
            // it to an infinite line; two lines that stop just short of each other can therefore
            // still give a crossing.
            d = DistToSegment(l.X1, l.Y1, l.X2, l.Y2, wx, wy);
        } else if (IsRound(e)) {
            const auto c = e.Geometry<ArcGeom>();
            d = e.Kind == ekCircle ? DistToCircle(c.CX, c.CY, c.R, wx, wy)
                                   : DistToArc(c.CX, c.CY, c.R, c.Start, c.End, wx, wy);
        } else {
            continue;
        }
        if (d < tol) PickList[PickCount++] = {i, d};
    }
    PickCursor = 0;
    if (PickCount == 0) {
        Ui().Beep();
        return false;
    }
    // The search below relies on this order: it takes the first entry as one partner and tries the
    // others from near to far.
    SortCandidates();

    const tgDrawBase& first = Entities[PickList[0].Index];
    for (int k = 1; k < PickCount; ++k) {
        tgPoint p;
        if (CrossEntities(first, Entities[PickList[k].Index], wx, wy, p) == 0) continue;
        // The first candidate that crosses at all decides; if that crossing is too far away, no
        // other partner is tried and the input point stays as it was.
        if (!Within(p, wx, wy, tol)) return false;
        SetInputPoint(p.X, p.Y);
        DrawTargetMark(p.X, p.Y);
        return true;
    }
    return false;
}

void PickView::GetPickedEndPoint(double& x, double& y) {
    // PickNone, PickSnapPoint and PickGridPoint are negative, so this test also turns away a
    // pointer that offers no entity.
    if (PickIndex < 0 || PickIndex >= EntityCount) {
        Ui().Beep();
        return;
    }
    const tgDrawBase& e = Entities[PickIndex];
    double px, py;
    InputPoint(px, py);
    const bool shift = KeyState::ShiftDown();
    switch (e.Kind) {
    case ekLine: {
        const auto l = e.Geometry<LineGeom>();
        if (shift) {
            x = (l.X1 + l.X2) / 2;
            y = (l.Y1 + l.Y2) / 2;
        } else {
            NearerPoint(l.X1, l.Y1, l.X2, l.Y2, px, py, x, y);
        }
        return;
    }
    case ekArc: {
        const auto c = e.Geometry<ArcGeom>();
        if (shift) {
            x = c.CX;
            y = c.CY;
        } else {
            double sx, sy, ex, ey;
            ArcEndPoints(c.CX, c.CY, c.R, c.Start, c.End, sx, sy, ex, ey);
            // The end is passed first because NearerPoint gives the second point on a tie, which
            // makes the arc's start win.
            NearerPoint(ex, ey, sx, sy, px, py, x, y);
        }
        return;
    }
    case ekPoint:
    case ekCircle:
    case ekSymbol:
    case ekEllipse: {
        // Each stores its point, centre or insertion point first.
        const auto g = e.Geometry<PointGeom>();
        x = g.X;
        y = g.Y;
        return;
    }
    default:
        Ui().Beep();
        return;
    }
}

void PickView::GetPickedTangentPoint(double& x, double& y) {
    // Other kinds, and an index that names no entity, are left to GetPickedEndPoint, including its
    // beep.
    if (PickIndex < 0 || PickIndex >= EntityCount || !IsRound(Entities[PickIndex])) {
        GetPickedEndPoint(x, y);
        return;
    }
    const auto c = Entities[PickIndex].Geometry<ArcGeom>();
    if (KeyState::ShiftDown()) {
        x = c.CX;
        y = c.CY;
        return;
    }
    // Where a line of the band's direction touches the circle, on either side.
    double px, py;
    InputPoint(px, py);
    // The touching points lie one radius from the centre, at right angles to the direction (k, s).
    // With RubberAngle 0, centre (0, 0) and radius 5 they are (0, 5) and (0, -5).
    const double s = std::sin(RubberAngle), k = std::cos(RubberAngle);
    NearerPoint(c.CX - c.R * s, c.CY + c.R * k, c.CX + c.R * s, c.CY - c.R * k, px, py, x, y);
}
