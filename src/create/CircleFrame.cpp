/*
 * Turns input into radii and circles for the commands that draw or change rounds. A radius step
 * writes its result straight to SharedRadius, and callers test it against MinRadius themselves.
 * Offered circles are shown as marks first, and one becomes an entity only on the click that
 * chooses it. The three-point sequence is driven by its caller's band, point store and make
 * function, so one set of steps can end in different figures.
 */
#include "create/CircleFrame.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "display/Circle3Points.h"
#include "document/Geometry.h"

#include <cmath>

namespace {

// The radius a picked element gives a circle about c clicked at q; r itself for kinds that give none.
double RadiusToElement(const tgDrawBase& e, tgPoint c, tgPoint q, double r) {
    switch (e.Kind) {
    case ekPoint:
    case ekSymbol:
    case ekEllipse: {
        const tgPoint p = ReferencePoint(e);
        return Distance(c.X, c.Y, p.X, p.Y);
    }
    case ekLine: {
        const auto l = e.Geometry<LineGeom>();
        // The signed distance depends on the side of the line the centre is on; a radius needs its
        // size only.
        return std::fabs(SignedDistToLine(l.X1, l.Y1, l.X2, l.Y2, c.X, c.Y));
    }
    case ekCircle:
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        const double d = Distance(c.X, c.Y, g.CX, g.CY);
        // With R 10 and a centre 4 from the middle, the radius is 6; a centre on the circle itself
        // gives 0.
        if (g.R >= d) return g.R - d;
        const double click = Distance(c.X, c.Y, q.X, q.Y);
        // With d 10 and R 3 the touching radii are 7 and 13. A click 8 from c misses them by 1 and
        // 5, so 7 is taken; at 10 both miss by 3 and 7 wins again.
        return std::fabs(d + g.R - click) >= std::fabs(d - g.R - click) ? d - g.R : d + g.R;
    }
    default:
        return r;
    }
}

} // namespace

bool TakeRadius(CommandEngine& form, int event, tgPoint centre) {
    const tgPoint q{form.InputX, form.InputY};
    switch (event) {
    case evInput:
        SharedRadius = std::fabs(form.InputValue);
        return true;
    case evSnap:
    case evPoint:
        SharedRadius = Distance(centre.X, centre.Y, q.X, q.Y);
        return true;
    case evPick:
        if (form.PickIndex >= 0 && form.PickIndex < form.EntityCount) {
            // A kind that gives no radius hands back the current SharedRadius, so such a pick
            // still counts as an answer.
            SharedRadius = RadiusToElement(form.Entities[form.PickIndex], centre, q, SharedRadius);
            return true;
        }
        break;
    }
    RefuseEvent();
    return false;
}

int AddCommandCircle(CommandEngine& form, tgPoint centre, double r) {
    const CurrentAttributes& current = form.Attributes();
    return form.AddCircle(form.LineColor(), current.CurLineType, current.CurLineWidth, centre.X, centre.Y, r,
                          true);
}

int AddCommandArc(CommandEngine& form, tgPoint centre, double r, double start, double end) {
    const CurrentAttributes& current = form.Attributes();
    return form.AddArc(form.LineColor(), current.CurLineType, current.CurLineWidth, centre.X, centre.Y, r,
                       start, end, true);
}

void OfferCircles(CommandEngine& form, const TouchingCircles& circles, int promptId) {
    // Marks left from before would otherwise show among the new candidates.
    form.ClearXorMarks();
    for (int i = 0; i < circles.Count(); ++i)
        form.AddXorMark(2, circles[i].C.X, circles[i].C.Y, circles[i].R, 0, FullTurn);
    OfferCandidates(form, promptId);
}

void ChooseCircle(CommandEngine& form, int event, TouchingCircles& circles) {
    if (event != evPoint) {
        RefuseEvent();
        return;
    }
    const double x = form.InputX, y = form.InputY;
    const TouchingCircle chosen =
        circles.Nearest([x, y](const TouchingCircle& t) { return DistToCircle(t.C.X, t.C.Y, t.R, x, y); });
    WithdrawCandidates(form);
    JournalAdded(form, AddCommandCircle(form, chosen.C, chosen.R));
    Restart(form);
}

void ThroughThreePointSteps(CommandEngine& form, int event, int hintId, ThroughBand band,
                            ThroughPoints& through, MakeThroughThree make) {
    // A hint id of 0x3030 gives prompts 0x3031 to 0x3033 and message 0x3034, so these ids must
    // stay consecutive.
    switch (Step(form)) {
    case 0:
        AskFor(form, hintId + 1, PointElements, ifSnap | ifPair);
        Step(form) = 1;
        break;
    case 1:
        if (!TakePoint(form, event, through.P1)) break;
        form.ShowPrompt(hintId + 2);
        (form.*band)(through.P1.X, through.P1.Y, pfStart);
        Step(form) = 2;
        break;
    case 2:
        if (!TakePointApart(form, event, through.P1, GeomTolerance, through.P2)) break;
        form.ShowPrompt(hintId + 3);
        (form.*band)(through.P2.X, through.P2.Y, pfSecond | pfDraw);
        Step(form) = 3;
        break;
    case 3: {
        tgPoint p3, c;
        double r;
        if (!TakePoint(form, event, p3)) break;
        const tgPoint p1 = through.P1, p2 = through.P2;
        // The third point has no distance check of its own, so this calculation decides whether a
        // circle exists. Either result restarts the command, and after a failure all three points
        // are asked for again.
        if (CalcCircle3Points(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, c.X, c.Y, r)) {
            form.EndPreview();
            make(form, through, p3, c, r);
        } else {
            ShowOpErrorMsg(hintId + 4);
        }
        Restart(form);
        break;
    }
    }
}
