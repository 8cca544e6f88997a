#include "kernel/RgnBool.h"

#include "kernel/BoolChn.h"
#include "kernel/BoolIdx.h"
#include "kernel/BoolPrep.h"
#include "kernel/CrvQry.h"
#include "kernel/CrvRay.h"
#include "kernel/CtrIdx.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrNst.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Where a piece is sampled, in order: the first place is off the middle so that it rarely meets a
// vertex of the other region; the others are tried when it gives no answer, and a second one must agree.
constexpr double SmpFracs[] = {0.3275471, 0.6724529, 0.5, 0.1573, 0.8427, 0.25, 0.75, 0.0911, 0.9089};

enum BoolOp { OpUni, OpSub, OpInt };

// The ends of the result's pieces meet within 10 resolutions; where none does, within this many, under
// which the preparation takes an edge for tiny: a crossing beside a vertex, found on the edges at both
// sides of it, comes out a little apart on the two.
constexpr double TinyGap = 100.0;

// How far, relative to the operands' areas, the area of the assembled result may stray from the area
// its pieces enclose: far above rounding, far below any piece taken or left wrongly.
constexpr double AreaTol = 1e-9;

Pce* PceOf(const LstNod* n) {
    return static_cast<Pce*>(n->Data);
}

bool MovNod(Lst* from, LstNod* node, Lst* to) {
    if (!AddLstTail(to, node->Data)) return false;
    RmvLstNod(from, node);
    return true;
}

Pnt RunTan(const Pce* p, const CrvPrm& pos) {
    Pnt t;
    GetCrvTan(p->Crv, pos, &t);
    return p->Src && p->Src->Dir == -1 ? Pnt{-t.x, -t.y} : t;
}

// The pending piece of the index that has the piece's ends and passes its middle within tol, and whether
// the two run the same way; null when none. Two arcs that nearly coincide cross at grazing angles, and
// the pieces between such crossings lie closer together than any sample can tell apart.
LstNod* FndTwinPce(const Pce* p, const PceEndIdx& pending, double tol, bool* same) {
    CrvPrm m;
    Pnt mid, start;
    if (!GetCrvMidPrm(p->Crv, &m) || !GetCrvPnt(p->Crv, m, &mid) || !GetCrvStart(p->Crv, &start))
        return nullptr;
    CrvPrm at;
    LstNod* twin = pending.Find(start, [&](const LstNod* n) {
        const Pce* q = PceOf(n);
        return q->Crv && PceEndsMeet(p, q, tol) && NearPntCrv(q->Crv, mid, tol, &at, nullptr);
    });
    if (twin) *same = DotVec(RunTan(p, m), RunTan(PceOf(twin), at)) > 0.0;
    return twin;
}

// The class of one piece: 0 inside, 1 outside, 2 shared (with the coincident node), -1 undecided.
int ClsPce(const Pce* p, const BoolWrk* b, const CtrIdx& idx, const PceEndIdx& pending, double eps,
           LstNod** coincident, bool* same) {
    *coincident = FndTwinPce(p, pending, 10.0 * eps, same);
    if (*coincident) return 2;
    int cls = -1;
    int agreeing = 0;
    for (double f : SmpFracs) {
        CrvPrm t{p->Crv->T0.T + f * (p->Crv->T1.T - p->Crv->T0.T), 0};
        SetPrmJ(p->Crv, &t);
        Pnt q;
        if (!GetCrvPnt(p->Crv, t, &q)) return -1;
        const unsigned char c = PntInRgn(b->Rgn, q, &idx);
        if (c == PntIn || c == PntOut) {
            if (cls >= 0 && cls != c) return -1; // the piece crosses the boundary somewhere
            cls = c;
            if (++agreeing == 2) return cls;
        } else if (c == PntOn && cls < 0) {
            *coincident = FndCoPce(p, b->Pending, same);
            if (*coincident && PceEndsMeet(p, PceOf(*coincident), 100.0 * eps)) return 2;
        }
    }
    return cls;
}

