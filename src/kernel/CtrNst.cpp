#include "kernel/CtrNst.h"

#include "kernel/BoxTree.h"
#include "kernel/CrvRay.h"
#include "kernel/CtrChn.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

Ctr* KeyCtr(const NstKey* k) {
    return k->Loc.Edg->Owner;
}

// The class of contour c against o by the first of c's points, p and then the middles of its edges, that
// does not lie on o: a contour touching o at p is judged by where it runs, not by the touching point.
unsigned char ClsCtrAt(const Ctr* o, const Ctr* c, const Pnt& p) {
    unsigned char cls = PntInCtr(o, p);
    for (LstNod* n = GetLstHead(c->Edges); n && cls == PntOn; n = n->Next) {
        Pnt m;
        if (GetEdgMid(static_cast<const Edg*>(n->Data), &m)) cls = PntInCtr(o, m);
    }
    return cls;
}

// What a contour shows a ray: the box of its edges' curves and its running way, taken once for a round of
// tests in which no contour changes.
struct RayView {
    Box Edges;
    bool Ccw;
};

RayView ViewOf(const Ctr* c) {
    Box b = BoxTree::None();
    ForLst<Edg>(c->Edges, [&b](Edg* e) {
        if (e->Crv) BoxAddBox(&b, e->Crv->Box);
    });
    return {b, GetCtrOrient(c) == 0};
}

// ClsCtrAt at c's start; with the view of o, a start whose ray passes all of o's edges is classed at once:
// no crossing puts it outside a counter-clockwise contour and inside a clockwise one, as PntInCtr finds.
unsigned char ClsCtrStart(const Ctr* o, const Ctr* c, const RayView* view = nullptr) {
    Pnt s;
    if (!GetCtrStart(c, &s)) return PntUndec;
    if (view && RayMissesBox(view->Edges, s)) return view->Ccw ? PntOut : PntIn;
    return ClsCtrAt(o, c, s);
}

// IsCtrTop, with the views of the keys' contours in the keys' order when given.
bool IsTopAmong(const Lst* keys, const Ctr* ctr, const std::vector<RayView>* views) {
    int i = 0;
    for (LstNod* n = GetLstHead(keys); n; n = n->Next, ++i) {
        const NstKey* k = static_cast<const NstKey*>(n->Data);
        const Ctr* r = KeyCtr(k);
        if (r == ctr) continue;
        const unsigned char cls = ClsCtrStart(r, ctr, views ? &(*views)[i] : nullptr);
        if ((cls == PntIn && k->Ccw) || (cls == PntOut && !k->Ccw)) return false;
    }
    return true;
}

// Makes the contour a hole of the group: it leaves the contour list, its key is freed.
bool TakeHole(Lst* contours, Lst* keys, LstNod* key, Lst* group) {
    Ctr* c = KeyCtr(static_cast<NstKey*>(key->Data));
    if (!AddLstTail(group, c)) return false;
    RmvLstData(contours, c);
    KrnFree(key->Data);
    RmvLstNod(keys, key);
    return true;
}

} // namespace

Lst* ChnNstCrvs(Lst* curves, Crv* start, double tol, Lst* out) {
    Lst* chains = ChnCrvs(nullptr, curves, start, false, tol);
    if (!chains) return nullptr;
    out = NstCtrsCcw(chains, out);
    // Open chains belong to no region; closed ones are left only when the nesting could not allocate.
    ForLst<Ctr>(chains, [curves](Ctr* c) {
        if (c->Closed)
            DisCtr(c, curves);
        else
            DelCtr(c);
    });
    DelLst(chains);
    return out;
}

Rgn* MakRgnCrvs(Lst* curves, Crv* start, double tol) {
    Lst* chains = ChnCrvs(nullptr, curves, start, false, tol);
    if (!chains) return nullptr;
    if (chains->Count == 0) {
        DelLst(chains);
        return nullptr;
    }
    PickOuter(chains);
    const Ctr* outer = static_cast<const Ctr*>(chains->Head->Data);
    for (LstNod* n = chains->Head->Next; n;) {
        LstNod* next = n->Next;
        Ctr* c = static_cast<Ctr*>(n->Data);
        Pnt q;
        if (!GetCtrPnt(c, &q, nullptr) || ClsCtrAt(outer, c, q) != PntIn) {
            DisCtr(c, curves);
            RmvLstNod(chains, n);
        }
        n = next;
    }
    Rgn* r = NewRgn(chains);
    if (!r) {
        ForLst<Ctr>(chains, [curves](Ctr* c) { DisCtr(c, curves); });
        DelLst(chains);
    }
    return r;
}

