#pragma once

#include "document/EntityRecord.h"

struct Lst;

// Where a pocket's tool centre may go: the kernel regions its walls and islands, offset by the tool
// radius and the finishing allowance, leave. The tool keeps off the material while its centre stays in
// them.

// Whether the point lies in one of the regions or on an edge of one.
bool InReach(const Lst& regions, const tgPoint& p);
// How far the point lies from the nearest edge of the regions; 0 when it lies outside them.
double RoomAround(const Lst& regions, const tgPoint& p);
