/*
 * Offsets regions and contours, once or in repeated steps, and builds regions from the loops that
 * result. For regions, the raw loops of the contours are collected, merged with one another, and
 * sorted into outer loops with their holes. That grouping rests on how far right each loop reaches
 * and on one sample point per loop. The stepping functions offset each result again, so the
 * distance adds up from step to step. Loops pass from list to list by ownership, and those that
 * find no region are deleted.
 */
#include "kernel/RgnOff.h"

#include "kernel/CtrLoop.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/OffOpt.h"

#include <cmath>
#include <new>

namespace {

// Deletes the contours of the list and empties it; a null list is ignored.
void DelCtrs(Lst* contours) {
    if (!contours) return;
    ForLst<Ctr>(contours, DelCtr);
    ClrLst(contours);
}

// The sort record of a loop in the grouping.
struct GrpRec {
    // Not owned by the record: the loop stays in its list until DropRec takes it out.
    Ctr* Loop = nullptr;
    double X = 0.0;
    double Area = 0.0;
    bool Ccw = false;
};

bool GrpInOrder(const GrpRec* a, const GrpRec* b) {
    // Farthest right comes first, so a loop stands before whatever it encloses. If a hole touches
    // its outer loop at the right, X ties and the signed area decides: 100 comes before -36. With
    // areas of equal size the counter-clockwise loop leads, so the hole still follows its outer
    // loop.
    if (std::fabs(a->X - b->X) > KrnZero) return a->X > b->X;
    if (std::fabs(std::fabs(a->Area) - std::fabs(b->Area)) <= KrnZero) return a->Ccw || !b->Ccw;
    return a->Area >= b->Area;
}

// The middle of the loop's first edge.
bool SmpPnt(const Ctr* c, Pnt* out) {
    // One point stands for the whole loop, which is right only while the loops do not cross one
    // another.
    return GetEdgMid(GetCtrFirst(c), out);
}

void DropRec(Lst* recs, LstNod* n, Lst* loops, bool deleteLoop) {
    GrpRec* r = static_cast<GrpRec*>(n->Data);
    RmvLstData(loops, r->Loop);
    if (deleteLoop) DelCtr(r->Loop);
    KrnFree(r);
    RmvLstNod(recs, n);
}

// The loop of the unit-step offset of prev that continues it: its ends lie on the normals of prev's ends
// at the distance.
Ctr* FndOffTwin(const Lst* loops, const Ctr* prev, double d) {
    Pnt s0, t0, e0, t1;
    if (!GetCtrStartPntTan(prev, &s0, &t0) || !GetCtrEndPntTan(prev, &e0, &t1) || !UnitVec(t0, &t0) ||
        !UnitVec(t1, &t1))
        return nullptr;
    for (LstNod* n = GetLstHead(loops); n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        Pnt s, e;
        if (!GetCtrStart(c, &s) || !GetCtrEnd(c, &e)) continue;
        // For a line from (0, 0) to (10, 0) and d = 2, the twin runs from (0, 2) to (10, 2): both
        // shifts have length 2 and no part along the tangent. The side is not tested, so a line at
        // y = -2 fits too.
        const Pnt vs{s.x - s0.x, s.y - s0.y}, ve{e.x - e0.x, e.y - e0.y};
        if (std::fabs(LenVec(vs) - std::fabs(d)) <= KrnZero &&
            std::fabs(LenVec(ve) - std::fabs(d)) <= KrnZero && std::fabs(DotVec(vs, t0)) <= KrnZero &&
            std::fabs(DotVec(ve, t1)) <= KrnZero)
            return c;
    }
    return nullptr;
}

// Offsets each item of the list into out (new when null); null as soon as one offset fails, a list made
// here then freed with what it holds.
template <class T, class F> Lst* OffEach(Lst* items, Lst* out, void (*del)(T*), F off) {
    if (!items) return out;
    Lst* result = out ? out : CreLst();
    for (LstNod* n = items->Head; n && result; n = n->Next) {
        if (off(static_cast<T*>(n->Data), result)) continue;
        if (!out) DelLstFn(result, del);
        return nullptr;
    }
    return result;
}

} // namespace

