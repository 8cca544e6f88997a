#include "edit/SetTransform.h"

#include "core/UserMessages.h"
#include "create/DraftingFrame.h"
#include "edit/EditFrame.h"
#include "edit/PointMapping.h"
#include "platform/BusyCursor.h"

#include <cmath>

namespace {

constexpr int MaxCopies = 256;

// Marks the entities of the set that takes accepts and clears every other mark; how many are marked.
int GatherSet(CommandEngine& form, SetFilter takes) {
    int count = 0;
    for (int i = 0; i < form.EntityCount; ++i) {
        tgDrawBase& e = form.Entities[i];
        e.Mark = LiveOnPage(form, e) && e.Trap && (!takes || takes(e));
        count += e.Mark;
    }
    return count;
}

// Each marked entity is changed where it is and shows in the set's colour again; one that the change
// does not handle is redrawn unchanged, and journalled all the same.
void MovePass(CommandEngine& form, int entityCount, const EntityChange& change) {
    GroupJournal journal(form, uoGroupChange);
    for (int i = 0; i < entityCount; ++i) {
        if (!form.Entities[i].Mark) continue;
        EraseShown(form, i);
        journal.Add(i);
        change(form.Entities[i]);
        DrawAsShown(form, i);
    }
    journal.Close();
}

// The marked entities leave the set; each repetition adds their changed copies in index order. A kind
// the change does not handle gets no copy. When no slot is left the pass ends with the copies made so
// far, which stay journalled.
void CopyPass(CommandEngine& form, int entityCount, int repetitions, const NextChange& next) {
    for (int i = 0; i < entityCount; ++i)
        if (form.Entities[i].Mark) LeaveSet(form, i);
    GroupJournal journal(form, uoGroupAdd);
    for (int r = 1; r <= repetitions; ++r) {
        const EntityChange change = next();
        for (int i = 0; i < entityCount; ++i) {
            if (!form.Entities[i].Mark) continue;
            tgDrawBase image = form.Entities[i];
            if (change(image) && !AddCopy(form, image, r == repetitions, journal)) return journal.Close();
        }
    }
    journal.Close();
}

} // namespace

bool AddCopy(CommandEngine& form, const tgDrawBase& image, bool inSet, GroupJournal& journal) {
    const int j = form.NewEntity();
    if (j < 0) return false;
    tgDrawBase copy = image;
    copy.Text1 = form.AddText(form.GetText(image.Text1));
    copy.Text2 = form.AddText(form.GetText(image.Text2));
    copy.Text3 = form.AddText(form.GetText(image.Text3));
    copy.Trap = inSet;
    copy.Deleted = 0;
    copy.Mark = 0;
    form.Entities[j] = copy;
    DrawAsShown(form, j);
    journal.Add(j);
    return true;
}

tgDrawBase CurrentLayerImage(DrawDocument& doc, const tgDrawBase& source) {
    tgDrawBase image = source;
    MapEntityPoints(doc, image, [](tgPoint p) { return p; });
    image.Page = static_cast<int16_t>(doc.CurPage);
    image.Layer = static_cast<int16_t>(doc.CurLayer);
    return image;
}

bool CopySwitchDown(const CommandEngine& form) {
    return form.Command().CopySwitchDown;
}

bool TakeCopyCount(const CommandEngine& form, int errorId, int& copies) {
    const double count = std::trunc(form.InputValue);
    if (!(count >= 1 && count <= MaxCopies)) {
        ShowOpErrorMsg(errorId);
        return false;
    }
    copies = static_cast<int>(count);
    return true;
}

void TransformSet(CommandEngine& form, int emptyId, int copies, const NextChange& next, SetFilter takes) {
    const int entityCount = form.EntityCount; // copies added on the way are never visited
    if (GatherSet(form, takes) == 0) {
        ShowOpErrorMsg(emptyId);
        return Restart(form);
    }
    {
        BusyCursor busy;
        if (copies == 0)
            MovePass(form, entityCount, next());
        else
            CopyPass(form, entityCount, copies, next);
    }
    Restart(form);
}
