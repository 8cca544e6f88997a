/*
 * Starts a chain from a pick that is not on the current page and layer, then waits at step 2 for
 * the chain's outcome and copies the elements listed in form.Contour; reaching the element limit
 * only resets the display.
 */
#include "edit/ContourCopyCommand.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/ContourPick.h"
#include "edit/EditFrame.h"
#include "edit/SetTransform.h"

namespace {

void CopyContour(CommandEngine& form) {
    GroupJournal journal(form, uoGroupAdd);
    for (int i = 0; i < form.ContourCount; ++i) {
        const tgDrawBase image = CurrentLayerImage(form, form.Entities[form.Contour[i].EntityIndex]);
        // The first copy that cannot be added ends the loop; those before it stay and are closed
        // as one group.
        if (!AddCopy(form, image, false, journal)) break;
    }
    journal.Close();
}

} // namespace

void ContourCopyCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8171, pmLine | pmArc, 0)) return;
    if (Step(form) == 1) {
        if (!TakePick(form, event)) return;
        if (OnCurrentLayer(form, form.Entities[form.PickIndex])) return ShowOpErrorMsg(0x8172);
        ChainFromPick(form, 2);
        return;
    }
    if (event != evContourClosed && event != evContourOpen && event != evContourLimit)
        return; // clicks continue the chain
    ShowContourAsShown(form);
    if (event != evContourLimit) CopyContour(form);
    Restart(form);
}
