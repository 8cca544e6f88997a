#pragma once

#include "kernel/Edg.h"

// The ring tree of a contour-parallel pocket: the closed tool-centre paths one step-over apart that clear
// a region, as a tree. A node holds a chain of nested rings, outermost first; where an inward offset
// splits the area, each part continues in a child node. With ring options, sharp corners that a step
// would leave uncut get corner points, and pieces of islands that no ring passes become remnants. An
// island that the shrinking rings swallow leaves remnants with or without options; without them, every
// piece of its outline that no ring runs along.

// A node of the tree (KrnAlloc).
struct RingNode {
    Lst* Rings = nullptr;    // of Ctr, outermost first, owned
    Lst* Children = nullptr; // of RingNode, owned
    Lst* Remnants = nullptr; // of open Ctr beside islands, owned
    RingNode* Parent = nullptr;
    Ctr* StartCtr = nullptr; // the root's ring where cutting begins
    Pnt Entry;               // where a rapid move enters the node's first ring, where HasEntry is set
    bool HasEntry = false;   // an island's node, made where the rings used up the area, has none
};

// Ring contour flags.
constexpr unsigned RingWritten = 4;    // already in the tool path
constexpr unsigned RingStarted = 0x20; // its start is chosen

RingNode* CreRingNode();
void SetRingEntry(RingNode* node, const Pnt& p);
// Where a move into the node comes to it: its entry, or where it has none the start of its first ring;
// false when it has neither.
bool GetRingEntry(const RingNode* node, Pnt* out);
void DelRingTree(RingNode* node);
// Appends the ring as the node's innermost, linked by Origin to the one before; false without memory.
bool AddRing(RingNode* node, Ctr* ring);
// Appends the child; its first ring is linked by Origin to the parent's innermost.
bool AddRingChild(RingNode* parent, RingNode* child);
void SetRingOwners(RingNode* node);
// Every ring of the tree: Flags OR bits, or Flags 0 when bits is 0.
void ClrRingFlags(RingNode* node, unsigned bits);
// Frees the nodes and their lists, not the rings.
void FreeRingShells(RingNode* node);

// A node whose first ring is a copy of the region's outer contour, completed by OffRings; null when
// memory runs out.
RingNode* NewRingNode(const Rgn* rgn, double step, double radius, unsigned opt);
// The rings inside the region one step apart, added to the node (which holds the region's outer
// contour as its innermost ring) and its children; 0 when a child cannot be made.
int OffRings(Rgn* rgn, double step, double radius, unsigned opt, RingNode* node);

// The corner test: a joint turning left (or going straight on) sharply enough that a step leaves
// material beyond the reach of a tool of the radius.
bool IsSharpTan(const Pnt& t1, const Pnt& t2, double step, double radius);
bool IsSharpJoint(const Edg* a, const Edg* b, double step, double radius);
bool HasSharpCorner(const Ctr* ctr, double step, double radius);
// The corner check of a new ring against the previous outer contour: every sharp joint of the ring gets
// the corner point that the tool must reach (Joint 4, JntPnt); false when a corner cannot be placed.
bool ChkRingCorners(Ctr* ring, const Ctr* prev, double step, double radius);
bool ChkCorner(Edg* a, const Edg* b, double step, double radius, const Ctr* off);
// The offset of the region's outer contour inward by the radius, and by 0.9 times less while it gives
// nothing, down to half the radius; null when none gives a region.
Lst* RedOffRgn(Rgn* rgn, double step, double radius);
