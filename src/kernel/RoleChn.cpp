/*
 * Turns loose curves of two roles into contours or regions by way of a pool of edges, where a role
 * bit in Flags remembers which list a curve came from. Contours grow out of the pool one after
 * another, and the closed ones are handed on. What stays unused runs the same path backwards, from
 * contour to pool and from edge to curve list, so contours must be returned to the pool before its
 * curves are given back.
 */
#include "kernel/RoleChn.h"

#include "kernel/CrvMeas.h"
#include "kernel/CtrChn.h"
#include "kernel/CtrNst.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>

namespace {

// Gives the edges of the contour back to the end of the pool and frees the contour record.
void ReturnEdges(Ctr* ctr, Lst* pool) {
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        e->Owner = nullptr;
        if (!AddLstTail(pool, e)) DelEdg(e);
    }
    ClrLst(ctr->Edges);
    DelCtr(ctr);
}

void ReturnAll(Lst* contours, Lst* pool) {
    ForLst<Ctr>(contours, [pool](Ctr* c) { ReturnEdges(c, pool); });
    ClrLst(contours);
}

// Starts the list at the first edge that shares no role with the one before it, when the contour's two
// ends share a role.
void RotToRoleChange(Ctr* ctr) {
    const Edg* first = GetCtrFirst(ctr);
    const Edg* last = GetCtrLast(ctr);
    if (!first || !(first->Flags & last->Flags)) return;
    // With roles B B I I B the ends share B, the third edge is the first to differ from its
    // predecessor, and the list becomes I I B B B.
    for (LstNod* n = ctr->Edges->Head->Next; n; n = n->Next)
        if (!(static_cast<Edg*>(n->Data)->Flags & static_cast<Edg*>(n->Prev->Data)->Flags)) {
            RotLst(ctr->Edges, n);
            return;
        }
}

// The closed contours of the chained pool, counter-clockwise; null when memory ran out.
Lst* ChnRoleClosed(Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole, double tol, Lst* pool) {
    // When the second wrapping fails, edges of the first are already in the pool; both callers
    // empty it through RetRoleCrvs even then.
    if (!WrapRoleEdgs(bnd, bndRole, pool) || !WrapRoleEdgs(isl, islRole, pool)) return nullptr;
    Lst* closed = ChnEdgPool(nullptr, pool, tol);
    ForLst<Ctr>(closed, [](Ctr* c) { SetCtrOrient(c, 1); });
    return closed;
}

} // namespace

Lst* ChnRoleRgns(Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole, double tol, Lst* out) {
    Lst pool;
    Lst* closed = ChnRoleClosed(bnd, bndRole, isl, islRole, tol, &pool);
    Lst* result = closed ? NstCtrs(closed, out) : nullptr;
    // Contours the nesting could not take (no memory) give their curves back too.
    if (closed) ReturnAll(closed, &pool);
    DelLst(closed);
    RetRoleCrvs(&pool, bnd, bndRole, isl, islRole);
    return result;
}

Lst* ChnRoleCtrs(Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole, double tol, Lst* out) {
    Lst pool;
    Lst* closed = ChnRoleClosed(bnd, bndRole, isl, islRole, tol, &pool);
    Lst* result = closed && !out ? CreLst() : out;
    // CatLst has to leave closed empty, since the ReturnAll below would otherwise take apart
    // contours already handed over.
    if (closed && result) CatLst(result, closed);
    if (closed) ReturnAll(closed, &pool);
    DelLst(closed);
    RetRoleCrvs(&pool, bnd, bndRole, isl, islRole);
    return closed ? result : nullptr;
}

Lst* ChnEdgPool(void* owner, Lst* pool, double tol) {
    Lst* closed = CreLst();
    if (!closed) return nullptr;
    // Open chains wait here until the loop ends; put back at once, their edges would be chained
    // again and the pool would never run empty.
    Lst open;
    bool failed = false;
    while (GetLstCnt(pool) > 0 && !failed) {
        Ctr* c = ChnOneCtr(owner, pool, tol);
        failed = !c || !AddLstTail(c->Closed ? closed : &open, c);
        if (failed && c) ReturnEdges(c, pool);
    }
    ReturnAll(&open, pool);
    if (failed) {
        ReturnAll(closed, pool);
        DelLst(closed);
        return nullptr;
    }
    return closed;
}

Ctr* ChnOneCtr(void* owner, Lst* pool, double tol) {
    Lst* edges = CreLst();
    Ctr* c = edges ? CreCtr(owner, edges) : nullptr;
    if (!c) {
        DelLst(edges);
        return nullptr;
    }
    if (!ChnGreedy(c, pool, tol)) {
        ReturnEdges(c, pool);
        return nullptr;
    }
    RotToRoleChange(c);
    HealCtr(c, tol);
    // Updated last, once rotation and healing are done, because ChnEdgPool sorts the contour by
    // Closed.
    UpdCtrClosed(c);
    return c;
}

