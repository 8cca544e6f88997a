/*
 * The first event only prompts; a later one that yields a point sets or removes the local origin
 * and hands control back to the interrupted command.
 */
#include "edit/LocalOriginCommand.h"

#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"

void LocalOriginCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x0A00, PointElements, ifSnap | ifPair)) return;
    if (Step(form) != 1) return RefuseEvent();
    tgPoint p;
    if (!TakePoint(form, event, p)) return;
    // The point 0,0 switches the origin off.
    if (p.X != 0 || p.Y != 0)
        form.PlaceLocalOrigin(p.X, p.Y);
    else
        form.RemoveLocalOrigin();
    form.ResumeCommand();
}
