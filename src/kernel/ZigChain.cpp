/*
 * Grows contours from copied edges while cells are cleared, and joins them on request. Sections of
 * a cell boundary go through CpySec, which also marks the cell's own edges where passes end, and
 * then through AddChainPieces; lead lines go straight to AddChainEdg. Both ways first drop a
 * needless backtrack and then compare the start of the new edge with the end of the last chain.
 * Edges handed in pass to a chain or, when no chain can be made, are deleted.
 */
#include "kernel/ZigChain.h"

#include "kernel/CtrEdit.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/ZigCell.h"

#include <cmath>

namespace {

bool AtStart(const Edg* e, const CrvPrm& t) {
    return std::fabs(t.T - GetEdgStartPrm(e).T) <= KrnRes;
}

bool AtEnd(const Edg* e, const CrvPrm& t) {
    return std::fabs(t.T - GetEdgEndPrm(e).T) <= KrnRes;
}

void MarkIf(Edg* e, void (*mark)(Edg*)) {
    if (e) mark(e);
}

bool ChainEndsAt(const Ctr* chain, const Pnt& p) {
    Pnt e;
    return GetCtrEnd(chain, &e) && EqPnt(e, p);
}

Ctr* NewChain(Lst* chains) {
    Lst* edges = CreLst();
    Ctr* c = edges ? CreCtr(nullptr, edges) : nullptr;
    if (!c) {
        DelLst(edges);
        return nullptr;
    }
    if (!AddLstTail(chains, c)) {
        DelCtr(c);
        return nullptr;
    }
    return c;
}

// One pass over the chains; true when it joined two.
bool MrgChainsOnce(Lst* chains) {
    // Joining changes the list and the end of a, so the pass stops after one join and MrgChains
    // starts afresh; each join removes a chain, so this ends. With a from (0, 0) to (4, 0) and c
    // from (7, 0) to (4, 0), c is reversed and a then ends at (7, 0).
    for (LstNod* p = chains->Head; p; p = p->Next) {
        Ctr* a = static_cast<Ctr*>(p->Data);
        Pnt ae;
        if (!GetCtrEnd(a, &ae)) continue;
        for (LstNod* q = p->Next; q; q = q->Next) {
            Ctr* c = static_cast<Ctr*>(q->Data);
            Pnt cs, ce;
            if (!GetCtrStart(c, &cs) || !GetCtrEnd(c, &ce)) continue;
            if (!EqPnt(cs, ae)) {
                if (!EqPnt(ce, ae)) continue;
                RevCtr(c);
            }
            CatCtr(a, c);
            RmvLstNod(chains, q);
            FreeCtr(c);
            return true;
        }
    }
    return false;
}

} // namespace

// The Mate runs the opposite way, so where a pass starts on the edge it ends on the Mate: marking
// the start on one side equals marking the end on the other.
void MarkPassStart(Edg* e) {
    e->Flags |= EdgPassA;
    if (e->Mate) e->Mate->Flags |= EdgPassB;
}

void MarkPassEnd(Edg* e) {
    e->Flags |= EdgPassB;
    if (e->Mate) e->Mate->Flags |= EdgPassA;
}

// The list must hold a chain, which the callers here test first. After the drop the chain ends
// where the new edge starts, so that edge continues it; a chain left empty is removed.
void DropBacktrack(Lst* chains, const Edg* edge) {
    Ctr* last = static_cast<Ctr*>(GetLstTailData(chains));
    Edg* tail = GetCtrLast(last);
    Pnt a, b;
    if (!tail || !(tail->Flags & EdgSecEnd) || !GetEdgStart(tail, &a) || !GetEdgStart(edge, &b) ||
        !EqPnt(a, b))
        return;
    RmvLstTail(last->Edges);
    DelEdg(tail);
    UpdCtrBox(last);
    UpdCtrClosed(last);
    if (GetLstCnt(last->Edges) == 0) {
        RmvLstTail(chains);
        DelCtr(last);
    }
}

