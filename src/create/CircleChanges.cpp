#include "core/UserMessages.h"
#include "create/CircleCommands.h"
#include "create/CircleFrame.h"
#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "document/Geometry.h"

#include <cmath>

namespace {

constexpr int RoundsOfLayer = pmCircle | pmArc | pmCurLayer;

// What the commands remember between their steps, for the program run.
int arcChanged = -1;       // 3100: the circle or ellipse picked
double lastStartAngle = 0; // 3100: degrees, as typed
double lastEndAngle = 0;
ArcGeom heldRound; // 3110, 3120: the geometry of the element held in SelIndex

// A circle, arc or ellipse gets the angles (radians) as its ends: a circle or arc becomes a circle for
// the whole turn from 0 and an arc for any other span, an ellipse keeps its kind.
void SetEnds(tgDrawBase& e, double start, double end) {
    if (e.Kind == ekEllipse) {
        auto g = e.Geometry<EllipseGeom>();
        g.Start = start;
        g.End = end;
        e.SetGeometry(g);
    } else {
        auto g = e.Geometry<ArcGeom>();
        g.Start = start;
        g.End = end;
        e.SetGeometry(g);
        e.Kind = start == 0 && end == FullTurn ? ekCircle : ekArc;
    }
}

// The picked circle or arc is held: taken out of the view until the change or the restart draws it
// again. False, after a beep, for any other event or element.
bool HoldPickedRound(CommandEngine& form, int event) {
    const int index = PickedIndex(form, event, pmCircle | pmArc);
    if (index < 0) {
        RefuseEvent();
        return false;
    }
    form.SelIndex = index;
    heldRound = form.Entities[index].Geometry<ArcGeom>();
    form.DrawEntity(index, pcScreen);
    return true;
}

// The held element changed to g, drawn again.
void ChangeHeldRound(CommandEngine& form, const ArcGeom& g) {
    const int index = form.SelIndex;
    if (form.PushUndo(uoChange, index)) form.EndUndoGroup();
    form.EndPreview();
    form.Entities[index].SetGeometry(g);
    form.DrawEntity(index, form.Entities[index].Color);
}

// The message of an end angle that gives no arc from start, 0 for one that does.
int EndAngleError(double start, double end) {
    if (std::fabs(end) > 360) return 0x3105;
    if (start > end) return 0x3106;
    if (std::fabs(end - start) >= 360) return 0x3107;
    if (std::fabs(end - start) < 0.0001) return 0x3108;
    return 0;
}

} // namespace

void ArcToCircleCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3091, pmArc | pmEllipse | pmCurLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedIndex(form, event, pmArc | pmEllipse);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        ChangeEntity(form, index, [](tgDrawBase& e) { SetEnds(e, 0, FullTurn); });
        Restart(form);
        break;
    }
    }
}

void CircleToArcCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3101, pmCircle | pmEllipse | pmCurLayer, 0);
        Step(form) = 1;
        break;
    case 1:
        arcChanged = PickedIndex(form, event, pmCircle | pmEllipse);
        if (arcChanged < 0) {
            RefuseEvent();
            break;
        }
        AskFor(form, 0x3102, 0, ifValue);
        form.SetRepeatValue(true, lastStartAngle);
        Step(form) = 2;
        break;
    case 2:
        if (!TakeTypedValue(event)) break;
        lastStartAngle = form.InputValue;
        if (std::fabs(lastStartAngle) > 360) {
            ShowOpErrorMsg(0x3103);
            break;
        }
        form.ShowPrompt(0x3104);
        form.SetRepeatValue(true, lastEndAngle);
        Step(form) = 3;
        break;
    case 3: {
        if (!TakeTypedValue(event)) break;
        lastEndAngle = form.InputValue;
        if (const int error = EndAngleError(lastStartAngle, lastEndAngle)) {
            ShowOpErrorMsg(error);
        } else {
            const double start = DegToRad(lastStartAngle), end = DegToRad(lastEndAngle);
            ChangeEntity(form, arcChanged, [start, end](tgDrawBase& e) { SetEnds(e, start, end); });
        }
        Restart(form);
        break;
    }
    }
}

void CenterMoveCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3201, RoundsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        if (!HoldPickedRound(form, event)) break;
        AskFor(form, 0x3202, PointElements, ifSnap | ifPair);
        form.PreviewMovedCircle(form.InputX, form.InputY, heldRound.R, heldRound.Start, heldRound.End,
                                pfStart | pfDraw);
        Step(form) = 2;
        break;
    }
    case 2: {
        tgPoint p;
        if (!TakePoint(form, event, p)) break;
        ArcGeom g = heldRound;
        g.CX = p.X;
        g.CY = p.Y;
        ChangeHeldRound(form, g);
        Restart(form);
        break;
    }
    }
}

void RadiusChangeCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x3301, RoundsOfLayer, 0);
        Step(form) = 1;
        break;
    case 1: {
        if (!HoldPickedRound(form, event)) break;
        const tgPoint centre{heldRound.CX, heldRound.CY};
        AskFor(form, 0x3302, PointElements, ifSnap | ifBase | ifValue, centre);
        form.PreviewRadius(centre.X, centre.Y, heldRound.Start, heldRound.End, pfStart | pfDraw);
        form.SetRepeatValue(true, SharedRadius);
        Step(form) = 2;
        break;
    }
    case 2: {
        if (!TakeRadius(form, event, {heldRound.CX, heldRound.CY})) break;
        if (SharedRadius < MinRadius) {
            RefuseEvent();
            break;
        }
        ArcGeom g = heldRound;
        g.R = SharedRadius;
        ChangeHeldRound(form, g);
        Restart(form);
        break;
    }
    }
}