bool ChnGreedy(Ctr* ctr, Lst* pool, double tol) {
    tol = std::max(tol, KrnZero);
    if (GetLstCnt(pool) == 0) return true;
    if (GetLstCnt(ctr->Edges) == 0) {
        Edg* first = static_cast<Edg*>(pool->Head->Data);
        if (!AddEdg(ctr, first, false)) return false;
        RmvLstHead(pool);
    }
    Pnt p, q;
    if (!GetCtrStart(ctr, &p) || !GetCtrEnd(ctr, &q)) return true;
    while (pool->Count > 0) {
        LstNod* best = nullptr;
        double bestDist = 0.0;
        int bestCode = 0;
        Pnt bestS, bestE;
        for (LstNod* n = pool->Head; n; n = n->Next) {
            Pnt s, e;
            const Edg* x = static_cast<const Edg*>(n->Data);
            if (!GetEdgStart(x, &s) || !GetEdgEnd(x, &e)) continue;
            const struct {
                double d;
                int code;
            } ends[] = {{DstPnt(q, s), ChnEndStart},
                        {DstPnt(q, e), ChnEndEnd},
                        {DstPnt(p, s), ChnStartStart},
                        {DstPnt(p, e), ChnStartEnd}};
            // Only a strictly smaller distance replaces the best, so on a tie the earlier pool
            // edge wins.
            for (const auto& k : ends)
                if (!best || k.d < bestDist) {
                    best = n;
                    bestDist = k.d;
                    bestCode = k.code;
                    bestS = s;
                    bestE = e;
                }
        }
        // A chain from (0,0) to (10,0) takes an edge 3 away, but once its ends are 0.01 apart an
        // edge at 0.5 is left alone. Equality stops too, so a chain whose ends coincide takes
        // nothing more.
        if (!best || DstPnt(p, q) <= bestDist) break;
        Edg* x = static_cast<Edg*>(best->Data);
        const bool tail = bestCode == ChnEndStart || bestCode == ChnEndEnd;
        // An edge that meets the chain with its like end must be reversed to run along it; a
        // failed insert turns it back, as it then stays in the pool.
        if (bestCode == ChnEndEnd || bestCode == ChnStartStart) x->Dir = -x->Dir;
        if (!AddEdg(ctr, x, !tail)) {
            if (bestCode == ChnEndEnd || bestCode == ChnStartStart) x->Dir = -x->Dir;
            return false;
        }
        RmvLstNod(pool, best);
        // bestS and bestE date from before the reversal: with q at (5,0) and an edge from (9,0) to
        // (5,0), the new q is the old start (9,0).
        switch (bestCode) {
        case ChnEndStart:
            q = bestE;
            break;
        case ChnEndEnd:
            q = bestS;
            break;
        case ChnStartStart:
            p = bestE;
            break;
        default:
            p = bestS;
            break;
        }
    }
    return true;
}

void RetRoleCrvs(Lst* pool, Lst* bnd, unsigned bndRole, Lst* isl, unsigned islRole) {
    ForLst<Edg>(pool, [&](Edg* e) {
        Lst* home = (e->Flags & bndRole) ? bnd : (e->Flags & islRole) ? isl : bnd;
        // Clearing Crv keeps the curve from going with its edge.
        if (home && e->Crv && AddLstTail(home, e->Crv)) e->Crv = nullptr;
        DelEdg(e);
    });
    ClrLst(pool);
}

Lst* WrapRoleEdgs(Lst* curves, unsigned role, Lst* pool) {
    const bool created = pool == nullptr;
    if (created) pool = CreLst();
    if (!pool) return nullptr;
    SplCrvLst(curves);
    while (GetLstCnt(curves) > 0) {
        Crv* c = static_cast<Crv*>(curves->Head->Data);
        Edg* e = CreEdg(nullptr, c, 1);
        if (!e || !AddLstTail(pool, e)) {
            if (e) e->Crv = nullptr;
            DelEdg(e);
            // A caller's pool keeps its edges for the caller to return. Curves come back at the
            // tail, so a b c d failing at c ends as c d a b.
            if (created) RetRoleCrvs(pool, curves, role, nullptr, 0);
            if (created) DelLst(pool);
            return nullptr;
        }
        e->Flags = role;
        RmvLstHead(curves);
    }
    return pool;
}

void SplitCtrRoles(const Ctr* ctr, Ctr** bnd, Ctr** isl) {
    Lst pools[2];
    ForLst<Edg>(ctr ? ctr->Edges : nullptr, [&](Edg* e) {
        Edg* c = CpyEdg(e);
        if (!c) return;
        c->Owner = nullptr;
        if (!AddLstTail(&pools[(e->Flags & EdgIsl) ? 1 : 0], c)) DelEdg(c);
    });
    Ctr** outs[2] = {bnd, isl};
    for (int i = 0; i < 2; ++i) {
        Ctr* c = nullptr;
        if (pools[i].Count > 0 && outs[i]) {
            // One chain is grown per role, and it may stay open. Copies it does not take remain in
            // the pool and are deleted below.
            c = ChnOneCtr(nullptr, &pools[i], 10.0 * KrnZero);
            if (c) {
                c->Origin = const_cast<Ctr*>(ctr);
                c->Flags = i == 0 ? EdgBnd : EdgIsl;
            }
        }
        ForLst<Edg>(&pools[i], DelEdg);
        if (outs[i]) *outs[i] = c;
    }
}
