/*
 * Creates, copies, queries, edits and frees edges, contours and regions. An edge pairs a curve
 * with a direction, and the start and end queries swap the curve's ends when that direction is -1,
 * so callers think in running order. A contour caches a box and a closed flag; the routines that
 * add edges refresh both, while a change to an edge's ends leaves them for UpdCtrBox and
 * UpdCtrClosed. Del routines free what a record holds, Free routines leave its edges or contours
 * alive.
 */
#include "kernel/Edg.h"

#include "kernel/CrvJoin.h"
#include "kernel/CrvMeas.h"
#include "kernel/CrvOff.h"
#include "kernel/CrvQry.h"
#include "kernel/CrvRay.h"
#include "kernel/CtrGrf.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>
#include <numbers>
#include <utility>

double GetTolMul() {
    return KrnTolMul;
}

void SetTolMul(double k) {
    KrnTolMul = k;
}

// Edge pool and records.

int SetEdgPoolBlk(int n) {
    return SetPolCap(EdgPol, n);
}

Edg* CreEdgRec() {
    return static_cast<Edg*>(GetPolBlk(EdgPol, sizeof(Edg)));
}

// Any dir but -1 is stored as 1. The record is reset in full first, since ClnEdgRec leaves flags,
// joint and origin in a block it cleans. The edge takes over the curve as given; DelEdg deletes it
// later.
Edg* CreEdg(Ctr* owner, Crv* curve, int dir) {
    Edg* e = CreEdgRec();
    if (!e) return nullptr;
    *e = Edg{};
    e->Owner = owner;
    e->Crv = curve;
    e->Dir = dir == -1 ? -1 : 1;
    return e;
}

Edg* CpyEdg(const Edg* edge) {
    if (!edge) return nullptr;
    Crv* curve = nullptr;
    if (edge->Crv) {
        curve = CpyCrv(edge->Crv);
        if (!curve) return nullptr;
    }
    // The copy names the same owner but is in no list, so GetEdgNod finds no node for it until it
    // is added to a contour.
    Edg* e = CreEdg(edge->Owner, curve, edge->Dir);
    if (!e) {
        DelCrv(curve);
        return nullptr;
    }
    e->Flags = edge->Flags;
    e->Joint = edge->Joint;
    e->JntPnt = edge->JntPnt;
    e->Origin = edge->Origin ? edge->Origin : const_cast<Edg*>(edge);
    return e;
}

// Start and end count in running order, and null keeps that end. A cut whose parameters lie within
// KrnRes of each other is dropped and gives null, the same answer as a failed copy.
Edg* CpyEdgRng(const Edg* edge, const CrvPrm* start, const CrvPrm* end) {
    Edg* e = CpyEdg(edge);
    if (!e) return nullptr;
    SetEdgEnds(e, start, end);
    if (e->Crv && std::fabs(e->Crv->T1.T - e->Crv->T0.T) <= KrnRes) {
        DelEdg(e);
        return nullptr;
    }
    return e;
}

// Cleaning hook for the pool. The curve pointer is nulled after the delete, so a second pass over
// the same block finds nothing to delete.
void ClnEdgRec(void* block) {
    Edg* e = static_cast<Edg*>(block);
    if (!e->Crv) return;
    DelCrv(e->Crv);
    e->Crv = nullptr;
    e->Owner = nullptr;
}

void DelEdg(Edg* edge) {
    PutPolBlk(edge, EdgPol, ClnEdgRec);
}

// Edge queries.

CrvPrm GetEdgStartPrm(const Edg* edge) {
    // An edge with Dir -1 runs its curve backwards: with T0 = 0 and T1 = 5 it starts at 5 and ends
    // at 0. The edge and its curve are not checked here, so callers test them first.
    return edge->Dir == -1 ? edge->Crv->T1 : edge->Crv->T0;
}

CrvPrm GetEdgEndPrm(const Edg* edge) {
    return edge->Dir == -1 ? edge->Crv->T0 : edge->Crv->T1;
}

bool GetEdgPnt(const Edg* edge, const CrvPrm& pos, Pnt* out) {
    if (!edge || !edge->Crv) return false;
    return EvlCrv(edge->Crv, pos, 0, out);
}

// Works on local values, so a failure leaves point and tan alone and either may be null. The
// tangent follows the edge, hence the sign change for a reversed one.
bool GetEdgPntTan(const Edg* edge, const CrvPrm& pos, Pnt* point, Pnt* tan) {
    if (!edge || !edge->Crv) return false;
    Pnt p, d;
    if (!GetCrvPntTan(edge->Crv, pos, &p, &d)) return false;
    if (point) *point = p;
    if (tan) *tan = edge->Dir == -1 ? Pnt{-d.x, -d.y} : d;
    return true;
}

