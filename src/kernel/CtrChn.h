#pragma once

#include "kernel/Edg.h"

// Chaining loose curves into contours: the chain grows at whichever of its two ends a
// curve lies nearest, within the tolerance, turned as needed; then the joints are healed so that
// consecutive curves meet exactly. Chaining consumes the curves it uses: each becomes the curve of an
// edge and leaves the caller's list; the rest stay in the list.

// The end codes of a match between the chain (start P, end Q) and a curve (start s, end e).
enum ChnCode : int {
    ChnAny = -1,       // passed in only: any of the four, tried in the order below
    ChnEndStart = 10,  // Q meets s: appended running forward
    ChnEndEnd = 11,    // Q meets e: appended running backward
    ChnStartStart = 0, // P meets s: prepended running backward
    ChnStartEnd = 1,   // P meets e: prepended running forward
};

// Chains the whole list into contours: the closed ones first, then the open ones (with open set they go
// back into the curve list as curves instead). Full circles and polylines are split first. Null when an
// allocation fails; the curves of the contours made so far then go back to the end of the list, so
// that the caller still holds every curve.
Lst* ChnCrvs(void* owner, Lst* curves, Crv* start, bool open, double tol);
Ctr* ChnCtr(void* owner, Lst* curves, Crv* start, double tol);
Ctr* ChnPcvCtr(void* owner, const Crv* pcv);
bool ChnCtrCrvs(Ctr* ctr, Lst* curves, Crv* start, double tol);
LstNod* FndCrvNear(const Lst* curves, const Pnt& p, const Pnt& q, Pnt* s, Pnt* e, double* dist, int* code);
// Adds the curve as an edge at the chain end the code names and updates P and Q; null, the contour and
// the curve untouched, when no end matched or the edge could not be made.
Edg* AddCrvAt(Ctr* ctr, Crv* curve, Pnt* p, Pnt* q, const Pnt* s, const Pnt* e, int code, double tol);
Edg* AddCrvAny(Ctr* ctr, Crv* curve, double tol);
// Gives the curves back to the list and deletes the contour (the emptied region).
void DisCtr(Ctr* ctr, Lst* curves);
void DisRgn(Rgn* rgn, Lst* curves);
// A greedy chain of free edges on the curves; the caller then frees only the list itself.
Lst* ChnEdgs(Lst* curves, double tol);
bool ChnEdgLst(Lst* pool, double tol, Lst* out);
// Healing: consecutive edges are joined; the largest gap is returned. HealCtr acts once per contour.
double HealCtr(Ctr* ctr, double tol);
double HealCtrLst(Lst* contours, double tol);
double HealEdgLst(Lst* edges, double tol);
void DelShortEdgs(Lst* edges, double tol);
// Cuts a and b at their common intersection nearest to a's end and b's start, when it lies within the
// tolerance of p and q; true when the curves intersect at all.
bool JoinEdgsX(Edg* a, Edg* b, const Pnt& p, const Pnt& q, double tol);
int CloseCtrX(Ctr* ctr, double tol);
