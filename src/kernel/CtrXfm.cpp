/*
 * Transforms edges, contours and regions in place, orders lists by nearest ends, and maintains
 * flags, origin links and a cursor. A transform passes from region to contour to edge and ends in
 * the edge's curve. The contour step then rebuilds the box, so transforming an edge by itself
 * leaves its contour's box as it was. The origin lookups rely on the links that the copy routines
 * set, and the clear routines cut them.
 */
#include "kernel/CtrXfm.h"

#include "kernel/CrvEdit.h"
#include "kernel/Lst.h"
#include "kernel/Xfm.h"

#include <cmath>

// Transforms.

Edg* MovEdg(Edg* edge, const Pnt& v) {
    if (edge && edge->Crv) MovCrv(edge->Crv, v);
    return edge;
}

Ctr* MovCtr(Ctr* ctr, const Pnt& v) {
    if (!ctr) return ctr;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { MovEdg(e, v); });
    // UpdCtrBox unites the boxes of the edges' curves, so it has to run after the curves have
    // moved.
    UpdCtrBox(ctr);
    return ctr;
}

Rgn* MovRgn(Rgn* rgn, const Pnt& v) {
    if (rgn) ForLst<Ctr>(rgn->Contours, [&](Ctr* c) { MovCtr(c, v); });
    return rgn;
}

Edg* MirEdg(Edg* edge, const Pnt& p, const Pnt& n) {
    if (edge && edge->Crv) MirCrv(edge->Crv, p, n);
    return edge;
}

Ctr* MirCtr(Ctr* ctr, const Pnt& p, const Pnt& n) {
    if (!ctr) return ctr;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { MirEdg(e, p, n); });
    UpdCtrBox(ctr);
    return ctr;
}

Edg* RotEdgCS(Edg* edge, const Pnt& centre, double cos, double sin) {
    if (edge && edge->Crv) RotCrvCS(edge->Crv, centre, cos, sin);
    return edge;
}

Ctr* RotCtrCS(Ctr* ctr, const Pnt& centre, double cos, double sin) {
    if (!ctr) return ctr;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { RotEdgCS(e, centre, cos, sin); });
    UpdCtrBox(ctr);
    return ctr;
}

Ctr* RotCtr(Ctr* ctr, const Pnt& centre, double angle) {
    return RotCtrCS(ctr, centre, std::cos(angle), std::sin(angle));
}

Lst* RotCtrLst(Lst* contours, const Pnt& centre, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    ForLst<Ctr>(contours, [&](Ctr* x) { RotCtrCS(x, centre, c, s); });
    return contours;
}

Rgn* RotRgnCS(Rgn* rgn, const Pnt& centre, double cos, double sin) {
    if (!rgn || !rgn->Contours) return nullptr;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* x) { RotCtrCS(x, centre, cos, sin); });
    return rgn;
}

Rgn* RotRgn(Rgn* rgn, const Pnt& centre, double angle) {
    return RotRgnCS(rgn, centre, std::cos(angle), std::sin(angle));
}

// One arc is enough for true; edges without a curve do not count as arcs.
static bool HasArc(const Lst* edges) {
    return !AllLst<Edg>(edges, [](Edg* e) { return !e->Crv || e->Crv->Type != CrvArc; });
}

Edg* XfmEdg(Edg* edge, const Xfm& m) {
    if (!edge || !edge->Crv) return edge;
    return XfmCrv(edge->Crv, m) ? edge : nullptr;
}

Ctr* XfmCtr(Ctr* ctr, const Xfm& m) {
    if (!ctr) return ctr;
    // The arc test covers the whole contour before the first edge is touched, so a refusal cannot
    // leave it half transformed.
    if (!IsXfmConf(m) && HasArc(ctr->Edges)) return nullptr;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { XfmEdg(e, m); });
    UpdCtrBox(ctr);
    return ctr;
}