bool GetEdgTan(const Edg* edge, const CrvPrm& pos, Pnt* out) {
    return GetEdgPntTan(edge, pos, nullptr, out);
}

// Maps the angle to the range from 0 to below 2 pi, so -pi/2 becomes 3 pi/2. Values within KrnRes
// of 2 pi fold to 0, or rounding would put two nearly equal directions at opposite ends of the
// range. A missing tangent gives 0 too.
double GetEdgTanAng(const Edg* edge, const CrvPrm& pos) {
    constexpr double twoPi = 2.0 * std::numbers::pi;
    Pnt t;
    if (!GetEdgTan(edge, pos, &t)) return 0.0;
    double a = DirAng(t);
    if (a < 0.0) a += twoPi;
    return a >= twoPi - KrnRes ? 0.0 : a;
}

bool GetEdgOffPnt(const Edg* edge, const CrvPrm& pos, double d, Pnt* out) {
    if (!edge || !edge->Crv) return false;
    return GetCrvOffPnt(edge->Crv, pos, edge->Dir == -1 ? -d : d, out);
}

bool GetEdgStart(const Edg* edge, Pnt* out) {
    return edge && edge->Crv && GetEdgPnt(edge, GetEdgStartPrm(edge), out);
}
bool GetEdgEnd(const Edg* edge, Pnt* out) {
    return edge && edge->Crv && GetEdgPnt(edge, GetEdgEndPrm(edge), out);
}
bool GetEdgStartTan(const Edg* edge, Pnt* out) {
    return edge && edge->Crv && GetEdgTan(edge, GetEdgStartPrm(edge), out);
}
bool GetEdgEndTan(const Edg* edge, Pnt* out) {
    return edge && edge->Crv && GetEdgTan(edge, GetEdgEndPrm(edge), out);
}
bool GetEdgStartPntTan(const Edg* edge, Pnt* point, Pnt* tan) {
    return edge && edge->Crv && GetEdgPntTan(edge, GetEdgStartPrm(edge), point, tan);
}
bool GetEdgEndPntTan(const Edg* edge, Pnt* point, Pnt* tan) {
    return edge && edge->Crv && GetEdgPntTan(edge, GetEdgEndPrm(edge), point, tan);
}
double GetEdgStartAng(const Edg* edge) {
    return edge && edge->Crv ? GetEdgTanAng(edge, GetEdgStartPrm(edge)) : 0.0;
}
double GetEdgEndAng(const Edg* edge) {
    return edge && edge->Crv ? GetEdgTanAng(edge, GetEdgEndPrm(edge)) : 0.0;
}
bool GetEdgStartOffPnt(const Edg* edge, double d, Pnt* out) {
    return edge && edge->Crv && GetEdgOffPnt(edge, GetEdgStartPrm(edge), d, out);
}
bool GetEdgEndOffPnt(const Edg* edge, double d, Pnt* out) {
    return edge && edge->Crv && GetEdgOffPnt(edge, GetEdgEndPrm(edge), d, out);
}

bool GetEdgMid(const Edg* edge, Pnt* out) {
    if (!edge || !edge->Crv) return false;
    return GetCrvMidTan(edge->Crv, 1, out, nullptr);
}

bool GetEdgMidLoc(Edg* edge, Pnt* out, EdgLoc* loc) {
    if (!edge || !edge->Crv) return false;
    if (!loc) return GetEdgMid(edge, out);
    CrvPrm mid;
    GetCrvMidPrm(edge->Crv, &mid);
    if (out && !GetEdgPnt(edge, mid, out)) return false;
    loc->Edg = edge;
    loc->Prm = mid;
    return true;
}

bool GetEdgMidTan(const Edg* edge, Pnt* point, Pnt* tan) {
    if (!edge || !edge->Crv) return false;
    return GetCrvMidTan(edge->Crv, edge->Dir, point, tan);
}

bool GetEdgMidPrm(const Edg* edge, CrvPrm* out) {
    if (!edge || !edge->Crv) return false;
    GetCrvMidPrm(edge->Crv, out);
    return true;
}

bool GetEdgChord(const Edg* edge, Pnt* out) {
    Pnt s, e;
    if (!GetEdgStart(edge, &s) || !GetEdgEnd(edge, &e)) return false;
    SubVec(e, s, out);
    return true;
}

