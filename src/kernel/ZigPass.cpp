/*
 * Lays a family of parallel lines over a cell's contour and turns their crossings with the
 * boundary into an ordered array of pass ends. HatchFirstLine sizes the family from the box, each
 * line gets its own list of crossings, FltLineHits thins the lists, and BldPassSet copies what is
 * left, line by line, into one PassSet. MakePasses sits on top: it picks the height the lines are
 * laid through and the step, and reverses the finished set when the passes start at the top. The
 * lists belong to HatchCell, which frees them on success and failure alike; the PassSet goes to
 * the caller.
 */
#include "kernel/ZigPass.h"

#include "kernel/CrvHch.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/ZigCell.h"

#include <cmath>
#include <utility>

namespace {

// A family that would need more lines than this is refused rather than allocated.
constexpr double MaxLines = 1e7;

unsigned char TestPnt(const Rgn* rgn, const Ctr* cell, const Pnt& p) {
    return rgn ? PntInRgn(rgn, p) : PntInCtr(cell, p);
}

Pnt HitPnt(const HchPnt* h) {
    return {h->X, h->Y};
}

void FreeLists(Lst** lists, int count) {
    for (int i = 0; i < count; ++i) DelLstFn(lists[i], DelHchPnt);
    KrnFree(lists);
}

} // namespace

// For n of 0 or less the set is empty with null arrays, so that null stands for a failed
// allocation alone.
PassSet* CrePassSet(int n) {
    PassSet* set = static_cast<PassSet*>(KrnAlloc(sizeof(PassSet)));
    if (!set) return nullptr;
    *set = PassSet{};
    if (n <= 0) return set;
    set->Hits = static_cast<Pnt*>(KrnAlloc(sizeof(Pnt) * n));
    set->HitPos = static_cast<CrvPrm*>(KrnAlloc(sizeof(CrvPrm) * n));
    set->HitEdg = static_cast<Edg**>(KrnAlloc(sizeof(Edg*) * n));
    set->N = n;
    if (!set->Hits || !set->HitPos || !set->HitEdg) {
        DelPassSet(set);
        return nullptr;
    }
    return set;
}

void DelPassSet(PassSet* set) {
    if (!set) return;
    KrnFree(set->Hits);
    KrnFree(set->HitPos);
    KrnFree(set->HitEdg);
    KrnFree(set);
}

// The three arrays are parallel and have to move together. Turning them round also exchanges the
// ends of each pass: hits 0 1 2 3 become 3 2 1 0, so pass 0 is the former pass 1 with its ends
// swapped.
void RevPassSet(PassSet* set) {
    if (!set) return;
    for (int i = 0, j = set->N - 1; i < j; ++i, --j) {
        std::swap(set->Hits[i], set->Hits[j]);
        std::swap(set->HitPos[i], set->HitPos[j]);
        std::swap(set->HitEdg[i], set->HitEdg[j]);
    }
}

int HatchFirstLine(const Ctr* ctr, const Pnt& o, double s, double cos, double sin, Pnt* first) {
    const Box& b = ctr->Box;
    const double y1 = cos > 0 ? b.Ymin : b.Ymax, y2 = cos > 0 ? b.Ymax : b.Ymin;
    const double h =
        std::fabs(cos) > KrnRes ? (sin * (b.Xmax - o.x) - cos * (y1 - o.y)) / s : sin * (b.Xmax - o.x) / s;
    if (!std::isfinite(h) || std::fabs(h) > MaxLines) return 0;
    const double l = s * std::ceil(h);
    const Pnt f{o.x + sin * l, o.y - cos * l};
    const double g =
        std::fabs(cos) > KrnRes ? (sin * (f.x - b.Xmin) - cos * (f.y - y2)) / s : sin * (f.x - b.Xmin) / s;
    // The bound on g also keeps the conversion to int below in range.
    if (!std::isfinite(g) || g < -1 || g > MaxLines) return 0;
    *first = f;
    return static_cast<int>(std::ceil(g)) + 1;
}

// The edge is handed along as the owner of its crossings; CpyLineHits reads it back into HitEdg.
int IscEdgHch(Edg* edge, const Pnt& first, double step, double cos, double sin, Lst** lists, int count) {
    return IscCrvHch(edge->Crv, first, step, cos, sin, edge, lists, count);
}

int IscCtrHch(const Ctr* ctr, const Pnt& first, double step, double cos, double sin, Lst** lists, int count) {
    int sum = 0;
    for (LstNod* n = ctr->Edges->Head; n; n = n->Next) {
        const int k = IscEdgHch(static_cast<Edg*>(n->Data), first, step, cos, sin, lists, count);
        // A negative count is a failure and ends the search; crossings already found stay in the
        // lists for the caller to free.
        if (k < 0) return k;
        sum += k;
    }
    return sum;
}

