#pragma once

#include "kernel/Edg.h"

// Contour lengths, stepping and division, the position order along a contour, joint fillets, end
// extensions and small contour tools. Positions are curve parameters on an edge; a location
// is an edge with a position.

// The length of the edge's curve between the two positions (null: the edge's own ends).
double EdgLen(const Edg* edge, const CrvPrm* start, const CrvPrm* end);
// The sum of EdgLen from the start location's edge (null: the first) to the end location's edge (null:
// the last); each position applies on its own edge.
double CtrLenRng(const Ctr* ctr, const EdgLoc* start, const EdgLoc* end);
// The position reached from pos after the arc length, forwards (1) or backwards (-1) along the edge, not
// past the end position (null: the edge's end in that direction); false when the length runs past it.
bool StepEdg(const Edg* edge, const CrvPrm& pos, const CrvPrm* end, double length, int dir, CrvPrm* out);
// Steps forwards by *remaining: true with the position and point when the step stays on the edge, else
// *remaining loses the rest of the edge's length, out gets the end position and false is returned.
bool StepEdgPnt(const Edg* edge, const CrvPrm& pos, const CrvPrm* end, double* remaining, Pnt* point,
                CrvPrm* out);
// Walks the length from location a, towards location b (null: the contour's end or start), edge by edge;
// false when the contour ends first.
bool StepCtrLen(const Ctr* ctr, const EdgLoc& a, const EdgLoc* b, double length, int dir, EdgLoc* out);
// n points at equal arc lengths from start to end, both included; false for n < 1.
bool DivEdg(const Edg* edge, int n, const CrvPrm* start, const CrvPrm* end, Pnt* points, CrvPrm* positions);
bool DivCtr(const Ctr* ctr, int n, const EdgLoc* start, const EdgLoc* end, Pnt* points, EdgLoc* locations);

// The order along the contour: -1 when A comes before B, 0 at one place (same edge, parameters within
// KrnRes), 1 otherwise.
int CmpPos(const Edg* a, const CrvPrm& pa, const Edg* b, const CrvPrm& pb);
int CmpLoc(const EdgLoc& a, const EdgLoc& b);
CrvPrm* NrmPos(const Edg* edge, CrvPrm* pos);
CrvPrm* MkPos(const Edg* edge, double t, CrvPrm* out);
EdgLoc* MkLoc(Edg* edge, double t, EdgLoc* out);
// The point at the parameter midpoint of two positions on the edge (t and segment index halved).
bool GetEdgPntMid(const Edg* edge, const CrvPrm& a, const CrvPrm& b, Pnt* out);
// The midpoint of the longer end part, in parameter, of a section from a to b on two edges: from a to its
// edge's end, or (when that is not longer) from b's edge's start to b.
bool GetSecEndMid(const EdgLoc& a, const EdgLoc& b, Pnt* out);
bool LstBox(const Lst* contours, Box* out);

// Fillets of the radius at the joints; false when one failed (that joint keeps no fillet).
bool FltCtrJoints(Ctr* ctr, double radius);
// The fillet arc between a's end and b's start as a new edge after a (a and b cut to it); null on failure.
Edg* FltEdgPair(Edg* a, Edg* b, double radius);
// Lines of the length before the start and after the end of an open contour; false for a closed one.
bool ExtCtrEnds(Ctr* ctr, double length);
bool IsCtrAllArcs(const Ctr* ctr, Pnt* centre, double* radius);
bool FndNearCtrPnt(const Ctr* a, const Ctr* b, double tol, bool ends, Pnt* pa, Pnt* pb, EdgLoc* la,
                   EdgLoc* lb);
int EdgRngCnt(const Edg* edge, const CrvPrm& p, const CrvPrm& q, double tol);
