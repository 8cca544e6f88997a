/*
 * Decides where the closed rings of a ring tree begin and in what order sibling nodes follow, so
 * that neighbouring rings can be joined by moves of about one step. AttRingStart, when a start
 * point is used, must run before PrpRingStarts, which reads root->StartCtr. PrpRingStarts fixes
 * the start of the first ring, BridgeOut carries it outward along the Origin links, and
 * OrderRingTree settles the remaining chains from the leaves up. Where two rings of a node lie
 * further apart than the step, the node is split and the inner part becomes a child. RingStarted
 * marks settled rings, so a later pass leaves their chain alone.
 */
#include "kernel/RingStart.h"

#include "kernel/CtrEdit.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>

namespace {

// Owner must be refreshed with SetRingOwners whenever rings change node; BridgeOut, SplitAtGap and
// NxtInnerRing compare nodes through it.
RingNode* NodeOf(const Ctr* ring) {
    return static_cast<RingNode*>(ring->Owner);
}

// Rings runs from the outermost ring at the head to the innermost at the tail.
Ctr* Innermost(const RingNode* n) {
    return static_cast<Ctr*>(GetLstTailData(n->Rings));
}

Pnt EntryOf(const RingNode* n) {
    // Zeroed first, so a node for which no entry is written still gives a defined point to sort
    // by.
    Pnt p{};
    GetRingEntry(n, &p);
    return p;
}

bool StartPnt(const Ctr* c, Pnt* out) {
    return c && GetCtrStart(c, out);
}

// The closest point of the contour to p and its location.
bool Closest(const Ctr* c, const Pnt& p, bool withEnds, EdgLoc* loc, Pnt* foot) {
    return c && PrjCtrPnt(c, p, withEnds, loc, foot);
}

bool StartAt(Ctr* c, const EdgLoc& loc) {
    return MovCtrStart(c, &loc);
}

bool StartNear(Ctr* c, const Pnt& p, bool withEnds) {
    EdgLoc loc;
    Pnt foot;
    return Closest(c, p, withEnds, &loc, &foot) && StartAt(c, loc);
}

Lst* OneNode(RingNode* n) {
    Lst* l = CreLst();
    if (l) AddLstTail(l, n);
    return l;
}

// A new node holding the rings from the node on (to the end of the list) cut out of the list.
RingNode* TakeRings(Lst* rings, LstNod* from) {
    // The rings' Owner is not updated here: the caller links the node into the tree and then runs
    // SetRingOwners, or hands the rings back with CatLst.
    RingNode* m = CreRingNode();
    if (!m) return nullptr;
    m->Rings = CreLst();
    if (!m->Rings) {
        FreeRingShells(m);
        return nullptr;
    }
    // With a null from the new node keeps an empty ring list. MoveInward gets this when the ring
    // at a gap is the innermost one, and the empty node then just carries the children.
    if (from) CutLstRange(rings, from, nullptr, m->Rings);
    return m;
}

// The rings from the list node on move into a new child entered at the point, which takes over the
// node's children and remnants; false, nothing changed, when memory runs out.
bool MoveInward(RingNode* node, LstNod* from, const Pnt& entry) {
    RingNode* m = TakeRings(node->Rings, from);
    Lst* only = m ? OneNode(m) : nullptr;
    if (!only) {
        // The cut rings were the end of the list, so appending them restores the old order.
        if (m) CatLst(node->Rings, m->Rings);
        FreeRingShells(m);
        return false;
    }
    // Both lists change hands by pointer. The node must drop its own pointers to them below, or
    // two nodes would hold the same list.
    m->Children = node->Children;
    m->Remnants = node->Remnants;
    node->Remnants = nullptr;
    m->Parent = node;
    SetRingEntry(m, entry);
    node->Children = only;
    SetRingOwners(m);
    return true;
}

bool IslEdgMid(const Edg* e, const Pnt& p, double* d) {
    Pnt m;
    if (!GetEdgMid(e, &m)) return false;
    *d = DstPnt(m, p);
    return true;
}

// The pair search between two rings: a point on a and its closest point on b within the step.
bool FndPair(const Ctr* a, const Ctr* b, double step, EdgLoc* la, EdgLoc* lb, Pnt* pb) {
    Pnt pa;
    return FndNearCtrPnt(a, b, step, false, &pa, pb, la, lb);
}

} // namespace

