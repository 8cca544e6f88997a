#pragma once

#include "kernel/RingTree.h"

struct PckPrm;
struct Pth;

// The contour-parallel pocket: every region of the list is cleared by rings one step-over apart, built
// into a ring tree, started and linked into the tool path.

// The result codes of the pocket drivers.
enum PckRes : int {
    PckNoRegion = -5,
    PckNoCells = -4, // a region that yields nothing to cut
    PckFailed = 0,   // memory ran out
    PckOk = 1,
};

// Appends the paths of every region: -5 for no region, PckNoCells for a region whose ring tree cannot
// be built, PckFailed when memory ran out on the way (the path may lack rings), else 1.
// Reads the step, radius, start point and options; writes back whether the start point and the
// innermost-ring start still hold.
int CrePckPar(const Lst* regions, PckPrm* prm, Pth* pth);
// The started ring tree of a copy of the region; null when it cannot be built.
RingNode* BldRingTree(const Rgn* rgn, double step, double radius, const Pnt* start, unsigned char opt,
                      unsigned rings);
