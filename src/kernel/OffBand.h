#pragma once

#include "kernel/Edg.h"

// Outlines swept by an offset: the slot around a line, and the band between a curve and its offset.

// The outline of the slot of half-width d around the line from s to e: the +d side, the half circle at
// e, the -d side run back, the half circle at s.
Ctr* CreLinSlot(const Pnt& s, const Pnt& e, double d);
// The region between the curve and its offset by d, closed by the normals at the ends; null when the
// offset fails or the outline does not close.
Rgn* OffCrvBand(const Crv* curve, double d);
// A new list of the bands of every edge of the contour, each offset to the right of its running
// direction; null when memory runs out.
Lst* OffCtrBands(const Ctr* ctr, double d);
