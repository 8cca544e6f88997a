/*
 * Fills picked boundaries with parallel lines stored as one hatching entity. Step 1 picks a circle
 * or the start of a contour, step 2 follows the contour until it closes, step 3 asks whether more
 * boundaries follow, and steps 4 and 5 take angle and pitch. The boundaries are held only as Mark
 * on the entities, from TakeBoundary until ForgetBoundaries, so nothing in between may clear the
 * marks. The sweep runs after the pitch, and the command then starts again whether or not it gave
 * a hatching.
 */
#include "edit/HatchCommand.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/ContourPick.h"
#include "edit/EditFrame.h"
#include "edit/HatchSweep.h"

#include <cmath>

double HatchAngle = 45;
double HatchPitch = 10;

namespace {

constexpr int BoundaryKinds = pmLine | pmCircle | pmArc;
constexpr double MaxAngle = 90;
constexpr double MinPitch = 0.1, MaxPitch = 100;

// The boundaries picked so far show as a full redraw shows them, and are forgotten.
void ForgetBoundaries(CommandEngine& form) {
    for (int i = 0; i < form.EntityCount; ++i) {
        if (!form.Entities[i].Mark) continue;
        form.Entities[i].Mark = 0;
        // The mark goes from every entity that has it, but only a live one of the current page is
        // drawn again.
        if (!form.Entities[i].Deleted && form.Entities[i].Page == form.CurPage) DrawAsShown(form, i);
    }
}

void AskForBoundary(CommandEngine& form, int promptId) {
    AskFor(form, promptId, BoundaryKinds, 0);
    Step(form) = 1;
}

void TakeBoundary(CommandEngine& form, int index) {
    form.Entities[index].Mark = 1;
    form.DrawEntity(index, pcTrap);
}

void AskForMore(CommandEngine& form) {
    AskFor(form, 0x7093, 0, ifYesNo);
    Step(form) = 3;
}

void PickStep(CommandEngine& form, int event) {
    const int index = PickedIndex(form, event, BoundaryKinds);
    if (index < 0) return RefuseEvent();
    // A whole circle is closed by itself and needs no chain; a line or arc goes on to ChainStep.
    if (form.Entities[index].Kind == ekCircle) {
        TakeBoundary(form, index);
        form.PickIndex = -1; // it shows as a boundary, not as the element under the pointer
        return AskForMore(form);
    }
    ChainFromPick(form, 2);
}

void ChainStep(CommandEngine& form, int event) {
    if (event == evContourClosed) {
        for (int i = 0; i < form.ContourCount; ++i) TakeBoundary(form, form.Contour[i].EntityIndex);
        return AskForMore(form);
    }
    if (event != evContourOpen && event != evContourLimit) return; // clicks continue the chain
    ShowContourAsShown(form);
    if (event == evContourOpen) ShowOpErrorMsg(0x7092);
    // Back to picking; boundaries completed earlier keep their marks and still count.
    AskForBoundary(form, 0x7091);
}

// The hatching of the boundaries, or the message why there is none; the boundaries are forgotten
// before it shows.
void Sweep(CommandEngine& form) {
    tgP2Array segments;
    const HatchResult result = SweepHatch(form, HatchAngle, HatchPitch, segments);
    // The marks may go only now, since SweepHatch gets no list of boundaries; they go on failure
    // too, so the next run starts without them.
    ForgetBoundaries(form);
    switch (result) {
    case HatchResult::TooManyCrossings:
        return ShowOpErrorMsg(0x709A);
    case HatchResult::TooManySegments:
        return ShowOpErrorMsg(0x709B);
    case HatchResult::NoClearLine:
        return ShowOpErrorMsg(0x709C);
    case HatchResult::Done:
        break;
    }
    const CurrentAttributes& current = form.Attributes();
    JournalAdded(form,
                 form.AddHatch(form.LineColor(), current.CurLineType, current.CurLineWidth, segments, true));
}

} // namespace

void HatchCommand(CommandEngine& form, int event) {
    if (event == evStart) {
        // A start can follow a run that was broken off at some step, whose marks would otherwise
        // join the new hatching.
        ForgetBoundaries(form);
        return AskForBoundary(form, 0x7091);
    }
    switch (Step(form)) {
    case 1:
        return PickStep(form, event);
    case 2:
        return ChainStep(form, event);
    case 3:
        // Yes returns to step 1 with the marks kept, so the next boundary adds to those already
        // taken.
        if (event == evYes) return AskForBoundary(form, 0x7094);
        if (event != evNo) return RefuseEvent();
        AskFor(form, 0x7095, 0, ifValue);
        form.SetRepeatValue(true, HatchAngle);
        Step(form) = 4;
        return;
    case 4:
        if (!TakeTypedValue(event)) return;
        // The limits themselves pass: -90 and 90 are taken, while 120 brings the message and
        // leaves step 4 waiting for another value.
        if (std::fabs(form.InputValue) > MaxAngle) return ShowOpErrorMsg(0x7096);
        HatchAngle = form.InputValue;
        form.ShowPrompt(0x7097);
        form.SetRepeatValue(true, HatchPitch);
        Step(form) = 5;
        return;
    case 5: {
        if (!TakeTypedValue(event)) return;
        // The sign is dropped before the test, so -5 is taken as 5; 0.05 is refused and the step
        // stays.
        const double pitch = std::fabs(form.InputValue);
        if (pitch < MinPitch || pitch > MaxPitch) return ShowOpErrorMsg(0x7098);
        HatchPitch = pitch;
        Sweep(form);
        return Restart(form);
    }
    default:
        return RefuseEvent();
    }
}
