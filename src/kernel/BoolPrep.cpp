#include "kernel/BoolPrep.h"

#include "kernel/BoolIdx.h"
#include "kernel/CrvQry.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>
#include <utility>

namespace {

void DelPceWithCrv(Pce* p) {
    DelCrv(p->Crv);
    DelPce(p);
}

// The crossings of the edge's curve with a curve of the other operand, positions on the edge's curve
// first. The intersection is always made with the first operand's curve first, and the second operand's
// curve is cut at the foot of the point on the first: where the two curves cross at a shallow angle
// their positions of one crossing can lie far apart along them, and the pieces of both operands must
// meet at one point.
void IscOperands(const Crv* edge, const Crv* other, bool first, Lst* out) {
    if (first) {
        IscCrvCrv(edge, other, out);
        return;
    }
    Lst found;
    IscCrvCrv(other, edge, &found);
    while (LstNod* n = found.Head) {
        Isc* x = static_cast<Isc*>(n->Data);
        RmvLstHead(&found);
        std::swap(x->Pos1, x->Pos2);
        Pnt p, foot;
        CrvPrm at;
        if (GetCrvPnt(other, x->Pos2, &p) && PrjPntCrv(edge, p, &at, &foot) && DstPnt(p, foot) <= KrnZero) {
            x->Pos1 = at;
            x->P = p;
        }
        if (!AddLstTail(out, x)) DelIsc(x);
    }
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
    for (const auto& [own, other] : {std::pair{a, b}, std::pair{b, a}}) {
        const EdgBoxIdx index(other->Rgn->Contours);
        ForLst<Ctr>(own->Rgn->Contours, [&](Ctr* c) {
            ForLst<Edg>(c->Edges, [&](Edg* e) { ok = SplEdgX(e, index, own == a, own->Pending) && ok; });
        });
    }
    return ok;
}

bool SplEdgX(Edg* edge, const EdgBoxIdx& other, bool first, Lst* out) {
    if (!edge || !edge->Crv) return false;
    Lst iscs;
    // The intersection finds nothing where the curve boxes do not meet.
    const Box& box = edge->Crv->Box;
    other.Visit([&box](const Box& b) { return BoxOvl(box, b); },
                [&](int i) {
                    if (const Crv* g = other.EdgAt(i)->Crv) IscOperands(edge->Crv, g, first, &iscs);
                    return true;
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
