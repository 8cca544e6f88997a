#pragma once

#include "kernel/Edg.h"

struct OffOpt;

// The offset of a contour by a signed distance (positive to the right of the direction of travel). The
// contour is cut into pieces at its concave joints, every convex joint gets a corner that rounds it (or
// its pointed legs), each piece is offset curve by curve, the pieces are intersected in the link graph,
// and only the stretches that keep the full distance from the source are walked into loops.

// The edge flag of the half-turn caps that the offset puts at the ends of an open contour.
constexpr unsigned EdgCap = 0x400;

// The joint kinds of ClsOffJnt.
enum OffJnt : unsigned char {
    JntUnknown = 0,
    JntConvex = 1,  // turning left: a gap opens on the offset side
    JntSmooth = 2,  // the tangents go on, or an edge is a corner
    JntConcave = 3, // turning right: the offsets overlap
};

// The kind of the joint from a to b, also stored in a's Joint.
unsigned char ClsOffJnt(Edg* a, const Edg* b);
// Whether x lies at the distance d of the contour (each edge's override in place of d): at the offset of
// its nearest point, or at |d| from a corner nearest to it.
bool IsOffPnt(const Pnt& x, const Ctr* ctr, double d, const OffOpt* opt);
// Appends the loops of the offset to out (new when null) and returns out; null when memory ran out. The
// contour is left as it is: one whose joints need healing, or that has edges shorter than the kernel
// zero, is repaired on a copy first.
Lst* OffCtr(Ctr* ctr, double d, const OffOpt* opt, Lst* out);
