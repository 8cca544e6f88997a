#pragma once

class CommandEngine;

// The generators of the stages that go back up between their Z levels. Each writes one stage into
// the last stage (the caller adds it before and completes it after), sets StageName and leaves
// ToolPos where the tool stands at the end.

// Along the open working contour, which holds the tool-centre path: every level feeds from S onto
// the chain's start, runs along it and feeds off it to E, and goes back to S at the retract height.
void MakeOpenContourNc(CommandEngine& form, double sx, double sy, double ex, double ey);
// The same along the drawn chain, the move onto it switching cutter compensation on (G41 or G42
// with the D word) and the move off it switching it off.
void MakeCompOpenContourNc(CommandEngine& form, double sx, double sy, double ex, double ey);
// With the tool centre on the working contour itself. A closed chain is cut level after level
// without lifting the tool; an open one is left at the retract height and approached again at its
// start between levels.
void MakeLineCutNc(CommandEngine& form, int isClosed);
// Along the points of the hole list, a point flagged as taken with Alt reached by a rapid move at
// depth. There must be at least one point.
void MakeMouseMillNc(CommandEngine& form);
