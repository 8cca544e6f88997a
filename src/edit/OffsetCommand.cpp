#include "edit/OffsetCommand.h"

#include "cam/commands/ContourOffsetCommands.h"
#include "core/Program.h"
#include "core/UserMessages.h"
#include "create/CircleFrame.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

namespace {

constexpr double MinOffset = 0.001, MaxOffset = 100000;

// A typed distance becomes the shared one and the picking prompt shows it; false, after the message,
// for one out of range (the old distance stays).
bool TakeDistance(CommandEngine& form) {
    const double d = form.InputValue;
    if (!(d >= MinOffset && d <= MaxOffset)) {
        ShowOpErrorMsg(0x8122);
        return false;
    }
    ContourOffsetDistance = d;
    form.ShowPrompt(0x8123);
    form.ShowStatusText(Program::LangText(0x8123) + QString::number(d, 'g', 15));
    form.SetInputFlags(pmLine | pmCircle | pmArc, ifValue, 0, 0);
    form.SetRepeatValue(false, 0);
    return true;
}

// The parallel of the line at distance d on the side of p (its left when p lies on it).
int OffsetLine(CommandEngine& form, const LineGeom& g, tgPoint p, double d) {
    double a, b, c, ux, uy;
    LineEquation(g.X1, g.Y1, g.X2, g.Y2, a, b, c);
    const double m = a * p.X + b * p.Y + c >= 0 ? -d : d;
    UnitVector(g.X1, g.Y1, g.X2, g.Y2, ux, uy);
    const tgPoint shift{m * uy, -m * ux};
    return AddCommandLine(form, {g.X1 + shift.X, g.Y1 + shift.Y}, {g.X2 + shift.X, g.Y2 + shift.Y});
}

// The concentric circle or arc d further out when p lies outside or on it, else d further in; -1,
// after the message, when nothing of it would be left.
int OffsetRound(CommandEngine& form, const tgDrawBase& e, tgPoint p, double d) {
    const auto g = e.Geometry<ArcGeom>();
    const double r = Distance(g.CX, g.CY, p.X, p.Y) >= g.R ? g.R + d : g.R - d;
    if (r <= GeomTolerance) {
        ShowOpErrorMsg(e.Kind == ekCircle ? 0x8124 : 0x8125);
        return -1;
    }
    if (e.Kind == ekCircle) return AddCommandCircle(form, {g.CX, g.CY}, r);
    return AddCommandArc(form, {g.CX, g.CY}, r, g.Start, g.End);
}

void OffsetPicked(CommandEngine& form) {
    const tgDrawBase& e = form.Entities[form.PickIndex];
    const tgPoint p{form.InputX, form.InputY};
    const double d = ContourOffsetDistance;
    int added = -1;
    if (e.Kind == ekLine)
        added = OffsetLine(form, e.Geometry<LineGeom>(), p, d);
    else if (e.Kind == ekCircle || e.Kind == ekArc)
        added = OffsetRound(form, e, p, d);
    JournalAdded(form, added);
}

} // namespace

void OffsetCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x8121, 0, ifValue);
        form.SetRepeatValue(true, ContourOffsetDistance);
        Step(form) = 1;
        return;
    case 1:
        if (!TakeTypedValue(event)) return;
        if (TakeDistance(form)) Step(form) = 2;
        return;
    case 2:
        if (event == evInput) {
            TakeDistance(form);
        } else if (PickedIndex(form, event, pmLine | pmCircle | pmArc) >= 0) {
            OffsetPicked(form);
        } else {
            RefuseEvent();
        }
        return;
    default:
        RefuseEvent();
    }
}