// The pieces of one list that a result takes, each running its own way (1) or against it (-1).
struct Taken {
    Lst* list;
    int sense;
};

// The result's pieces taken from the lists, in order, with the way the result runs each (the pieces keep
// no curve); returns the area that they enclose, however they will be chained.
double TakeRuns(std::initializer_list<Taken> lists, const Pnt& ref, std::vector<BoolRun>* runs) {
    double area = 0.0;
    for (const Taken& t : lists)
        ForLst<Pce>(t.list, [&](Pce* p) {
            if (!p->Crv) return;
            const int dir = t.sense * (p->Src && p->Src->Dir == -1 ? -1 : 1);
            area += dir * GetCrvArea(p->Crv, &ref);
            runs->push_back({p->Crv, dir, p->Src ? p->Src->Flags : 0u});
            p->Crv = nullptr;
        });
    return area;
}

void DelRgnLst(Lst* regions) {
    DelLstFn(regions, DelRgn);
}

// Appends the regions of made to out (a new list when null) and frees made; null when made is.
Lst* Hand(Lst* made, Lst* out) {
    if (!made) return nullptr;
    if (!out) return made;
    CatLst(out, made);
    DelLst(made);
    return out;
}

// Whether the area is no more than a strip of the kernel zero's width along the length of its outline:
// where the operands' edges run closer than that, the pieces between them close into such loops.
bool IsSliver(double area, double length) {
    return std::fabs(area) <= KrnZero * length;
}

// Drops the holes that are slivers, then the regions that are.
void DropSlivers(Lst* regions) {
    for (LstNod* n = GetLstHead(regions); n;) {
        LstNod* next = n->Next;
        Rgn* r = static_cast<Rgn*>(n->Data);
        double length = 0.0;
        for (LstNod* h = GetLstHead(r->Contours); h;) {
            LstNod* after = h->Next;
            Ctr* c = static_cast<Ctr*>(h->Data);
            const double len = CtrLenRng(c, nullptr, nullptr);
            if (h != r->Contours->Head && IsSliver(CtrArea(c), len)) {
                DelCtr(c);
                RmvLstNod(r->Contours, h);
            } else {
                length += len;
            }
            h = after;
        }
        if (IsSliver(RgnArea(r), length)) {
            DelRgn(r);
            RmvLstNod(regions, n);
        }
        n = next;
    }
}

// The operation on two regions of its own, which the preparation edits.
Lst* BoolOwnRgn(Rgn* a, Rgn* b, Lst* out, BoolOp op) {
    const double eps = KrnRes;
    const long fails = KrnAllocFails;
    BoolWrk* wa = CreBoolWrk(a);
    BoolWrk* wb = CreBoolWrk(b);
    bool ok = wa && wb && PrepBool(wa, wb) && ClsPces(wa, wb) && ClsPces(wb, wa);
    // The pieces run as their operand's contours do: the outer contours counter-clockwise is the rule,
    // an operand the other way round is taken reversed.
    const double areaA = RgnArea(a), areaB = RgnArea(b);
    const int sa = areaA < 0.0 ? -1 : 1, sb = areaB < 0.0 ? -1 : 1;
    Pnt ref;
    if (const Ctr* outer = static_cast<const Ctr*>(GetLstHeadData(a->Contours))) BoxCen(outer->Box, &ref);
    std::vector<BoolRun> runs;
    double expected = 0.0;
    if (ok) {
        if (op == OpUni)
            expected = TakeRuns({{wa->Outside, sa}, {wb->Outside, sb}, {wa->SameShared, sa}}, ref, &runs);
        else if (op == OpSub)
            expected = TakeRuns({{wa->Outside, sa}, {wb->Inside, -sb}, {wa->OppShared, sa}}, ref, &runs);
        else
            expected = TakeRuns({{wa->Inside, sa}, {wb->Inside, sb}, {wa->SameShared, sa}}, ref, &runs);
    }
    Lst* made = ok ? ChnNstRuns(runs, 10.0 * eps, TinyGap * eps) : nullptr;
    DelBoolWrk(wa);
    DelBoolWrk(wb);
    // A failed allocation anywhere may have lost an intersection or a piece; pieces chained into other
    // loops than the classification meant (at a vertex where several pieces meet) change the area.
    double area = 0.0;
    ForLst<Rgn>(made, [&area](Rgn* r) { area += RgnArea(r); });
    const bool assembled = std::fabs(area - expected) <= AreaTol * (std::fabs(areaA) + std::fabs(areaB));
    if (made && (KrnAllocFails != fails || !assembled)) {
        DelRgnLst(made);
        return nullptr;
    }
    DropSlivers(made);
    return Hand(made, out);
}