// Descends to the deepest node whose first ring contains the point; null when the point is outside
// this node's first ring. A node without rings counts as containing it, and a point on the ring
// itself stops the descent.
RingNode* FndStartNode(RingNode* node, const Pnt& p) {
    const Ctr* r = static_cast<const Ctr*>(GetLstHeadData(node->Rings));
    const unsigned char cls = r ? PntInCtr(r, p) : static_cast<unsigned char>(PntIn);
    if (cls == PntOut) return nullptr;
    if (cls == PntOn || GetLstCnt(node->Children) == 0) return node;
    for (LstNod* n = node->Children->Head; n; n = n->Next)
        if (RingNode* found = FndStartNode(static_cast<RingNode*>(n->Data), p)) return found;
    return node;
}

Ctr* GetNodeFirstRing(const RingNode* node) {
    for (const RingNode* n = node; n; n = static_cast<const RingNode*>(GetLstHeadData(n->Children)))
        if (Ctr* r = static_cast<Ctr*>(GetLstHeadData(n->Rings))) return r;
    return nullptr;
}

// Searches from the outside in for the first ring that no longer holds the point, which is where
// the node has to be cut. Null means the point is inside all the rings, so no cut is needed.
LstNod* FndRingOut(const RingNode* node, double step, const Pnt& p) {
    for (LstNod* n = GetLstHead(node->Rings); n; n = n->Next) {
        const Ctr* r = static_cast<const Ctr*>(n->Data);
        const unsigned char cls = PntInCtr(r, p);
        if (cls == PntOut) return n;
        // A point on a ring still counts as held by it, unless the next ring in is out of step
        // range. Head and tail rings are exempt, so a cut never empties the node.
        if (cls == PntOn && n->Prev && n->Next) {
            Pnt foot;
            if (!Closest(static_cast<const Ctr*>(n->Next->Data), p, true, nullptr, &foot) ||
                DstPnt(foot, p) > step + KrnZero)
                return n;
        }
    }
    return nullptr;
}

void AttRingStart(RingNode* root, double step, const Pnt& p) {
    RingNode* at = FndStartNode(root, p);
    if (!at) return;
    if (LstNod* q = FndRingOut(at, step, p)) {
        RingNode* r = TakeRings(at->Rings, q);
        Lst* only = r ? CreLst() : nullptr;
        if (only && AddLstTail(only, r)) {
            // Unlike in MoveInward, the remnants stay with the outer node, and no entry is set for
            // the new one.
            r->Children = at->Children;
            at->Children = only;
            r->Parent = at;
            SetRingOwners(r);
        } else {
            if (r) CatLst(at->Rings, r->Rings);
            FreeRingShells(r);
            DelLst(only);
        }
    }
    // After the cut the tail ring of the node is the one that closely surrounds the point.
    root->StartCtr = Innermost(at);
}

RingNode* GetFirstLeaf(RingNode* node) {
    while (node && GetLstCnt(node->Children) > 0) node = static_cast<RingNode*>(node->Children->Head->Data);
    return node;
}

RingNode* GetLastLeaf(RingNode* node) {
    while (node && GetLstCnt(node->Children) > 0) node = static_cast<RingNode*>(node->Children->Tail->Data);
    return node;
}

// Depth-first search for a leaf whose innermost ring has an EdgIsl edge; that ring's start is
// moved to the middle of the edge on the way.
RingNode* FndStartLeaf(RingNode* node) {
    if (GetLstCnt(node->Children) == 0) return StartAtIslMid(Innermost(node), nullptr) ? node : nullptr;
    for (LstNod* n = node->Children->Head; n; n = n->Next)
        if (RingNode* leaf = FndStartLeaf(static_cast<RingNode*>(n->Data))) {
            // Done at every level on the way back up, so GetFirstLeaf leads to the same leaf. The
            // loop is left at once, so reordering the list does not disturb it.
            MovLstHead(node->Children, n);
            return leaf;
        }
    return nullptr;
}

