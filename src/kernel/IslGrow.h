#pragma once

#include "kernel/Edg.h"

// Growing the island parts of a region whose contours mix boundary and island edges: every contour is
// cut into runs of one role, the island runs are offset by the grow distance with pointed corners and
// joined back to the ends they came from, the boundary runs stay, and the pieces are nested into regions
// again. The region's contours are emptied on the way.

// The new regions appended to out, which is returned; null when a contour has no edges.
Lst* GrowIslRuns(Rgn* rgn, double d, unsigned char join, Lst* out);
// The pieces of SplitGrowCtr appended to the list (new when null); null when it fails.
Lst* SplitGrowCtrTo(Ctr* ctr, double d, unsigned char join, Lst* list);
// The contour's runs, its island runs grown; null for a contour without edges.
Lst* SplitGrowCtr(Ctr* ctr, double d, unsigned char join);
// Makes both edges of a concave joint between roles boundary edges; true when nothing changed.
bool FixConcaveRoles(Ctr* ctr);
// A hole keeps one role: island only when every edge is an island edge and none a boundary edge.
void UnifyHoleRoles(Ctr* ctr);
// The leading run of edges sharing a role with the first edge, moved into a new contour whose Flags are
// the first edge's; null for an empty contour.
Ctr* CutRoleRun(Ctr* ctr);
// The runs with every island run (island role, no boundary role) replaced by its grown pieces.
Lst* GrowRoleRuns(Lst* runs, double d, unsigned char join);
// Appends the grown pieces of one island run to out; an open run's offset is joined back to the run's
// ends by half circles (join set) or lines.
Lst* GrowIslRun(Ctr* run, double d, unsigned char join, Lst* out);
