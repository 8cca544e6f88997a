#include "edit/EditFrame.h"

#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/WindowTest.h"

namespace {

constexpr double MinWindowDiagonal = 0.01;

} // namespace

bool StartStep(CommandEngine& form, int event, int promptId, int pickMask, int flags) {
    if (event != evStart) return false;
    AskFor(form, promptId, pickMask, flags);
    Step(form) = 1;
    return true;
}

bool TakePick(CommandEngine& form, int event) {
    if (Step(form) == 1 && event == evPick && form.PickIndex >= 0 && form.PickIndex < form.EntityCount)
        return true;
    RefuseEvent();
    return false;
}

void TakeFirstCorner(CommandEngine& form, tgPoint& first, int promptId) {
    first = {form.InputX, form.InputY};
    form.ShowPrompt(promptId);
    form.PreviewRect(first.X, first.Y, pfStart | pfDraw);
    Step(form) = 2;
}

bool TakeSecondCorner(CommandEngine& form, tgPoint first, TrapWindow& w) {
    const tgPoint other{form.InputX, form.InputY};
    if (Distance(first.X, first.Y, other.X, other.Y) < MinWindowDiagonal) {
        RefuseEvent();
        return false;
    }
    form.EndPreview();
    w = TrapWindow::FromCorners(first, other);
    return true;
}
