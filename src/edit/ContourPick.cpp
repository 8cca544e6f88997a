#include "edit/ContourPick.h"

#include "cam/ContourChain.h"
#include "create/DraftingFrame.h"

void ChainFromPick(CommandEngine& form, int event, int nextStep) {
    if (event != evPick || form.PickIndex < 0 || form.PickIndex >= form.EntityCount) return RefuseEvent();
    if (PickContour(form, form.PickIndex, form.InputX, form.InputY, false) != 1) return;
    form.SetInputFlags(0, 0, 0, 0);
    form.ContourState = 1;
    form.PickIndex = -1;
    Step(form) = nextStep;
    form.ChainContour();
}