Rgn* XfmRgn(Rgn* rgn, const Xfm& m) {
    if (!rgn) return rgn;
    // XfmCtr makes the same test for one contour, but by then earlier contours would already be
    // changed; testing them all first keeps a refused region whole.
    if (!IsXfmConf(m) && !AllLst<Ctr>(rgn->Contours, [](Ctr* c) { return !HasArc(c->Edges); }))
        return nullptr;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) { XfmCtr(c, m); });
    return rgn;
}

// Ordering by nearest ends.

LstNod* FndNearStart(const Lst* list, const Pnt* p, EndPntFn start) {
    LstNod* head = GetLstHead(list);
    if (!p) return head;
    LstNod* best = nullptr;
    double bestDist = 0.0;
    for (LstNod* n = head; n; n = n->Next) {
        Pnt s;
        // Items without a start point are passed over; if none has one, the head is returned, so a
        // non-empty list still gives a node.
        if (!start(n->Data, &s)) continue;
        const double d = DstPnt(*p, s);
        if (!best || d < bestDist) {
            best = n;
            bestDist = d;
        }
    }
    return best ? best : head;
}

// Greedy and quadratic: each round searches what is left of the list from the last end reached.
// With p at x = 0 and items running 5 to 6 and 1 to 4, the second is taken first, then the other,
// whose start is 1 away from 4.
Lst* OrdNear(Lst* list, const Pnt* p, EndPntFn start, EndPntFn end) {
    if (!list) return list;
    Lst chain;
    Pnt q;
    const Pnt* at = p;
    while (list->Count > 0) {
        LstNod* n = FndNearStart(list, at, start);
        void* item = n->Data;
        if (!AddLstTail(&chain, item)) break; // out of memory: the rest keeps its order behind the chain
        RmvLstNod(list, n);
        if (end(item, &q)) at = &q;
    }
    // The leftover goes behind the chain, then the whole goes back into the caller's list record,
    // since chain is local.
    CatLst(&chain, list);
    CatLst(list, &chain);
    return list;
}

Lst* OrdCtrsNear(Lst* contours, const Pnt* p) {
    return OrdNear(
        contours, p, [](const void* c, Pnt* out) { return GetCtrStart(static_cast<const Ctr*>(c), out); },
        [](const void* c, Pnt* out) { return GetCtrEnd(static_cast<const Ctr*>(c), out); });
}

Lst* OrdEdgsNear(Lst* edges, const Pnt* p) {
    return OrdNear(
        edges, p, [](const void* e, Pnt* out) { return GetEdgStart(static_cast<const Edg*>(e), out); },
        [](const void* e, Pnt* out) { return GetEdgEnd(static_cast<const Edg*>(e), out); });
}

// Edge flags and role marks.

void SetEdgLstFlg(Lst* edges, unsigned bits) {
    ForLst<Edg>(edges, [bits](Edg* e) { e->Flags |= bits; });
}
void SetCtrEdgFlg(Ctr* ctr, unsigned bits) {
    if (ctr) SetEdgLstFlg(ctr->Edges, bits);
}
void SetCtrLstEdgFlg(Lst* contours, unsigned bits) {
    ForLst<Ctr>(contours, [bits](Ctr* c) { SetCtrEdgFlg(c, bits); });
}
void SetRgnEdgFlg(Rgn* rgn, unsigned bits) {
    if (rgn) SetCtrLstEdgFlg(rgn->Contours, bits);
}

// Clearing the two low bits first lets EdgBnd replace an earlier mark there and leaves the higher
// bits alone: flags of 0x17 become 0x14 before EdgBnd is set.
void MarkEdgLstBnd(Lst* edges) {
    ForLst<Edg>(edges, [](Edg* e) { e->Flags = (e->Flags & ~3u) | EdgBnd; });
}
void MarkCtrBnd(Ctr* ctr) {
    if (ctr) MarkEdgLstBnd(ctr->Edges);
}
void MarkRgnBnd(Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, MarkCtrBnd);
}
void MarkEdgLstIsl(Lst* edges) {
    ForLst<Edg>(edges, [](Edg* e) { e->Flags = (e->Flags & ~3u) | EdgIsl; });
}
void MarkCtrIsl(Ctr* ctr) {
    if (ctr) MarkEdgLstIsl(ctr->Edges);
}
void MarkRgnIsl(Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, MarkCtrIsl);
}

