#pragma once

#include "kernel/RingTree.h"

struct PckPrm;
struct Pth;

// Writing a started ring tree into the tool path in cutting order: the chain that holds the start from
// the inside out, everything else from the outside in, each ring led into by nothing, a feed move
// within a step-over, or a retract, a rapid link and a plunge.

int LinkRingTree(RingNode* root, const PckPrm* prm, Pth* pth);
int LinkTree(RingNode* root, double step, double corner, Pth* pth);
int LinkStartChain(RingNode* root, double step, double corner, Pth* pth);
int LinkChainOut(Lst* rings, double step, double corner, Pth* pth);
int LinkNode(RingNode* node, double step, double corner, Pth* pth);
int LinkChain(Lst* rings, double step, double corner, Pth* pth);
int LinkRing(Ctr* ring, double step, double corner, Pth* pth);
// The move to the target: side set puts the approach point of a far target to the right of the tangent.
void LinkMove(const Pnt& target, const Pnt* tangent, double step, bool side, bool rapid, Pth* pth);
// Appends a copy of the ring, cut at its corner points with a feed out to each corner and back.
void AddPthRing(Pth* pth, unsigned char atHead, double step, double corner, const Ctr* ring);
// The edges of the copy up to its first corner joint, with the line out to the corner, as a contour.
Ctr* CutAtCorner(Ctr* copy, Pnt* end, Pnt* corner, int* atCorner);
int LinkNearest(RingNode* node, double step, double corner, Pth* pth);
RingNode* NearestChild(const Lst* nodes, const Pnt& p, double* dist);
Ctr* NearestCtr(const Lst* contours, const Pnt& p, double* dist);
void LinkRemnant(const Lst* rings, const Ctr* remnant, double step, Pth* pth);
