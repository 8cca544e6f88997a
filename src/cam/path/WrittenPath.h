#pragma once

#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <functional>
#include <optional>
#include <vector>

// The moves of a program as a control reads them from the words a stage writes for them, after the
// point last written at `from`: each line to its end as written, each arc as the blocks written for it
// give it (two or more where it is written in pieces), at the radius of its end as written. `source` gets,
// for each move read, the index of the move it was written for. A move whose written end is where the last
// one's was is read as none. None where a control refuses a block written for an arc, as where few decimals
// round a small arc's centre off its ends.
std::optional<std::vector<tgContourElm>>
AsWritten(const tgPoint& from, const std::vector<tgContourElm>& moves, std::vector<int>& source);

// The shortest side whose direction the rounding of its written ends cannot turn past what a control
// notices: each end may lie √2 half units off, which turns the side by up to 2√2 half units over its
// length, and a corner between two such sides by twice that.
double ShortestReadSide();

// Merges runs of lines shorter than ShortestReadSide into longer ones where the points left out lie
// within a quarter unit of the last written digit of the line that replaces them, as a traced curve or a
// circle of many sides allows. The chain's ends (a closed chain's start too) and its arcs stay.
void MergeShortSides(std::vector<tgContourElm>& chain);

// Makes each arc of the chain that `lost` picks (one lost in the rounding of its words) the corner or the
// line it is to the written digits, where that lies within the part's tolerance of it: the elements beside
// it meet where their directions at it cross; or, where it turns too far for that, they meet its
// direction at its middle, as a square end takes the place of a round one; else the line between its
// ends takes its place, where the arc keeps so near that. A chain that would keep fewer than two elements
// stays as it is.
void ArcsMadeCorners(std::vector<tgContourElm>& chain, bool closed,
                     const std::function<bool(const tgContourElm&)>& lost);
