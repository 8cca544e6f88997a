#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/CornerCommands.h"
#include "edit/CornerFitting.h"
#include "edit/CornerGeometry.h"
#include "edit/CornerSteps.h"

namespace {

// The last distance accepted, offered again for the rest of the run.
double ChamferDistance = 10.0;
// The chamfers shown, from the typed distance to the click that chooses one.
ChamferCandidates chamferCands;

tgPoint Midpoint(const ChamferCandidate& c) {
    return {(c.P1.X + c.P2.X) / 2, (c.P1.Y + c.P2.Y) / 2};
}

void OfferChamfers(CommandEngine& form, double d) {
    ChamferDistance = d;
    form.SetRepeatValue(false, 0);
    chamferCands.Clear();
    const CornerElement first = CornerElementOf(form.Pick1Elem), second = CornerElementOf(form.Pick2Elem);
    ChamferCandidatesOf(first, second, d, chamferCands);
    if (chamferCands.Count() == 0) {
        ShowOpErrorMsg(0x7055);
        return Restart(form);
    }
    form.ClearXorMarks();
    for (int i = 0; i < chamferCands.Count(); ++i) {
        const ChamferCandidate& c = chamferCands[i];
        form.AddXorMark(1, c.P1.X, c.P1.Y, c.P2.X, c.P2.Y, 0);
    }
    OfferCandidates(form, 0x7056);
    Step(form) = 4;
}

// The point whose side of each element stays: for two lines far out from the corner towards the chosen
// chamfer, else the chamfer's midpoint moved 3 d across it to the side of the click.
tgPoint KeptSide(const CommandEngine& form, const ChamferCandidate& chosen, double d, tgPoint click) {
    const tgPoint mid = Midpoint(chosen);
    double ux, uy;
    if (form.Pick1Elem.Kind == ekLine && form.Pick2Elem.Kind == ekLine) {
        UnitVector(chosen.X.X, chosen.X.Y, mid.X, mid.Y, ux, uy);
        return {chosen.X.X + 100 * d * ux, chosen.X.Y + 100 * d * uy};
    }
    UnitVector(chosen.P1.X, chosen.P1.Y, chosen.P2.X, chosen.P2.Y, ux, uy);
    const double side =
        SignedDistToLine(chosen.P1.X, chosen.P1.Y, chosen.P2.X, chosen.P2.Y, click.X, click.Y);
    const double across = side >= 0 ? 3 * d : -3 * d; // along the left normal (-uy, ux)
    return {mid.X - across * uy, mid.Y + across * ux};
}

void MakeChosenChamfer(CommandEngine& form, int event) {
    WithdrawCandidates(form);
    if (event != evPoint) return RefuseEvent();
    const tgPoint click{form.InputX, form.InputY};
    const ChamferCandidate chosen = chamferCands.Nearest([click](const ChamferCandidate& c) {
        const tgPoint mid = Midpoint(c);
        return Distance(mid.X, mid.Y, click.X, click.Y);
    });
    const tgPoint kept = KeptSide(form, chosen, ChamferDistance, click);
    FitOrDeleteElement(form, form.Pick1Elem, chosen.P1, chosen.X, form.Pick1Pt, kept, form.Pick1Index);
    FitOrDeleteElement(form, form.Pick2Elem, chosen.P2, chosen.X, form.Pick2Pt, kept, form.Pick2Index);
    JournalAdded(form, AddCommandLine(form, chosen.P1, chosen.P2));
    JournalCornerElements(form);
    Restart(form);
}

} // namespace

void ChamferCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 3:
        if (!TakeTypedValue(event) || !AcceptCornerSize(form.InputValue, 0x7054)) return;
        return OfferChamfers(form, form.InputValue);
    case 4:
        return MakeChosenChamfer(form, event);
    }
    if (!TakeCornerElements(form, event, 0x7050)) return;
    AskFor(form, 0x7053, 0, ifValue);
    form.SetRepeatValue(true, ChamferDistance);
    Step(form) = 3;
}
