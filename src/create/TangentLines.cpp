/*
 * Draws a line touching two elements: the command takes both, collects the possible tangents in
 * tangentCandidates, and either draws the only one or marks them all and waits for a point near
 * the wanted one. The first element and the candidates are kept at file level because later events
 * need them. Two points simply give the line joining them.
 */
#include "create/TangentLines.h"

#include "core/UserMessages.h"
#include "create/LineCommands.h"
#include "create/TangentElement.h"
#include "document/Geometry.h"

#include <cmath>

void CalcTangentsPointCircle(tgPoint p, tgPoint c, double r, SegmentCandidates& list) {
    const double dx = c.X - p.X, dy = c.Y - p.Y;
    const double o = dx * dx + dy * dy;
    // Also keeps the divisions by o below away from zero.
    if (o < GeomTolerance) return;
    const double t = o - r * r;
    if (t < -GeomTolerance) return;
    if (t >= GeomTolerance) {
        // b is the length of the tangent, and each tangent point is c plus k times (-r along p-c's
        // opposite, plus or minus b across it). With p (0,0), c (5,0) and r 3: o = 25, t = 16, b =
        // 4, k = 0.12, giving (3.2, 2.4) and (3.2, -2.4).
        const double b = std::sqrt(t), k = r / o;
        list.Add({p.X, p.Y, c.X + k * (-dy * b - r * dx), c.Y + k * (dx * b - r * dy)});
        list.Add({p.X, p.Y, c.X - k * (-dy * b + r * dx), c.Y - k * (dx * b + r * dy)});
        return;
    }
    // On the circle: the tangent at p itself.
    const double k = 100 * r / o;
    list.Add({p.X - k * dy, p.Y + k * dx, p.X + k * dy, p.Y - k * dx});
}

void CalcTangentCircleCircle(tgPoint c1, double r1, tgPoint c2, double r2, SegmentCandidates& list) {
    const double dx = c1.X - c2.X, dy = c1.Y - c2.Y;
    const double d2 = dx * dx + dy * dy;
    if (d2 < GeomTolerance) return;
    const double dr = r1 - r2;
    // The squared length of the tangent between its two touching points. It is not positive when
    // no tangent exists, and near zero the segment would have no usable direction, so circles that
    // just touch get none for that pairing.
    const double m = d2 - dr * dr;
    if (m <= GeomTolerance) return;
    const double s = std::sqrt(m);
    // The unit normal of the tangent; each touching point lies its signed radius along it. With c1
    // (0,0), r1 4, c2 (10,0), r2 -2: dr = 6, s = 8, the normal is (0.6, -0.8), and the inner
    // tangent runs from (2.4, -3.2) to (8.8, 1.6).
    const double nx = (-dx * dr - dy * s) / d2, ny = (-dy * dr + dx * s) / d2;
    list.Add({c1.X + r1 * nx, c1.Y + r1 * ny, c2.X + r2 * nx, c2.Y + r2 * ny});
}

namespace {

// What the command remembers between its steps, for the program run.
TangentElement firstElement;
SegmentCandidates tangentCandidates;

// What a tangent line sees of an element: as a tangent circle does, and an ellipse by its centre (no
// tangent touches a line).
TouchedShape ShapeOf(const CommandEngine& form, const TangentElement& element) {
    // Ellipses are caught here because TouchedShapeOf gives them kind Other.
    if (element.Index >= 0 && element.Index < form.EntityCount &&
        form.Entities[element.Index].Kind == ekEllipse)
        return {TouchedShape::Point, ReferencePoint(form.Entities[element.Index]), 0, {}};
    return TouchedShapeOf(form, element);
}

// A pair containing a line or an untouchable shape adds nothing, which ends in message 0x2083.
void FindTangents(const TouchedShape& a, const TouchedShape& b, SegmentCandidates& list) {
    using K = TouchedShape;
    if (a.Kind == K::Point && b.Kind == K::Point) {
        list.Add({a.C.X, a.C.Y, b.C.X, b.C.Y});
    } else if (a.Kind == K::Point && b.Kind == K::Circle) {
        CalcTangentsPointCircle(a.C, b.C, b.R, list);
    } else if (a.Kind == K::Circle && b.Kind == K::Point) {
        CalcTangentsPointCircle(b.C, a.C, a.R, list);
    } else if (a.Kind == K::Circle && b.Kind == K::Circle) {
        // Outer, inner, inner, outer.
        CalcTangentCircleCircle(a.C, a.R, b.C, b.R, list);
        // Negating both radii mirrors the tangent across the line of centres, so the four sign
        // pairings cover both outer and both inner ones.
        CalcTangentCircleCircle(a.C, -a.R, b.C, b.R, list);
        CalcTangentCircleCircle(a.C, a.R, b.C, -b.R, list);
        CalcTangentCircleCircle(a.C, -a.R, b.C, -b.R, list);
    }
}

void AddTangent(CommandEngine& form, const LineGeom& l) {
    JournalAdded(form, AddCommandLine(form, {l.X1, l.Y1}, {l.X2, l.Y2}));
}

} // namespace

void TangentLineCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x2081, TangentElements, 0);
        Step(form) = 1;
        break;
    case 1:
        if (!TakeTangentElement(form, event, firstElement)) break;
        form.ShowPrompt(0x2082);
        Step(form) = 2;
        break;
    case 2: {
        TangentElement second;
        if (!TakeTangentElement(form, event, second)) break;
        tangentCandidates.Clear();
        FindTangents(ShapeOf(form, firstElement), ShapeOf(form, second), tangentCandidates);
        const int count = tangentCandidates.Count();
        if (count == 0) {
            ShowOpErrorMsg(0x2083);
            Restart(form);
        } else if (count == 1) {
            AddTangent(form, tangentCandidates[0]);
            Restart(form);
        } else {
            form.ClearXorMarks();
            for (int i = 0; i < count; ++i) {
                const LineGeom& l = tangentCandidates[i];
                form.AddXorMark(1, l.X1, l.Y1, l.X2, l.Y2, 0);
            }
            OfferCandidates(form, 0x2084);
            Step(form) = 3;
        }
        break;
    }
    case 3: {
        if (event != evPoint) {
            RefuseEvent();
            break;
        }
        const double x = form.InputX, y = form.InputY;
        // Distance is measured to the marked segments, and no limit is set on how far away the
        // point may be.
        const LineGeom chosen = tangentCandidates.Nearest(
            [x, y](const LineGeom& l) { return DistToSegment(l.X1, l.Y1, l.X2, l.Y2, x, y); });
        WithdrawCandidates(form);
        AddTangent(form, chosen);
        Restart(form);
        break;
    }
    }
}
