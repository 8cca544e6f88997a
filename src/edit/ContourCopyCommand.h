#pragma once

class CommandEngine;

// 8170: the lines and arcs of a contour chained from a picked line or arc of another layer or page are
// copied where they are onto the current page and layer, in chain order, as one undo step. The copies
// do not join the selection set.
void ContourCopyCommand(CommandEngine& form, int event);