bool IsEdgClosed(const Edg* edge) {
    return edge && edge->Crv && IsCrvClosed(edge->Crv);
}

bool GetEdgCurv(const Edg* edge, const CrvPrm& pos, double* out) {
    return edge && edge->Crv && GetCrvCurv(edge->Crv, pos, out);
}

bool PrjPntEdg(const Edg* edge, const Pnt& p, CrvPrm* pos, Pnt* foot) {
    if (!edge || !edge->Crv) return false;
    Pnt f;
    if (!PrjPntCrv(edge->Crv, p, pos, &f)) return false;
    if (foot) *foot = f;
    return true;
}

double GetEdgSpan(const Edg* edge) {
    return edge && edge->Crv ? GetCrvSpan(edge->Crv) : -1.0;
}

int GetEdgTanPrms(const Edg* edge, double angle, CrvPrm* out) {
    return edge && edge->Crv ? GetCrvTanPrms(edge->Crv, angle, out) : 0;
}

bool IsEdgShort(Edg* edge, double tol) {
    return edge && edge->Crv && IsCrvShort(edge->Crv, tol) == 1;
}

// Edge ends.

void SetEdgEnds(Edg* edge, const CrvPrm* start, const CrvPrm* end) {
    if (!edge || !edge->Crv) return;
    // For a reversed edge the running start is the curve's T1, so the two pointers change places;
    // a null one leaves its end alone.
    const CrvPrm* t0 = edge->Dir == -1 ? end : start;
    const CrvPrm* t1 = edge->Dir == -1 ? start : end;
    if (t0) SetCrvT0(edge->Crv, *t0);
    if (t1) SetCrvT1(edge->Crv, *t1);
}

bool SetEdgEndsChk(Edg* edge, const CrvPrm* start, const CrvPrm* end) {
    if (!edge || !edge->Crv) return false;
    const CrvPrm* t0 = edge->Dir == -1 ? end : start;
    const CrvPrm* t1 = edge->Dir == -1 ? start : end;
    // Both checked before either is set, so a refusal changes nothing.
    const double a = t0 ? t0->T : edge->Crv->T0.T, b = t1 ? t1->T : edge->Crv->T1.T;
    // Equal parameters pass. With T0 = 0, T1 = 10 and Dir -1, a start of 3 and an end of 5 map to
    // 5 for T0 and 3 for T1 and are refused.
    if (a > b) return false;
    if (t0) SetCrvT0(edge->Crv, *t0);
    if (t1) SetCrvT1(edge->Crv, *t1);
    return true;
}

void SetEdgStartPnt(Edg* edge, const Pnt& p) {
    if (!edge || !edge->Crv) return;
    if (edge->Dir == -1)
        SetCrvEndPnt(edge->Crv, p);
    else
        SetCrvStartPnt(edge->Crv, p);
}

void SetEdgEndPnt(Edg* edge, const Pnt& p) {
    if (!edge || !edge->Crv) return;
    if (edge->Dir == -1)
        SetCrvStartPnt(edge->Crv, p);
    else
        SetCrvEndPnt(edge->Crv, p);
}

// The end of the curve travelled dir.
static bool CrvEndIn(const Crv* c, int dir, Pnt* out) {
    return dir == -1 ? GetCrvStart(c, out) : GetCrvEnd(c, out);
}

// Joins a with b, whose end e and start s lie apart by gap, when the joint then stays within the gap of
// both, on each of the two curves: a short arc rebuilt from its far end may swing round, and two arcs of
// one circle, which meet everywhere, may be joined where the one's other end lies.
static bool JoinNear(Edg* a, Edg* b, const Pnt& e, const Pnt& s, double gap) {
    // The join is tried on copies, so a and b keep their curves when it fails or lands too far
    // off.
    Crv* ca = CpyCrv(a->Crv);
    Crv* cb = CpyCrv(b->Crv);
    Pnt k, l;
    const bool near = ca && cb && JoinCrvs(ca, a->Dir, cb, b->Dir) && CrvEndIn(ca, a->Dir, &k) &&
                      CrvEndIn(cb, -b->Dir, &l) && DstPnt(k, e) <= gap + KrnRes &&
                      DstPnt(k, s) <= gap + KrnRes && DstPnt(l, e) <= gap + KrnRes &&
                      DstPnt(l, s) <= gap + KrnRes;
    if (near) {
        std::swap(a->Crv, ca);
        std::swap(b->Crv, cb);
    }
    // After a swap ca and cb hold the old curves, so the same two calls free whichever pair was
    // not kept.
    DelCrv(ca);
    DelCrv(cb);
    return near;
}

