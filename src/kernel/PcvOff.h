#pragma once

#include "kernel/Pcv.h"

// The offset of a bulge polyline by a signed distance (positive to the right of the direction of
// travel): every segment moved sideways, consecutive offset segments trimmed at their crossing on the
// inner side of a turn and joined by a rounding arc on the outer side. Where the offset segments cannot
// be joined the result breaks into several polylines.

Lst* OffPcv(const Pcv& pcv, double d); // a new list of new single-run polylines
int OffPcvRunLst(const PcvRun& run, double d, Lst* list);
// Offsets the chain of segments from vertex a into the output as far as it can be joined; returns the
// number of input vertices consumed (0 only when memory runs out at the first segment).
int OffPcvRun(const PcvRun& run, int a, double d, Pcv* out);
// Trims two consecutive segments back to their crossing: 1 trimmed, 0 two crossings in an order that
// does not tell which to use, -1 the crossing lies at the start of A, -2 at the end of B, -3 none.
int TrimBlgPair(BlgSeg* a, BlgSeg* b);
Pnt* OffBlgStart(const BlgSeg& seg, double d, Pnt* out);
