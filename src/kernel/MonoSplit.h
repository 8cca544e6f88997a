#pragma once

#include "kernel/Edg.h"

// The split of a region by horizontal cuts into pieces that every horizontal line crosses in one
// stretch at most. A cut runs from every critical point of the boundary (where the boundary turns back
// in y on its reflex side) to the nearest boundary point to the right; a second pass on the pieces
// turned by 180 degrees makes the cuts to the left.

// Edge Flags of the cuts: while a pass runs, and in the pieces by the direction of the cut.
constexpr unsigned EdgCutNew = 0x200;
constexpr unsigned EdgCutNeg = 8;    // running towards -x
constexpr unsigned EdgCutPos = 0x10; // running towards +x

// A mask selects the edges whose critical points count: 0 every edge, otherwise the edges whose Flags
// share a bit with it. The pieces are appended to out (a new list when null), which is returned.
Lst* SplitRgnMono(Rgn* rgn, unsigned mask1, unsigned mask2, Lst* out);
Lst* SplitRgnMono2(Rgn* rgn, unsigned mask1, unsigned mask2, bool flag, Lst* out);
// One pass with the cuts to the right: the pieces, or a copy of the first contour when there is no
// critical point; null when the critical points cannot be collected. With the flag, every joint that
// does not turn left and whose tangents do not both rise or both fall is critical.
Lst* SplitRgnRight(Rgn* rgn, unsigned mask, bool flag, Lst* out);
