/*
 * Keeps the offset options and the list of distance overrides. An override starts with a key or
 * with a point only; binding turns the point into the key of a nearby edge, and lookups go by key
 * alone, so binding has to come before an edge can find such an override. The point can be
 * refreshed from the key or moved by a transform.
 */
#include "kernel/OffOpt.h"

#include "kernel/CtrQry.h"
#include "kernel/Edg.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/Xfm.h"

#include <cmath>
#include <new>

OffOpt* CreOffOpt() {
    void* block = KrnAlloc(sizeof(OffOpt));
    return block ? new (block) OffOpt : nullptr;
}

// Existing options are changed in place, but a null argument yields a new block, so the caller
// must keep the returned pointer.
OffOpt* SetOffCorner(OffOpt* opt, unsigned char style) {
    if (!opt) opt = CreOffOpt();
    if (opt) opt->CornerStyle = style;
    return opt;
}

void DelOffOpt(OffOpt* opt) {
    if (!opt) return;
    DelLstFn(opt->Overrides, DelOffOvr);
    // KrnFree runs no destructor, so the owned list has to be released first.
    KrnFree(opt);
}

OffOvr* CreOffOvr(void* key, const Pnt* point, double dist) {
    void* block = KrnAlloc(sizeof(OffOvr));
    if (!block) return nullptr;
    OffOvr* o = new (block) OffOvr;
    o->Key = key;
    // The key wins: a point given along with it is ignored.
    if (!key && point) o->Pnt = *point;
    o->Dist = dist;
    return o;
}

void DelOffOvr(OffOvr* ovr) {
    KrnFree(ovr);
}

LstNod* AddOffOvr(void* key, const Pnt* point, double dist, Lst* list) {
    if (!list) return nullptr;
    OffOvr* o = CreOffOvr(key, point, dist);
    if (!o) return nullptr;
    LstNod* n = AddLstTail(list, o);
    if (!n) DelOffOvr(o);
    return n;
}

LstNod* AddOffOvrNew(void* key, const Pnt* point, double dist, Lst** list) {
    if (!list) return nullptr;
    // A list created here stays with the caller even if adding the override then fails.
    if (!*list) *list = CreLst();
    return AddOffOvr(key, point, dist, *list);
}

OffOvr* FndOffDist(const Lst* list, const void* key, double d, double* out) {
    for (LstNod* n = GetLstHead(list); n; n = n->Next) {
        OffOvr* o = static_cast<OffOvr*>(n->Data);
        if (o->Key != key) continue;
        if (out) {
            if (std::fabs(d) <= KrnZero)
                *out = o->Dist;
            else
                *out = d > 0.0 ? std::fabs(o->Dist) : -std::fabs(o->Dist);
        }
        return o;
    }
    if (out) *out = d;
    return nullptr;
}

OffOvr* GetOffDist(const OffOpt* opt, const void* key, double d, double* out) {
    return FndOffDist(opt ? opt->Overrides : nullptr, key, d, out);
}

double MaxOffDist(double d, const Lst* list) {
    double m = d;
    ForLst<OffOvr>(list, [&](OffOvr* o) {
        // The sign is kept while comparing, since it decides the result when d is zero: d = 0 with
        // overrides 3 and -5 gives -5, d = 2 gives 5.
        if (std::fabs(m) < std::fabs(o->Dist)) m = o->Dist;
    });
    if (d > KrnZero) return std::fabs(m);
    if (d < -KrnZero) return -std::fabs(m);
    return m;
}

double GetMaxOffDist(double d, const OffOpt* opt) {
    return MaxOffDist(d, opt ? opt->Overrides : nullptr);
}

void BndOffDist(const Ctr* ctr, Lst* list, double tol) {
    ForLst<OffOvr>(list, [&](OffOvr* o) {
        // Overrides already keyed keep their key, so repeating the call only tries those still
        // unbound.
        if (o->Key) return;
        EdgLoc loc;
        Pnt foot;
        if (PrjCtrPnt(ctr, o->Pnt, true, &loc, &foot) && DstL1Pnt(o->Pnt, foot) <= tol) o->Key = loc.Edg;
    });
}

void BndOffDistP(const Ctr* ctr, Lst** list, double tol) {
    if (list) BndOffDist(ctr, *list, tol);
}

void UpdOffDistPnt(Lst* list) {
    ForLst<OffOvr>(list, [](OffOvr* o) {
        if (o->Key) GetEdgMid(static_cast<const Edg*>(o->Key), &o->Pnt);
    });
}

void UpdOffDistPntP(Lst** list) {
    if (list) UpdOffDistPnt(*list);
}

void XfmOffDist(Lst* list, const Xfm& m) {
    // Only the points move; keys and distances stay as they are, even under a scaling.
    ForLst<OffOvr>(list, [&m](OffOvr* o) { XfmPnt(o->Pnt, m, &o->Pnt); });
}
