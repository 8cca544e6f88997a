#include "kernel/RingTree.h"

#include "kernel/CtrClip.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrQry.h"
#include "kernel/Isc.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/RgnBool.h"
#include "kernel/RgnOff.h"

#include <cmath>
#include <new>

namespace {

Ctr* Innermost(const RingNode* node) {
    return static_cast<Ctr*>(GetLstTailData(node->Rings));
}

Ctr* OuterOf(const Rgn* r) {
    return static_cast<Ctr*>(GetLstHeadData(r->Contours));
}

bool PutOwned(Lst** list, void* item) {
    if (!*list) *list = CreLst();
    return *list && AddLstTail(*list, item);
}

// Frees the region record and its holes; its outer contour now belongs to a node.
void FreeShell(Rgn* r) {
    if (GetLstCnt(r->Contours) > 0) RmvLstHead(r->Contours);
    DelRgn(r);
}

void DelRgns(Lst* regions) {
    ForLst<Rgn>(regions, DelRgn);
    ClrLst(regions);
}

// Tries the intersection of the line through p along dir with the edges of g strictly between ea and
// eb, nearest to p; false when there is none.
bool IscCornerLine(const Ctr* g, const Edg* ea, const Edg* eb, const Pnt& p, const Pnt& dir, Pnt* out) {
    Crv* line = CreLinCrvVec(p, dir);
    if (!line) return false;
    bool found = false;
    double best = 0.0;
    bool between = false;
    for (LstNod* n = GetLstHead(g->Edges); n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        if (e == ea) {
            between = true;
            continue;
        }
        if (e == eb) break;
        if (!between) continue;
        Lst hits;
        IscCrvRaw(line, e->Crv, &hits);
        ForLst<Isc>(&hits, [&](Isc* x) {
            if (InCrvRng(e->Crv, x->Pos2.T) && (!found || DstPnt(x->P, p) < best)) {
                found = true;
                best = DstPnt(x->P, p);
                *out = x->P;
            }
            DelIsc(x);
        });
    }
    DelCrv(line);
    return found;
}

// The corner point of the joint at p: the end of g's edge at a when the edge at b follows it, else the
// crossing of the bisecting line with the edges between.
bool FndCornerPnt(const Ctr* g, const EdgLoc& la, const EdgLoc& lb, const Pnt& p, const Pnt& t1,
                  const Pnt& t2, Pnt* out) {
    if (NxtEdg(la.Edg) == lb.Edg) return GetEdgEnd(la.Edg, out);
    return IscCornerLine(g, la.Edg, lb.Edg, p, {t1.x - t2.x, t1.y - t2.y}, out);
}

// The pieces of R's holes outside the grown regions, gathered in the node's remnants; with bit 1 only
// their parts on the material side of R's outer contour.
void CltIslPieces(const Rgn* rgn, const Lst* grown, unsigned opt, RingNode* node) {
    for (LstNod* n = GetLstSecond(rgn->Contours); n; n = n->Next) {
        Lst pieces;
        ClipCtrOutRgns(static_cast<Ctr*>(n->Data), grown, &pieces);
        ForLst<Ctr>(&pieces, [&](Ctr* c) {
            if (opt & 2u) {
                Lst inside;
                ClipCtrInCtr(c, OuterOf(rgn), &inside);
                ForLst<Ctr>(&inside, [&](Ctr* k) {
                    if (!PutOwned(&node->Remnants, k)) DelCtr(k);
                });
                DelCtr(c);
            } else if (!PutOwned(&node->Remnants, c)) {
                DelCtr(c);
            }
        });
    }
}

// The regions of L grown back by the radius. A loop that the growing leaves open loses no area of the
// pocket: the island pieces beside it then count as run along by no ring, and get passes of their own.
void GrowBack(const Lst* regions, double radius, Lst* grown) {
    const long open = OffLoopsLeftOpen;
    ForLst<Rgn>(regions, [&](Rgn* r) { OffRgn(r, radius, nullptr, grown); });
    OffLoopsLeftOpen = open;
}

// How far from the new regions a swallowed island's outline still counts as run along by their rings.
// The tool cuts the material beyond the outline only from the outline itself: a ring that merely passes
// within the radius leaves a crescent beside the island as deep as its distance.
double SwallowedGap() {
    return 10.0 * KrnZero;
}

// Whether an island of R is no longer a hole of the new regions: the shrinking outer contour swallowed
// it, and no later ring runs all the way round it.
bool LostHole(const Rgn* rgn, const Lst* next) {
    int kept = 0;
    ForLst<Rgn>(next, [&](Rgn* r) { kept += GetLstCnt(r->Contours) - 1; });
    return kept < GetLstCnt(rgn->Contours) - 1;
}

// The island pieces outside the new regions grown back by the distance.
void CltIslRemnants(const Rgn* rgn, const Lst* next, double grow, unsigned opt, RingNode* node) {
    if (GetLstCnt(rgn->Contours) < 2) return;
    Lst grown;
    GrowBack(next, grow, &grown);
    CltIslPieces(rgn, &grown, opt, node);
    DelRgns(&grown);
}

// Where the area splits: what the tool cannot reach between the parts becomes child nodes, then the
// island pieces as in the single case.
bool CltSplitRemnants(Rgn* rgn, const Lst* next, double radius, unsigned opt, RingNode* node) {
    Lst grown, shrunk, left;
    GrowBack(next, radius, &grown);
    OffRgnOuter(rgn, -radius, nullptr, &shrunk);
    bool ok = true;
    for (LstNod* n = shrunk.Head; n && ok; n = n->Next)
        ok = SubRgnLst(static_cast<Rgn*>(n->Data), &grown, &left);
    for (LstNod* n = left.Head; n && ok; n = n->Next) {
        Rgn* r = static_cast<Rgn*>(n->Data);
        RingNode* child = CreRingNode();
        ok = child && AddRing(child, OuterOf(r)) && AddRingChild(node, child);
        if (ok) {
            RmvLstHead(r->Contours);
        } else if (child) {
            FreeRingShells(child);
        }
    }
    if (ok && GetLstCnt(rgn->Contours) > 1) CltIslPieces(rgn, &grown, opt, node);
    DelRgns(&grown);
    DelRgns(&shrunk);
    DelRgns(&left);
    return ok;
}

} // namespace

