#pragma once

#include "engine/CommandEngine.h"

#include <functional>

// What the commands that move, rotate, scale or mirror the selection set share. The set is every live
// selected entity of the current page, hidden layers included; it is gathered when the command's last
// step runs. While the copy switch is down the set stays where it is and changed copies are added,
// which then form the set.

// A change of one entity record: false, with the record untouched, for a kind it does not handle.
using EntityChange = std::function<bool(tgDrawBase&)>;
// The change of the next repetition: called once for a move, once per repetition for copies, in order,
// so that a repeated displacement or angle can grow by one step each time.
using NextChange = std::function<EntityChange()>;
// Which selected entities a command takes; the others stay as they are and stay in the set.
using SetFilter = bool (*)(const tgDrawBase&);

class GroupJournal;

bool CopySwitchDown(const CommandEngine& form);

// A new entity holding the image of a source entity, with texts of its own in the pool, in the set or
// not, drawn as the view shows it and journalled; false when there is no room for it (NewEntity has
// said so).
bool AddCopy(CommandEngine& form, const tgDrawBase& image, bool inSet, GroupJournal& journal);
// The image of a copy of the source on the current page and layer, at the same place: a curve or
// hatching gets its own point block or segment list.
tgDrawBase CurrentLayerImage(DrawDocument& doc, const tgDrawBase& source);

// The typed number of copies, truncated toward zero: false, after the message errorId, unless it is 1 to
// 256 (the step stays for another try).
bool TakeCopyCount(const CommandEngine& form, int errorId, int& copies);

// The end of every such command: the set is gathered (none: the message emptyId); with copies 0 each of
// its entities is changed in place, else copies repetitions of changed copies are added, and only the
// last repetition's copies stay in the set. Either way as one undo step; then the command restarts.
void TransformSet(CommandEngine& form, int emptyId, int copies, const NextChange& next,
                  SetFilter takes = nullptr);
