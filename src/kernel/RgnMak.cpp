/*
 * Turns loose curves into regions or contours and cuts grown islands out of them. Each way in
 * works on copies held in a bag, chains them, and passes the result on to one shared routine,
 * which grows the islands once and subtracts them from the items in turn. Whatever has not moved
 * to an out list dies with its bag, so an early return needs no clean-up. Results at or below zero
 * are passed up as they are.
 */
#include "kernel/RgnMak.h"

#include "kernel/CtrChn.h"
#include "kernel/CtrClip.h"
#include "kernel/CtrNst.h"
#include "kernel/CtrXfm.h"
#include "kernel/IslGrow.h"
#include "kernel/Lst.h"
#include "kernel/RgnBool.h"
#include "kernel/RgnOff.h"
#include "kernel/RoleChn.h"

#include <cmath>

namespace {

// Lists that free what they still hold with themselves.
struct CrvBag {
    Lst* List = nullptr;
    ~CrvBag() { DelLstFn(List, DelCrv); }
};

struct RgnBag {
    Lst List;
    ~RgnBag() { ForLst<Rgn>(&List, DelRgn); }
};

// Copies of the curves into the bag; false when memory ran out. A null list gives an empty bag.
bool CopyCurves(const Lst* curves, CrvBag* bag) {
    bag->List = CreLst();
    if (!bag->List) return false;
    bool ok = true;
    ForLst<Crv>(curves, [&](Crv* c) {
        // The walk does not stop at a failure, so ok keeps the remaining curves from being copied.
        // A copy that could not be appended has no owner yet and is freed at once.
        Crv* copy = ok ? CpyCrv(c) : nullptr;
        ok = copy && AddLstTail(bag->List, copy);
        if (!ok) DelCrv(copy);
    });
    return ok;
}

// The islands as regions grown by |d|, every edge a boundary edge; false when memory ran out.
bool GrowIslands(const Lst* islands, double d, double tol, Lst* grown) {
    CrvBag copies;
    if (!CopyCurves(islands, &copies)) return false;
    RgnBag regions;
    if (!ChnNstCrvs(copies.List, nullptr, tol, &regions.List)) return false;
    for (LstNod* n = regions.List.Head; n; n = n->Next)
        if (!OffRgn(static_cast<Rgn*>(n->Data), std::fabs(d), nullptr, grown)) return false;
    // Set after the growing, because the offset makes new edges. It marks the whole list, so grown
    // must come in empty.
    ForLst<Rgn>(grown, [](Rgn* r) { SetRgnEdgFlg(r, EdgBnd); });
    return true;
}

// Cuts the islands, grown by |d|, out of every item of the list into out; without islands the items
// move to out.
template <class F>
int CutGrownIslands(Lst* items, const Lst* islands, double d, double tol, Lst* out, F cut) {
    if (!out) return RgnFailed;
    if (GetLstCnt(islands) == 0) {
        // Here the items change owner and the list is left empty, while the cutting below leaves
        // them in it. Callers free whatever the list still holds, which is right in both cases.
        CatLst(out, items);
        return RgnOk;
    }
    RgnBag grown;
    if (!GrowIslands(islands, d, tol, &grown.List)) return RgnFailed;
    // Each cut appends to out directly, so when the third item fails, the results of the first two
    // stay there.
    for (LstNod* n = GetLstHead(items); n; n = n->Next)
        if (!cut(n->Data, &grown.List)) return RgnFailed;
    return RgnOk;
}

} // namespace

int CreRgnOpt(const Lst* curves, const Lst* islands, double d, double tol, int mark, Lst* out) {
    CrvBag copies;
    if (!CopyCurves(curves, &copies)) return RgnFailed;
    RgnBag regions;
    if (!ChnNstCrvs(copies.List, nullptr, tol, &regions.List)) return RgnFailed;
    if (regions.List.Count == 0) return RgnNone;
    // Marked before the cut, so the mark goes on the curves' own edges; the grown islands bring
    // edges already marked as boundary.
    ForLst<Rgn>(&regions.List, [mark](Rgn* r) {
        if (mark == 1) MarkRgnBnd(r);
        if (mark == 2) MarkRgnIsl(r);
    });
    const int res = SubRgnIsl(&regions.List, islands, d, tol, out);
    return res <= 0 ? res : RgnOk;
}

int CreRgn(const Lst* curves, const Lst* islands, double d, double tol, Lst* out) {
    return CreRgnOpt(curves, islands, d, tol, 0, out);
}

int CreBndRgn(const Lst* curves, const Lst* islands, double d, double tol, Lst* out) {
    return CreRgnOpt(curves, islands, d, tol, 1, out);
}

