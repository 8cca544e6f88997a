#include "kernel/BoolPrep.h"

#include "kernel/CrvQry.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>

namespace {

void DelPceWithCrv(Pce* p) {
    DelCrv(p->Crv);
    DelPce(p);
}

bool Same(const Pnt& a, const Pnt& b) {
    return a.x == b.x && a.y == b.y;
}

// The point lies nearer than tol to the box: the cheap test before distances and feet.
bool NearBox(const Box& box, const Pnt& p, double tol) {
    return p.x > box.Xmin - tol && p.x < box.Xmax + tol && p.y > box.Ymin - tol && p.y < box.Ymax + tol;
}

bool Nearer(const Pnt& a, const Pnt& b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && DstPnt(a, b) < tol;
}

// Replaces the edge's curve by one whose start (atStart) or end in running order is p, the other end
// kept; an arc keeps passing through its old middle point. A closed curve or another type stays.
void Rebuild(Edg* e, const Pnt& p, bool atStart) {
    Crv* c = e ? e->Crv : nullptr;
    if (!c || (c->Type != CrvLine && c->Type != CrvArc) || IsCrvClosed(c)) return;
    Pnt s, t;
    if (!GetEdgStart(e, &s) || !GetEdgEnd(e, &t)) return;
    Pnt& moved = atStart ? s : t;
    if (Same(moved, p)) return;
    moved = p;
    const Pnt& c0 = e->Dir == 1 ? s : t;
    const Pnt& c1 = e->Dir == 1 ? t : s;
    Crv* rebuilt = nullptr;
    if (c->Type == CrvLine) {
        rebuilt = CreLinCrv(c0, c1);
    } else {
        Pnt m;
        if (GetEdgMid(e, &m)) rebuilt = CreArcCrv3Pnt(c0, m, c1);
    }
    if (!rebuilt) return;
    DelCrv(c);
    e->Crv = rebuilt;
}

Pnt EdgEndPnt(const Edg* e, bool atStart) {
    Pnt p;
    if (atStart)
        GetEdgStart(e, &p);
    else
        GetEdgEnd(e, &p);
    return p;
}

// Moves one end of the edge: onto the contour's vertices nearer than tol (a later one can move it again);
// an end that reached no vertex then onto the feet on the contour's edges likewise.
void SnapEnd(Edg* e, const Ctr* ctr, double tol, bool atStart) {
    Pnt x = EdgEndPnt(e, atStart);
    if (!NearBox(ctr->Box, x, tol)) return;
    bool onVertex = false;
    ForLst<Edg>(ctr->Edges, [&](Edg* g) {
        Pnt v;
        if (!g->Crv || !NearBox(g->Crv->Box, x, tol) || !GetEdgStart(g, &v) || !Nearer(x, v, tol)) return;
        x = v;
        onVertex = true;
        Rebuild(e, v, atStart);
    });
    if (onVertex) return;
    ForLst<Edg>(ctr->Edges, [&](Edg* g) {
        Pnt f;
        if (!g->Crv || !NearBox(g->Crv->Box, x, tol) || !PrjPntEdg(g, x, nullptr, &f) || DstPnt(x, f) >= tol)
            return;
        x = f;
        Rebuild(e, f, atStart);
    });
}

void MoveJoint(Edg* a, Edg* b, const Pnt& p) {
    Rebuild(a, p, false);
    Rebuild(b, p, true);
}

} // namespace

BoolWrk* CreBoolWrk(Rgn* rgn) {
    void* block = KrnAlloc(sizeof(BoolWrk));
    if (!block) return nullptr;
    BoolWrk* w = new (block) BoolWrk;
    w->Rgn = rgn;
    for (Lst** list : {&w->Pending, &w->Inside, &w->Outside, &w->SameShared, &w->OppShared}) {
        *list = CreLst();
        if (!*list) {
            DelBoolWrk(w);
            return nullptr;
        }
    }
    return w;
}

