#pragma once

#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <vector>

// The outcome of closing the junctions of a closed chain. A junction whose two ends lay apart is
// repaired when its ends now meet; it stays unresolved when the two curves do not meet (its ends moved
// to the curves' points of nearest approach) or cannot be joined at all (parallel lines, concentric
// circles). Each junction counts once, the closing one too.
struct ContourRepairResult {
    int Repaired = 0;
    int Unresolved = 0;
    std::vector<tgPoint> Joints; // where ends were moved to, one per junction changed
};

// The largest gap between consecutive ends that counts as closed.
inline constexpr double JunctionGap = 0.0001;

// Moves the ends at every junction of the closed chain (elements in run order, the last joining the
// first) to a common point of the two elements' lines or circles: their crossing (of two, the one
// nearer the second element's start, or the first element's end where that is an arc followed by a
// line), else their points of nearest approach. Changes at one junction are seen by the next; centres
// and radii never change.
ContourRepairResult RepairJunctions(std::vector<tgContourElm>& chain);
