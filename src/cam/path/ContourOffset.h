#pragma once

#include "engine/ContourElm.h"

#include <vector>

class CommandEngine;

// Replaces the working contour by its parallel at `distance`: positive to the left of the run
// direction, negative to the right. Convex corners get arcs about the given contour's corner, loops
// the move makes are cut out, neighbours are trimmed or extended to meet, and elements that shrank
// to nothing are dropped. The contour is taken as an open chain from the start of element 0 to the
// end of the last: open a closed one first. A large distance goes in passes of at most 2. 1 on
// success; 0 for fewer than two elements or a failed pass (reported; the contour holds the last
// completed pass), and for a distance below 0.00005 (silently, the contour unchanged). It runs under the
// busy cursor.
int OffsetContour(CommandEngine& form, double distance);
// Splits element 0 in its middle and appends its first half, so that a closed contour becomes an
// open chain from and to the middle of its first element. 0 (reported) when the contour is full.
int SplitFirstElement(CommandEngine& form);
// Undoes SplitFirstElement after an offset: the last element goes and element 0 begins where it began.
// 0 when the two pieces no longer fit together.
int MergeSplitElement(CommandEngine& form);
// 1 when no element of the working contour crosses a later element that is not its neighbour.
int ContourHasNoCross(const CommandEngine& form);

// The index of the last element j >= i + 2 of contour[0 .. count) that element i crosses; 0 for none.
int FindContourCross(const std::vector<tgContourElm>& contour, int count, int i);
