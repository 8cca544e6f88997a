/*
 * Deletes elements either one by one as they are picked or together by a window. The window
 * command passes its selection from step to step in the Mark field of the entities: MarkInWindow
 * sets it, and after the question DeleteMarked or ShowMarkedAgain reads it. Deleting means setting
 * the Deleted flag; the record keeps its slot, so indices stay valid. Each deletion is journalled
 * before the flag is set.
 */
#include "edit/DeleteCommands.h"

#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/WindowTest.h"
#include "edit/EditFrame.h"
#include "platform/BusyCursor.h"

namespace {

// Kept outside the function because the two corners arrive in separate calls.
tgPoint areaCorner; // 7080: the first corner

// Marks the live elements of the current layer that were on screen and lie in the window, shows them
// highlighted and counts them.
int MarkInWindow(CommandEngine& form, const TrapWindow& w) {
    int count = 0;
    for (int i = 0; i < form.EntityCount; ++i) {
        tgDrawBase& e = form.Entities[i];
        // The mark is cleared before the tests, so elements marked by an earlier window cannot be
        // deleted with this one.
        e.Mark = 0;
        if (!OnCurrentLayer(form, e) || !e.InView || !EntityInWindow(form, form.Entities[i], w)) continue;
        form.DrawEntity(i, pcHit);
        form.Entities[i].Mark = 1;
        ++count;
    }
    return count;
}

void DeleteMarked(CommandEngine& form) {
    BusyCursor busy;
    GroupJournal journal(form, uoGroupDelete);
    for (int i = 0; i < form.EntityCount; ++i) {
        if (!StillMarked(form.Entities[i])) continue;
        form.DrawEntity(i, pcScreen);
        // Recorded while the element still counts as live, so that undo has that state to return
        // to.
        journal.Add(i);
        form.Entities[i].Deleted = 1;
    }
    journal.Close();
}

void ShowMarkedAgain(CommandEngine& form) {
    // The marks themselves stay set after a refusal; the next MarkInWindow clears them.
    for (int i = 0; i < form.EntityCount; ++i)
        if (StillMarked(form.Entities[i])) form.DrawEntity(i, form.Entities[i].Color);
}

} // namespace

void DeleteCommand(CommandEngine& form, int event) {
    // The call goes on only when the event brought a usable pick; starting the step or failing to
    // take a pick ends it here.
    if (StartStep(form, event, 0x7071, AnyElementOfLayer, 0) || !TakePick(form, event)) return;
    const int index = form.PickIndex;
    if (form.PushUndo(uoDelete, index)) form.EndUndoGroup();
    form.Entities[index].Deleted = 1;
    form.DrawEntity(index, pcScreen);
    Restart(form);
}

void AreaDeleteCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x7081, pmEmptyClick, 0)) return;
    const bool corner = event == evSnap || event == evPoint;
    switch (Step(form)) {
    case 1:
        if (!corner) return RefuseEvent();
        return TakeFirstCorner(form, areaCorner, 0x7082);
    case 2: {
        TrapWindow w;
        if (!corner) return RefuseEvent();
        if (!TakeSecondCorner(form, areaCorner, w)) return;
        // An empty window starts the command over without asking for confirmation.
        if (MarkInWindow(form, w) == 0) {
            RefuseEvent();
            return Restart(form);
        }
        AskFor(form, 0x7083, 0, ifYesNo);
        Step(form) = 3;
        return;
    }
    case 3:
        return AnswerStep(
            form, event, [&form] { DeleteMarked(form); }, [&form] { ShowMarkedAgain(form); });
    default:
        return RefuseEvent();
    }
}
