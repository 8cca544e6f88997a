#pragma once

#include "kernel/Edg.h"

// Nesting closed contours into regions: the contour reaching farthest right is an outer contour (nothing
// can enclose it), the contours directly inside it become its holes, and the rest is nested again, so
// that an island inside a hole becomes the outer contour of a region of its own.

// A nesting key (KrnAlloc), one per closed contour; freed when its contour is taken.
struct NstKey {
    double Key = 0.0;        // the contour's largest x
    EdgLoc Loc;              // where it is reached; Loc.Edg->Owner is the contour
    unsigned char Ccw = 0;   // the contour was counter-clockwise when the key was made
    unsigned char Child = 0; // work flag: the contour lies inside no other remaining contour
};

// Chains the curves (open chains kept), makes every closed contour counter-clockwise and nests them into
// out (a new list when null); the open contours are freed. Null when the chaining fails.
Lst* ChnNstCrvs(Lst* curves, Crv* start, double tol, Lst* out);
// One region of the curves: the contour reaching farthest right is the outer one and every contour
// inside it a hole, whatever its depth; the other contours go back to the curve list as curves. Null
// when no contour results.
Rgn* MakRgnCrvs(Lst* curves, Crv* start, double tol);

// The nesting modes.
enum NstMode : int {
    NstAny = 0,      // any orientation: outer contours are made counter-clockwise, holes clockwise
    NstOriented = 1, // the orientation tells: counter-clockwise outer, clockwise holes
};
Lst* NstCtrs(Lst* contours, Lst* out);
// Makes every closed contour counter-clockwise first, so that the nesting judges them by containment.
Lst* NstCtrsCcw(Lst* contours, Lst* out);
// Nests the closed contours of the list into regions appended to out (a new list when null); the
// contours taken leave the list. Returns out.
Lst* NstCtrsOpt(Lst* contours, Lst* out, int mode);
Lst* MakNstKeys(const Lst* contours); // sorted by CmpNstKey; null when an allocation fails
bool CmpNstKey(const NstKey* a, const NstKey* b);
void NstOne(Lst* contours, Lst* keys, Lst* out, int mode);
bool IsCtrTop(const Lst* keys, const Ctr* ctr);
// Sets every key's Child to IsCtrTop of its contour among the keys, testing only the contours that a ray
// from its start can meet.
void MrkNstTops(const Lst* keys);
// Makes the first contour reaching farthest right counter-clockwise and the list's head, and every other
// closed contour clockwise.
void PickOuter(Lst* contours);
