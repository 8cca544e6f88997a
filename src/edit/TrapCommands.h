#pragma once

class CommandEngine;

// The selection set: every live entity whose Trap flag is set. These commands build, thin out, clear and
// edit it; changes of the set itself are not journalled.

// 8000: the elements on screen inside a window of two corners join the set, or with Ctrl held leave it.
void TrapCommand(CommandEngine& form, int event);
// 8010: the elements of a contour chained from a picked line or arc of the current layer join the set,
// or all leave it when the picked one is in it.
void ContourTrapCommand(CommandEngine& form, int event);
// 8020: each picked element of the current layer joins or leaves the set.
void TrapToggleCommand(CommandEngine& form, int event);
// 8030, after a yes: the set of the current page is emptied, hidden layers included.
void TrapReleaseCommand(CommandEngine& form, int event);
// 8040, after a yes: the set's elements on the shown layers are deleted as one undo step.
void TrapDeleteCommand(CommandEngine& form, int event);
// 8050, after a yes: the set's elements on the current layer take the current line type and width.
void TrapLineTypeCommand(CommandEngine& form, int event);
// 8060, after a yes: the set's elements on the shown layers take the current colour.
void TrapColorCommand(CommandEngine& form, int event);
// 8190: the elements of the picked element's class and attributes join the set, or leave it when the
// picked one is in it.
void SortTrapCommand(CommandEngine& form, int event);
