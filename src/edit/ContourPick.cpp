#include "edit/ContourPick.h"

#include "cam/path/ContourChain.h"
#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"

bool ChainFromPick(CommandEngine& form, int chainStep) {
    if (PickContour(form, form.PickIndex, form.InputX, form.InputY, false) != 1) return false;
    form.SetInputFlags(0, 0, 0, 0);
    form.ContourState = 1;
    form.PickIndex = -1;
    Step(form) = chainStep;
    form.ChainContour();
    return true;
}

void ShowContourAsShown(CommandEngine& form) {
    for (int i = 0; i < form.ContourCount; ++i) DrawAsShown(form, form.Contour[i].EntityIndex);
    // A chain ended while the user was to choose a branch leaves the candidates highlighted.
    for (int i = 0; i < BranchCount; ++i)
        if (static_cast<size_t>(Branches[i]) < Routes.size())
            DrawAsShown(form, Routes[Branches[i]].EntityIndex);
}