// The operation on copies of the regions, so that the caller's regions stay as they are.
Lst* BoolRgn(const Rgn* a, const Rgn* b, Lst* out, BoolOp op) {
    if (!a || !b) return nullptr;
    Rgn* ca = CpyRgn(a);
    Rgn* cb = ca ? CpyRgn(b) : nullptr;
    Lst* made = cb ? BoolOwnRgn(ca, cb, out, op) : nullptr;
    if (ca) DelRgn(ca);
    if (cb) DelRgn(cb);
    return made;
}

// A new list of copies of the regions; null when an allocation fails.
Lst* CpyRgnLst(const Lst* regions) {
    Lst* copies = CreLst();
    for (LstNod* n = GetLstHead(regions); copies && n; n = n->Next) {
        Rgn* c = CpyRgn(static_cast<const Rgn*>(n->Data));
        if (!c || !AddLstTail(copies, c)) {
            DelRgn(c);
            DelRgnLst(copies);
            return nullptr;
        }
    }
    return copies;
}

// Replaces every region x of the running list by the regions of op (x, r) or, with first only, the first
// region alone, the others by copies; false on failure, the running list unchanged.
bool RunStep(Rgn* r, Lst* running, Lst* scratch, BoolOp op, bool firstOnly) {
    if (!r || !running || !scratch) return false;
    Lst made;
    bool ok = true;
    for (LstNod* n = GetLstHead(running); n && ok; n = n->Next) {
        Rgn* x = static_cast<Rgn*>(n->Data);
        if (firstOnly && n != running->Head) {
            Rgn* c = CpyRgn(x);
            ok = c && AddLstTail(&made, c);
            if (!ok) DelRgn(c);
            continue;
        }
        ok = BoolRgn(x, r, scratch, op);
        CatLst(&made, scratch);
    }
    if (!ok) {
        ForLst<Rgn>(&made, DelRgn);
        return false;
    }
    ForLst<Rgn>(running, DelRgn);
    ClrLst(running);
    CatLst(running, &made);
    return true;
}

// Unites the list's first region with the first following one that overlaps it; both are replaced by
// the union at the list's head. 1 when merged, 0 when none overlapped, -1 when a union failed.
int MrgFirst(Lst* regions) {
    Rgn* r = static_cast<Rgn*>(regions->Head->Data);
    const Ctr* outerR = static_cast<const Ctr*>(GetLstHeadData(r->Contours));
    for (LstNod* n = regions->Head->Next; n; n = n->Next) {
        Rgn* x = static_cast<Rgn*>(n->Data);
        const Ctr* outerX = static_cast<const Ctr*>(GetLstHeadData(x->Contours));
        if (!outerR || !outerX || !BoxOvlTol(outerR->Box, outerX->Box, KrnZero)) continue;
        Lst* u = UniRgn(r, x, nullptr);
        if (!u) return -1;
        // Two regions: they only touched or lay apart.
        if (u->Count == 2) {
            DelRgnLst(u);
            continue;
        }
        RmvLstNod(regions, n);
        RmvLstHead(regions);
        DelRgn(r);
        DelRgn(x);
        for (LstNod* m = u->Tail; m; m = m->Prev) InsLstAft(regions, nullptr, m->Data);
        DelLst(u);
        return 1;
    }
    return 0;
}

} // namespace