// Moves a's end and b's start onto the middle between them.
static void JoinAtMid(Edg* a, Edg* b, const Pnt& e, const Pnt& s) {
    Pnt m;
    MidPnt(e, s, &m);
    SetEdgEndPnt(a, m);
    SetEdgStartPnt(b, m);
}

// Three cases by gap: above KrnZero the curves are joined outright, between 0 and KrnZero JoinNear
// is tried with the midpoint as fallback, and at exactly 0 nothing moves. The result is the gap
// before the join, also 0 when either end point is missing.
double JoinEdgs(Edg* a, Edg* b) {
    Pnt e, s;
    if (!GetEdgEnd(a, &e) || !GetEdgStart(b, &s)) return 0.0;
    const double gap = DstPnt(e, s);
    // A joint that already meets stays where it is: rebuilding the curves there would move it by as much
    // as they bend round it.
    if (gap > KrnZero)
        JoinCrvs(a->Crv, a->Dir, b->Crv, b->Dir);
    else if (gap > 0.0 && !JoinNear(a, b, e, s, gap))
        JoinAtMid(a, b, e, s);
    return gap;
}

// Contour records.

static Ctr* NewCtrRec() {
    void* block = KrnAlloc(sizeof(Ctr));
    if (!block) return nullptr;
    ++LiveCtrCnt;
    return new (block) Ctr;
}

static void FreeCtrRec(Ctr* ctr) {
    --LiveCtrCnt;
    KrnFree(ctr);
}

// The contour takes the list itself, not a copy; on a null return the list is still the caller's
// to free, as CpyCtr does.
Ctr* CreCtr(void* owner, Lst* edges) {
    Ctr* c = NewCtrRec();
    if (!c) return nullptr;
    c->Owner = owner;
    c->Edges = edges;
    if (GetLstCnt(edges) == 0) return c;
    Pnt s, e;
    const bool hasS = GetEdgStart(GetCtrFirst(c), &s), hasE = GetEdgEnd(GetCtrLast(c), &e);
    c->Closed = hasS && hasE && std::fabs(s.x - e.x) <= KrnZero && std::fabs(s.y - e.y) <= KrnZero ? 1 : 0;
    BoxOfPnt(&c->Box, s);
    for (LstNod* n = edges->Head; n; n = n->Next) {
        Edg* x = static_cast<Edg*>(n->Data);
        x->Owner = c;
        if (x->Crv) BoxAddBox(&c->Box, x->Crv->Box);
    }
    return c;
}

// Box when the contour gets its first edge, else grown by the edge's curve box.
static void GrowCtrBox(Ctr* ctr, const Edg* edge) {
    if (!edge->Crv) return;
    if (GetLstCnt(ctr->Edges) == 0)
        CpyBox(edge->Crv->Box, &ctr->Box);
    else
        BoxAddBox(&ctr->Box, edge->Crv->Box);
}

Ctr* AddCtrEdgs(Ctr* ctr, Lst* edges) {
    if (!ctr) return nullptr;
    if (GetLstCnt(edges) == 0) return ctr;
    if (!ctr->Edges) {
        ctr->Edges = CreLst();
        if (!ctr->Edges) return ctr;
    }
    if (ctr->Edges->Count == 0) {
        Pnt s;
        if (GetEdgStart(static_cast<Edg*>(edges->Head->Data), &s)) BoxOfPnt(&ctr->Box, s);
    }
    for (LstNod* n = edges->Head; n; n = n->Next) {
        Edg* x = static_cast<Edg*>(n->Data);
        x->Owner = ctr;
        if (x->Crv) BoxAddBox(&ctr->Box, x->Crv->Box);
    }
    CatLst(ctr->Edges, edges);
    UpdCtrClosed(ctr);
    return ctr;
}

