#pragma once

#include "trace/GreyPicture.h"

// Line mode traces dark strokes along their pixels; contour mode widens dark areas by one pixel to the
// right and downward so that the traced outline runs along their pixel edges.
enum class TraceMode { Lines, Contours };

// A third of the mean grey value of the picture's pixels, truncated (0 for an empty picture).
int AutoThreshold(const GreyPicture& picture);
// Pixels darker than t become black (0), the others white (255).
void BinarizeLines(int t, GreyPicture& picture);
// A pixel becomes black when it or its neighbour above, to the left or above-left (clamped to the
// picture) is darker than t, white otherwise.
void BinarizeContours(int t, GreyPicture& picture);
// Black pixels whose four neighbours (clamped to the picture) are black become grey 223, so that only
// the outline of each black area remains black.
void PaintInterior(GreyPicture& picture);
// The picture the tracing reads: binarized with the threshold (0 takes the automatic one, 0 and 255 of
// which become 2 and 253) in the mode, its interior painted.
GreyPicture BinarizedPicture(const GreyPicture& original, int threshold, TraceMode mode);