bool CmpHitCoord(const HchPnt* a, const HchPnt* b, int index) {
    return index == 0 ? a->X <= b->X : a->Y <= b->Y;
}

// Needs a list that is not empty. The hit is freed before its node goes, since afterwards nothing
// would lead to it.
void DropFirstHit(Lst* list) {
    DelHchPnt(static_cast<HchPnt*>(GetLstHeadData(list)));
    RmvLstHead(list);
}

void DropLastHit(Lst* list) {
    DelHchPnt(static_cast<HchPnt*>(GetLstTailData(list)));
    RmvLstTail(list);
}

// Compares neighbours only, so the list must be sorted first. Of a run of equal points the first
// stays, however long the run. Returns 1 when nothing was dropped and each hit has Inner set;
// FltLineHits then skips the point tests.
int DropDupHits(Lst* list) {
    int clean = 1;
    for (LstNod* n = list->Head; n; n = n->Next) {
        if (!static_cast<HchPnt*>(n->Data)->Inner) clean = 0;
        while (n->Next &&
               EqPnt(HitPnt(static_cast<HchPnt*>(n->Data)), HitPnt(static_cast<HchPnt*>(n->Next->Data)))) {
            DelHchPnt(static_cast<HchPnt*>(n->Next->Data));
            RmvLstNod(list, n->Next);
            clean = 0;
        }
    }
    return clean;
}

// Judges each gap between neighbouring hits by its midpoint. Hits at 0, 4 and 10 with both gaps
// inside lose the 4 and leave one pass from 0 to 10; if the gap from 0 to 4 is outside, the 4
// stays as a real end and the 0 is dropped.
void FltHitsInside(Lst* list, const Rgn* rgn, const Ctr* cell) {
    Pnt m;
    if (list->Count == 2) {
        MidPnt(HitPnt(static_cast<HchPnt*>(list->Head->Data)), HitPnt(static_cast<HchPnt*>(list->Tail->Data)),
               &m);
        // A lone pair whose middle lies on the boundary is dropped as well, not only one outside.
        if (TestPnt(rgn, cell, m) != PntIn) {
            DropFirstHit(list);
            DropLastHit(list);
        }
        return;
    }
    bool dropFirst = false, dropLast = false;
    LstNod* a = list->Head;
    while (a && a->Next && a->Next->Next) {
        LstNod* b = a->Next;
        LstNod* c = b->Next;
        const Pnt pa = HitPnt(static_cast<HchPnt*>(a->Data)), pb = HitPnt(static_cast<HchPnt*>(b->Data)),
                  pc = HitPnt(static_cast<HchPnt*>(c->Data));
        Pnt m1, m2;
        const unsigned char r1 = TestPnt(rgn, cell, *MidPnt(pa, pb, &m1)),
                            r2 = TestPnt(rgn, cell, *MidPnt(pb, pc, &m2));
        // Tested again after each removal, because the first gap then reaches further and has a
        // new midpoint.
        if (a == list->Head) dropFirst = r1 == PntOut;
        if (c == list->Tail) dropLast = r2 == PntOut;
        // With b gone, a stays where it is, so that the merged gap is compared with the one after
        // it.
        if (r1 == r2 || (r1 == PntOn && r2 == PntIn) || (r1 == PntIn && r2 == PntOn)) {
            DelHchPnt(static_cast<HchPnt*>(b->Data));
            RmvLstNod(list, b);
        } else {
            a = b;
        }
    }
    if (dropFirst) DropFirstHit(list);
    if (dropLast && list->Count > 0) DropLastHit(list);
}

int FltLineHits(Lst* list, double cos, double sin, const Rgn* rgn, const Ctr* cell) {
    // Sorts by the coordinate that changes more along the line: X at 30 degrees, Y at 60. The
    // other one could be the same for all hits.
    SrtLstArg<HchPnt>(list, CmpHitCoord, std::fabs(sin) <= std::fabs(cos) ? 0 : 1);
    const int clean = DropDupHits(list);
    if (list->Count == 1)
        DropFirstHit(list);
    else if (!clean)
        FltHitsInside(list, rgn, cell);
    return list->Count;
}