// Joins a's last edge to b's first, then moves b's edges behind a's and gives them a as owner. The
// record b is not freed and stays with the caller.
Ctr* CatCtr(Ctr* a, Ctr* b) {
    Edg* last = GetCtrLast(a);
    Edg* first = GetCtrFirst(b);
    if (last && first) JoinEdgs(last, first);
    if (!first) return a;
    // Read before the lists are merged, since afterwards a would no longer look empty and its old
    // box would be mixed into the new one.
    const bool aEmpty = GetLstCnt(a->Edges) == 0;
    if (!a->Edges) {
        a->Edges = CreLst();
        if (!a->Edges) return a;
    }
    if (aEmpty && first->Crv) CpyBox(first->Crv->Box, &a->Box);
    for (LstNod* n = b->Edges->Head; n; n = n->Next) static_cast<Edg*>(n->Data)->Owner = a;
    CatLst(a->Edges, b->Edges);
    BoxUni(a->Box, b->Box, &a->Box);
    UpdCtrClosed(a);
    return a;
}

// Copies the edges from first to last inclusive; null stands for the list's own start or end.
// There is no wrap: of A, B, C, D, the pair B and C copies both, while C and A copies C and D. A
// first that is not in the contour gives an empty copy.
Ctr* CpyCtr(const Ctr* ctr, const Edg* first, const Edg* last) {
    if (!ctr) return nullptr;
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    bool copying = first == nullptr;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* x = static_cast<const Edg*>(n->Data);
        if (x == first) copying = true;
        if (!copying) continue;
        Edg* c = CpyEdg(x);
        if (!c || !AddLstTail(edges, c)) {
            DelEdg(c);
            DelLstFn(edges, DelEdg);
            return nullptr;
        }
        if (x == last) break;
    }
    Ctr* copy = CreCtr(nullptr, edges);
    if (!copy) {
        DelLstFn(edges, DelEdg);
        return nullptr;
    }
    copy->Flags = ctr->Flags;
    copy->Origin = ctr->Origin ? ctr->Origin : const_cast<Ctr*>(ctr);
    return copy;
}

void DelCtr(Ctr* ctr) {
    if (!ctr) return;
    DelLstFn(ctr->Edges, DelEdg);
    FreeCtrLinks(ctr);
    FreeCtrRec(ctr);
}

// Drops the list but not its edges, for edges that live on elsewhere. Their Owner still points at
// the freed record, so it needs resetting before GetEdgNod or its callers use it.
void FreeCtr(Ctr* ctr) {
    if (!ctr) return;
    DelLst(ctr->Edges);
    FreeCtrLinks(ctr);
    FreeCtrRec(ctr);
}

// Region records.

Rgn* NewRgn(Lst* contours) {
    void* block = KrnAlloc(sizeof(Rgn));
    if (!block) return nullptr;
    ++LiveRgnCnt;
    Rgn* r = new (block) Rgn;
    r->Contours = contours;
    ForLst<Ctr>(contours, [r](Ctr* c) { c->Owner = r; });
    return r;
}

Rgn* NewRgnCtr(Ctr* ctr) {
    Lst* list = CreLst();
    if (!list) return nullptr;
    Rgn* r = NewRgn(list);
    if (!r) {
        DelLst(list);
        return nullptr;
    }
    if (!AddLstTail(list, ctr)) {
        // FreeRgn rather than DelRgn: the contour still belongs to the caller when the add fails.
        FreeRgn(r);
        return nullptr;
    }
    ctr->Owner = r;
    return r;
}

// Puts a region around a contour while its Owner stays as it was. Releasing that region with
// FreeRgn leaves the contour alive; DelRgn would delete it.
Rgn* WrapCtr(Ctr* ctr) {
    void* owner = ctr->Owner;
    Rgn* r = NewRgnCtr(ctr);
    ctr->Owner = owner;
    return r;
}

void DelRgn(Rgn* rgn) {
    if (!rgn) return;
    DelLstFn(rgn->Contours, DelCtr);
    --LiveRgnCnt;
    KrnFree(rgn);
}

void FreeRgn(Rgn* rgn) {
    if (!rgn) return;
    DelLst(rgn->Contours);
    --LiveRgnCnt;
    KrnFree(rgn);
}

Rgn* CpyRgn(const Rgn* rgn) {
    if (!rgn) return nullptr;
    Lst* list = CreLst();
    if (!list) return nullptr;
    for (LstNod* n = GetLstHead(rgn->Contours); n; n = n->Next) {
        Ctr* c = CpyCtr(static_cast<Ctr*>(n->Data), nullptr, nullptr);
        if (!c || !AddLstTail(list, c)) {
            DelCtr(c);
            DelLstFn(list, DelCtr);
            return nullptr;
        }
    }
    Rgn* copy = NewRgn(list);
    if (!copy) {
        DelLstFn(list, DelCtr);
        return nullptr;
    }
    copy->Links = rgn->Links;
    copy->Origin = rgn->Origin ? rgn->Origin : const_cast<Rgn*>(rgn);
    return copy;
}