void ClrEdgLstFlg(Lst* edges) {
    ForLst<Edg>(edges, [](Edg* e) { e->Flags = 0; });
}
void ClrCtrEdgFlg(Ctr* ctr) {
    if (ctr) ClrEdgLstFlg(ctr->Edges);
}
void ClrRgnEdgFlg(Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, ClrCtrEdgFlg);
}

// Contour flags.

void SetCtrFlg(Ctr* ctr, unsigned bits) {
    if (ctr) ctr->Flags |= bits;
}
void SetRgnCtrFlg(Rgn* rgn, unsigned bits) {
    if (rgn) ForLst<Ctr>(rgn->Contours, [bits](Ctr* c) { SetCtrFlg(c, bits); });
}
void ClrCtrFlg(Ctr* ctr) {
    if (ctr) ctr->Flags = 0;
}
void ClrRgnCtrFlg(Rgn* rgn) {
    if (rgn) ForLst<Ctr>(rgn->Contours, ClrCtrFlg);
}

// Origin links.

void ClrEdgOrg(Edg* edge) {
    if (edge) edge->Origin = nullptr;
}
void ClrCtrOrg(Ctr* ctr) {
    if (!ctr) return;
    ctr->Origin = nullptr;
    ForLst<Edg>(ctr->Edges, ClrEdgOrg);
}
void ClrRgnOrg(Rgn* rgn) {
    if (!rgn) return;
    rgn->Origin = nullptr;
    ForLst<Ctr>(rgn->Contours, ClrCtrOrg);
}

// Finds a copy of x, or an edge that shares x's origin. CpyEdg stores the first original, so if E,
// itself no copy, is copied to F and F to G, both point to E: searching with E matches by the
// first test, searching with F finds G by the second.
Edg* FndCtrEdgOrg(const Edg* x, const Ctr* ctr) {
    if (!x || !ctr) return nullptr;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (e->Origin == x || (x->Origin && e->Origin == x->Origin)) return e;
    }
    return nullptr;
}

Edg* FndRgnEdgOrg(const Edg* x, const Rgn* rgn) {
    return rgn ? FndCtrLstEdgOrg(x, rgn->Contours) : nullptr;
}

Edg* FndCtrLstEdgOrg(const Edg* x, const Lst* contours) {
    for (LstNod* n = GetLstHead(contours); n; n = n->Next)
        if (Edg* e = FndCtrEdgOrg(x, static_cast<const Ctr*>(n->Data))) return e;
    return nullptr;
}

Edg* FndRgnLstEdgOrg(const Edg* x, const Lst* regions) {
    for (LstNod* n = GetLstHead(regions); n; n = n->Next)
        if (Edg* e = FndRgnEdgOrg(x, static_cast<const Rgn*>(n->Data))) return e;
    return nullptr;
}

// Edge cursor.

void ClrEdgCur(EdgCur* cur) {
    cur->Ctr = nullptr;
    cur->Edg = nullptr;
}

// Steps to the next edge node, passing over empty contours: edge counts of 2, 0 and 1 give three
// edges, then null. At the end both fields are null again, so a further call starts over. The
// current node has to stay in its list between calls.
Edg* NxtEdgCur(const Rgn* rgn, EdgCur* cur) {
    if (!rgn || !cur) return nullptr;
    LstNod* e = cur->Edg ? cur->Edg->Next : nullptr;
    while (!e) {
        cur->Ctr = cur->Ctr ? cur->Ctr->Next : GetLstHead(rgn->Contours);
        if (!cur->Ctr) {
            cur->Edg = nullptr;
            return nullptr;
        }
        e = GetLstHead(static_cast<Ctr*>(cur->Ctr->Data)->Edges);
    }
    cur->Edg = e;
    return static_cast<Edg*>(e->Data);
}
