#pragma once

#include "kernel/Edg.h"

class EdgBoxIdx;
struct Isc;

// Preparing two regions for a boolean: both are cleaned so that near-coincident vertices become exactly
// coincident, then every edge of each is cut at its intersections with the other's edges into pieces.
// The operands' contours are edited in place and stay valid contours.

// A piece of an operand's edge (KrnAlloc): a cut copy of the source edge's curve in the curve's own
// direction; the source's Dir gives the piece's running direction.
struct Pce {
    Edg* Src = nullptr;
    ::Crv* Crv = nullptr; // owned while the piece is in a work record's list; null once a result took it
    int Tag = 117;
};

// One operand of a boolean (KrnAlloc): the region and its pieces, first pending, then by class.
struct BoolWrk {
    ::Rgn* Rgn = nullptr;
    Lst* Pending = nullptr;
    Lst* Inside = nullptr;
    Lst* Outside = nullptr;
    Lst* SameShared = nullptr; // on the other operand's boundary, running the same way
    Lst* OppShared = nullptr;  // on it, running the opposite way
};

BoolWrk* CreBoolWrk(Rgn* rgn); // null when an allocation fails
// Frees the pieces of the five lists with the curves they still hold, the lists and the record.
void DelBoolWrk(BoolWrk* wrk);
Pce* CrePce(Edg* src, Crv* curve); // null when the allocation fails
void DelPce(Pce* pce);             // the record only
// The two pieces span one stretch: their curves' ends lie nearer than tol, either way round.
bool PceEndsMeet(const Pce* p, const Pce* q, double tol);

// Cleans both operands and fills both Pending lists; false when an allocation failed, so that pieces
// may be missing.
bool PrepBool(BoolWrk* a, BoolWrk* b);

// Cleaning. The tolerances follow the resolution at the time of the call.
void DelTinyEdgs(Rgn* rgn); // edges shorter than 100 x KrnRes; their neighbours are joined
// Moves each end of each edge onto the contour's vertices nearer than tol (a later one can move it again);
// an end that reached no vertex goes onto the feet on the contour's edges likewise, so that ends meant to
// coincide with a vertex stay on it exactly.
void SnapCtrEdgs(const Lst* edges, const Ctr* ctr, double tol);
void SnapRgnJointsTo(BoolWrk* a, const BoolWrk* b);
// Moves the joint between a and b (b follows a) onto a vertex of the contours nearer than tol, else onto
// the nearest foot on their edges nearer than tol.
void SnapJoint(Edg* a, Edg* b, const Lst* contours, double tol);
// A new curve for the edge whose start (end) in running order is the point; lines and arcs only.
void RebEdgStart(Edg* edge, const Pnt& p);
void RebEdgEnd(Edg* edge, const Pnt& p);

// Cleaning tools besides the preparation's own.
// Removes a tiny arc edge that goes on almost tangentially from a longer arc; the neighbours are joined.
void DelSmallArcEdgs(Ctr* ctr);
// Moves the joint onto the nearest foot on, or start point of, the contours' edges nearer than tol.
void SnapJointNear(Edg* a, Edg* b, const Lst* contours, double tol);
void SnapRgnJointsVtx(BoolWrk* a, const BoolWrk* b, double tol);
// Moves the joint onto the first start point of the contours' edges nearer than tol to it and farther
// than tol from a's start and b's end; true when moved.
bool SnapJointVtx(Edg* a, Edg* b, const Lst* contours, double tol);

// Repairs of joints of a that lie near an edge c of b and cross it close by: the contour is made to
// follow c past the joint. Tolerance 100 x KrnRes; joints are snapped onto b's vertices first, then one
// joint is repaired at a time until none is left.
void FixRgns(BoolWrk* a, const BoolWrk* b);
bool FixRgnJointsX(BoolWrk* a, const BoolWrk* b, double tol); // true when one joint was repaired
// The edges replacing a and b for the first edge c of the contours holding a foot of the joint nearer
// than tol inside it; the joint is moved onto the foot for a second try. True when done.
bool FixJointX(Edg* a, Edg* b, const Lst* contours, double tol, Lst* aSide, Lst* bSide);
// When a or b crosses c inside both curves (and does not run along c): the crossing edges cut at their
// crossings, the other one's end moved to the foot, and the part of c between, longer than tol, added
// to aSide. New edges; a and b are left as they are. False when there is nothing to repair or a piece
// of a or b would be shorter than tol.
bool SplNearJoint(Edg* a, Edg* b, const Edg* c, const CrvPrm& foot, double tol, Lst* aSide, Lst* bSide);

// Cutting; each is false when an allocation failed. The edge is of the first operand when first is set,
// and the index holds the other operand's edges.
bool SplEdgX(Edg* edge, const EdgBoxIdx& other, bool first, Lst* out);
// The pieces of the curve between consecutive intersections (by Pos1) longer than KrnRes.
bool SplCrvAtIscs(Edg* src, const Crv* curve, Lst* iscs, Lst* out);
bool CmpIscT1(const Isc* a, const Isc* b);