// Walking and maintenance.

Edg* GetCtrFirst(const Ctr* ctr) {
    return ctr ? static_cast<Edg*>(GetLstHeadData(ctr->Edges)) : nullptr;
}

Edg* GetCtrLast(const Ctr* ctr) {
    return ctr ? static_cast<Edg*>(GetLstTailData(ctr->Edges)) : nullptr;
}

// Searches the owner's list for the edge, so the cost of PrvEdg and NxtEdg grows with the contour;
// walking a list by its nodes avoids that.
LstNod* GetEdgNod(const Edg* edge) {
    if (!edge || !edge->Owner) return nullptr;
    return FndLstNod(edge->Owner->Edges, edge);
}

// At the head it wraps to the last edge of a closed contour. Closedness is measured anew by
// UpdCtrClosed, which also stores the flag; a closed contour of one edge gives that edge back.
Edg* PrvEdg(const Edg* edge) {
    LstNod* n = GetEdgNod(edge);
    if (!n) return nullptr;
    if (n->Prev) return static_cast<Edg*>(n->Prev->Data);
    return UpdCtrClosed(edge->Owner) ? GetCtrLast(edge->Owner) : nullptr;
}

Edg* NxtEdg(const Edg* edge) {
    LstNod* n = GetEdgNod(edge);
    if (!n) return nullptr;
    if (n->Next) return static_cast<Edg*>(n->Next->Data);
    return UpdCtrClosed(edge->Owner) ? GetCtrFirst(edge->Owner) : nullptr;
}

bool GetCtrStart(const Ctr* ctr, Pnt* out) {
    return GetEdgStart(GetCtrFirst(ctr), out);
}
bool GetCtrEnd(const Ctr* ctr, Pnt* out) {
    return GetEdgEnd(GetCtrLast(ctr), out);
}
bool GetCtrStartPntTan(const Ctr* ctr, Pnt* point, Pnt* tan) {
    return GetEdgStartPntTan(GetCtrFirst(ctr), point, tan);
}
bool GetCtrEndPntTan(const Ctr* ctr, Pnt* point, Pnt* tan) {
    return GetEdgEndPntTan(GetCtrLast(ctr), point, tan);
}
bool GetCtrStartOffPnt(const Ctr* ctr, double d, Pnt* out) {
    return GetEdgStartOffPnt(GetCtrFirst(ctr), d, out);
}
bool GetCtrEndOffPnt(const Ctr* ctr, double d, Pnt* out) {
    return GetEdgEndOffPnt(GetCtrLast(ctr), d, out);
}

// Without both end points, as for an empty contour, the answer is 0 and the stored flag keeps its
// value.
int UpdCtrClosed(Ctr* ctr) {
    Pnt s, e;
    if (!GetCtrStart(ctr, &s) || !GetCtrEnd(ctr, &e)) return 0;
    ctr->Closed = std::fabs(s.x - e.x) <= KrnZero && std::fabs(s.y - e.y) <= KrnZero ? 1 : 0;
    return ctr->Closed;
}

void UpdCtrBox(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return;
    bool first = true;
    for (LstNod* n = ctr->Edges->Head; n; n = n->Next) {
        const Edg* x = static_cast<const Edg*>(n->Data);
        if (!x->Crv) continue;
        if (first)
            CpyBox(x->Crv->Box, &ctr->Box);
        else
            BoxAddBox(&ctr->Box, x->Crv->Box);
        first = false;
    }
}

bool IsCtrStartSmooth(const Ctr* ctr) {
    if (!ctr || !ctr->Closed) return false;
    Pnt a, b;
    return GetEdgEndTan(GetCtrLast(ctr), &a) && GetEdgStartTan(GetCtrFirst(ctr), &b) && IsParVec(a, b);
}

// Inside an edge the answer is true without a look at neighbours. Within KrnRes of an end the
// tangents of the two meeting edges have to be parallel; the free end of an open contour gives
// false. On an edge so short that both ends match, the end decides.
bool IsLocSmooth(const EdgLoc& loc) {
    const Edg* e = loc.Edg;
    if (!e || !e->Crv) return false;
    const double s = GetEdgStartPrm(e).T, t = GetEdgEndPrm(e).T;
    const bool atEnd = std::fabs(loc.Prm.T - t) <= KrnRes, atStart = std::fabs(loc.Prm.T - s) <= KrnRes;
    if (!atEnd && !atStart) return true;
    Pnt a, b;
    if (atEnd) {
        const Edg* n = NxtEdg(e);
        return n && GetEdgEndTan(e, &a) && GetEdgStartTan(n, &b) && IsParVec(a, b);
    }
    const Edg* p = PrvEdg(e);
    return p && GetEdgStartTan(e, &a) && GetEdgEndTan(p, &b) && IsParVec(a, b);
}

