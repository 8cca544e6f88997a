#pragma once

#include "engine/ContourElm.h"

#include <vector>

// The parallel of an open chain at `distance` (positive to the left of its run direction, negative to
// the right), made from the chain itself in one go rather than in passes: every element moved, an arc
// about each corner the moved ends part at further than the path tolerance (nearer, they hold together),
// the moved elements cut where they cross and where they come into the reach of a free end or of an arc
// that turns inside out, and only the pieces kept that lie the whole distance from the chain, joined
// from the first one on; no arc sweeps more than its element.
// At a free end the parallel stops where the moved elements reach it: it does not go round the end.
// Where the kept pieces fall apart, the parallel ends with the part it began with. Empty when fewer
// than two pieces are left.
std::vector<tgContourElm> OffsetChainInOneGo(const std::vector<tgContourElm>& chain, double distance);

// What the parallel OffsetChainInOneGo makes is: none, where no piece of it keeps the distance (a hole no
// larger than twice the distance); one path; or a path that falls apart: a neck narrower than twice the
// distance leaves parts that keep the distance off the path (a piece of its own, however thin or small),
// a single piece is all that is left and it cannot run from end to end, or the path of a closed chain
// cannot come round to its start.
enum class Parallel { None, Holds, FallsApart };
Parallel ParallelOf(const std::vector<tgContourElm>& chain, double distance, bool closed);
// Whether that parallel falls apart.
bool OffsetFallsApart(const std::vector<tgContourElm>& chain, double distance, bool closed);
// Whether the parallel `path` of an open chain at `distance` runs, one way or the other, from where
// the chain's start moves to where its end moves: a hook tighter than the distance stops it short.
bool ReachesChainEnds(const std::vector<tgContourElm>& path, const std::vector<tgContourElm>& chain,
                      double distance);

// Whether every element of `offset` and the straight move across each joint it leaves open keep
// `distance` (its size) from every element of `chain`, but for the last bits of a double, and no arc of
// it has turned inside out.
bool KeepsItsDistance(const std::vector<tgContourElm>& offset, const std::vector<tgContourElm>& chain,
                      double distance);
