#pragma once

#include "kernel/Edg.h"

// Chaining boundary and island curves together: every curve becomes an edge marked with its role, the
// edges are chained greedily by nearest ends, so that one contour may mix both roles, the closed chains
// are made counter-clockwise and nested into regions, and the curves of unused edges go back to the list
// of their role.

// Regions of the closed chains appended to out (new when null); null when a list cannot be allocated.
// The curves chained leave their lists; the others stay.
Lst* ChnRoleRgns(Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole, double tol, Lst* out);
// The same, giving the closed contours, counter-clockwise, instead of regions.
Lst* ChnRoleCtrs(Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole, double tol, Lst* out);
// A new list of the closed contours chained from the pool; the edges of open chains go back to the end
// of the pool. Null when memory runs out (the edges then all stay in the pool).
Lst* ChnEdgPool(void* owner, Lst* pool, double tol);
// One contour grown from the pool (its edges leave the pool), rotated to begin at a change of role and
// healed within the tolerance; null when memory runs out.
Ctr* ChnOneCtr(void* owner, Lst* pool, double tol);
// Grows the contour at either end by the nearest pool edge while that edge lies nearer than the chain's
// own gap; false when memory runs out.
bool ChnGreedy(Ctr* ctr, Lst* pool, double tol);
// Empties the pool: each edge's curve goes back to the list of its role (boundary first), the edge is
// freed.
void RetRoleCrvs(Lst* pool, Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole);
// Wraps every curve of the list (full circles and polylines split first) into a free edge with the role
// mark, appended to the pool (new when null); the curve list is emptied. Null when memory runs out; the
// curves not wrapped then stay in their list.
Lst* WrapRoleEdgs(Lst* curves, unsigned role, Lst* pool);
// Copies of the contour's island edges chained into one contour, of its other edges into another; each
// has the source as Origin and its role as Flags. An empty side gives null.
void SplitCtrRoles(const Ctr* ctr, Ctr** bnd, Ctr** isl);
