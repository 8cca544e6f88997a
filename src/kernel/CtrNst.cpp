#include "kernel/CtrNst.h"

#include "kernel/BoxTree.h"
#include "kernel/CrvRay.h"
#include "kernel/CtrChn.h"
#include "kernel/CtrIdx.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

Ctr* KeyCtr(const NstKey* k) {
    return k->Loc.Edg->Owner;
}

// The class of contour c against o by the first of c's points, p and then the middles of its edges, that
// does not lie on o: a contour touching o at p is judged by where it runs, not by the touching point.
// oCcw: o runs counter-clockwise (GetCtrOrient gives 0).
unsigned char ClsCtrAt(const Ctr* o, bool oCcw, const Ctr* c, const Pnt& p, const CtrIdx* idx = nullptr) {
    unsigned char cls = PntInCtrCcw(o, p, oCcw, idx);
    for (LstNod* n = GetLstHead(c->Edges); n && cls == PntOn; n = n->Next) {
        Pnt m;
        if (GetEdgMid(static_cast<const Edg*>(n->Data), &m)) cls = PntInCtrCcw(o, m, oCcw, idx);
    }
    return cls;
}

// ClsCtrAt at c's start.
unsigned char ClsCtrStart(const Ctr* o, bool oCcw, const Ctr* c, const CtrIdx* idx = nullptr) {
    Pnt s;
    if (!GetCtrStart(c, &s)) return PntUndec;
    return ClsCtrAt(o, oCcw, c, s, idx);
}

// The key's contour holds a contour of the class against it.
bool Holds(const NstKey* k, unsigned char cls) {
    return (cls == PntIn && k->Ccw) || (cls == PntOut && !k->Ccw);
}

// What a contour shows a ray: the box of its edges' curves and its running way.
struct RayView {
    Box Edges;
    bool Ccw;
};

// The views of the keys met so far in one nesting, in which the contours left in the keys do not change.
using KnownViews = std::unordered_map<const NstKey*, RayView>;

RayView ViewOf(const Ctr* c) {
    Box b = BoxTree::None();
    ForLst<Edg>(c->Edges, [&b](Edg* e) {
        if (e->Crv) BoxAddBox(&b, e->Crv->Box);
    });
    return {b, GetCtrOrient(c) == 0};
}

// The keys' contours as a ray sees them, their boxes in a tree, for a round of tests in which no contour
// changes; the views are taken from known where it has them (and kept there).
class KeyViews {
public:
    KeyViews(const Lst* keys, KnownViews* known) {
        std::vector<Box> boxes;
        ForLst<NstKey>(keys, [&](NstKey* k) {
            RayView view;
            if (known) {
                const auto [at, fresh] = known->try_emplace(k);
                if (fresh) at->second = ViewOf(KeyCtr(k));
                view = at->second;
            } else {
                view = ViewOf(KeyCtr(k));
            }
            if (view.Ccw != (k->Ccw != 0)) unlike_.push_back(static_cast<int>(keys_.size()));
            keys_.push_back(k);
            ccw_.push_back(view.Ccw);
            boxes.push_back(view.Edges);
        });
        tree_ = BoxTree(std::move(boxes));
    }

    // IsCtrTop. A start whose ray passes a contour's box is classed at once: no crossing puts it outside
    // a counter-clockwise contour and inside a clockwise one, as PntInCtr finds; so such a contour holds
    // the start only when its key took it the other way round. Only those keys and the contours whose
    // boxes the ray meets are asked, in no order: every answer is free of side effects.
    bool IsTop(const Ctr* ctr) const {
        Pnt s;
        if (!GetCtrStart(ctr, &s)) return true; // no class against any contour
        const auto holds = [&](int i) {
            const Ctr* r = KeyCtr(keys_[i]);
            if (r == ctr) return false;
            if (!RayMissesBox(tree_.At(i), s)) return Holds(keys_[i], ClsCtrAt(r, ccw_[i], ctr, s));
            return Holds(keys_[i], ccw_[i] ? PntOut : PntIn);
        };
        for (int i : unlike_)
            if (holds(i)) return false;
        bool top = true;
        tree_.Visit([&s](const Box& b) { return !RayMissesBox(b, s); },
                    [&](int i) {
                        top = !holds(i);
                        return top;
                    });
        return top;
    }

private:
    std::vector<const NstKey*> keys_;
    std::vector<bool> ccw_;
    std::vector<int> unlike_; // the keys whose contours run otherwise than the key says
    BoxTree tree_;
};

// MrkNstTops; with known, only for the keys not marked yet. A contour inside no other stays so while
// contours leave the keys and none of those left changes, as in one nesting, whose views known keeps.
void MrkTops(const Lst* keys, KnownViews* known) {
    const auto marked = [](const NstKey* k) { return k->Child != 0; };
    bool all = true;
    if (known) ForLst<NstKey>(keys, [&](NstKey* k) { all = all && marked(k); });
    if (known && all) return;
    const KeyViews views(keys, known);
    ForLst<NstKey>(keys, [&](NstKey* k) {
        if (!known || !marked(k)) k->Child = views.IsTop(KeyCtr(k)) ? 1 : 0;
    });
}

