#pragma once

#include "kernel/Pnt.h"

struct CtrEdgIdx;

// What decides whether a point lies on the offset of a contour: of the points the nearest-point search
// may report for it (each at the distance of the nearest within a few kernel zeros), which have the point
// at their offset, and which do not, inside their edge or at one of its ends.
struct OffFeet {
    bool Found = false;  // some point of the contour was found
    bool On = false;     // x lies at the offset of one of them by d
    bool Inside = false; // one inside its edge does not have x there
    bool Corner = false; // one at an end of its edge does not: the distance to the contour decides there
    double Least = 0.0;  // the distance of the nearest point found
};

// The points of the indexed contour that the nearest-point search may report for x, read for the offset
// by d with one distance for every edge. Those farther than |d| by more than the kernel zeros a point at
// its offset may be off count as not having x there, inside and at an end alike.
OffFeet FindOffFeet(const CtrEdgIdx& idx, const Pnt& x, double d);