Lst* OffRgn(Rgn* rgn, double d, const OffOpt* opt, Lst* out) {
    if (!rgn) return out;
    Lst outer, holes, scratch;
    bool first = true;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) {
        double dist = d;
        GetOffDist(opt, c, d, &dist);
        OffCtr(c, dist, opt, &scratch);
        while (scratch.Count > 0) {
            Ctr* loop = static_cast<Ctr*>(scratch.Head->Data);
            RmvLstHead(&scratch);
            // The first contour's loops are all merged together, and so are those loops of the
            // other contours that have orientation 1, which the grouping does not count as
            // counter-clockwise. Any other loop goes to the second list, which is grouped without
            // merging, into regions of its own.
            if (!AddLstTail(first || GetCtrOrient(loop) == 1 ? &outer : &holes, loop)) DelCtr(loop);
        }
        first = false;
    });
    const Ctr* head = static_cast<const Ctr*>(GetLstHeadData(rgn->Contours));
    return BldOffRgns(&outer, head ? head->Closed : 0, out, &holes);
}

Lst* OffRgnOuter(Rgn* rgn, double d, const OffOpt* opt, Lst* out) {
    if (!rgn || GetLstCnt(rgn->Contours) == 0) return out;
    Lst loops;
    Ctr* head = static_cast<Ctr*>(rgn->Contours->Head->Data);
    OffCtr(head, d, opt, &loops);
    for (LstNod* n = rgn->Contours->Head->Next; n; n = n->Next) {
        // Copied unchanged, because BldOffRgns deletes the loops it is given while the region
        // keeps its own.
        Ctr* copy = CpyCtr(static_cast<Ctr*>(n->Data), nullptr, nullptr);
        if (copy && !AddLstTail(&loops, copy)) DelCtr(copy);
    }
    return BldOffRgns(&loops, head->Closed, out, nullptr);
}

Lst* OffRgnLst(Lst* regions, double d, const OffOpt* opt, Lst* out) {
    return OffEach<Rgn>(regions, out, DelRgn, [d, opt](Rgn* r, Lst* to) { return OffRgn(r, d, opt, to); });
}

Lst* OffCtrLst(Lst* contours, double d, const OffOpt* opt, Lst* out) {
    return OffEach<Ctr>(contours, out, DelCtr, [d, opt](Ctr* c, Lst* to) { return OffCtr(c, d, opt, to); });
}

// Entry 0 is a copy of the contour, so count includes it. If the offset for i = 3 gives no loop,
// the result is 3; if it gives several and none continues the last contour, the result is -3.
// Either way entries 0 to 2 are filled and belong to the caller.
int OffCtrSteps(Ctr* ctr, double d, int count, const OffOpt* opt, Ctr** out) {
    if (count <= 0) return 0;
    out[0] = CpyCtr(ctr, nullptr, nullptr);
    if (!out[0]) return 0;
    for (int i = 1; i < count; ++i) {
        Lst loops;
        OffCtr(out[i - 1], d, opt, &loops);
        if (loops.Count == 0) return i;
        Ctr* next =
            loops.Count == 1 ? static_cast<Ctr*>(loops.Head->Data) : FndOffTwin(&loops, out[i - 1], d);
        // Taken out of the list first, as the next line deletes every loop left in it.
        if (next) RmvLstData(&loops, next);
        DelCtrs(&loops);
        if (!next) return -i;
        out[i] = next;
    }
    return count;
}

// Unlike OffCtrSteps, this keeps all loops when a contour splits, and each step offsets the whole
// previous list. It stops at the first empty or failed step, sets that entry to null and does not
// touch later ones.
int OffCtrLstSteps(Ctr* ctr, double d, int count, const OffOpt* opt, Lst** out) {
    if (count <= 0) return 0;
    out[0] = CreLst();
    Ctr* copy = out[0] ? CpyCtr(ctr, nullptr, nullptr) : nullptr;
    if (!copy || !AddLstTail(out[0], copy)) {
        DelCtr(copy);
        DelLst(out[0]);
        out[0] = nullptr;
        return 0;
    }
    for (int i = 1; i < count; ++i) {
        out[i] = OffCtrLst(out[i - 1], d, opt, nullptr);
        if (GetLstCnt(out[i]) == 0) {
            DelLst(out[i]);
            out[i] = nullptr;
            return i;
        }
    }
    return count;
}