RingNode* CreRingNode() {
    void* block = KrnAlloc(sizeof(RingNode));
    return block ? new (block) RingNode : nullptr;
}

void SetRingEntry(RingNode* node, const Pnt& p) {
    node->Entry = p;
    node->HasEntry = true;
}

bool GetRingEntry(const RingNode* node, Pnt* out) {
    if (node->HasEntry) {
        *out = node->Entry;
        return true;
    }
    const Ctr* first = static_cast<const Ctr*>(GetLstHeadData(node->Rings));
    return first && GetCtrStart(first, out);
}

void DelRingTree(RingNode* node) {
    if (!node) return;
    ForLst<RingNode>(node->Children, DelRingTree);
    DelLstFn(node->Rings, DelCtr);
    DelLstFn(node->Remnants, DelCtr);
    DelLst(node->Children);
    KrnFree(node);
}

bool AddRing(RingNode* node, Ctr* ring) {
    Ctr* before = Innermost(node);
    if (!PutOwned(&node->Rings, ring)) return false;
    ring->Owner = node;
    ring->Origin = before;
    return true;
}

bool AddRingChild(RingNode* parent, RingNode* child) {
    if (!PutOwned(&parent->Children, child)) return false;
    child->Parent = parent;
    if (Ctr* first = static_cast<Ctr*>(GetLstHeadData(child->Rings))) first->Origin = Innermost(parent);
    return true;
}