Lst* UniRgn(Rgn* a, Rgn* b, Lst* out) {
    return BoolRgn(a, b, out, OpUni);
}

Lst* SubRgn(Rgn* a, Rgn* b, Lst* out) {
    return BoolRgn(a, b, out, OpSub);
}

Lst* IntRgn(Rgn* a, Rgn* b, Lst* out) {
    return BoolRgn(a, b, out, OpInt);
}

bool ClsPces(BoolWrk* a, BoolWrk* b) {
    if (!a || !b) return false;
    TolGuard guard;
    const double eps = KrnRes;
    SetTol(0.01 * eps);
    const CtrIdx indexed(b->Rgn);
    PceEndIdx pending(b->Pending, 10.0 * eps);
    bool ok = true;
    for (LstNod* n = a->Pending->Head; n;) {
        LstNod* next = n->Next;
        LstNod* co = nullptr;
        bool same = false;
        const int cls = ClsPce(PceOf(n), b, indexed, pending, eps, &co, &same);
        if (cls == 0) {
            ok = MovNod(a->Pending, n, a->Inside) && ok;
        } else if (cls == 1) {
            ok = MovNod(a->Pending, n, a->Outside) && ok;
        } else if (cls == 2) {
            const Pce* twin = PceOf(co);
            const bool moved = MovNod(b->Pending, co, same ? b->SameShared : b->OppShared);
            if (moved) pending.Taken(twin);
            ok = moved && MovNod(a->Pending, n, same ? a->SameShared : a->OppShared) && ok;
        } else {
            ok = false;
        }
        n = next;
    }
    return ok;
}

LstNod* FndCoPce(const Pce* pce, const Lst* pending, bool* same) {
    if (!pce || !pce->Crv) return nullptr;
    const double tol = 200.0 * KrnRes;
    CrvPrm m;
    GetCrvMidPrm(pce->Crv, &m);
    Pnt p;
    if (!GetCrvPnt(pce->Crv, m, &p)) return nullptr;
    const Pnt t1 = RunTan(pce, m);
    for (LstNod* n = GetLstHead(pending); n; n = n->Next) {
        const Pce* q = PceOf(n);
        CrvPrm at;
        if (!q->Crv || !NearPntCrv(q->Crv, p, tol, &at, nullptr)) continue;
        if (same) *same = DotVec(t1, RunTan(q, at)) > 0.0;
        return n;
    }
    return nullptr;
}

// Lists of regions.

Lst* SubRgnIsls(const Rgn* r, const Lst* islands, Lst* out) {
    Lst* copies = CpyRgnLst(islands);
    if (!copies) return nullptr;
    Lst* merged = MrgRgns(copies, nullptr);
    DelRgnLst(copies);
    if (!merged) return nullptr;
    Lst* result = SubRgnLst(r, merged, out);
    DelRgnLst(merged);
    return result;
}

namespace {

// A copy of r combined with each region in turn by step, the running result a list of regions.
Lst* FoldRgnLst(const Rgn* r, const Lst* regions, Lst* out, bool (*step)(Rgn*, Lst*, Lst*)) {
    Lst* running = CreLst();
    Rgn* first = running ? CpyRgn(r) : nullptr;
    if (!first || !AddLstTail(running, first)) {
        DelRgn(first);
        DelLst(running);
        return nullptr;
    }
    Lst scratch;
    for (LstNod* n = GetLstHead(regions); n; n = n->Next) {
        if (!step(static_cast<Rgn*>(n->Data), running, &scratch)) {
            DelRgnLst(running);
            return nullptr;
        }
    }
    return Hand(running, out);
}

} // namespace

Lst* SubRgnLst(const Rgn* r, const Lst* regions, Lst* out) {
    return FoldRgnLst(r, regions, out, SubRgnStep);
}

