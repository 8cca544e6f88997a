/*
 * Moves or copies the selection set by a displacement, either typed as a pair or measured from a
 * base point to a second point. The commands run once per event, with Step(form) telling which
 * input is due, while shift and base carry a value from one call to the next. Both end in
 * ShiftSet, where a count of 0 means a move.
 */
#include "edit/MoveCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "document/Geometry.h"
#include "edit/EditFrame.h"
#include "edit/EntityTransforms.h"
#include "edit/SetTransform.h"

#include <cmath>

namespace {

tgPoint shift; // 8070: the displacement typed at step 1
tgPoint base;  // 8080: the base point

// Both parts must be below the tolerance, so 0,5 is a valid displacement.
bool TooShort(tgPoint d) {
    return std::fabs(d.X) < GeomTolerance && std::fabs(d.Y) < GeomTolerance;
}

// The set moved by d, or copies times copied, each copy a further d away.
void ShiftSet(CommandEngine& form, tgPoint d, int copies, int emptyId) {
    // The offset lives in the outer function and grows by d at each call: with d = 10,0 the calls
    // yield 10,0, then 20,0. The inner function holds its own copy, so later growth does not alter
    // it.
    TransformSet(form, emptyId, copies, [&form, d, offset = tgPoint{}]() mutable {
        offset = {offset.X + d.X, offset.Y + d.Y};
        return [&form, offset](tgDrawBase& e) { return TranslateEntity(form, e, offset.X, offset.Y); };
    });
}

} // namespace

void ParallelMoveCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8071, 0, ifPair)) return;
    if (Step(form) == 1) {
        if (event != evInput && event != evSnap) return RefuseEvent();
        shift = {form.InputX, form.InputY};
        if (TooShort(shift)) {
            ShowOpErrorMsg(0x8072);
            return Restart(form);
        }
        if (!CopySwitchDown(form)) return ShiftSet(form, shift, 0, 0x8075);
        AskFor(form, 0x8073, 0, ifValue);
        Step(form) = 2;
        return;
    }
    if (Step(form) != 2) return RefuseEvent();
    int copies = 0; // the switch may have been released since the displacement
    if (CopySwitchDown(form) && !TakeCopyCount(form, 0x8074, copies)) return;
    ShiftSet(form, shift, copies, 0x8075);
}

void BaseMoveCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8081, PointElements, ifSnap | ifPair)) return;
    tgPoint p;
    if (!TakePoint(form, event, p)) return;
    if (Step(form) == 1) {
        base = p;
        form.ShowPrompt(0x8082);
        Step(form) = 2;
        return;
    }
    const tgPoint d{p.X - base.X, p.Y - base.Y};
    if (TooShort(d)) {
        ShowOpErrorMsg(0x8083);
        return Restart(form);
    }
    ShiftSet(form, d, CopySwitchDown(form) ? 1 : 0, 0x8084);
}
