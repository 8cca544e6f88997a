#pragma once

#include "engine/ContourElm.h"

#include <vector>

// Moves each corner of the chain at which a control may run straight on (it reads a turn of less than
// UnnoticedTurn from the written ends, which the rounding may turn by a little more than the corner
// does) towards the tool along its bisector, by the least that keeps the tool a radius off the drawn
// elements: as much as the run straight onto a line, or round an arc from where the tool stands, comes
// nearer than the radius at the largest turn the control may read; or, where that is less, as much as
// turns the corner so far that the control rounds it (moving a corner turns the elements beside it, short
// ones most). An arc is bent through its moved ends and its middle, moved out as far as the farther end,
// so that it lies out at least as far as the control's radius falls short where it runs on from a tool
// off its circle; an arc over a half turn beside such a corner is first split at its middle. A run of such
// corners, a curve of many short sides, is moved out evenly first, every corner at once, which leaves the
// turns within it as they were. A convex corner that the written numbers already turn far enough for the
// control to notice stays where it is. The control then leaves a few thousandths of a millimetre at such
// corners.
void MoveOutCornersRunStraight(std::vector<tgContourElm>& chain, bool closed);
