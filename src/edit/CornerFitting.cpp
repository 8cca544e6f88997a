#include "edit/CornerFitting.h"

#include "display/PenCodes.h"
#include "document/Geometry.h"
#include "engine/CommandEngine.h"

#include <cmath>

namespace {

void StoreFitted(CommandEngine& form, const tgDrawBase& fitted, int index) {
    form.DrawEntity(index, pcScreen);
    form.Entities[index] = fitted;
    form.DrawEntity(index, fitted.Color);
}

// Whether r lies beyond the end `end` of an element that runs from there in the direction `into`.
bool Beyond(tgPoint end, double intoX, double intoY, tgPoint r) {
    return (r.X - end.X) * intoX + (r.Y - end.Y) * intoY < 0;
}

bool LineUsedUp(const LineGeom& g, tgPoint x, tgPoint r) {
    if (Distance(g.X1, g.Y1, x.X, x.Y) < GeomTolerance) return Beyond(x, g.X2 - g.X1, g.Y2 - g.Y1, r);
    if (Distance(g.X2, g.Y2, x.X, x.Y) < GeomTolerance) return Beyond(x, g.X1 - g.X2, g.Y1 - g.Y2, r);
    return false;
}

// An arc runs from its start counter-clockwise and from its end clockwise; one of a whole turn has no
// end to be used up from.
bool ArcUsedUp(const ArcGeom& g, tgPoint x, tgPoint r) {
    if (g.End - g.Start >= FullTurn - GeomTolerance) return false;
    const double a = QuadToAngle(QuadOfVector(g.CX, g.CY, x.X, x.Y));
    const auto at = [a](double angle) {
        return std::fabs(std::remainder(a - angle, FullTurn)) < GeomTolerance;
    };
    if (at(g.Start)) return Beyond(x, -std::sin(g.Start), std::cos(g.Start), r);
    if (at(g.End)) return Beyond(x, std::sin(g.End), -std::cos(g.End), r);
    return false;
}

bool UsedUp(const tgDrawBase& element, tgPoint x, tgPoint r) {
    if (element.Kind == ekLine) return LineUsedUp(element.Geometry<LineGeom>(), x, r);
    return element.Kind == ekArc && ArcUsedUp(element.Geometry<ArcGeom>(), x, r);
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
    if (std::fabs(g.Start - g.End) < GeomTolerance) {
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

void FitOrDeleteElement(CommandEngine& form, const tgDrawBase& element, tgPoint x, tgPoint q, tgPoint r,
                        int index) {
    if (!UsedUp(element, x, r)) return FitElementToPoint(form, element, x, q, r, index);
    form.DrawEntity(index, pcScreen);
    form.Entities[index].Deleted = 1;
}
