#pragma once

#include "kernel/Crv.h"

// Small per-curve services of the contour, offset and pocket code: splitting, spans, short curves,
// control polygons, walking by distance, chord counts and slot outlines. Lines and arcs are served.

// Every full circle of the list becomes two half arcs, every polyline its segment curves; true when
// something changed.
bool SplCrvLst(Lst* curves);
double GetCrvSpan(const Crv* curve); // -1 for other types
// 1 when the curve is short enough to be dropped; may straighten a nearly straight arc in place.
int IsCrvShort(Crv* curve, double tol);
// The control polygon of an arc record: 3 points (the apex of the end tangents) or 4 (raised for a
// half circle or more); 0 for other types.
int GetArcCtlPnts(const Crv* curve, int n, Pnt* out);
// The position at the distance along the curve from start (T0 forward, T1 backward when null), limited
// by limit; 1 when found.
int GetCrvPntAtDst(const Crv* curve, const double* start, const double* limit, double dist, int dir,
                   CrvPrm* out);
// The number of chords that keep the part t0..t1 (0..1 when null) of an arc within the tolerance.
int GetArcSegCnt(const Crv* curve, const double* t0, const double* t1, double tol);
// The outline of the band of half-width d around the curve: the two offsets and the two end caps.
void CreCrvSlot(const Crv* curve, double d, Crv** p, Crv** q, Crv** cap1, Crv** cap2);
// The point of the curve part farthest from q.
int GetCrvFarPnt(const Crv* curve, const Pnt& q, const double* t0, const double* t1, Pnt* out);
