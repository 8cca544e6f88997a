#pragma once

#include "kernel/Edg.h"

// Where a zig-zag pocket starts when its outer contour runs partly along islands (a region chained
// from boundary and island curves): at a joint between two island edges at an extreme of the region,
// or in the middle of an island edge at its far left or right, so that the tool enters beside an
// island rather than in open material.

// An island joint found on a contour: its point and whether there is one.
struct IslJoint {
    bool Has = false;
    Pnt P;
};

// Makes the start; true when one was made, its point written to p. Without island edges on the outer
// contour nothing is made.
bool IslStart(Rgn* rgn, Lst* cells, const Pnt* start, Pnt* p);
// The start at an island joint by the coordinate (0 x, 1 y); least and greatest get the contour's
// range of that coordinate over its edge starts.
bool IslStartAt(Ctr* ctr, Lst* cells, const Pnt* start, Pnt* p, int index, double* least, double* greatest);
// The low and high candidates among the joints of two island edges, and the side (1 at the least
// coordinate, -1 at the greatest, 0 unknown) of the last boundary joint at an extreme. With a start
// point the low candidate is the joint nearest to it and there is no high one.
void FndIslJoint(const Ctr* ctr, const Pnt* start, int index, double least, double greatest, IslJoint* low,
                 IslJoint* high, int* side);
// The candidate to start at; null when there is none.
const IslJoint* PickIslJoint(const IslJoint& low, const IslJoint& high, int index, double least,
                             double greatest, int side);
// The start in the middle of an island edge with an end at the least or greatest x.
bool IslStartX(Ctr* ctr, Lst* cells, const Pnt* start, Pnt* p, double least, double greatest);
// The first island edge with an end at the x; null when none.
Edg* IslEdgAtX(const Ctr* ctr, double x);
// The edge of a cell that starts at the point, after the cells' edges are split at the extremes of the
// coordinate (index 0 or 1) or, for index -1, at the point itself; null when no cell has one.
Edg* CellAtPnt(Lst* cells, const Pnt& p, int index);
Edg* EdgStartsAt(const Ctr* ctr, const Pnt& p);