Edg* GetCtrLastSpan(const Ctr* ctr) {
    if (!ctr) return nullptr;
    for (LstNod* n = GetLstTail(ctr->Edges); n; n = n->Prev) {
        Edg* x = static_cast<Edg*>(n->Data);
        if (GetEdgSpan(x) > 0.0) return x;
    }
    return nullptr;
}

// One shared bit is enough: mask 3 finds an edge with flag 1 or 2. The NoFlg searches need every
// bit of the mask clear.
Edg* FndCtrEdgFlg(const Ctr* ctr, unsigned mask) {
    if (!ctr) return nullptr;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next)
        if (static_cast<Edg*>(n->Data)->Flags & mask) return static_cast<Edg*>(n->Data);
    return nullptr;
}

Edg* FndEdgFlg(const Ctr* ctr, unsigned mask) {
    return FndCtrEdgFlg(ctr, mask);
}

Edg* FndEdgNoFlg(const Ctr* ctr, unsigned mask) {
    if (!ctr) return nullptr;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next)
        if (!(static_cast<Edg*>(n->Data)->Flags & mask)) return static_cast<Edg*>(n->Data);
    return nullptr;
}

Edg* FndLastEdgNoFlg(const Ctr* ctr, unsigned mask) {
    if (!ctr) return nullptr;
    for (LstNod* n = GetLstTail(ctr->Edges); n; n = n->Prev)
        if (!(static_cast<Edg*>(n->Data)->Flags & mask)) return static_cast<Edg*>(n->Data);
    return nullptr;
}

Edg* FndCtrLstEdgFlg(const Lst* contours, unsigned mask) {
    for (LstNod* n = GetLstHead(contours); n; n = n->Next)
        if (Edg* e = FndCtrEdgFlg(static_cast<Ctr*>(n->Data), mask)) return e;
    return nullptr;
}

// Adding edges.

Edg* AddCrvEdg(Ctr* ctr, Crv* curve, int dir, unsigned char joint, bool atTail) {
    if (!ctr) return nullptr;
    if (!ctr->Edges) {
        ctr->Edges = CreLst();
        if (!ctr->Edges) return nullptr;
    }
    Edg* e = CreEdg(ctr, curve, dir);
    if (!e) return nullptr;
    e->Joint = joint;
    // Noted before the add, which makes the count 1, as the first curve's box has to replace the
    // contour's box.
    const bool first = ctr->Edges->Count == 0;
    if (!AddLstEnd(ctr->Edges, e, !atTail)) {
        e->Crv = nullptr; // the curve stays the caller's
        DelEdg(e);
        return nullptr;
    }
    if (curve) {
        if (first)
            CpyBox(curve->Box, &ctr->Box);
        else
            BoxAddBox(&ctr->Box, curve->Box);
    }
    UpdCtrClosed(ctr);
    return e;
}

LstNod* AddEdg(Ctr* ctr, Edg* edge, bool atHead) {
    if (!ctr || !edge) return nullptr;
    if (!ctr->Edges) {
        ctr->Edges = CreLst();
        if (!ctr->Edges) return nullptr;
    }
    // GrowCtrBox tells the first edge by the list's count, so it has to run before the edge goes
    // in.
    GrowCtrBox(ctr, edge);
    edge->Owner = ctr;
    LstNod* n = AddLstEnd(ctr->Edges, edge, atHead);
    if (n) UpdCtrClosed(ctr);
    return n;
}

LstNod* InsEdg(Ctr* ctr, LstNod* node, Edg* edge, bool before) {
    if (!ctr || !edge) return nullptr;
    if (!ctr->Edges) {
        ctr->Edges = CreLst();
        if (!ctr->Edges) return nullptr;
    }
    GrowCtrBox(ctr, edge);
    edge->Owner = ctr;
    LstNod* n = before ? InsLstBef(ctr->Edges, node, edge) : InsLstAft(ctr->Edges, node, edge);
    if (n) UpdCtrClosed(ctr);
    return n;
}

// Reversal, orientation and area.

