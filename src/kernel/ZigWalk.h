#pragma once

#include "kernel/Edg.h"

// The walk of a zig-zag pocket from cell to cell: each cell is entered at an edge, cleared by its
// passes joined alternately at its two sides, and left towards the next cell. t1 and t2 carry the side
// the passes run on from cell to cell (0 or 1, 2 undecided; both 2 at the start of a region).

// Clears the cell of the entry edge into the chains; the entry edge of the next cell, or null.
Edg* ZigCell(Lst* cells, double step, Edg* entry, Pnt* end, unsigned char& t1, unsigned char& t2,
             Lst* chains);