int CreIslRgn(const Lst* curves, const Lst* islands, double d, double tol, Lst* out) {
    return CreRgnOpt(curves, islands, d, tol, 2, out);
}

int CreRgnIsl(const Lst* bnd, const Lst* isl, double grow, unsigned char growOpt, const Lst* isl2, double d,
              double tol, Lst* out) {
    CrvBag bndCopies, islCopies;
    if (!CopyCurves(bnd, &bndCopies) || !CopyCurves(isl, &islCopies)) return RgnFailed;
    RgnBag regions;
    if (!ChnRoleRgns(bndCopies.List, EdgBnd, islCopies.List, EdgIsl, tol, &regions.List)) return RgnFailed;
    if (regions.List.Count == 0) return RgnNone;
    // The chaining takes the curves it uses off the two lists. Four curves closing a square and
    // one stray leave a count of 1, hence RgnLeftOver. The value is returned only if the cut below
    // succeeds.
    const int h = bndCopies.List->Count > 0 || islCopies.List->Count > 0 ? RgnLeftOver : RgnOk;
    RgnBag grown;
    for (LstNod* n = regions.List.Head; n; n = n->Next)
        if (!GrowIslRuns(static_cast<Rgn*>(n->Data), grow, growOpt, &grown.List)) return RgnFailed;
    const int res = SubRgnIsl(&grown.List, isl2, d, tol, out);
    return res > 0 ? h : res;
}

int SubRgnIsl(Lst* regions, const Lst* islands, double d, double tol, Lst* out) {
    return CutGrownIslands(regions, islands, d, tol, out, [out](void* r, const Lst* grown) {
        return SubRgnIsls(static_cast<Rgn*>(r), grown, out);
    });
}

int SubRgnIslCtr(Lst* contours, const Lst* islands, double d, double tol, Lst* out) {
    return CutGrownIslands(contours, islands, d, tol, out, [out](void* item, const Lst* grown) {
        Ctr* c = static_cast<Ctr*>(item);
        // An open chain encloses no area: its pieces outside the islands are what is left of it.
        if (!c->Closed) return ClipCtrOutRgns(c, grown, out) != nullptr;
        RgnBag pieces;
        if (!SubCtrRgns(c, grown, &pieces.List)) return false;
        for (LstNod* m = pieces.List.Head; m; m = m->Next) {
            Rgn* r = static_cast<Rgn*>(m->Data);
            Ctr* outer = static_cast<Ctr*>(GetLstHeadData(r->Contours));
            // Only the outer contour is wanted: an island wholly inside a square leaves a region
            // with a hole, and the square alone goes to out. The contour leaves the region once
            // out holds it; otherwise both would free it.
            if (outer && AddLstTail(out, outer)) RmvLstHead(r->Contours);
        }
        return true;
    });
}

int CreRgnCtr(const Lst* curves, const Lst* islands, double d, const Pnt* start, double tol, Lst* outRgn,
              Lst* outCtr) {
    CrvBag copies;
    if (!CopyCurves(curves, &copies)) return RgnFailed;
    Lst* chains = ChnCrvs(nullptr, copies.List, nullptr, false, tol);
    if (!chains) return RgnFailed;
    // Open chains count here, so curves that form only open chains return RgnOk and add nothing to
    // outRgn.
    if (chains->Count == 0) {
        DelLst(chains);
        return RgnNone;
    }
    int res = RgnOk;
    if (outRgn) {
        RgnBag regions;
        Lst closed;
        ForLst<Ctr>(chains, [&](Ctr* c) {
            if (c->Closed) {
                // Copied, because the chains themselves are still needed for outCtr, where they
                // may be turned round and moved away.
                Ctr* copy = CpyCtr(c, nullptr, nullptr);
                if (copy && !AddLstTail(&closed, copy)) DelCtr(copy);
            }
        });
        NstCtrsCcw(&closed, &regions.List);
        ForLst<Ctr>(&closed, DelCtr);
        const int sub = SubRgnIsl(&regions.List, islands, d, tol, outRgn);
        if (sub <= 0) res = sub;
    }
    if (outCtr) {
        ForLst<Ctr>(chains, [start](Ctr* c) { RevCtrNear(c, start); });
        Lst taken;
        CatLst(&taken, chains);
        const int sub = SubRgnIslCtr(&taken, islands, d, tol, outCtr);
        // A failure of the regions above does not stop the contours, and the first failure is the
        // one returned.
        if (sub <= 0 && res > 0) res = sub;
        ForLst<Ctr>(&taken, DelCtr);
    }
    DelLstFn(chains, DelCtr);
    return res;
}