bool GetTreeStart(const RingNode* node, Pnt* out) {
    if (node->StartCtr) return StartPnt(node->StartCtr, out);
    const RingNode* leaf = GetFirstLeaf(const_cast<RingNode*>(node));
    return leaf && StartPnt(Innermost(leaf), out);
}

bool GetRootStart(const RingNode* root, Pnt* out) {
    return StartPnt(static_cast<const Ctr*>(GetLstHeadData(root->Rings)), out);
}

// Without a point the first EdgIsl edge is taken, otherwise the one whose middle is nearest. With
// no such edge the result is 0 and the ring keeps its start.
int StartAtIslMid(Ctr* ring, const Pnt* p) {
    if (!ring) return 0;
    Edg* best = nullptr;
    double bestDist = 0.0;
    for (LstNod* n = GetLstHead(ring->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (!(e->Flags & EdgIsl)) continue;
        if (!p) {
            best = e;
            break;
        }
        double d;
        if (IslEdgMid(e, *p, &d) && (!best || d < bestDist)) {
            best = e;
            bestDist = d;
        }
    }
    EdgLoc loc{best, {}};
    if (!best || !GetEdgMidPrm(best, &loc.Prm)) return 0;
    StartAt(ring, loc);
    return 1;
}

// Walks from the ring to the outermost one, starting each Origin at the point closest to the start
// before it. The first ring is not flagged here, so the caller does that; a null ring gives 0 and
// leaves out untouched.
int BridgeOut(Ctr* ring, double step, Pnt* out, bool flag) {
    if (!ring) return 0;
    Pnt s;
    StartPnt(ring, &s);
    while (Ctr* o = ring->Origin) {
        o->Flags |= RingStarted;
        Pnt p = s;
        AlignOuter(ring, o, step, flag, s, &p);
        // Crossing into another node, the point on the outer ring becomes the entry of the inner
        // node.
        if (NodeOf(ring) != NodeOf(o) && NodeOf(ring)) SetRingEntry(NodeOf(ring), p);
        s = p;
        ring = o;
    }
    StartPnt(ring, out);
    return 1;
}

// With flag set the inner start is kept and another place to cross is sought; otherwise the inner
// rings are turned towards the outer one. When no closest point is found, out keeps the caller's
// value.
void AlignOuter(Ctr* inner, Ctr* outer, double step, bool flag, Pnt innerStart, Pnt* out) {
    EdgLoc loc;
    Pnt p;
    if (!Closest(outer, innerStart, true, &loc, &p)) return;
    if (DstPnt(innerStart, p) > step + KrnZero) {
        if (flag)
            PairNearStart(inner, outer, step, innerStart, &p, &loc);
        else
            AlignInward(inner, step, &innerStart, p);
        SplitAtGap(inner, outer, innerStart, p);
        if (!flag) StartNear(inner, p, true);
    }
    StartAt(outer, loc);
    *out = p;
}

int PairNearStart(const Ctr* inner, const Ctr* outer, double step, const Pnt& innerStart, Pnt* p,
                  EdgLoc* loc) {
    // The first try projects p back onto the inner ring and out again. If it fits, best stays 0
    // and no edge middle can replace it; otherwise the fitting middle nearest the inner start
    // wins.
    bool taken = false;
    double best = 0.0;
    Pnt x, d;
    EdgLoc l;
    if (Closest(inner, *p, true, nullptr, &x) && Closest(outer, x, true, &l, &d) &&
        DstPnt(x, d) <= step + KrnZero) {
        *p = d;
        *loc = l;
        taken = true;
    }
    for (LstNod* n = GetLstHead(inner->Edges); n; n = n->Next) {
        Pnt m;
        if (!GetEdgMid(static_cast<const Edg*>(n->Data), &m)) continue;
        if (taken && !(DstPnt(m, innerStart) < best)) continue;
        if (Closest(outer, m, true, &l, &d) && DstPnt(m, d) <= step + KrnZero) {
            *p = d;
            *loc = l;
            best = DstPnt(m, innerStart);
            taken = true;
        }
    }
    return taken ? 1 : 0;
}

// Past the last ring of a node the chain continues with the first child only; siblings are not
// followed.
Ctr* NxtInnerRing(const Ctr* ring) {
    const RingNode* n = NodeOf(ring);
    if (!n) return nullptr;
    LstNod* at = FndLstNod(n->Rings, ring);
    if (at && at->Next) return static_cast<Ctr*>(at->Next->Data);
    const RingNode* child = static_cast<const RingNode*>(GetLstHeadData(n->Children));
    return child ? static_cast<Ctr*>(GetLstHeadData(child->Rings)) : nullptr;
}

// A dry run for AlignInward, so no start is moved unless the whole chain can follow. With a step
// of 4, hops of 3 and then 5 give 0, as the second is too long.
int InnerChainFits(const Ctr* ring, double step, const Pnt& p) {
    Pnt x = p;
    for (const Ctr* r = NxtInnerRing(ring); r; r = NxtInnerRing(r)) {
        Pnt d;
        if (!Closest(r, x, false, nullptr, &d) || DstPnt(d, x) > step + KrnZero) return 0;
        x = d;
    }
    return 1;
}

int AlignInward(Ctr* inner, double step, Pnt* innerStart, const Pnt& p) {
    Pnt x;
    if (!Closest(inner, p, false, nullptr, &x) || DstPnt(x, p) > step + KrnZero ||
        !InnerChainFits(inner, step, x))
        return 0;
    *innerStart = x;
    const Ctr* prev = inner;
    for (Ctr* r = NxtInnerRing(inner); r; r = NxtInnerRing(r)) {
        EdgLoc loc;
        Pnt d;
        if (!Closest(r, x, false, &loc, &d)) break;
        // Must come before x moves on: the entry is the point on the enclosing ring, not on r.
        if (NodeOf(r) != NodeOf(prev) && NodeOf(r)) SetRingEntry(NodeOf(r), x);
        StartAt(r, loc);
        x = d;
        prev = r;
    }
    return 1;
}

// Only rings of the same node need a split. With rings R0 to R3 and R2 as inner, the node keeps R0
// and R1, its new child c holds R2, and a below c holds R3.
void SplitAtGap(Ctr* inner, Ctr* outer, const Pnt& innerStart, const Pnt& p) {
    RingNode* n = NodeOf(inner);
    LstNod* at = n && n == NodeOf(outer) ? FndLstNod(n->Rings, inner) : nullptr;
    if (!at) return;
    // The rings inside the inner one go with it, or below it when there are any.
    const bool inside = at->Next != nullptr;
    // The rings further in are cut off first, because the next call takes everything to the end of
    // the list.
    RingNode* a = inside ? TakeRings(n->Rings, at->Next) : nullptr;
    RingNode* c = TakeRings(n->Rings, at);
    Lst* cOnly = c ? OneNode(c) : nullptr;
    Lst* aOnly = a && cOnly ? OneNode(a) : nullptr;
    if (!cOnly || (inside && !aOnly)) {
        // The rings of c go back before those of a, or the order from outside to inside would be
        // lost.
        if (c) CatLst(n->Rings, c->Rings);
        if (a) CatLst(n->Rings, a->Rings);
        FreeRingShells(c);
        FreeRingShells(a);
        DelLst(cOnly);
        return;
    }
    RingNode* below = a ? a : c;
    // The former children lie inside the innermost ring, so they hang below the deepest new node.
    below->Children = n->Children;
    if (a) {
        SetRingEntry(a, innerStart);
        c->Children = aOnly;
    }
    SetRingEntry(c, p);
    c->Parent = n;
    n->Children = cOnly;
    SetRingOwners(c);
    if (a) SetRingOwners(a);
}

// Children are handled before their node, since sorting them needs the entries AlignChain gives
// them. The flag passes from one child to the next: a leaf returns 0, a node with children 1.
int OrderRingTree(RingNode* node, double step, const Pnt& ref, int flag) {
    if (GetLstCnt(node->Children) == 0) {
        AlignChain(node, step, ref, flag);
        return 0;
    }
    for (LstNod* n = node->Children->Head; n; n = n->Next)
        flag = OrderRingTree(static_cast<RingNode*>(n->Data), step, ref, flag);
    Pnt r = EntryOf(node);
    if (const Ctr* in = Innermost(node)) StartPnt(in, &r);
    SrtLstArg<RingNode>(
        node->Children,
        [](const RingNode* a, const RingNode* b, const Pnt* at) {
            return DstPnt(*at, EntryOf(a)) <= DstPnt(*at, EntryOf(b));
        },
        &r);
    // Fetched before AlignChain, which may move the children into a new node and give this one
    // another list.
    const RingNode* first = static_cast<const RingNode*>(node->Children->Head->Data);
    AlignChain(node, step, EntryOf(first), 1);
    RingNode* leaf = GetLastLeaf(const_cast<RingNode*>(first));
    // The first child keeps its place. The others are ordered by nearness from the last leaf below
    // it, because LinkNode goes through children depth-first and finishes there.
    SrtLstNear<RingNode>(
        node->Children, node->Children->Head->Next,
        [](const RingNode* a, const RingNode* b) { return DstPnt(EntryOf(a), EntryOf(b)); }, leaf);
    return 1;
}

// Aligns a node's rings from the innermost outward, with q as the start reached so far, then sets
// the node's entry on the ring its outermost one came from. A chain whose innermost ring is
// already started is left as it is.
void AlignChain(RingNode* node, double step, const Pnt& p, int flag) {
    Ctr* c = Innermost(node);
    if (!c || (c->Flags & RingStarted)) return;
    Pnt q = p;
    StartInner(c, p, flag, step, &q);
    c->Flags |= RingStarted;
    for (LstNod* n = node->Rings->Tail->Prev; n; n = n->Prev) {
        Ctr* r = static_cast<Ctr*>(n->Data);
        r->Flags |= RingStarted;
        EdgLoc loc;
        Pnt q2;
        if (!Closest(r, q, false, &loc, &q2)) break;
        StartAt(r, loc);
        if (DstPnt(q, q2) > step + KrnZero) {
            // A gap: what lies inside the ring just inside r goes into a child entered at q.
            LstNod* inside = n->Next;
            // Ring r and the one just inside it stay in the node, so the walk can go on outward
            // from n.
            if (!MoveInward(node, inside->Next, q)) break;
            EdgLoc la, lb;
            Ctr* in = static_cast<Ctr*>(inside->Data);
            if (!FndPair(in, r, step, &la, &lb, &q2)) break;
            StartAt(in, la);
            StartAt(r, lb);
        }
        q = q2;
    }
    Ctr* outer = static_cast<Ctr*>(node->Rings->Head->Data);
    Ctr* o = outer->Origin;
    if (!o) return;
    Pnt entry;
    if (!Closest(o, q, true, nullptr, &entry)) return;
    SetRingEntry(node, entry);
    // Too far from the parent's ring: the inner rings become a child entered at q, and the
    // outermost ring is restarted where it does come within a step.
    if (DstPnt(q, entry) <= step + KrnZero) return;
    if (!MoveInward(node, node->Rings->Head->Next, q)) return;
    EdgLoc la, lb;
    Pnt on;
    if (FndPair(outer, o, step, &la, &lb, &on)) {
        StartAt(outer, la);
        StartAt(o, lb);
        SetRingEntry(node, on);
    }
}

// Preference runs from a smooth EdgIsl point within a step of p, to the nearer of that point and
// the closest EdgIsl edge middle, to a point near the Origin ring. Without flag, p is ignored and
// the last EdgIsl edge is used. On 0 out may be unset, so AlignChain presets it.
int StartInner(Ctr* ring, const Pnt& p, int flag, double step, Pnt* out) {
    EdgLoc xl;
    Pnt x;
    const bool hasX = flag && PrjCtrPntFlg(ring, p, EdgIsl, false, &xl, &x) && IsLocSmooth(xl);
    if (hasX && DstPnt(x, p) <= step && StartAt(ring, xl)) {
        *out = x;
        return 1;
    }
    Edg* e = nullptr;
    double eDist = 0.0;
    for (LstNod* n = GetLstHead(ring->Edges); n; n = n->Next) {
        Edg* k = static_cast<Edg*>(n->Data);
        if (!(k->Flags & EdgIsl)) continue;
        double d = 0.0;
        if (!flag) {
            e = k;
        } else if (IslEdgMid(k, p, &d) && (!e || d < eDist)) {
            e = k;
            eDist = d;
        }
    }
    if (flag && hasX && (!e || DstPnt(x, p) < eDist)) {
        StartAt(ring, xl);
        *out = x;
        return 1;
    }
    if (e) {
        EdgLoc mid{e, {}};
        if (GetEdgMidPrm(e, &mid.Prm)) StartAt(ring, mid);
        return StartPnt(ring, out) ? 1 : 0;
    }
    return StartNearOuter(ring, step, out);
}

// Tries k evenly spaced parameters inside each edge, never its ends. For a range of 0 to 1 and k =
// 3 these are 0.25, 0.5 and 0.75; j = 4 reaches 1 and ends the edge.
bool FndEdgNearOuter(const Ctr* ring, double step, int k, EdgLoc* out) {
    const Ctr* o = ring->Origin;
    for (LstNod* n = GetLstHead(ring->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        const double t0 = e->Crv->T0.T, t1 = e->Crv->T1.T;
        for (int j = 1;; ++j) {
            CrvPrm t{t0 + j * (t1 - t0) / (k + 1), 0};
            if (t.T >= t1 - KrnRes) break;
            SetPrmJ(e->Crv, &t);
            Pnt p, d;
            if (GetEdgPnt(e, t, &p) && Closest(o, p, false, nullptr, &d) && DstPnt(p, d) <= step + KrnZero) {
                *out = {e, t};
                return true;
            }
        }
    }
    return false;
}

int StartNearOuter(Ctr* ring, double step, Pnt* out) {
    if (!ring->Origin) return 0;
    // Goes from coarse to fine, edge middles first and tenths last, and stops at the first point
    // within a step of the Origin ring.
    for (int k = 1; k <= 9; ++k) {
        EdgLoc loc;
        if (FndEdgNearOuter(ring, step, k, &loc)) {
            StartAt(ring, loc);
            return StartPnt(ring, out) ? 1 : 0;
        }
    }
    return 0;
}

int PrpRingStarts(RingNode* root, double step, const Pnt* start, unsigned char opt) {
    Ctr* c = root->StartCtr;
    if (c) {
        // The given point has priority. Without it, or if it cannot be used, a smooth start is
        // kept and any other is moved to an EdgIsl edge middle if there is one.
        if (!(start && StartNear(c, *start, true)) && !IsCtrStartSmooth(c)) StartAtIslMid(c, start);
    } else if (RingNode* leaf = FndStartLeaf(root)) {
        // FndStartLeaf has already placed this ring's start; root->StartCtr stays null, so the
        // child order alone leads to it.
        c = Innermost(leaf);
    }
    if (c) c->Flags |= RingStarted;
    // Without a ring to begin at, the reference point is the start of the root's first ring.
    Pnt p;
    GetRootStart(root, &p);
    // The result is 0 when there is no ring to begin at, and then serves as the flag for the first
    // leaf OrderRingTree reaches.
    const int b = BridgeOut(c, step, &p, start || opt);
    return OrderRingTree(root, step, p, b);
}