void AddChainEdg(Lst* chains, Pnt* end, Edg* edge) {
    if (!edge) return;
    if (chains->Count > 0) DropBacktrack(chains, edge);
    // Fetched after DropBacktrack, which may have deleted the chain that was last before.
    Ctr* last = static_cast<Ctr*>(GetLstTailData(chains));
    Pnt s;
    GetEdgStart(edge, &s);
    if (!last || !ChainEndsAt(last, s)) last = NewChain(chains);
    if (!last || !AddEdg(last, edge, false)) {
        DelEdg(edge);
        return;
    }
    if (end) GetEdgEnd(edge, end);
}

bool CpySec(Edg* e1, const CrvPrm& t1, Edg* e2, const CrvPrm& t2, bool forward, unsigned skip, Lst* out) {
    if (forward) {
        // A section that begins at a joint marks the edge before the joint, whichever of the two
        // edges names the location; a location within an edge marks nothing.
        if (AtStart(e1, t1))
            MarkIf(CellPrevEdg(e1), MarkPassEnd);
        else if (AtEnd(e1, t1))
            MarkPassEnd(e1);
        if (AtEnd(e2, t2))
            MarkIf(CellNextEdg(e2), MarkPassStart);
        else if (AtStart(e2, t2))
            MarkPassStart(e2);
        return CpyCtrSec(e1, &t1, e2, &t2, skip, out);
    }
    if (AtEnd(e1, t1))
        MarkIf(CellNextEdg(e1), MarkPassStart);
    else if (AtStart(e1, t1))
        MarkPassStart(e1);
    if (AtStart(e2, t2))
        MarkIf(CellPrevEdg(e2), MarkPassEnd);
    else if (AtEnd(e2, t2))
        MarkPassEnd(e2);
    Lst back;
    // The section is copied forwards from e2 to e1 and then reversed, so edges 1, 2, 3 come out as
    // 3, 2, 1. The separate list keeps what out already holds from being reversed too.
    const bool complete = CpyCtrSec(e2, &t2, e1, &t1, skip, &back);
    RevEdgLst(&back);
    CatLst(out, &back);
    return complete;
}

void AddChainPieces(bool complete, Pnt* end, Lst* pieces, Lst* chains) {
    // A skipped edge leaves a gap, so the pieces are then tested one by one and may start new
    // chains. A complete section is continuous and needs the test for its first edge alone.
    if (!complete || pieces->Count == 0) {
        ForLst<Edg>(pieces, [&](Edg* e) { AddChainEdg(chains, end, e); });
        ClrLst(pieces);
        return;
    }
    Edg* first = static_cast<Edg*>(pieces->Head->Data);
    if (chains->Count > 0) DropBacktrack(chains, first);
    Ctr* last = static_cast<Ctr*>(GetLstTailData(chains));
    Pnt s;
    GetEdgStart(first, &s);
    if (!last || (GetLstCnt(last->Edges) > 0 && !ChainEndsAt(last, s))) last = NewChain(chains);
    if (!last) {
        ForLst<Edg>(pieces, DelEdg);
        ClrLst(pieces);
        return;
    }
    AddCtrEdgs(last, pieces);
    if (end) GetCtrEnd(last, end);
}

void AddChainSec(Edg* e1, const CrvPrm& t1, Edg* e2, const CrvPrm& t2, bool forward, unsigned skip, Pnt* end,
                 Lst* chains) {
    Lst pieces;
    const bool complete = CpySec(e1, t1, e2, t2, forward, skip, &pieces);
    AddChainPieces(complete, end, &pieces, chains);
}

void AddLeadLine(const Pnt& a, const Pnt& b, Lst* chains, Pnt* end) {
    if (EqPnt(a, b)) return;
    Crv* line = CreLinCrv(a, b);
    Edg* e = line ? CreEdg(nullptr, line, 1) : nullptr;
    if (!e) {
        DelCrv(line);
        return;
    }
    AddChainEdg(chains, end, e);
}

void AddLeadIn(double radius, const Pnt* start, const Pnt& p, Lst* chains, Pnt* end) {
    if (!start) {
        AddLeadLine({p.x + radius, p.y}, p, chains, end);
        return;
    }
    const Pnt corner{start->x, p.y};
    AddLeadLine(*start, corner, chains, end);
    AddLeadLine(corner, p, chains, end);
}

Lst* MrgChains(Lst* chains) {
    if (!chains) return nullptr;
    while (MrgChainsOnce(chains)) {
    }
    return chains;
}