// Empties both loop lists on every path, so callers must not use the loops afterwards. If merging
// fails, out is returned with nothing added.
Lst* BldOffRgns(Lst* outer, unsigned char closed, Lst* out, Lst* holes) {
    Lst* merged = MrgLoops(outer, nullptr);
    DelCtrs(outer);
    if (!out) out = CreLst();
    if (!merged || !out) {
        DelLstFn(merged, DelCtr);
        DelCtrs(holes);
        return out;
    }
    for (LstNod* n = merged->Head; n;) {
        LstNod* next = n->Next;
        Ctr* c = static_cast<Ctr*>(n->Data);
        if (!c->Closed) {
            RmvLstNod(merged, n);
            // A closed contour should give closed loops, so an open one is counted and dropped. An
            // open contour's loop becomes a region by itself.
            if (closed) ++OffLoopsLeftOpen;
            Rgn* r = closed ? nullptr : NewRgnCtr(c);
            if (!r)
                DelCtr(c);
            else if (!AddLstTail(out, r))
                DelRgn(r);
        }
        n = next;
    }
    GrpRgns(merged, out);
    GrpRgns(holes, out);
    DelLstFn(merged, DelCtr);
    DelCtrs(holes);
    return out;
}

void GrpRgns(Lst* loops, Lst* out) {
    if (!loops || !out) return;
    Lst recs;
    for (LstNod* n = loops->Head; n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        if (!c->Closed || GetLstCnt(c->Edges) == 0) continue;
        void* block = KrnAlloc(sizeof(GrpRec));
        if (!block) break;
        GrpRec* r = new (block) GrpRec{c, GetCtrMaxX(c, nullptr), CtrArea(c), GetCtrOrient(c) == 0};
        if (!AddLstTail(&recs, r)) {
            KrnFree(r);
            break;
        }
    }
    SrtLst<GrpRec>(&recs, GrpInOrder);
    // A clockwise loop reaching farthest right lies in no counter-clockwise loop: it goes, and with it
    // everything inside it.
    while (recs.Count > 0 && !static_cast<GrpRec*>(recs.Head->Data)->Ccw) {
        const Ctr* hole = static_cast<GrpRec*>(recs.Head->Data)->Loop;
        for (LstNod* n = recs.Head->Next; n;) {
            LstNod* next = n->Next;
            Pnt p;
            const unsigned char cls = SmpPnt(static_cast<GrpRec*>(n->Data)->Loop, &p)
                                          ? PntInCtr(hole, p)
                                          : static_cast<unsigned char>(PntUndec);
            // Against a clockwise loop the enclosed side reads as PntOut, the reverse of the test
            // in the grouping below. A loop without a sample point is kept.
            if (cls == PntOut || cls == PntOn) DropRec(&recs, n, loops, true);
            n = next;
        }
        DropRec(&recs, recs.Head, loops, true);
    }
    for (;;) {
        LstNod* last = nullptr;
        // The last counter-clockwise loop has only clockwise ones after it, so those inside it are
        // its own holes. Take an outer loop reaching x = 10, its hole 8 and an island in the hole
        // 6: the island goes first, alone, and then the outer loop finds just the hole.
        for (LstNod* n = recs.Head; n; n = n->Next)
            if (static_cast<GrpRec*>(n->Data)->Ccw) last = n;
        if (!last) break;
        Lst* group = CreLst();
        Ctr* outer = static_cast<GrpRec*>(last->Data)->Loop;
        if (!group || !AddLstTail(group, outer)) {
            DelLst(group);
            break;
        }
        for (LstNod* n = last->Next; n;) {
            LstNod* next = n->Next;
            Ctr* c = static_cast<GrpRec*>(n->Data)->Loop;
            Pnt p;
            const unsigned char cls =
                SmpPnt(c, &p) ? PntInCtr(outer, p) : static_cast<unsigned char>(PntUndec);
            if ((cls == PntIn || cls == PntOn) && AddLstTail(group, c)) DropRec(&recs, n, loops, false);
            n = next;
        }
        // Dropped only after the scan, which starts from this node.
        DropRec(&recs, last, loops, false);
        // A nook a few kernel zeros across bounds an area, whose area the kernel zero exceeds.
        const double a = CtrLstArea(group);
        // The group's loops have left the caller's list by now, so a group that becomes no region
        // must be freed here together with its loops.
        Rgn* r = a > 0.0 && CtrBounds(outer, a) ? NewRgn(group) : nullptr;
        if (!r || !AddLstTail(out, r)) {
            if (r)
                DelRgn(r);
            else
                DelLstFn(group, DelCtr);
        }
    }
    ForLst<GrpRec>(&recs, KrnFree);
}
