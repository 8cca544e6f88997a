#pragma once

#include "kernel/Edg.h"

class CtrIdx;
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
// its nearest point, or at |d| from a corner nearest to it. Given an index built over the contour, the
// searches go through it, with the same answer (also for OffSrcTooNear).
bool IsOffPnt(const Pnt& x, const Ctr* ctr, double d, const OffOpt* opt, const CtrIdx* idx = nullptr);
// Whether OffSrcTooNear may stand for IsOffPnt's no on the contour: no distances of their own, and an
// edge's tangent everywhere long enough to give a direction (lines of some length, proper arcs).
bool OffQuickOk(const Ctr* ctr, const OffOpt* opt);
// Whether a point of the contour lies nearer to x than |d| by more than the nearest-point search may
// stray; then IsOffPnt(x, ctr, d, opt) is false wherever OffQuickOk(ctr, opt) holds. It stops at the
// first such point, so it costs less than the full test.
bool OffSrcTooNear(const Pnt& x, const Ctr* ctr, double d, const CtrIdx* idx = nullptr);
// Loops of closed contours' offsets that could not be closed, counted since the start: each was short of
// a piece of its edge, and the area it would have bounded is left out of what is built on the offset.
inline long OffLoopsLeftOpen = 0;
// Appends the loops of the offset to out (new when null) and returns out; null when memory ran out. The
// contour is left as it is: one whose joints need healing, or that has edges shorter than the kernel
// zero, is repaired on a copy first; an open loop of a closed contour is dropped and counted.
Lst* OffCtr(Ctr* ctr, double d, const OffOpt* opt, Lst* out);
