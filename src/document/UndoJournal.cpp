/*
 * Records entity changes in two lists and replays them for undo and redo. Records with the same
 * group number form one step, and UndoGroup and RedoGroup hold the number the next group will get,
 * so 0 means there is nothing to replay. A command pushes its records first and then closes the
 * group with EndUndoGroup. Replay takes the newest group off one list and pushes the opposite
 * records on the other, so one routine serves both directions.
 */
#include "document/DrawDocument.h"

#include "platform/UiService.h"

namespace {

bool PushRecord(RecordArray<tgUndo>& list, int& count, int group, uint8_t op, int index,
                const tgDrawBase& image) {
    // Grows in large steps, from 0 to 1000, 2000 and then 4000 records, where push_back alone
    // would start with 1.
    list.GrowIfFull(1000);
    list.push_back({group, op, index, image});
    count += 1;
    return true;
}

// The values 3 to 9 between the single and the group ops are not valid.
bool IsKnownOp(uint8_t op) {
    return op <= uoChange || (op >= uoGroupAdd && op <= uoGroupChange);
}

} // namespace

// Stores the entity as it is now, so a change must be pushed before it is made. PushUndoImage
// takes the earlier state from the caller instead.
bool DrawDocument::PushUndo(TUndoOp op, int index) {
    if (index < 0 || index >= EntityCount) return false;
    return PushRecord(UndoList, UndoCount, UndoGroup, op, index, Entities[index]);
}

bool DrawDocument::PushUndoImage(TUndoOp op, int index, const tgDrawBase& image) {
    if (index < 0 || index >= EntityCount) return false;
    return PushRecord(UndoList, UndoCount, UndoGroup, op, index, image);
}

bool DrawDocument::PushRedo(TUndoOp op, int index) {
    if (index < 0 || index >= EntityCount) return false;
    return PushRecord(RedoList, RedoCount, RedoGroup, op, index, Entities[index]);
}

void DrawDocument::EndUndoGroup() {
    UndoGroup += 1;
    Modified = true;
    // After a new change the redo records no longer fit the entities.
    RedoList.clear();
    RedoCount = 0;
    RedoGroup = 0;
}

void DrawDocument::ClearUndo() {
    // Assigning an empty list frees the memory, while clear() in EndUndoGroup keeps it for reuse.
    UndoList = {};
    RedoList = {};
    UndoCount = RedoCount = 0;
    UndoGroup = RedoGroup = 0;
}

void DrawDocument::Undo() {
    if (UndoGroup == 0) return Ui().Beep();
    Replay(UndoList, UndoCount, UndoGroup, RedoList, RedoCount, RedoGroup);
}

void DrawDocument::Redo() {
    if (RedoGroup == 0) return Ui().Beep();
    Replay(RedoList, RedoCount, RedoGroup, UndoList, UndoCount, UndoGroup);
}

void DrawDocument::Replay(RecordArray<tgUndo>& from, int& fromCount, int& fromGroup, RecordArray<tgUndo>& to,
                          int& toCount, int& toGroup) {
    // The newest closed group is one below the counter, and its records lie together at the end of
    // the list.
    const int group = fromGroup - 1;
    int first = fromCount;
    while (first > 0 && from[first - 1].Group == group) --first;
    if (first == fromCount) return;

    if (IsKnownOp(from[first].Op)) {
        bool pushed = false;
        // Newest first: when a group touched an entity twice, its oldest image is what stays.
        for (int r = fromCount - 1; r >= first; --r) {
            const tgUndo record = from[r];
            const int i = record.Index;
            if (i < 0 || i >= EntityCount || !IsKnownOp(record.Op)) continue;
            // Splits off the group offset: op 12 gives 12 - 10 = 2, a change, and the opposite
            // record gets the 10 back.
            const uint8_t groupFlag = record.Op >= uoGroupAdd ? uoGroupAdd : uoAdd;
            switch (record.Op - groupFlag) {
            case uoAdd:
                // The record keeps its slot, so the indexes in other journal records stay valid.
                Entities[i].Deleted = 1;
                PaintEntity(i, EntityPaint::Erase);
                pushed |= PushRecord(to, toCount, toGroup, groupFlag + uoDelete, i, Entities[i]);
                break;
            case uoDelete:
                Entities[i].Deleted = 0;
                PaintEntity(i, EntityPaint::Own);
                pushed |= PushRecord(to, toCount, toGroup, groupFlag + uoAdd, i, Entities[i]);
                break;
            case uoChange:
                // The present state must be pushed and erased before the image overwrites it.
                pushed |= PushRecord(to, toCount, toGroup, groupFlag + uoChange, i, Entities[i]);
                PaintEntity(i, EntityPaint::Erase);
                Entities[i] = record.Image;
                PaintEntity(i, EntityPaint::Own);
                break;
            }
        }
        from.truncate(first);
        fromCount = first;
        fromGroup -= 1;
        // A group is counted only if it has records.
        if (pushed) toGroup += 1;
    }
    Modified = true;
    RestartCommand();
}