bool SubRgnStep(Rgn* r, Lst* running, Lst* scratch) {
    return RunStep(r, running, scratch, OpSub, false);
}

Lst* SubCtrCtrs(Ctr* ctr, const Lst* contours, Lst* out) {
    Lst islands;
    bool ok = true;
    for (LstNod* n = GetLstHead(contours); n && ok; n = n->Next) {
        Rgn* w = WrapCtr(static_cast<Ctr*>(n->Data));
        ok = w && AddLstTail(&islands, w);
        if (!ok) FreeRgn(w);
    }
    Lst* result = ok ? SubCtrRgns(ctr, &islands, out) : nullptr;
    ForLst<Rgn>(&islands, FreeRgn);
    return result;
}

Lst* SubCtrRgns(Ctr* ctr, const Lst* regions, Lst* out) {
    Rgn* r = WrapCtr(ctr);
    if (!r) return nullptr;
    Lst* result = SubRgnIsls(r, regions, out);
    FreeRgn(r);
    return result;
}

Lst* UniRgnLst(const Rgn* r, const Lst* regions, Lst* out) {
    return FoldRgnLst(r, regions, out, UniRgnStep);
}

bool UniRgnStep(Rgn* r, Lst* running, Lst* scratch) {
    return RunStep(r, running, scratch, OpUni, true);
}

Lst* IntRgnLst(Rgn* r, const Lst* regions, Lst* out) {
    Lst* made = CreLst();
    for (LstNod* n = GetLstHead(regions); made && n; n = n->Next) {
        if (!IntRgn(r, static_cast<Rgn*>(n->Data), made)) {
            DelRgnLst(made);
            return nullptr;
        }
    }
    return Hand(made, out);
}

Lst* IntRgnLstIn(Rgn* r, Lst* regions, Lst* out) {
    Lst* made = IntRgnLst(r, regions, out);
    if (!made) return nullptr;
    ForLst<Rgn>(regions, DelRgn);
    ClrLst(regions);
    CatLst(regions, made);
    if (made != out) DelLst(made);
    return regions;
}

Lst* IntRgnAll(const Lst* regions, Lst* out) {
    Lst* running = CreLst();
    if (!running) return nullptr;
    const Rgn* first = static_cast<const Rgn*>(GetLstHeadData(regions));
    Rgn* copy = first ? CpyRgn(first) : nullptr;
    if (first && (!copy || !AddLstTail(running, copy))) {
        DelRgn(copy);
        DelLst(running);
        return nullptr;
    }
    for (LstNod* n = first ? regions->Head->Next : nullptr; n && running->Count > 0; n = n->Next) {
        Lst* next = IntRgnLst(static_cast<Rgn*>(n->Data), running, nullptr);
        DelRgnLst(running);
        running = next;
        if (!running) return nullptr;
    }
    return Hand(running, out);
}

Lst* MrgRgns(Lst* regions, Lst* out) {
    if (!regions) return nullptr;
    Lst done;
    const auto fewer = [](const Rgn* x, const Rgn* y) { return RgnEdgCnt(x) <= RgnEdgCnt(y); };
    while (regions->Count > 1) {
        SrtLst<Rgn>(regions, fewer);
        Rgn* r = static_cast<Rgn*>(regions->Head->Data);
        const int merged = MrgFirst(regions);
        if (merged < 0) {
            CatLst(regions, &done);
            return nullptr;
        }
        if (merged == 0) {
            RmvLstHead(regions);
            AddLstTail(&done, r);
        }
    }
    CatLst(&done, regions);
    if (!out) out = CreLst();
    if (out) CatLst(out, &done);
    return out;
}

int RgnEdgCnt(const Rgn* rgn) {
    int n = 0;
    if (rgn) ForLst<Ctr>(rgn->Contours, [&n](Ctr* c) { n += GetLstCnt(c->Edges); });
    return n;
}
