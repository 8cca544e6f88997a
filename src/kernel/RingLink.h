#pragma once

#include "kernel/RingTree.h"

struct PckPrm;
struct Pth;

// Writing a started ring tree into the tool path in cutting order: the chain that holds the start from
// the inside out, everything else from the outside in, each ring led into by nothing, a feed move
// within a step-over, or a retract, a rapid link and a plunge. Reach is the region the tool centre may
// occupy (the region the tree was built from): no link at cutting depth leaves it.

int LinkRingTree(RingNode* root, const PckPrm* prm, const Rgn* reach, Pth* pth);
int LinkTree(RingNode* root, double step, double corner, const Rgn* reach, Pth* pth);
int LinkStartChain(RingNode* root, double step, double corner, const Rgn* reach, Pth* pth);
int LinkChainOut(Lst* rings, double step, double corner, const Rgn* reach, Pth* pth);
int LinkNode(RingNode* node, double step, double corner, const Rgn* reach, Pth* pth);
int LinkChain(Lst* rings, double step, double corner, const Rgn* reach, Pth* pth);
int LinkRing(Ctr* ring, double step, double corner, const Rgn* reach, Pth* pth);
// The move to the target: side set puts the approach point of a far target to the right of the tangent.
// A feed that would leave the reach becomes a lift, a rapid link and a plunge at the target.
void LinkMove(const Pnt& target, const Pnt* tangent, double step, bool side, bool rapid, const Rgn* reach,
              Pth* pth);
// Appends a copy of the ring, cut at its corner points with a feed out to each corner and back; a corner
// whose cut-out would leave the reach is passed by.
void AddPthRing(Pth* pth, unsigned char atHead, double step, double corner, const Rgn* reach,
                const Ctr* ring);
// The edges of the copy up to its first corner joint whose cut-out stays in the reach, with the line out
// to the corner, as a contour.
Ctr* CutAtCorner(Ctr* copy, const Rgn* reach, Pnt* end, Pnt* corner, int* atCorner);
int LinkNearest(RingNode* node, double step, double corner, const Rgn* reach, Pth* pth);
RingNode* NearestChild(const Lst* nodes, const Pnt& p, double* dist);
Ctr* NearestCtr(const Lst* contours, const Pnt& p, double* dist);
void LinkRemnant(const Lst* rings, const Ctr* remnant, double step, const Rgn* reach, Pth* pth);
