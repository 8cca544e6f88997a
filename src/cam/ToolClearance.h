#pragma once

#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <optional>
#include <vector>

// Whether a tool centre moving along `path` (lines and arcs in their run direction) keeps at least
// `clearance` from every line, arc and circle of `drawn`, to within a ten-thousandth of a millimetre.
bool KeepsClear(const std::vector<tgContourElm>& path, const std::vector<tgContourElm>& drawn,
                double clearance);
// Whether a tool centre moving along `path` keeps at least `clearance` from the chain on its left, never
// crossing to its right, or with a negative clearance, goes no further than that to the right. Beyond
// a free end of an open chain no side is known and only the distance counts.
bool KeepsClearOnLeft(const std::vector<tgContourElm>& path, const std::vector<tgContourElm>& chain,
                      bool closed, double clearance);

// The distance from p to the chain, negative on the chain's right. Beyond a free end of an open chain
// no side is known, and the point counts as left.
double SignedDistance(const std::vector<tgContourElm>& chain, bool closed, const tgPoint& p);

// A straight move as a path element.
tgContourElm StraightMove(const tgPoint& from, const tgPoint& to);
// The unit direction an element runs in at its start or at its end.
tgPoint DirectionAt(const tgContourElm& e, bool atStart);

// A point of a path running in direction `along`, moved a tool radius to the side the CAM tab's
// compensation buttons (G41, G42) choose: where compensation has the tool centre.
tgPoint CompensatedPoint(const tgPoint& at, const tgPoint& along);
// Whether a straight move that switches compensation on is longer than the tool radius as the
// program writes its ends, as a control needs it to be to reach the compensated path.
bool CompensatedEntryIsLongEnough(const tgPoint& from, const tgPoint& to);
// Where compensation first has the tool centre when the straight move from `from` to `to` switches
// it on and `next` follows: where that move a tool radius to the side meets `next` a tool radius to
// the side, within the move and within a line that follows. None when they do not meet there, for the
// tool cannot then touch both without cutting into one.
std::optional<tgPoint> CompensationReached(const tgPoint& from, const tgPoint& to, const tgContourElm& next);
// The arc a tool radius to the compensation side, from the point `from` of that parallel arc to its
// end; a radius of 0 or less when the tool has no room on the arc's inner side.
tgContourElm CompensatedArcFrom(tgContourElm arc, const tgPoint& from);
