#include "edit/LocalOriginCommand.h"

#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"

void LocalOriginCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x0A00, PointElements, ifSnap | ifPair)) return;
    if (Step(form) != 1) return RefuseEvent();
    tgPoint p;
    if (!TakePoint(form, event, p)) return;
    // A mark already shown goes before the origin moves or is switched off.
    if (form.LocalOriginOn) form.DrawLocalOriginMark(false);
    form.LocalOriginOn = p.X != 0 || p.Y != 0;
    if (form.LocalOriginOn) {
        form.LocalOriginX = p.X;
        form.LocalOriginY = p.Y;
        form.DrawLocalOriginMark(true);
    }
    form.LocalOriginChanged();
    form.ResumeCommand();
}
