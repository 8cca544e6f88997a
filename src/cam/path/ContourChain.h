#pragma once

#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

#include <array>
#include <cstdint>
#include <vector>

class CommandEngine;

// A line or arc of the picked element's page and layer that may continue the chain: its two end
// points (an arc's points at its start and end angles). Kind is 1 for a line, 2 for an arc, and made
// negative once the element has been offered, so that no chain offers it twice.
struct tgRoute {
    int32_t Kind = 0;
    int32_t EntityIndex = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The chaining state, kept from one click to the next until the next pick.
extern std::vector<tgRoute> Routes;
extern tgPoint ChainStart, ChainEnd; // the contour's start and its free end
extern double ChainTol;              // how far apart two ends may be and still join
inline constexpr int MaxBranches = 8;
extern std::array<int32_t, MaxBranches> Branches; // indexes into Routes of the candidates offered
extern int32_t BranchCount;
extern std::array<double, MaxBranches> BranchDist;
extern tgRoute ChosenRoute; // the candidate appended next
// The milling commands' side: the tool cuts left of the contour's direction.
extern bool CutToLeft;
// The gap tolerance the contour repair takes from the user; chaining uses it while that command runs.
extern double RepairTolerance;

// The chaining stops at this many elements, leaving one slot for SetContourStart.
inline constexpr int ContourElementLimit = 9999;

// Starts the working contour at a line or arc, run so that (x, y) lies on its left or on it, and
// gathers the lines and arcs of the same page and layer as candidates. -1 for a circle (nothing
// changes), 1 when the chain is started, 0 when the candidates could not be gathered (reported).
int PickContour(CommandEngine& form, int entity, double x, double y, bool setLeft);
// Extends the chain at its free end while the continuation is unique; one call per click. 20 closed,
// 21 open (nothing continues), 9999 the element limit, 22 the user must click one of the candidates
// now highlighted (the next call takes the one nearest the input point).
int ExtendContour(CommandEngine& form);
// Appends ChosenRoute in chain direction: 2 the contour closed, 1 appended, 0 the limit was reached
// (reported).
int AppendContourElm(CommandEngine& form);
// Highlights the chain and the branch candidates; part of every full redraw while chaining.
void DrawContour(CommandEngine& form);
// The working contour as a list, and the working contour set to a list.
std::vector<tgContourElm> WorkingContour(const CommandEngine& form);
void SetWorkingContour(CommandEngine& form, const std::vector<tgContourElm>& elements);
// Makes a closed contour start and end at the projection of (x, y) on element 0.
void SetContourStart(CommandEngine& form, double x, double y);
// Whether (x, y) lies beside the entity so that it can tell a side: beside a line's extent, within an
// arc's span (or at its centre), off a circle.
bool IsBesideEntity(const CommandEngine& form, int entity, double x, double y);