static unsigned char SwpTurn(unsigned char joint) {
    return joint == 1 ? 3 : joint == 3 ? 1 : joint;
}

// Reverses order and directions and leaves the curves alone. A joint belongs to the passage to the
// following edge, so it changes holder: A, B, C with joints a, b, c become C, B, A with b, a, c,
// turns 1 and 3 exchanged. The new first edge's values are saved up front, as the first round
// overwrites them and the last edge needs them.
void RevEdgLst(Lst* edges) {
    if (GetLstCnt(edges) == 0) return;
    RevLst(edges);
    const Edg* first = static_cast<const Edg*>(edges->Head->Data);
    const unsigned char j0 = first->Joint;
    const Pnt p0 = first->JntPnt;
    for (LstNod* n = edges->Head; n; n = n->Next) {
        Edg* x = static_cast<Edg*>(n->Data);
        x->Dir = -x->Dir;
        if (n->Next) {
            const Edg* next = static_cast<const Edg*>(n->Next->Data);
            x->Joint = SwpTurn(next->Joint);
            x->JntPnt = next->JntPnt;
        } else {
            x->Joint = SwpTurn(j0);
            x->JntPnt = p0;
        }
    }
}

Lst* RevCtr(Ctr* ctr) {
    if (!ctr) return nullptr;
    RevEdgLst(ctr->Edges);
    RevLst(ctr->Links);
    return ctr->Links;
}

void RevCtrLst(Lst* contours) {
    ForLst<Ctr>(contours, [](Ctr* c) { RevCtr(c); });
}

bool RevCtrNear(Ctr* ctr, const Pnt* p) {
    if (!ctr || !p || ctr->Closed) return false;
    Pnt s, e;
    if (!GetCtrStart(ctr, &s) || !GetCtrEnd(ctr, &e)) return false;
    // A tie leaves the contour alone, and so does a distance that is not a number. From 0, a start
    // at 5 and an end at 2 reverse it.
    if (!(DstPnt(*p, e) < DstPnt(*p, s))) return false;
    RevCtr(ctr);
    return true;
}

double EdgArea(const Edg* edge, const Pnt& p) {
    if (!edge || !edge->Crv) return 0.0;
    const double a = GetCrvArea(edge->Crv, &p);
    return edge->Dir == 1 ? a : -a;
}

double CtrArea(const Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return 0.0;
    Pnt c;
    // The edges need one shared reference point for their areas to add up; the box centre keeps
    // the terms small for a contour far from the origin, which limits rounding.
    BoxCen(ctr->Box, &c);
    double sum = 0.0;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { sum += EdgArea(e, c); });
    return sum;
}

double CtrLstArea(const Lst* contours) {
    double sum = 0.0;
    ForLst<Ctr>(contours, [&](Ctr* c) { sum += CtrArea(c); });
    return sum;
}

double RgnArea(const Rgn* rgn) {
    return rgn ? CtrLstArea(rgn->Contours) : 0.0;
}

// An area above KrnZero settles it. A smaller one counts when the loop is wide enough for its
// length: a strip of length L and width w has area L w and outline about 2 L, so the test 2 area >
// KrnZero length comes down to w > KrnZero.
bool CtrBounds(const Ctr* ctr, double area) {
    if (std::fabs(area) > KrnZero) return true;
    double length = 0.0;
    ForLst<Edg>(ctr->Edges, [&](Edg* e) { length += GetCrvLen(e->Crv); });
    // A loop is on average no wider than its length over 2 pi: a shorter one than that many kernel zeros
    // lies within the kernel zero of a point, and the area found for it is rounding.
    return length > 2.0 * std::numbers::pi * KrnZero && 2.0 * std::fabs(area) > KrnZero * length;
}

// 0 stands for a positive area, 1 for a negative one, 2 for a contour that is null, open or bounds
// no area worth a sign.
int GetCtrOrient(const Ctr* ctr) {
    if (!ctr || !ctr->Closed) return 2;
    const double a = CtrArea(ctr);
    if (!CtrBounds(ctr, a)) return 2;
    return a > 0.0 ? 0 : 1;
}

// The wish is coded the other way round from GetCtrOrient: 1 asks for a positive area, which that
// returns as 0. A wish of 1 on a contour of orientation 1 compares true with false and reverses
// it; with orientation 0 it stays.
void SetCtrOrient(Ctr* ctr, int wish) {
    if (!ctr || !ctr->Closed) return;
    if ((wish == 1) != (GetCtrOrient(ctr) == 0)) RevCtr(ctr);
}
