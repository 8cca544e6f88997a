#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/TrimBreakCommands.h"

namespace {

// A piece shorter than this is refused by the document, so a break that would leave one is refused.
constexpr double ShortestPiece = 0.001;

constexpr int BreakableKinds = pmLine | pmCircle | pmArc;

// The cutter of step 2: a line through the given position, or the picked crossing element.
struct Cutter {
    bool IsLine = true;
    LineGeom L;
    ArcGeom C;
};

// A click or a point entity at q: the perpendicular through q to a line, the radius through q of a circle
// or arc (through a point beside its centre when q lies on it).
Cutter CutterThrough(const tgDrawBase& e, tgPoint& q) {
    if (e.Kind == ekLine) {
        const auto l = e.Geometry<LineGeom>();
        double ux, uy;
        UnitVector(l.X1, l.Y1, l.X2, l.Y2, ux, uy);
        return {true, {q.X, q.Y, q.X + 10 * uy, q.Y - 10 * ux}, {}};
    }
    const auto c = e.Geometry<ArcGeom>();
    if (Distance(c.CX, c.CY, q.X, q.Y) < GeomTolerance) q.X += 10;
    return {true, {c.CX, c.CY, q.X, q.Y}, {}};
}

// The cut point on the element, or the message that says why there is none.
int CutPoint(const tgDrawBase& e, const Cutter& cutter, tgPoint q, tgPoint& x) {
    tgPoint a, b;
    int n;
    if (e.Kind == ekLine) {
        const auto l = e.Geometry<LineGeom>();
        if (cutter.IsLine) {
            const LineGeom& k = cutter.L;
            return CrossLineLine(l.X1, l.Y1, l.X2, l.Y2, k.X1, k.Y1, k.X2, k.Y2, x.X, x.Y) ? 0 : 0x7023;
        }
        n = CrossLineCircle(l.X1, l.Y1, l.X2, l.Y2, cutter.C.CX, cutter.C.CY, cutter.C.R, a.X, a.Y, b.X, b.Y);
    } else {
        const auto c = e.Geometry<ArcGeom>();
        const LineGeom& k = cutter.L;
        n = cutter.IsLine ? CrossLineCircle(k.X1, k.Y1, k.X2, k.Y2, c.CX, c.CY, c.R, a.X, a.Y, b.X, b.Y)
                          : CrossCircleCircle(cutter.C.CX, cutter.C.CY, cutter.C.R, c.CX, c.CY, c.R, a.X, a.Y,
                                              b.X, b.Y);
    }
    if (n == 0) return 0x7024;
    x = a;
    if (n == 2) NearerPoint(a.X, a.Y, b.X, b.Y, q.X, q.Y, x.X, x.Y);
    return 0;
}

// Whether x lies inside the element, clear of its ends; a line's end piece must also be long enough to
// be kept.
bool CutsInside(const tgDrawBase& e, tgPoint x) {
    if (e.Kind == ekLine) {
        const auto l = e.Geometry<LineGeom>();
        return FootInSegment(l.X1, l.Y1, l.X2, l.Y2, x.X, x.Y) &&
               Distance(l.X1, l.Y1, x.X, x.Y) > GeomTolerance &&
               Distance(l.X2, l.Y2, x.X, x.Y) >= ShortestPiece;
    }
    const auto c = e.Geometry<ArcGeom>();
    double sx, sy, fx, fy;
    QuadPointOnCircle(c.CX, c.CY, c.R, AngleToQuad(c.Start), sx, sy);
    QuadPointOnCircle(c.CX, c.CY, c.R, AngleToQuad(c.End), fx, fy);
    return InArcSpan(c.CX, c.CY, c.Start, c.End, x.X, x.Y) && Distance(sx, sy, x.X, x.Y) > GeomTolerance &&
           Distance(fx, fy, x.X, x.Y) > GeomTolerance;
}

// The element keeps its part up to x, a new one with its attributes takes the rest.
void BreakAt(CommandEngine& form, const tgDrawBase& e, tgPoint x) {
    const int index = form.Pick1Index;
    int piece;
    if (e.Kind == ekLine) {
        const auto l = e.Geometry<LineGeom>();
        ChangeEntity(form, index, [x](tgDrawBase& changed) {
            auto g = changed.Geometry<LineGeom>();
            g.X2 = x.X;
            g.Y2 = x.Y;
            changed.SetGeometry(g);
        });
        piece = form.AddLine(e.Color, e.LineType, e.LineWidth, x.X, x.Y, l.X2, l.Y2, true);
    } else {
        const auto c = e.Geometry<ArcGeom>();
        double a = QuadToAngle(QuadOfVector(c.CX, c.CY, x.X, x.Y));
        if (a > c.End) a -= FullTurn;
        ChangeEntity(form, index, [a, &c](tgDrawBase& changed) {
            ArcGeom g = c;
            g.End = a;
            changed.Kind = ekArc;
            changed.SetGeometry(g);
        });
        piece = form.AddArc(e.Color, e.LineType, e.LineWidth, c.CX, c.CY, c.R, a, c.End, true);
    }
    JournalAdded(form, piece);
    form.DrawCutMark(x.X, x.Y);
}

void TakeBreakPosition(CommandEngine& form, int event) {
    tgPoint q{form.InputX, form.InputY};
    const int picked = PickedIndex(form, event, pmPoint | BreakableKinds);
    if (event != evPoint && picked < 0) return RefuseEvent();
    tgDrawBase e = form.Pick1Elem;
    if (e.Kind == ekCircle) {
        // A circle is cut as the arc from 0 to 2 pi, so the other cut is its seam at angle 0.
        auto g = e.Geometry<ArcGeom>();
        g.Start = 0;
        g.End = FullTurn;
        e.SetGeometry(g);
    }
    Cutter cutter;
    if (picked >= 0 && form.Entities[picked].Kind != ekPoint) {
        const tgDrawBase& k = form.Entities[picked];
        cutter.IsLine = k.Kind == ekLine;
        cutter.L = k.Geometry<LineGeom>();
        cutter.C = k.Geometry<ArcGeom>();
    } else {
        if (picked >= 0) q = ReferencePoint(form.Entities[picked]);
        cutter = CutterThrough(e, q);
    }
    tgPoint x;
    int error = CutPoint(e, cutter, q, x);
    if (error == 0 && !CutsInside(e, x)) error = 0x7024;
    if (error != 0) return ShowOpErrorMsg(error);
    BreakAt(form, e, x);
    Restart(form);
}

} // namespace

void BreakCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x7021, BreakableKinds | pmCurLayer, 0);
        Step(form) = 1;
        return;
    case 1: {
        const int picked = PickedIndex(form, event, BreakableKinds);
        if (picked < 0) return RefuseEvent();
        form.Pick1Index = picked;
        form.Pick1Elem = form.Entities[picked];
        form.Pick1Pt = {form.InputX, form.InputY};
        AskFor(form, 0x7022, pmPoint | BreakableKinds | pmEmptyClick, 0);
        Step(form) = 2;
        return;
    }
    case 2:
        return TakeBreakPosition(form, event);
    default:
        return RefuseEvent();
    }
}