// Makes the contour a hole of the group, its key is freed; RmvHoles takes it out of the contour list.
bool TakeHole(Lst* keys, LstNod* key, Lst* group) {
    Ctr* c = KeyCtr(static_cast<NstKey*>(key->Data));
    if (!AddLstTail(group, c)) return false;
    KrnFree(key->Data);
    RmvLstNod(keys, key);
    return true;
}

// Removes the first node of each of the group's contours after its first from the list (a contour in the
// group twice, twice), in one walk of the list instead of one per hole.
void RmvHoles(Lst* contours, const Lst* group) {
    const std::less<const void*> before;
    std::vector<const void*> holes;
    for (LstNod* n = group->Head->Next; n; n = n->Next) holes.push_back(n->Data);
    std::sort(holes.begin(), holes.end(), before);
    std::vector<bool> gone(holes.size(), false);
    for (LstNod* n = GetLstHead(contours); n && !holes.empty();) {
        LstNod* next = n->Next;
        auto it = std::lower_bound(holes.begin(), holes.end(), n->Data, before);
        while (it != holes.end() && *it == n->Data && gone[it - holes.begin()]) ++it;
        if (it != holes.end() && *it == n->Data) {
            gone[it - holes.begin()] = true;
            RmvLstNod(contours, n);
        }
        n = next;
    }
}

// Sorts the keys by CmpNstKey. Where every two keys lie farther apart than the kernel zero, CmpNstKey is
// the plain order of the keys, which one quick sort gives as well as the list's own exchange sort; keys
// nearer than that are judged by area as well, which needs the list's own sort to come out the same.
void SrtKeys(Lst* keys) {
    std::vector<NstKey*> sorted;
    ForLst<NstKey>(keys, [&sorted](NstKey* k) { sorted.push_back(k); });
    const auto apart = [&sorted] {
        if (std::any_of(sorted.begin(), sorted.end(), [](const NstKey* k) { return std::isnan(k->Key); }))
            return false;
        std::sort(sorted.begin(), sorted.end(),
                  [](const NstKey* a, const NstKey* b) { return a->Key > b->Key; });
        for (std::size_t i = 1; i < sorted.size(); ++i)
            if (!(std::fabs(sorted[i - 1]->Key - sorted[i]->Key) > KrnZero)) return false;
        return true;
    };
    if (!apart()) {
        SrtLst<NstKey>(keys, CmpNstKey);
        return;
    }
    std::size_t i = 0;
    for (LstNod* n = GetLstHead(keys); n; n = n->Next) n->Data = sorted[i++];
}

// NstOne; with known, as one round of a nesting that keeps the views and the marks of the keys.
void NstOneWith(Lst* contours, Lst* keys, Lst* out, int mode, KnownViews* known) {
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
        MrkTops(keys, known);
    }
    // The outer contour stays as it is while the holes are taken: its running way is taken once, and an
    // index serves the many ray counts on it.
    const bool outerCcw = GetCtrOrient(outer) == 0;
    const CtrIdx indexed(outer);
    for (LstNod* n = keys->Head; n;) {
        LstNod* next = n->Next;
        const NstKey* k = static_cast<const NstKey*>(n->Data);
        Ctr* c = KeyCtr(k);
        const bool candidate = k->Key >= outer->Box.Xmin && (mode == NstOriented ? !k->Ccw : k->Child);
        if (candidate) {
            const unsigned char cls = ClsCtrStart(outer, outerCcw, c, &indexed);
            if ((cls == PntIn || cls == PntOn) && TakeHole(keys, n, group) && mode != NstOriented)
                SetCtrOrient(c, 0);
        }
        n = next;
    }
    RmvHoles(contours, group);
    Rgn* r = NewRgn(group);
    if (r && AddLstTail(out, r)) return;
    // No memory for the region: its contours go back to the caller's list.
    CatLst(contours, group);
    if (r)
        FreeRgn(r);
    else
        DelLst(group);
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
    const bool ccw = GetCtrOrient(outer) == 0;
    for (LstNod* n = chains->Head->Next; n;) {
        LstNod* next = n->Next;
        Ctr* c = static_cast<Ctr*>(n->Data);
        Pnt q;
        if (!GetCtrPnt(c, &q, nullptr) || ClsCtrAt(outer, ccw, c, q) != PntIn) {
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
    KnownViews known;
    while (keys->Count > 0) {
        const int before = keys->Count;
        NstOneWith(contours, keys, out, mode, &known);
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
    SrtKeys(keys);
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
    NstOneWith(contours, keys, out, mode, nullptr);
}

bool IsCtrTop(const Lst* keys, const Ctr* ctr) {
    for (LstNod* n = GetLstHead(keys); n; n = n->Next) {
        const NstKey* k = static_cast<const NstKey*>(n->Data);
        const Ctr* r = KeyCtr(k);
        if (r != ctr && Holds(k, ClsCtrStart(r, GetCtrOrient(r) == 0, ctr))) return false;
    }
    return true;
}

void MrkNstTops(const Lst* keys) {
    MrkTops(keys, nullptr);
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
