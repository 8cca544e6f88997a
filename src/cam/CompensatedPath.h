#pragma once

#include "cam/ToolClearance.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <vector>

// The tool-centre path a control makes of programmed lines and arcs with cutter compensation on: every
// element moved a tool radius to the side the CAM tab's buttons choose (G41 left of the travel, G42
// right), a convex corner rounded on an arc about it, a concave one cut back to where the two moved
// elements cross, a corner that turns less than the control notices run straight through.
struct CompensatedRun {
    std::vector<tgContourElm> Path;
    // For each element of Path, the programmed element it belongs to (a corner's to the one after it).
    std::vector<int> From;
    // False when the control cannot run the program: a block it refuses, an arc with no room for the tool
    // inside it, a corner it cannot cut back to, or a piece cut back at a corner that it measures running
    // a line backwards or an arc further round than programmed. Path then ends there.
    bool Runs = true;
};

// A corner that turns less than this a control takes for straight on (rs274's threshold, radians).
inline constexpr double UnnoticedTurn = 0.05;

// The runs below are made of the programmed moves as a control reads them from the words the stage
// writes (AsWritten): the rounding of the written numbers turns short sides, and a control compensates
// the sides it reads. From holds indexes of the programmed moves.

// From the tool standing at `from`; the first programmed element is the straight move that switches
// compensation on, at whose end the tool stands a radius to the side of it.
CompensatedRun CompensatedRunFrom(const tgPoint& from, const std::vector<tgContourElm>& programmed);
// The moves at the ends of a run from the tool at `from` along `programmed`, whose `entries` first moves
// lead onto a cut of `cutLength` elements, and then, compensation off, straight to `to`: the way in and
// along the cut's first element, along its last element and the way out. When the control cannot run
// it (`runs` false), only where the tool goes down at `from`.
std::vector<tgContourElm> CompensatedWayInAndOut(const tgPoint& from,
                                                 const std::vector<tgContourElm>& programmed, int entries,
                                                 int cutLength, const tgPoint& to, bool& runs);
// A chain of elements from the tool standing a radius beside its start; a closed one all the way round,
// its last element joined to its first like every other pair.
CompensatedRun CompensatedChain(const std::vector<tgContourElm>& chain, bool closed);

// Moves each corner between two lines of the chain at which a control may run straight on (it reads a
// turn of less than UnnoticedTurn from the written ends, which the rounding may turn by a little more
// than the corner does) towards the tool, by as much as the straight run would come nearer the second
// line than the tool radius: r (1 - cos θ) for the largest turn it may read, over the cosine of half
// the turn since the corner moves along its bisector. The control then keeps the radius off the drawn
// lines and leaves a few thousandths of a millimetre at such corners.
void MoveOutCornersRunStraight(std::vector<tgContourElm>& chain, bool closed);

// The chain as a compensated stage writes it: its sides too short for the rounding merged (as
// MergeShortSides does), then the corners a control runs straight through moved out.
std::vector<tgContourElm> CompensatedCut(std::vector<tgContourElm> chain, bool closed);

// Whether the tool centre moving along a compensated run keeps a tool radius off every drawn element,
// but for the part's tolerance (PartTolerance): the points a control reads lie up to √2 half units off,
// the arcs it reads up to ArcBound, and its path turns through corners it does not notice a little
// nearer than the radius.
bool CompensatedMovesAreClear(const std::vector<tgContourElm>& moves, const DrawnIndex& drawn);
// Whether a control can run the chain with compensation and keeps the tool a radius off every drawn
// element doing so, but for the last digit of the program. Where the path of the moved elements and
// their corners comes nearer, it leaves the offset of the chain by the tool radius and cuts into the
// part.
bool CompensatedChainIsClear(const std::vector<tgContourElm>& chain, bool closed, const DrawnIndex& drawn);
