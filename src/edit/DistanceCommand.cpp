/*
 * Runs the distance command as a small state machine: prompt, first input, second input, report.
 * Each input is stored in the form's Pick1 or Pick2 fields as an element and, for a pick, the
 * point where it was made. Once both are there, Report measures them, shows the result or the
 * refusal, and starts the command over.
 */
#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/AnalysisCommands.h"
#include "edit/AnalysisText.h"
#include "edit/DistanceMeasure.h"

namespace {

constexpr int MeasuredElements = pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse;

// The input of a snapped point or a picked element into elem and picked; false, after a beep, for any
// other event.
bool TakeInput(CommandEngine& form, int event, tgDrawBase& elem, tgPoint& picked) {
    if (event == evSnap) {
        // Clearing the element first removes the kind left by an earlier measurement. The picked
        // point is not set for a snap, because measuring a point never reads it.
        elem = {};
        elem.SetGeometry(PointGeom{form.InputX, form.InputY});
        return true;
    }
    // The index is checked against the entity count before it is used to read the array.
    if (event == evPick && form.PickIndex >= 0 && form.PickIndex < form.EntityCount) {
        elem = form.Entities[form.PickIndex];
        picked = {form.InputX, form.InputY};
        return true;
    }
    RefuseEvent();
    return false;
}

void Report(CommandEngine& form) {
    const Measurement m = Measure({form.Pick1Elem, form.Pick1Pt}, {form.Pick2Elem, form.Pick2Pt});
    if (m.Refusal != 0)
        ShowOpErrorMsg(m.Refusal);
    else
        ShowInformation(MeasurementReport(m));
    form.Refresh(true);
    Restart(form);
}

} // namespace

void DistanceAnalysisCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x9011, MeasuredElements, ifSnap);
        Step(form) = 1;
        return;
    case 1:
        if (!TakeInput(form, event, form.Pick1Elem, form.Pick1Pt)) return;
        // A snapped point has no entity index, and -1 matches no real one, so any element may
        // follow it.
        form.Pick1Index = event == evPick ? form.PickIndex : -1;
        form.ShowPrompt(0x9012);
        Step(form) = 2;
        return;
    case 2:
        // Picking the same element again leaves the step at 2, so another second element can be
        // picked at once.
        if (event == evPick && form.PickIndex == form.Pick1Index) {
            ShowOpErrorMsg(0x9013);
            return;
        }
        if (TakeInput(form, event, form.Pick2Elem, form.Pick2Pt)) Report(form);
        return;
    default:
        return;
    }
}