void CpyLineHits(const Lst* list, PassSet* set, int* index) {
    for (LstNod* n = list->Head; n && *index < set->N; n = n->Next) {
        const HchPnt* h = static_cast<const HchPnt*>(n->Data);
        set->Hits[*index] = HitPnt(h);
        set->HitPos[*index] = {h->T, h->J};
        set->HitEdg[*index] = static_cast<Edg*>(h->Owner);
        ++*index;
    }
}

// Filters all lines before allocating, so that the set is sized to exactly the hits that remain.
// The lists are not freed here.
PassSet* BldPassSet(Lst** lists, int count, double cos, double sin, const Rgn* rgn, const Ctr* cell) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += FltLineHits(lists[i], cos, sin, rgn, cell);
    PassSet* set = CrePassSet(total);
    if (!set) return nullptr;
    int index = 0;
    for (int i = 0; i < count; ++i) CpyLineHits(lists[i], set, &index);
    return set;
}

PassSet* HatchCell(Ctr* cell, const Pnt* origin, double step, double angle) {
    // Written as !(step > 0) so that a NaN step is refused too.
    if (!cell || GetLstCnt(cell->Edges) == 0 || !(step > 0) || !std::isfinite(step)) return nullptr;
    Pnt o;
    if (origin)
        o = *origin;
    else
        BoxCen(cell->Box, &o);
    const double cos = std::cos(angle), sin = std::sin(angle);
    Pnt first;
    const int count = HatchFirstLine(cell, o, step, cos, sin, &first);
    if (count <= 0) return CrePassSet(0);
    Lst** lists = static_cast<Lst**>(KrnAlloc(sizeof(Lst*) * count));
    if (!lists) return nullptr;
    // Cleared beforehand, so that FreeLists finds null and not garbage in the slots a failed
    // CreLst leaves unfilled.
    for (int i = 0; i < count; ++i) lists[i] = nullptr;
    for (int i = 0; i < count; ++i) {
        lists[i] = CreLst();
        if (!lists[i]) {
            FreeLists(lists, count);
            return nullptr;
        }
    }
    PassSet* set = nullptr;
    if (IscCtrHch(cell, first, step, cos, sin, lists, count) >= 0)
        set = BldPassSet(lists, count, cos, sin, nullptr, cell);
    FreeLists(lists, count);
    return set;
}

PassSet* MakePasses(Ctr* cell, Edg* entry, Edg* exit, double step, int parity, unsigned char* dir,
                    unsigned char* exact) {
    *exact = 1;
    const bool e = IsCutLike(entry), x = IsCutLike(exit);
    PassSet* set = nullptr;
    bool made = false;
    if (e && x) {
        Pnt a, b;
        GetEdgStart(entry, &a);
        GetEdgStart(exit, &b);
        const double h = std::fabs(a.y - b.y);
        if (h > KrnZero && step > 0) {
            // Rounds the number of steps up, with KrnRes keeping an exact fit from gaining one. A
            // height of 10 at step 4 gives 3 steps of 3.33; a height of 8 gives 2 of 4, which
            // parity 1 raises to 3 of 2.67. The parity only ever adds a step, so the lines never
            // move further apart than asked.
            const double q = h / step + 1 - KrnRes;
            if (q > MaxLines) return nullptr;
            long k = static_cast<long>(q);
            if (k == 0) k = 1;
            if (parity == 1 && k % 2 == 0) ++k;
            if (parity == 0 && k % 2 == 1) ++k;
            set = HatchCell(cell, &a, h / static_cast<double>(k), 0.0);
            if (!set) return nullptr;
            made = true;
            *dir = a.y < b.y ? 1 : 0;
        }
    }
    if (!made) {
        // Also taken when both edges are cut-like but at the same height, where no step can be
        // fitted between them. The lines then go through the entry's start alone.
        if (e) {
            Pnt a, t;
            GetEdgStart(entry, &a);
            set = HatchCell(cell, &a, step, 0.0);
            *exact = 0;
            if (entry->Flags & EdgCutPos)
                *dir = 1;
            else if (entry->Flags & EdgCutNeg)
                *dir = 0;
            else
                *dir = GetEdgStartTan(entry, &t) && t.x > 0 ? 1 : 0;
        } else if (x) {
            Pnt b;
            GetEdgEnd(exit, &b);
            set = HatchCell(cell, &b, step, 0.0);
            if (exit->Flags & EdgCutNeg) *dir = 1;
            if (exit->Flags & EdgCutPos) *dir = 0;
        } else {
            *exact = 0;
            set = HatchCell(cell, nullptr, step, 0.0);
        }
    }
    // HatchCell at angle 0 counts its lines from the bottom up, so downward passes need the set
    // reversed.
    if (set && *dir == 0) RevPassSet(set);
    return set;
}
