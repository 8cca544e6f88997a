#include "edit/CornerFitting.h"

#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <algorithm>
#include <cmath>

namespace {

void StoreFitted(CommandEngine& form, const tgDrawBase& fitted, int index) {
    form.DrawEntity(index, pcScreen);
    form.Entities[index] = fitted;
    form.DrawEntity(index, fitted.Color);
}

// An element as a chamfer or fillet that meets it at x sees it: lengths along its own line or circle from
// x towards the corner cut off, the side away from r. The element runs from Near to Far (Near <= Far);
// the corner lies at Corner.
struct Reach {
    double Near, Far, Corner;
};

Reach LineReach(const LineGeom& g, tgPoint x, tgPoint r, tgPoint corner) {
    double ux, uy;
    UnitVector(g.X1, g.Y1, g.X2, g.Y2, ux, uy);
    if ((r.X - x.X) * ux + (r.Y - x.Y) * uy > 0) ux = -ux, uy = -uy;
    const auto along = [&](tgPoint p) { return (p.X - x.X) * ux + (p.Y - x.Y) * uy; };
    const double a = along({g.X1, g.Y1}), b = along({g.X2, g.Y2});
    return {std::min(a, b), std::max(a, b), along(corner)};
}

Reach ArcReach(const ArcGeom& g, tgPoint x, tgPoint r, tgPoint corner) {
    const double ax = std::atan2(x.Y - g.CY, x.X - g.CX);
    // The side cut off runs counter-clockwise from x when r lies clockwise of it; turn(p) is the angle
    // from x to the direction p counted that way round.
    const bool ccw = (r.X - x.X) * -std::sin(ax) + (r.Y - x.Y) * std::cos(ax) < 0;
    const auto turn = [&](double p) { return ccw ? p - ax : ax - p; };
    // Where the arc begins that way round, less than a turn from x; a hair behind x counts as behind.
    double near = g.R * std::fmod(turn(ccw ? g.Start : g.End), FullTurn);
    if (near < 0) near += g.R * FullTurn;
    if (near > g.R * FullTurn - GeomTolerance) near -= g.R * FullTurn;
    // The corner within half a turn either way: one behind x lies on the side that stays.
    const double toCorner =
        g.R * std::remainder(turn(std::atan2(corner.Y - g.CY, corner.X - g.CX)), FullTurn);
    return {near, near + g.R * (g.End - g.Start), toCorner};
}

// An element is used up when none of it lies beyond x on the side that stays, and either it ends at x
// or it lies wholly between x and the corner: lengthened, it would stand under the new line or arc.
bool UsedUp(const Reach& e) {
    return e.Near > -GeomTolerance && (e.Near < GeomTolerance || e.Far < e.Corner + GeomTolerance);
}

// A circle, or an arc of a whole turn, has no end to be used up from.
bool UsedUp(const tgDrawBase& element, tgPoint x, tgPoint r, tgPoint corner) {
    if (element.Kind == ekLine) return UsedUp(LineReach(element.Geometry<LineGeom>(), x, r, corner));
    const auto g = element.Geometry<ArcGeom>();
    if (element.Kind != ekArc || g.R * (FullTurn - (g.End - g.Start)) < GeomTolerance) return false;
    return UsedUp(ArcReach(g, x, r, corner));
}

} // namespace

void FitLineToPoint(CommandEngine& form, tgDrawBase line, tgPoint x, tgPoint r, int index) {
    auto g = line.Geometry<LineGeom>();
    bool moveEnd;
    if (FootInSegment(g.X1, g.Y1, g.X2, g.Y2, x.X, x.Y))
        moveEnd =
            DistToSegment(g.X1, g.Y1, x.X, x.Y, r.X, r.Y) < DistToSegment(x.X, x.Y, g.X2, g.Y2, r.X, r.Y);
    else
        moveEnd = Distance(g.X1, g.Y1, x.X, x.Y) >= Distance(g.X2, g.Y2, x.X, x.Y);
    (moveEnd ? g.X2 : g.X1) = x.X;
    (moveEnd ? g.Y2 : g.Y1) = x.Y;
    if (Distance(g.X1, g.Y1, g.X2, g.Y2) < GeomTolerance) return;
    line.SetGeometry(g);
    StoreFitted(form, line, index);
}

void FitArcToPoint(CommandEngine& form, tgDrawBase arc, tgPoint x, tgPoint q, tgPoint r, int index) {
    auto g = arc.Geometry<ArcGeom>();
    if (arc.Kind == ekCircle) {
        g.Start = 0;
        g.End = FullTurn;
    }
    double a = QuadToAngle(QuadOfVector(g.CX, g.CY, x.X, x.Y));
    const bool inSpan = InArcSpan(g.CX, g.CY, g.Start, g.End, x.X, x.Y);
    // A circle already opens at angle 0: with x there, both of its parts are the whole circle.
    if (arc.Kind == ekCircle && !inSpan) return;
    if (!inSpan) {
        double sx, sy, fx, fy;
        QuadPointOnCircle(g.CX, g.CY, g.R, AngleToQuad(g.Start), sx, sy);
        QuadPointOnCircle(g.CX, g.CY, g.R, AngleToQuad(g.End), fx, fy);
        if (Distance(fx, fy, q.X, q.Y) <= Distance(sx, sy, q.X, q.Y)) {
            g.End = a;
            if (a < g.Start) g.Start -= FullTurn;
        } else {
            g.Start = g.End < a ? a - FullTurn : a;
        }
    } else {
        if (a > g.End) a -= FullTurn;
        const double toStart = DistToArc(g.CX, g.CY, g.R, g.Start, a, r.X, r.Y);
        const double toEnd = DistToArc(g.CX, g.CY, g.R, a, g.End, r.X, r.Y);
        (toEnd <= toStart ? g.Start : g.End) = a;
    }
    if (g.R * std::fabs(g.Start - g.End) < GeomTolerance) {
        if (g.End >= FullTurn)
            g.Start = g.End - DegToRad(0.01);
        else
            g.End = g.Start + DegToRad(0.01);
    }
    NormalizeArc(g.Start, g.End);
    arc.Kind = ekArc;
    arc.SetGeometry(g);
    StoreFitted(form, arc, index);
}

void FitElementToPoint(CommandEngine& form, const tgDrawBase& element, tgPoint x, tgPoint q, tgPoint r,
                       int index) {
    if (element.Kind == ekLine)
        FitLineToPoint(form, element, x, r, index);
    else
        FitArcToPoint(form, element, x, q, r, index);
}

void FitOrDeleteElement(CommandEngine& form, const tgDrawBase& element, tgPoint x, tgPoint corner, tgPoint q,
                        tgPoint r, int index) {
    if (!UsedUp(element, x, r, corner)) return FitElementToPoint(form, element, x, q, r, index);
    form.DrawEntity(index, pcScreen);
    form.Entities[index].Deleted = 1;
}
