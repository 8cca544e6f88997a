#include "kernel/BoolPrep.h"

#include "kernel/CrvQry.h"
#include "kernel/CtrLen.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/RgnBool.h"

#include <cmath>

// Repairing joints of one operand that lie near an edge of the other and cross it close by: the
// contour is made to follow that edge past the joint, so that the two operands meet cleanly there.

namespace {

bool AtCrvEnd(const Crv* c, double t) {
    return std::fabs(t - c->T0.T) <= KrnRes || std::fabs(t - c->T1.T) <= KrnRes;
}

// The first crossing (an intersection of odd kind) of the two curves away from the ends of both.
bool FndIscIn(const Crv* c1, const Crv* c2, Isc* out) {
    Lst list;
    IscCrvCrv(c1, c2, &list);
    bool found = false;
    ForLst<Isc>(&list, [&](Isc* x) {
        if (!found && x->Kind % 2 == 1 && !AtCrvEnd(c1, x->Pos1.T) && !AtCrvEnd(c2, x->Pos2.T)) {
            *out = *x;
            found = true;
        }
    });
    ForLst<Isc>(&list, DelIsc);
    return found;
}

bool MidOn(const Edg* e, const Crv* c, double dist) {
    Pnt m;
    return GetEdgMid(e, &m) && NearPntCrv(c, m, dist, nullptr, nullptr);
}

// The part of the curve from position p to q as an edge running that way; null when it is shorter than
// tol or cannot be made.
Edg* PartEdg(const Crv* c, const CrvPrm& p, const CrvPrm& q, double tol) {
    const bool forward = p.T <= q.T;
    Crv* part = CpyCrvRng(c, forward ? &p : &q, forward ? &q : &p);
    Edg* e = part ? CreEdg(nullptr, part, forward ? 1 : -1) : nullptr;
    if (!e) {
        DelCrv(part);
        return nullptr;
    }
    if (EdgLen(e, nullptr, nullptr) < tol) {
        DelEdg(e);
        return nullptr;
    }
    return e;
}

// A copy of the edge ending (or, for the far side, starting) at the crossing, or with that end moved to
// the foot when the edge does not cross.
Edg* NearSide(const Edg* e, const Isc* cross, const CrvPrm& at, const Pnt& foot, bool before) {
    if (!cross) {
        Edg* copy = CpyEdg(e);
        if (copy && before) RebEdgEnd(copy, foot);
        if (copy && !before) RebEdgStart(copy, foot);
        return copy;
    }
    return before ? CpyEdgRng(e, nullptr, &at) : CpyEdgRng(e, &at, nullptr);
}

} // namespace

bool SplNearJoint(Edg* a, Edg* b, const Edg* c, const CrvPrm& foot, double tol, Lst* aSide, Lst* bSide) {
    Isc xa, xb;
    const bool ca = FndIscIn(a->Crv, c->Crv, &xa), cb = FndIscIn(b->Crv, c->Crv, &xb);
    const double on = 0.1 * tol;
    if (!ca && !cb) return false;
    // An edge running along c is no crossing to repair.
    if (ca && cb ? MidOn(a, c->Crv, on) && MidOn(b, c->Crv, on) : MidOn(ca ? a : b, c->Crv, on)) return false;
    Pnt f;
    if (!GetCrvPnt(c->Crv, foot, &f)) return false;
    Edg* na = NearSide(a, ca ? &xa : nullptr, xa.Pos1, f, true);
    Edg* nb = NearSide(b, cb ? &xb : nullptr, xb.Pos1, f, false);
    if (!na || !nb || EdgLen(na, nullptr, nullptr) < tol || EdgLen(nb, nullptr, nullptr) < tol) {
        DelEdg(na);
        DelEdg(nb);
        return false;
    }
    // The contour follows c from where a leaves it to where b joins it; a piece too short to keep is
    // left out and a's side is extended to b's instead.
    Edg* along = PartEdg(c->Crv, ca ? xa.Pos2 : foot, cb ? xb.Pos2 : foot, tol);
    Pnt s;
    if (!along && GetEdgStart(nb, &s)) RebEdgEnd(na, s);
    AddLstTail(aSide, na);
    if (along) AddLstTail(aSide, along);
    AddLstTail(bSide, nb);
    return true;
}

bool FixJointX(Edg* a, Edg* b, const Lst* contours, double tol, Lst* aSide, Lst* bSide) {
    for (LstNod* k = GetLstHead(contours); k; k = k->Next)
        for (LstNod* n = GetLstHead(static_cast<Ctr*>(k->Data)->Edges); n; n = n->Next) {
            const Edg* c = static_cast<const Edg*>(n->Data);
            Pnt j, f;
            CrvPrm pos;
            if (!c->Crv || !GetEdgStart(b, &j) || !PrjPntEdg(c, j, &pos, &f) || DstPnt(j, f) >= tol ||
                AtCrvEnd(c->Crv, pos.T))
                continue;
            if (SplNearJoint(a, b, c, pos, tol, aSide, bSide)) return true;
            RebEdgEnd(a, f);
            RebEdgStart(b, f);
            if (SplNearJoint(a, b, c, pos, tol, aSide, bSide)) return true;
        }
    return false;
}

bool FixRgnJointsX(BoolWrk* a, const BoolWrk* b, double tol) {
    for (LstNod* k = GetLstHead(a->Rgn->Contours); k; k = k->Next) {
        Ctr* ctr = static_cast<Ctr*>(k->Data);
        for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
            LstNod* m =
                n->Next ? n->Next : (ctr->Closed && ctr->Edges->Count > 1 ? ctr->Edges->Head : nullptr);
            if (!m) continue;
            Lst aSide, bSide;
            Edg* ea = static_cast<Edg*>(n->Data);
            Edg* eb = static_cast<Edg*>(m->Data);
            if (!FixJointX(ea, eb, b->Rgn->Contours, tol, &aSide, &bSide)) continue;
            ForLst<Edg>(&aSide, [&](Edg* e) { InsEdg(ctr, m == ctr->Edges->Head ? nullptr : m, e, true); });
            ForLst<Edg>(&bSide, [&](Edg* e) { InsEdg(ctr, m, e, true); });
            RmvLstNod(ctr->Edges, n);
            RmvLstNod(ctr->Edges, m);
            DelEdg(ea);
            DelEdg(eb);
            UpdCtrClosed(ctr);
            UpdCtrBox(ctr);
            return true;
        }
    }
    return false;
}

void FixRgns(BoolWrk* a, const BoolWrk* b) {
    const double tol = 100.0 * KrnRes;
    // Every repair leaves the joint on the other operand's edge; the bound only guards against a cycle.
    int left = 4 * RgnEdgCnt(a->Rgn) + 4;
    do {
        SnapRgnJointsVtx(a, b, tol);
    } while (FixRgnJointsX(a, b, tol) && --left > 0);
}
