/*
 * Gives the editing commands their common ways of redrawing single entities, taking a pick and
 * taking a window. The window functions work in two steps: the first corner is kept in the
 * caller's variable and starts the rubber rectangle, the second ends it and yields the TrapWindow.
 * The caller must hand the same first corner back at the second step.
 */
#include "edit/EditFrame.h"

#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/WindowTest.h"
#include "document/Geometry.h"

void DrawAsShown(CommandEngine& form, int index) {
    const tgDrawBase& e = form.Entities[index];
    if (e.Layer == form.CurLayer)
        form.DrawEntity(index, e.Color);
    else if (LayerShown(form, e))
        form.DrawEntity(index, form.BackLayerColorDown() ? int(e.Color) : int(pcBackPage));
}

void LeaveSet(CommandEngine& form, int index) {
    // The flag goes first, as the redraw would otherwise still show the entity in the set's
    // colour.
    form.Entities[index].Trap = 0;
    DrawAsShown(form, index);
}

void EraseShown(CommandEngine& form, int index) {
    if (InShownLayer(form, form.Entities[index])) form.DrawEntity(index, pcScreen);
}

bool StartStep(CommandEngine& form, int event, int promptId, int pickMask, int flags) {
    if (event != evStart) return false;
    AskFor(form, promptId, pickMask, flags);
    Step(form) = 1;
    return true;
}

bool TakePick(CommandEngine& form, int event) {
    // With the index checked against EntityCount too, a caller may use PickIndex on Entities
    // without a test of its own.
    if (Step(form) == 1 && event == evPick && form.PickIndex >= 0 && form.PickIndex < form.EntityCount)
        return true;
    RefuseEvent();
    return false;
}

namespace {

void StartWindow(CommandEngine& form, tgPoint corner, tgPoint& first, int promptId) {
    first = corner;
    form.ShowPrompt(promptId);
    form.PreviewRect(first.X, first.Y, pfStart | pfDraw);
    Step(form) = 2;
}

bool EndWindow(CommandEngine& form, tgPoint first, tgPoint other, double minDiagonal, TrapWindow& w) {
    // A refusal leaves step 2 and the band as they are, so another click can follow: (0, 0) and
    // (0.003, 0.004) lie 0.005 apart, too near for a minimum of 0.01.
    if (Distance(first.X, first.Y, other.X, other.Y) < minDiagonal) {
        RefuseEvent();
        return false;
    }
    form.EndPreview();
    w = TrapWindow::FromCorners(first, other);
    return true;
}

} // namespace

void TakeFirstCorner(CommandEngine& form, tgPoint& first, int promptId) {
    StartWindow(form, {form.InputX, form.InputY}, first, promptId);
}

bool TakeSecondCorner(CommandEngine& form, tgPoint first, TrapWindow& w) {
    return EndWindow(form, first, {form.InputX, form.InputY}, MinWindowDiagonal, w);
}

bool WindowCornerStep(CommandEngine& form, tgPoint corner, tgPoint& first, int promptId, double minDiagonal,
                      TrapWindow& w) {
    // Every step but 1 counts as the second corner, so a command may call this only at its two
    // window steps.
    if (Step(form) != 1) return EndWindow(form, first, corner, minDiagonal, w);
    StartWindow(form, corner, first, promptId);
    return false;
}
