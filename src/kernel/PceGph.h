#pragma once

#include "kernel/Edg.h"

struct BoolWrk;
struct Pce;
struct GphVtx;

// Loop tracing over the pieces of two closed contours: the pieces that the two do not share form a
// planar graph, and closed loops are walked through it, each turning as far left as it can at every
// vertex and oriented so that the area inside exactly one of the contours lies on its left. Every loop
// is chained and nested into regions of its own. All records are KrnAlloc blocks.

// A link of the graph, one per piece.
struct GphLnk {
    Pce* Piece = nullptr;   // not owned; the link's curve is the piece's
    GphVtx* From = nullptr; // at the start point of the curve
    GphVtx* To = nullptr;   // at its end point
    int Used = 0;           // 1 once a loop took the link or its vertex was pruned
};

struct GphVtx {
    ::Pnt Pnt;            // the first curve end that made the vertex
    Lst* Links = nullptr; // the links that start or end here, not owned; a link with both ends here twice
    int Dead = 0;         // 1 once pruned
};

// One traversal of a link: Dir 1 from From to To along the curve, 0 against it.
struct GphStep {
    GphLnk* Link = nullptr;
    int Dir = 1;
};

struct GphLoop {
    Lst* Steps = nullptr; // of GphStep, owned, in walking order
};

struct PceGph {
    const Lst* Pieces = nullptr; // not owned
    Lst* Links = nullptr;        // owned, in the order of the pieces
    Lst* Vertices = nullptr;     // owned, in creation order
    Lst* Loops = nullptr;        // owned, in tracing order
    ::Box Box;                   // of all link curves
};

// Appends to out (new when null) a region for every closed loop of the two contours' unshared pieces;
// the contours are cleaned in place. A null contour leaves out unchanged.
Lst* TraceCtrLoops(Ctr* c1, Ctr* c2, Lst* out);
// Moves every pending piece of a that spans the same stretch as a pending piece of b, and that piece,
// to the SameShared lists, whatever their directions.
void PairCoPces(BoolWrk* a, BoolWrk* b);

// The graph of the pieces, vertices merged within tol (the first match, no averaging), dangling ends
// pruned; null when an allocation fails.
PceGph* CrePceGph(const Lst* pieces, double tol);
void DelPceGph(PceGph* g); // the pieces are not touched
// The first vertex nearer than tol to the point, else a new one at it; null when an allocation fails.
GphVtx* FndGphVtx(PceGph* g, const Pnt& p, double tol);
int VtxLiveCnt(const GphVtx* v);
// Kills every live vertex with fewer than two unused links, until none is left.
void PrunVtxs(PceGph* g);
GphVtx* StepFrom(const GphStep* s);
GphVtx* StepTo(const GphStep* s);
// The next step of the walk: the leftmost unused link at the step's end (never straight back); null at a
// dead end.
GphStep* NxtStep(const GphStep* s);
// The crossings of the line with the graph's link curves, an end shared by two pieces counted once.
int CntGphCross(const PceGph* g, const Crv* line);
// Runs the step against its piece when the area right of the piece lies inside exactly one contour.
void SetStepSide(const PceGph* g, GphStep* s);
// The first unused link as an oriented step; null when every link is used.
GphStep* FstStep(PceGph* g);
GphLoop* TraceLoop(PceGph* g); // null when no link is left
void TraceLoops(PceGph* g);
