#pragma once

#include "kernel/Edg.h"

class CtrIdx;
struct Isc;

// Ray and curve probes against contours and regions: ray crossing counts, the nearest
// crossing of a probe line, intersections of a curve with the edges of contours, the first and last hit
// of a circle along a contour, intersections between the edges of contours, and the bridge between two
// contours.

// An intersection with an edge (KrnAlloc): Rec's Pos1 lies on A's curve, Pos2 on B's curve, or on the
// probe curve when B is null. DelEdgIsc frees the record with its Isc.
struct EdgIsc {
    Edg* A = nullptr;
    Edg* B = nullptr;
    Isc* Rec = nullptr;
};
EdgIsc* CreEdgIsc(Edg* a, Edg* b, Isc* rec); // null, rec untouched, when the allocation fails
void DelEdgIsc(EdgIsc* rec);
void SwpEdgIsc(EdgIsc* rec);

// Crossing counts of the ray from the point towards +x (or (cos, sin)): the sum over the edges; the first
// negative count is returned at once (-1 the point is on an edge, asked for by the flag; -2 ambiguous).
// Given an index built over the contours, the edges are found through it.
int CntRayCtr(const Ctr* ctr, const Pnt& p, bool on, const CtrIdx* idx = nullptr);
int CntRayCtrDir(const Ctr* ctr, const Pnt& p, double cos, double sin, bool on);
int CntRayRgn(const Rgn* rgn, const Pnt& p, bool on, const CtrIdx* idx = nullptr);
int CntRayRgnDir(const Rgn* rgn, const Pnt& p, double cos, double sin, bool on);

// The nearest crossing of the probe line from the point in the direction angle: ahead, and behind.
bool RayCtrFwd(const Ctr* ctr, const Pnt& p, double angle, Pnt* out, EdgLoc* loc);
bool RayRgnFwd(const Rgn* rgn, const Pnt& p, double angle, Pnt* out, EdgLoc* loc);
bool RayCtrBoth(const Ctr* ctr, const Pnt& p, double angle, Pnt* ahead, EdgLoc* aheadLoc, Pnt* behind,
                EdgLoc* behindLoc);
bool RayCtrsBoth(const Lst* contours, const Pnt& p, double angle, Pnt* ahead, EdgLoc* aheadLoc, Pnt* behind,
                 EdgLoc* behindLoc);

// A curve against edges, the records appended to out as EdgIsc (A the edge, Pos2 on the curve). Kept:
// records inside the edge in running order (from KrnRes before its start to KrnRes before its end) that
// lie ahead on the curve (beyond KrnRes, or from -KrnRes with the backward flag) and are crossings
// (any kind with the flag), and overlap ends from -KrnRes on. Plain: the raw intersection. Returns
// the count kept.
int IscCrvEdgs(const Crv* curve, const Lst* edges, bool anyKind, bool backward, bool plain, Lst* out);
int IscCrvCtr(const Crv* curve, const Ctr* ctr, bool anyKind, bool backward, Lst* out);
int IscCrvRgn(const Crv* curve, const Rgn* rgn, bool anyKind, bool backward, Lst* out);
// The crossings of the edge's curve with the curve inside the edge's range (Pos1 on the edge).
int IscEdgCrv(Edg* edge, const Crv* curve, bool plain, Lst* out);
int IscCtrCrv(const Ctr* ctr, const Crv* curve, bool plain, Lst* out);
int IscCtrLstCrv(const Lst* contours, const Crv* curve, bool plain, Lst* out);
int IscCtrEdg(const Ctr* ctr, Edg* edge, Lst* out); // every record gets the edge as B
// The first and the last crossing of the circle along the contour.
bool CirCtrHits(const Ctr* ctr, const Pnt& centre, double radius, Pnt* first, EdgLoc* firstLoc, Pnt* last,
                EdgLoc* lastLoc);
// Crossings of two edges' curves; a record at A's (B's) end is skipped with the flag, except at the end
// of the last edge of an open contour for A; overlap ends are always kept.
int IscEdgEdg(Edg* a, Edg* b, bool skipEndA, bool skipEndB, Lst* out);
int IscCtrCtr(const Ctr* a, const Ctr* b, Lst* out);
int IscCtrSelf(const Ctr* ctr, Lst* out); // the shared ends of consecutive edges are no crossings
// Joins A's end to B's start at the crossing of their end edges, or by a line edge; no bridge with the
// concave flag when the joint turns right.
bool BridgeCtrs(Ctr* a, Ctr* b, bool concave);
