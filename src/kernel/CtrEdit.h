#pragma once

#include "kernel/Edg.h"

// Contour editing and sections: moving the start of a closed contour, splitting and
// trimming, copying sections while marking the edges used, splitting edges at coordinate extremes, and
// merging collinear lines. A position lies before another always in the edge's running direction.

// Moving the start of a closed contour; each is true when it acted.
bool MovCtrStart(Ctr* ctr, const EdgLoc* loc);
bool MovCtrStartPnt(Ctr* ctr, const Pnt& p, bool withEnds, Pnt* foot);
bool MovCtrStartMid(Ctr* ctr, Edg* edge, const Pnt* p);
bool RotCtrEdg(Ctr* ctr, Edg* edge);
bool MovCtrStartNearEdg(Ctr* ctr, const Pnt& p);
Ctr* CpyCtrAt(const Ctr* ctr, const Pnt* p, const EdgLoc* loc);
Ctr* CpyCtrAtPnt(const Ctr* ctr, const Pnt* p);
// The location names an edge of the source; the copy's edge is found by its Origin link.
Ctr* CpyCtrAtLoc(const Ctr* ctr, const EdgLoc& loc);

// Splitting and cutting.
Edg* SplCtrAtLoc(Ctr* ctr, const EdgLoc& loc); // the new first piece, before the edge
Edg* SplCtrAtPnt(Ctr* ctr, const Pnt& p, Pnt* foot);
int TrimCtr(Ctr* ctr, Edg* a, const CrvPrm* pa, Edg* b, const CrvPrm* pb);
int TrimCtrClosed(Ctr* ctr, Edg* a, const CrvPrm* pa, Edg* b, const CrvPrm* pb);
void CutCtrSec(Ctr* ctr, Edg* a, const CrvPrm& ta, Edg* b, const CrvPrm& tb);
// Appends copies of the edges from (a, pa) to (b, pb) along b's contour and marks the edges used; false
// when an edge already carrying the mark had to be skipped.
bool CpyCtrSec(Edg* a, const CrvPrm* pa, Edg* b, const CrvPrm* pb, unsigned mark, Lst* out);
// Cuts the edge to the section from s to e (null: its own end). A section of a full circle across its
// parameter seam gives a new edge for the part before the seam in running order, returned for the
// caller to link before the edge, which keeps the part after it; otherwise the edge itself is returned.
Edg* SplEdgCir(Edg* edge, const CrvPrm* s, const CrvPrm* e);

// Splitting at extremes of a coordinate (index 0 x, 1 y).
Lst* SplEdgExt(const Edg* edge, int index);
void SplCtrExtFlg(Ctr* ctr, int index, unsigned mask);
void SplCtrExt(Ctr* ctr, int index);
void SplRgnExt(Rgn* rgn, int index);
void SplCtrExtAng(Ctr* ctr, double angle, unsigned mask);

// Merging and tidying.
// `inside` says on which side of the running direction the area the contour bounds lies: 1 left, -1
// right, 0 not known. A joint that turns away from that side is merged only where it lies on the merged
// line within the resolution, as the line would pass beyond it, out of the area: a pass ending on it
// would run the kernel zero into the material.
bool MrgLinPair(Edg* a, Edg* b, int inside = 0);
bool MrgCtrLinsOnce(Ctr* ctr, int inside = 0); // true when nothing merged
void MrgRgnLins(Rgn* rgn);
// Each run of arcs that go on along one circle the same way, the circles and the joints alike within tol,
// rebuilt as the fewest arcs of at most a half turn on the circle of its longest, between the run's ends:
// a circle drawn as an arc of nearly a full turn and a short one, or a corner split into arcs, is taken as
// the circle or the arc it is, and no arc turns by more than a half turn, where its bulge would run into
// the thousands. Runs that are such arcs already stay as they are.
void MrgCtrArcRuns(Ctr* ctr, double tol);
void MrgRgnArcRuns(Rgn* rgn, double tol);
bool MrgCtrHLins(Ctr* ctr);
bool MrgCtrHLinsOnce(Ctr* ctr);
Ctr* CpyCtrOpenBase(const Ctr* ctr);
Lst* SplCtrByRole(const Ctr* ctr);
void TrimCrvStartCtr(Crv* curve, const Ctr* ctr);
void TrimCrvEndCtr(Crv* curve, const Ctr* ctr);
// Closes every gap between an edge's end and the next edge's start (and the last's end and the first's
// start on a closed contour) by a line edge.
void AddGapLines(Ctr* ctr);
Ctr* CpyCtrGapLines(const Ctr* ctr);
// One curve spanning the run of lines (or of arcs about one centre) from the node on, the run going on
// while the joint turns by no more than the tolerance (radians); null when it comes back round.
Crv* MrgEdgRun(const Ctr* ctr, LstNod* node, double tol);
