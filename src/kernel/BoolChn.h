#pragma once

#include "kernel/Edg.h"

#include <vector>

// Assembling the pieces of a boolean's result: every piece runs the way the result runs it, so the
// pieces are chained end to start only, and where several could go on from one point the walk takes the
// leftmost turn, which keeps regions that touch at a point apart and a hole touching its outer contour
// a loop of its own.

// A piece of the result: its curve (owned until a loop takes it) and the way the result runs it.
struct BoolRun {
    ::Crv* Crv = nullptr;
    int Dir = 1;
    unsigned Flags = 0; // the flags of the edge the run was cut from: the result's edge keeps its role
};

// Chains the runs into closed loops and nests them by containment into a new list (counter-clockwise
// outer contours, clockwise holes): ends within tol meet, and where none does, ends within the gap that
// a left-out piece leaves. Null when a walk does not close, a loop is left out or an allocation fails.
// Either way every curve ends in a result region or is freed.
Lst* ChnNstRuns(std::vector<BoolRun>& runs, double tol, double gap);