void DelBoolWrk(BoolWrk* wrk) {
    if (!wrk) return;
    for (Lst* list : {wrk->Pending, wrk->Inside, wrk->Outside, wrk->SameShared, wrk->OppShared})
        DelLstFn(list, DelPceWithCrv);
    KrnFree(wrk);
}

Pce* CrePce(Edg* src, Crv* curve) {
    void* block = KrnAlloc(sizeof(Pce));
    if (!block) return nullptr;
    Pce* p = new (block) Pce;
    p->Src = src;
    p->Crv = curve;
    return p;
}

void DelPce(Pce* pce) {
    KrnFree(pce);
}

bool PceEndsMeet(const Pce* p, const Pce* q, double tol) {
    Pnt sp, ep, sq, eq;
    if (!p->Crv || !q->Crv || !GetCrvStart(p->Crv, &sp) || !GetCrvEnd(p->Crv, &ep) ||
        !GetCrvStart(q->Crv, &sq) || !GetCrvEnd(q->Crv, &eq))
        return false;
    const auto near = [tol](const Pnt& a, const Pnt& b) { return DstPnt(a, b) < tol; };
    return (near(sp, sq) && near(ep, eq)) || (near(sp, eq) && near(ep, sq));
}

bool PrepBool(BoolWrk* a, BoolWrk* b) {
    if (!a || !b || !a->Rgn || !b->Rgn) return false;
    const double eps = KrnRes;
    DelTinyEdgs(a->Rgn);
    DelTinyEdgs(b->Rgn);
    const Ctr* outerA = static_cast<const Ctr*>(GetLstHeadData(a->Rgn->Contours));
    const Ctr* outerB = static_cast<const Ctr*>(GetLstHeadData(b->Rgn->Contours));
    if (outerA && outerB) SnapCtrEdgs(outerB->Edges, outerA, 100.0 * eps);
    // The snapping tests boxes first: they must cover the edges as they are now.
    ForLst<Ctr>(b->Rgn->Contours, UpdCtrBox);
    SnapRgnJointsTo(a, b);
    ForLst<Ctr>(a->Rgn->Contours, UpdCtrBox);
    SnapRgnJointsTo(b, a);
    ForLst<Ctr>(b->Rgn->Contours, UpdCtrBox);
    bool ok = true;
    for (const auto& [own, other] : {std::pair{a, b}, std::pair{b, a}})
        ForLst<Ctr>(own->Rgn->Contours, [&](Ctr* c) {
            ForLst<Edg>(c->Edges, [&](Edg* e) { ok = SplEdgX(e, other->Rgn, own->Pending) && ok; });
        });
    return ok;
}

void DelTinyEdgs(Rgn* rgn) {
    if (!rgn) return;
    const double tiny = 100.0 * KrnRes;
    ForLst<Ctr>(rgn->Contours, [tiny](Ctr* c) {
        Edg* prev = c->Closed ? GetCtrLast(c) : nullptr;
        for (LstNod* n = GetLstHead(c->Edges); n;) {
            Edg* e = static_cast<Edg*>(n->Data);
            if (!e->Crv || GetCrvLen(e->Crv) >= tiny) {
                prev = e;
                n = n->Next;
                continue;
            }
            LstNod* after = n->Next;
            Edg* next = after ? static_cast<Edg*>(after->Data) : (c->Closed ? GetCtrFirst(c) : nullptr);
            if (prev == e) prev = nullptr;
            if (next == e) next = nullptr;
            RmvLstNod(c->Edges, n);
            DelEdg(e);
            if (prev && next && prev != next) {
                JoinEdgs(prev, next);
                prev = next;
                n = after ? after->Next : nullptr; // the joined edge is not tested again in this walk
            } else {
                prev = nullptr;
                n = after;
            }
        }
        UpdCtrBox(c);
    });
}

void SnapCtrEdgs(const Lst* edges, const Ctr* ctr, double tol) {
    ForLst<Edg>(edges, [&](Edg* e) { SnapEdgEnds(e, ctr, tol); });
}