void SetRingOwners(RingNode* node) {
    ForLst<Ctr>(node->Rings, [node](Ctr* c) { c->Owner = node; });
    ForLst<RingNode>(node->Children, [node](RingNode* k) { k->Parent = node; });
}

void ClrRingFlags(RingNode* node, unsigned bits) {
    if (!node) return;
    ForLst<Ctr>(node->Rings, [bits](Ctr* c) { c->Flags = bits ? c->Flags | bits : 0; });
    ForLst<RingNode>(node->Children, [bits](RingNode* k) { ClrRingFlags(k, bits); });
}

void FreeRingShells(RingNode* node) {
    if (!node) return;
    ForLst<RingNode>(node->Children, FreeRingShells);
    DelLst(node->Children);
    DelLst(node->Rings);
    DelLst(node->Remnants);
    KrnFree(node);
}

RingNode* NewRingNode(const Rgn* rgn, double step, double radius, unsigned opt) {
    RingNode* node = CreRingNode();
    Ctr* first = node && OuterOf(rgn) ? CpyCtr(OuterOf(rgn), nullptr, nullptr) : nullptr;
    if (!first || !AddRing(node, first)) {
        DelCtr(first);
        DelRingTree(node);
        return nullptr;
    }
    // The offsets only read the region: they turn a contour and turn it back.
    if (OffRings(const_cast<Rgn*>(rgn), step, radius, opt, node)) return node;
    DelRingTree(node);
    return nullptr;
}

int OffRings(Rgn* rgn, double step, double radius, unsigned opt, RingNode* node) {
    Lst next;
    if (!OffRgnOuter(rgn, -step, nullptr, &next)) return 1;
    bool sharp = false;
    for (LstNod* n = next.Head; n;) {
        LstNod* after = n->Next;
        Rgn* r = static_cast<Rgn*>(n->Data);
        if (!OuterOf(r) || !OuterOf(r)->Closed) {
            DelRgn(r);
            RmvLstNod(&next, n);
        } else if (opt && !sharp) {
            sharp = HasSharpCorner(OuterOf(r), step, radius);
        }
        n = after;
    }
    if (next.Count == 0) {
        // The area is used up: what is left are the islands.
        const int holes = GetLstCnt(rgn->Contours) - 1;
        for (LstNod* n = GetLstSecond(rgn->Contours); n; n = n->Next) {
            Ctr* copy = CpyCtr(static_cast<Ctr*>(n->Data), nullptr, nullptr);
            if (!copy) return 0;
            if (holes == 1) {
                if (!AddRing(node, copy)) {
                    DelCtr(copy);
                    return 0;
                }
                continue;
            }
            RingNode* island = CreRingNode();
            if (!island || !PutOwned(&island->Rings, copy) || !PutOwned(&node->Children, island)) {
                if (island && GetLstCnt(island->Rings) == 0) DelCtr(copy);
                DelRingTree(island);
                return 0;
            }
            copy->Owner = island;
            copy->Origin = nullptr;
        }
        return 1;
    }
    if (next.Count == 1 && sharp &&
        !ChkRingCorners(OuterOf(static_cast<Rgn*>(next.Head->Data)), OuterOf(rgn), step, radius)) {
        DelRgns(&next);
        Lst* reduced = RedOffRgn(rgn, step, radius);
        if (!reduced) return 1;
        CatLst(&next, reduced);
        DelLst(reduced);
    }
    if (next.Count == 1) {
        Rgn* r = static_cast<Rgn*>(next.Head->Data);
        if (opt)
            CltIslRemnants(rgn, &next, radius, opt, node);
        else if (LostHole(rgn, &next))
            CltIslRemnants(rgn, &next, SwallowedGap(), opt, node);
        if (!AddRing(node, OuterOf(r))) {
            DelRgns(&next);
            return 0;
        }
        const int res = OffRings(r, step, radius, opt, node);
        FreeShell(r);
        ClrLst(&next);
        return res;
    }
    if (opt && !CltSplitRemnants(rgn, &next, radius, opt, node)) {
        DelRgns(&next);
        return 0;
    }
    if (!opt && LostHole(rgn, &next)) CltIslRemnants(rgn, &next, SwallowedGap(), opt, node);
    int res = 1;
    for (LstNod* n = next.Head; n && res; n = n->Next) {
        RingNode* child = NewRingNode(static_cast<Rgn*>(n->Data), step, radius, opt);
        if (!child || !AddRingChild(node, child)) {
            DelRingTree(child);
            res = 0;
        }
    }
    DelRgns(&next);
    return res;
}

