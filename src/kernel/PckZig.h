#pragma once

#include "kernel/PckPar.h"

struct PckPrm;
struct Pth;

// The zig-zag pocket: every region is turned so that the hatch lines run horizontally, split into
// cells that each hatch line crosses in one stretch, and cleared cell by cell with passes one step-over
// apart, joined at their ends by pieces of the boundary.

// Appends the paths of every region and ends the path: -5 for no region; for the first region that
// fails, PckNoCells when it has no cells (or no start can be made without a start point) and PckFailed
// when memory ran out or it yields no chain; else 1. Reads the step, angle and start point; the region
// holding the start point is moved to the head of the list and cut first.
int CrePckZig(Lst* regions, PckPrm* prm, Pth* pth);
int CrePckZigRgn(Rgn* rgn, PckPrm* prm, Pth* pth);
// The chains of the region's path; null when it has no cells. The region's collinear lines are merged.
Lst* ZigRgn(Rgn* rgn, double step, double radius, double angle, const Pnt* start);
// The chains of the prepared cells; null when no start can be made. With island set the start was
// made at p beside an island, and a start point is led in to it; otherwise the start is made here
// and written to p.
Lst* ZigChains(double step, double radius, const Pnt* start, Lst* cells, bool island, Pnt* p);
