/*
 * Mirrors the selection set in a picked line. The first event only prompts; the picked line then
 * becomes a MirrorAxis, which TransformSet receives inside a function that mirrors one entity,
 * together with the NotANote filter.
 */
#include "edit/MirrorCommand.h"

#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"
#include "edit/EntityTransforms.h"
#include "edit/SetTransform.h"

namespace {

// Relies on the order of the kinds: ekNote and all kinds numbered after it are kept out.
bool NotANote(const tgDrawBase& e) {
    return e.Kind < ekNote;
}

} // namespace

void MirrorCommand(CommandEngine& form, int event) {
    if (StartStep(form, event, 0x8101, pmLine, 0)) return;
    const int picked = Step(form) == 1 ? PickedIndex(form, event, pmLine) : -1;
    if (picked < 0) return RefuseEvent();
    const auto line = form.Entities[picked].Geometry<LineGeom>();
    const MirrorAxis axis = MirrorAxis::Through({line.X1, line.Y1}, {line.X2, line.Y2});
    TransformSet(
        form, 0x8102, CopySwitchDown(form) ? 1 : 0,
        [&form, axis] { return [&form, axis](tgDrawBase& e) { return MirrorEntity(form, e, axis); }; },
        NotANote);
}