bool IsSharpTan(const Pnt& t1, const Pnt& t2, double step, double radius) {
    const double k = CrsVec(t1, t2), g = DotVec(t1, t2);
    if (k <= -KrnRes || (std::fabs(k) < KrnRes && g > 0.0)) return false;
    return step / (std::sqrt((g + 1.0) / 2.0) + 1.0) > radius;
}

bool IsSharpJoint(const Edg* a, const Edg* b, double step, double radius) {
    Pnt t1, t2;
    return GetEdgEndTan(a, &t1) && GetEdgStartTan(b, &t2) && UnitVec(t1, &t1) && UnitVec(t2, &t2) &&
           IsSharpTan(t1, t2, step, radius);
}

bool HasSharpCorner(const Ctr* ctr, double step, double radius) {
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* b = static_cast<const Edg*>(n->Next ? n->Next->Data : ctr->Edges->Head->Data);
        if (IsSharpJoint(static_cast<const Edg*>(n->Data), b, step, radius)) return true;
    }
    return false;
}

bool ChkCorner(Edg* a, const Edg* b, double step, double radius, const Ctr* off) {
    Pnt p, t1, t2;
    if (!GetEdgEndPntTan(a, &p, &t1) || !GetEdgStartTan(b, &t2) || !UnitVec(t1, &t1) || !UnitVec(t2, &t2))
        return false;
    const double d = step - radius;
    const Pnt pa{p.x + d * t1.y, p.y - d * t1.x}, pb{p.x + d * t2.y, p.y - d * t2.x};
    EdgLoc la, lb;
    Pnt fa, fb;
    if (!PrjCtrPnt(off, pa, true, &la, &fa) || !EqPnt(fa, pa) || !PrjCtrPnt(off, pb, true, &lb, &fb) ||
        !EqPnt(fb, pb))
        return false;
    Pnt corner;
    if (!FndCornerPnt(off, la, lb, p, t1, t2, &corner)) return false;
    a->JntPnt = corner;
    a->Joint = 4;
    return true;
}

bool ChkRingCorners(Ctr* ring, const Ctr* prev, double step, double radius) {
    Lst offs;
    OffCtr(const_cast<Ctr*>(prev), -radius, nullptr, &offs);
    bool ok = offs.Count == 1;
    const Ctr* g = ok ? static_cast<const Ctr*>(offs.Head->Data) : nullptr;
    for (LstNod* n = GetLstHead(ring->Edges); n && ok; n = n->Next) {
        Edg* a = static_cast<Edg*>(n->Data);
        const Edg* b = static_cast<const Edg*>(n->Next ? n->Next->Data : ring->Edges->Head->Data);
        if (IsSharpJoint(a, b, step, radius)) ok = ChkCorner(a, b, step, radius, g);
    }
    ForLst<Ctr>(&offs, DelCtr);
    return ok;
}

Lst* RedOffRgn(Rgn* rgn, double step, double radius) {
    Lst* out = CreLst();
    if (!out) return nullptr;
    OffRgnOuter(rgn, -radius, nullptr, out);
    for (double d = 0.9 * radius; out->Count == 0 && std::fabs(step) > KrnZero && d > 0.5 * radius; d *= 0.9)
        OffRgnOuter(rgn, -d, nullptr, out);
    if (out->Count > 0) return out;
    DelLst(out);
    return nullptr;
}
