/*
 * Collects the two elements of a corner over successive events and later records both for undo.
 * Between events the progress lives in the form's step and its Pick1 and Pick2 fields. The copies
 * stored there at the picks serve as the undo images once the live elements have been changed.
 */
#include "edit/CornerSteps.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"

namespace {

void TakeElement(CommandEngine& form, int index, int& kept, tgDrawBase& copy, tgPoint& at) {
    kept = index;
    copy = form.Entities[index];
    at = {form.InputX, form.InputY};
}

} // namespace

bool TakeCornerElements(CommandEngine& form, int event, int hintId) {
    if (Step(form) == 0) {
        AskFor(form, hintId + 1, CornerElements, 0);
        Step(form) = 1;
        return false;
    }
    // A refused event leaves the step alone, so the same prompt stays open for another pick.
    const int picked = PickedIndex(form, event, pmLine | pmCircle | pmArc);
    if (picked < 0) {
        RefuseEvent();
        return false;
    }
    if (Step(form) == 1) {
        TakeElement(form, picked, form.Pick1Index, form.Pick1Elem, form.Pick1Pt);
        form.ShowPrompt(hintId + 2);
        Step(form) = 2;
        return false;
    }
    TakeElement(form, picked, form.Pick2Index, form.Pick2Elem, form.Pick2Pt);
    return true;
}

void JournalCornerElements(CommandEngine& form) {
    // An element that the corner used up was deleted as it stood, and undo brings it back.
    const auto journal = [&form](int index, const tgDrawBase& before) {
        // The Deleted flag selects the undo kind, so it must already show the outcome of the
        // fitting.
        return form.PushUndoImage(form.Entities[index].Deleted ? uoGroupDelete : uoGroupChange, index,
                                  before);
    };
    // Each result gets its own variable because calling both inside the || would skip the second
    // element whenever the first was recorded.
    const bool first = journal(form.Pick1Index, form.Pick1Elem);
    const bool second = journal(form.Pick2Index, form.Pick2Elem);
    if (first || second) form.EndUndoGroup();
}

bool AcceptCornerSize(double value, int errorId) {
    // Both limits are themselves accepted.
    if (value >= GeomTolerance && value <= 1000) return true;
    ShowOpErrorMsg(errorId);
    return false;
}
