/*
 * Takes the input events of dimension commands and turns them into measured sides, text points and
 * finished dimensions. OneElementDimCommand is a state machine entered once per event: it prompts,
 * takes the pick, then takes the text point. Between events it keeps the picked element only as
 * Pick1Index. The Take functions write their output only on success.
 */
#include "create/DimSteps.h"

#include "create/DraftingFrame.h"
#include "platform/KeyState.h"

tgDrawBase PointRecord(tgPoint p) {
    tgDrawBase e;
    e.Kind = ekPoint;
    e.SetGeometry(PointGeom{p.X, p.Y});
    return e;
}

bool TakeDimSide(CommandEngine& form, int event, DimSide& side) {
    const tgPoint input{form.InputX, form.InputY};
    if (event == evSnap) {
        side = {PointRecord(input), input, false, -1};
        return true;
    }
    if (event == evPick && HasPickedPoint(form)) {
        // Shift is read at the pick itself, since the key may be up again when a later step uses
        // the side.
        side = {form.Entities[form.PickIndex], input, KeyState::ShiftDown(), form.PickIndex};
        return true;
    }
    RefuseEvent();
    return false;
}

void AskForTextPoint(CommandEngine& form, int promptId) {
    AskFor(form, promptId, pmEmptyClick, 0);
}

bool TakeTextPoint(CommandEngine& form, int event, tgPoint& t) {
    if (event != evPoint) {
        RefuseEvent();
        return false;
    }
    t = {form.InputX, form.InputY};
    return true;
}

void OneElementDimCommand(CommandEngine& form, int event, const OneElementDim& dim) {
    switch (Step(form)) {
    case 0:
        AskFor(form, dim.FirstPrompt, dim.PickMask, 0);
        Step(form) = 1;
        break;
    case 1: {
        const int index = PickedIndex(form, event, dim.PickMask);
        if (index < 0) {
            RefuseEvent();
            break;
        }
        form.Pick1Index = index;
        AskForTextPoint(form, dim.FirstPrompt + 1);
        Step(form) = 2;
        break;
    }
    case 2: {
        tgPoint t;
        // A refused event leaves the step at 2, so the element stays picked and the next click can
        // still place the dimension.
        if (!TakeTextPoint(form, event, t)) break;
        JournalAdded(form, dim.Make(form, form.Entities[form.Pick1Index], t));
        Restart(form);
        break;
    }
    }
}