Lst* NstCtrsCcw(Lst* contours, Lst* out) {
    ForLst<Ctr>(contours, [](Ctr* c) {
        if (UpdCtrClosed(c)) SetCtrOrient(c, 1);
    });
    return NstCtrs(contours, out);
}

Lst* NstCtrs(Lst* contours, Lst* out) {
    return NstCtrsOpt(contours, out, NstAny);
}

Lst* NstCtrsOpt(Lst* contours, Lst* out, int mode) {
    if (!out) out = CreLst();
    if (!out) return nullptr;
    Lst* keys = MakNstKeys(contours);
    if (!keys) return out;
    while (keys->Count > 0) {
        const int before = keys->Count;
        NstOne(contours, keys, out, mode);
        if (keys->Count == before) break; // no memory for the region: the contours stay in the list
    }
    DelLstFn(keys, KrnFree);
    return out;
}

Lst* MakNstKeys(const Lst* contours) {
    Lst* keys = CreLst();
    if (!keys) return nullptr;
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        if (!UpdCtrClosed(c)) continue;
        void* block = KrnAlloc(sizeof(NstKey));
        NstKey* k = block ? new (block) NstKey : nullptr;
        if (!k || !AddLstTail(keys, k)) {
            KrnFree(k);
            DelLstFn(keys, KrnFree);
            return nullptr;
        }
        k->Key = GetCtrMaxX(c, &k->Loc);
        k->Ccw = GetCtrOrient(c) == 0 ? 1 : 0;
    }
    SrtLst<NstKey>(keys, CmpNstKey);
    return keys;
}

bool CmpNstKey(const NstKey* a, const NstKey* b) {
    if (std::fabs(a->Key - b->Key) > KrnZero) return a->Key > b->Key;
    const double areaA = CtrArea(KeyCtr(a)), areaB = CtrArea(KeyCtr(b));
    if (std::fabs(std::fabs(areaA) - std::fabs(areaB)) > KrnZero) return areaA > areaB;
    // Two clockwise contours stay as they are.
    return a->Ccw || !b->Ccw;
}

void NstOne(Lst* contours, Lst* keys, Lst* out, int mode) {
    NstKey* first = static_cast<NstKey*>(GetLstHeadData(keys));
    if (!first) return;
    Ctr* outer = KeyCtr(first);
    const bool ccw = first->Ccw;
    Lst* group = CreLst();
    if (!group || !AddLstTail(group, outer)) {
        DelLst(group);
        return;
    }
    RmvLstData(contours, outer);
    RmvLstHead(keys);
    KrnFree(first);
    if (mode == NstOriented && !ccw) {
        DelCtr(outer); // clockwise and inside nothing
        DelLst(group);
        return;
    }
    if (mode != NstOriented) {
        if (!ccw) SetCtrOrient(outer, 1);
        std::vector<RayView> views;
        ForLst<NstKey>(keys, [&views](NstKey* k) { views.push_back(ViewOf(KeyCtr(k))); });
        ForLst<NstKey>(keys, [&](NstKey* k) { k->Child = IsTopAmong(keys, KeyCtr(k), &views) ? 1 : 0; });
    }
    for (LstNod* n = keys->Head; n;) {
        LstNod* next = n->Next;
        const NstKey* k = static_cast<const NstKey*>(n->Data);
        Ctr* c = KeyCtr(k);
        const bool candidate = k->Key >= outer->Box.Xmin && (mode == NstOriented ? !k->Ccw : k->Child);
        if (candidate) {
            const unsigned char cls = ClsCtrStart(outer, c);
            if ((cls == PntIn || cls == PntOn) && TakeHole(contours, keys, n, group) && mode != NstOriented)
                SetCtrOrient(c, 0);
        }
        n = next;
    }
    Rgn* r = NewRgn(group);
    if (r && AddLstTail(out, r)) return;
    // No memory for the region: its contours go back to the caller's list.
    CatLst(contours, group);
    if (r)
        FreeRgn(r);
    else
        DelLst(group);
}

bool IsCtrTop(const Lst* keys, const Ctr* ctr) {
    return IsTopAmong(keys, ctr, nullptr);
}

void PickOuter(Lst* contours) {
    LstNod* best = nullptr;
    double bestKey = 0.0;
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) {
        const double key = GetCtrMaxX(static_cast<const Ctr*>(n->Data), nullptr);
        if (!best || key > bestKey) {
            best = n;
            bestKey = key;
        }
    }
    if (!best) return;
    ForLst<Ctr>(contours, [best](Ctr* c) { SetCtrOrient(c, c == best->Data ? 1 : 0); });
    MovLstHead(contours, best);
}
