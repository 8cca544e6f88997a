#pragma once

class CommandEngine;

// 7000: a picked line, arc or circle of the current layer is lengthened or shortened at the end nearer
// the pick: to a picked line, circle or arc, to the foot of a point, a symbol or a click, or by a typed
// length (degrees for arcs and circles). One element each run; after an error the element stays picked
// for another boundary.
void LineAdjustCommand(CommandEngine& form, int event);
// 7010: a boundary line, circle or arc is picked first, then each picked element of the current layer
// is adjusted to it.
void ContinuousLineAdjustCommand(CommandEngine& form, int event);