void SnapEdgEnds(Edg* edge, const Ctr* ctr, double tol) {
    if (!edge || !ctr) return;
    SnapEnd(edge, ctr, tol, true);
    SnapEnd(edge, ctr, tol, false);
}

void SnapRgnJointsTo(BoolWrk* a, const BoolWrk* b) {
    const double tol = 10.0 * KrnRes;
    ForLst<Ctr>(a->Rgn->Contours, [&](Ctr* c) {
        for (LstNod* n = GetLstHead(c->Edges); n; n = n->Next) {
            LstNod* m = n->Next ? n->Next : (c->Closed && c->Edges->Count > 1 ? c->Edges->Head : nullptr);
            if (m) SnapJoint(static_cast<Edg*>(n->Data), static_cast<Edg*>(m->Data), b->Rgn->Contours, tol);
        }
    });
}

void SnapJoint(Edg* a, Edg* b, const Lst* contours, double tol) {
    Pnt j;
    if (!a || !b || !GetEdgStart(b, &j)) return;
    bool onVertex = false;
    ForLst<Ctr>(contours, [&](Ctr* c) {
        if (!NearBox(c->Box, j, tol)) return;
        ForLst<Edg>(c->Edges, [&](Edg* g) {
            Pnt v;
            if (!g->Crv || !NearBox(g->Crv->Box, j, tol) || !GetEdgStart(g, &v) || !Nearer(j, v, tol)) return;
            onVertex = true;
            MoveJoint(a, b, v);
        });
    });
    if (onVertex) return;
    // The nearest foot, so that the joint is not left on whichever edge happened to come last.
    Pnt best;
    double bestDist = tol;
    ForLst<Ctr>(contours, [&](Ctr* c) {
        if (!NearBox(c->Box, j, tol)) return;
        ForLst<Edg>(c->Edges, [&](Edg* g) {
            Pnt f;
            if (!g->Crv || !NearBox(g->Crv->Box, j, tol) || !PrjPntEdg(g, j, nullptr, &f)) return;
            const double d = DstPnt(j, f);
            if (d < bestDist) {
                bestDist = d;
                best = f;
            }
        });
    });
    if (bestDist < tol) MoveJoint(a, b, best);
}

void RebEdgStart(Edg* edge, const Pnt& p) {
    Rebuild(edge, p, true);
}

void RebEdgEnd(Edg* edge, const Pnt& p) {
    Rebuild(edge, p, false);
}

bool SplEdgX(Edg* edge, const Rgn* rgn, Lst* out) {
    if (!edge || !edge->Crv || !rgn) return false;
    Lst iscs;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) {
        ForLst<Edg>(c->Edges, [&](Edg* g) {
            if (g->Crv) IscCrvCrv(edge->Crv, g->Crv, &iscs);
        });
    });
    const bool ok = SplCrvAtIscs(edge, edge->Crv, &iscs, out);
    ForLst<Isc>(&iscs, DelIsc);
    return ok;
}

bool SplCrvAtIscs(Edg* src, const Crv* curve, Lst* iscs, Lst* out) {
    SrtLst<Isc>(iscs, [](const Isc* a, const Isc* b) { return !CmpIscT1(b, a); });
    bool ok = true;
    CrvPrm from = curve->T0;
    const auto cut = [&](const CrvPrm& to) {
        if (to.T <= from.T) return;
        Crv* piece = CpyCrvRng(curve, &from, &to);
        if (!piece) return; // the two places are one: the next piece starts here
        from = to;
        Pce* p = GetCrvLen(piece) > KrnRes ? CrePce(src, piece) : nullptr;
        if (p && AddLstTail(out, p)) return;
        if (p || GetCrvLen(piece) > KrnRes) ok = false;
        DelPce(p);
        DelCrv(piece);
    };
    ForLst<Isc>(iscs, [&](Isc* x) {
        if (x->Pos1.T < curve->T1.T) cut(x->Pos1);
    });
    cut(curve->T1);
    return ok;
}

bool CmpIscT1(const Isc* a, const Isc* b) {
    return a->Pos1.T < b->Pos1.T;
}
