#include "edit/LayerCopyCommands.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "display/PenCodes.h"
#include "display/WindowTest.h"
#include "edit/EditFrame.h"
#include "edit/SetTransform.h"
#include "platform/BusyCursor.h"

namespace {

constexpr int EveryKind = 0x0FFF;

tgPoint rangeCorner; // 8180: the first corner

// A corner is a click, or the point of a picked element; a typed one beeps.
bool TakeCorner(CommandEngine& form, int event, tgPoint& p) {
    if (event != evInput) return TakePoint(form, event, p);
    RefuseEvent();
    return false;
}

// Copies the marked entities that are still there onto the current layer; the copies come after them and are
// passed over. When no slot is left the copies made so far stay.
void CopyMarked(CommandEngine& form) {
    BusyCursor busy;
    GroupJournal journal(form, uoGroupAdd);
    for (int i = 0; i < form.EntityCount; ++i) {
        if (!StillMarked(form.Entities[i])) continue;
        if (!AddCopy(form, CurrentLayerImage(form, form.Entities[i]), false, journal)) {
            RefuseEvent();
            break;
        }
    }
    journal.Close();
}

void ShowMarkedAgain(CommandEngine& form) {
    for (int i = 0; i < form.EntityCount; ++i)
        if (StillMarked(form.Entities[i])) DrawAsShown(form, i);
}

} // namespace

void SingleCopyCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8161, EveryKind, 0) || !TakePick(form, event)) return;
    const tgDrawBase& source = form.Entities[form.PickIndex];
    if (OnCurrentLayer(form, source)) return ShowOpErrorMsg(0x8162);
    GroupJournal journal(form, uoAdd);
    AddCopy(form, CurrentLayerImage(form, source), false, journal);
    journal.Close();
    form.PickIndex = CommandEngine::PickNone;
    Restart(form);
}

void RangeCopyCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8181, pmEmptyClick, 0)) return;
    if (Step(form) == 3)
        return AnswerStep(
            form, event, [&form] { CopyMarked(form); }, [&form] { ShowMarkedAgain(form); });
    tgPoint corner;
    TrapWindow w;
    if (!TakeCorner(form, event, corner) ||
        !WindowCornerStep(form, corner, rangeCorner, 0x8182, MinWindowDiagonal, w))
        return;
    const auto caught = [&form, &w](const tgDrawBase& e) {
        return e.InView && OnShownLayer(form, e) && EntityInWindow(form, e, w);
    };
    if (MarkCaught(form, caught) == 0) {
        RefuseEvent();
        return Restart(form);
    }
    AskFor(form, 0x8183, 0, ifYesNo);
    Step(form) = 3;
}
