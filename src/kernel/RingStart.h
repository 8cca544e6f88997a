#pragma once

#include "kernel/RingTree.h"

// Where every ring of a ring tree starts: cutting begins at the ring holding the start point (or an
// innermost ring), and every other ring starts within one step-over of its neighbour's start, so that
// the rings join by short feed moves. Where no such start exists the chain is split, and the part
// beyond the gap becomes a child node entered by a rapid move at its Entry.

void AttRingStart(RingNode* root, double step, const Pnt& p);
RingNode* FndStartNode(RingNode* node, const Pnt& p);
Ctr* GetNodeFirstRing(const RingNode* node);
LstNod* FndRingOut(const RingNode* node, double step, const Pnt& p);
int PrpRingStarts(RingNode* root, double step, const Pnt* start, unsigned char opt);
RingNode* GetFirstLeaf(RingNode* node);
RingNode* GetLastLeaf(RingNode* node);
RingNode* FndStartLeaf(RingNode* node);
bool GetTreeStart(const RingNode* node, Pnt* out);
bool GetRootStart(const RingNode* root, Pnt* out);
int StartAtIslMid(Ctr* ring, const Pnt* p);
int BridgeOut(Ctr* ring, double step, Pnt* out, bool flag);
void AlignOuter(Ctr* inner, Ctr* outer, double step, bool flag, Pnt innerStart, Pnt* out);
int PairNearStart(const Ctr* inner, const Ctr* outer, double step, const Pnt& innerStart, Pnt* p,
                  EdgLoc* loc);
int AlignInward(Ctr* inner, double step, Pnt* innerStart, const Pnt& p);
Ctr* NxtInnerRing(const Ctr* ring);
int InnerChainFits(const Ctr* ring, double step, const Pnt& p);
void SplitAtGap(Ctr* inner, Ctr* outer, const Pnt& innerStart, const Pnt& p);
int OrderRingTree(RingNode* node, double step, const Pnt& ref, int flag);
void AlignChain(RingNode* node, double step, const Pnt& p, int flag);
int StartInner(Ctr* ring, const Pnt& p, int flag, double step, Pnt* out);
int StartNearOuter(Ctr* ring, double step, Pnt* out);
bool FndEdgNearOuter(const Ctr* ring, double step, int k, EdgLoc* out);
