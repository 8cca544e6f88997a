#pragma once

#include "engine/CommandEngine.h"

// The steps the corner commands share.

// The elements a corner is made of: lines, circles and arcs of the current layer.
inline constexpr int CornerElements = pmLine | pmCircle | pmArc | pmCurLayer;

// Steps 0 to 2, with the prompts counted from the command's hint id: the first and the second picked
// element are kept in the command work area (index, a copy, the input point at the pick). True when the
// event gave the second element; the step then stays 2 for the command to go on. Any other event a step
// does not take beeps.
bool TakeCornerElements(CommandEngine& form, int event, int hintId);

// Both elements as the copies taken at their picks held them, as one undo step, which also brings back an
// element that the corner used up: called once the elements have been fitted.
void JournalCornerElements(CommandEngine& form);

// A typed chamfer distance or fillet radius lies within GeomTolerance .. 1000; false, after the error
// message, for one that does not.
bool AcceptCornerSize(double value, int errorId);
