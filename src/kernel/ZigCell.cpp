/*
 * Prepares the cells of a split region for clearing: it links the cut segments that cells share,
 * marks crossing directions, and makes the place where cutting starts. FndStartCell picks the cell
 * and hands over to a split along the horizontal through the start, to StartOnBoundary or to
 * StartOutside, and these leave the start marks that FirstEntry looks for. A split replaces a cell
 * by two new ones and clears the Mate links of its neighbours, so PairCutSegs has to run after it.
 * MarkCellCuts passes marks on through Mate and so needs those links.
 */
#include "kernel/ZigCell.h"

#include "kernel/CtrEdit.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrRay.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <numbers>

namespace {

constexpr unsigned CutBits = EdgCutNeg | EdgCutPos;

// The two sides of a cut carry opposite directions, and the latest call wins. With v = 1 on an
// edge marked EdgCross0, the edge changes to EdgCross1 and its Mate from EdgCross1 to EdgCross0.
void MarkCrossDir(Edg* e, int v) {
    const unsigned mine = v == 1 ? EdgCross1 : EdgCross0, other = v == 1 ? EdgCross0 : EdgCross1;
    if (e->Flags & other) {
        e->Flags &= ~other;
        if (e->Mate) e->Mate->Flags &= ~mine;
    }
    e->Flags |= mine;
    if (e->Mate) e->Mate->Flags |= other;
}

Edg* LineEdg(const Pnt& a, const Pnt& b, unsigned flags, Lst* edges) {
    Crv* line = CreLinCrv(a, b);
    Edg* e = line ? CreEdg(nullptr, line, 1) : nullptr;
    if (!e) {
        DelCrv(line);
        return nullptr;
    }
    e->Flags = flags;
    if (!AddLstTail(edges, e)) {
        DelEdg(e);
        return nullptr;
    }
    return e;
}

Ctr* MakeCell(Lst* edges, const Ctr* from, unsigned flags) {
    Ctr* c = CreCtr(nullptr, edges);
    if (!c) {
        DelLstFn(edges, DelEdg);
        return nullptr;
    }
    c->Flags = from->Flags | flags;
    c->Origin = const_cast<Ctr*>(from);
    return c;
}

void Mate(Edg* a, Edg* b) {
    if (!a || !b) return;
    a->Mate = b;
    b->Mate = a;
}

// Splits the cell along the horizontal line from b (left) to a (right), through p when given; the
// upper cell goes first, the lower one last. False, with the cell left whole, when memory runs out: a
// cell short of an edge would lead the walk astray.
bool SplitCellAtStart(Ctr* c, Lst* cells, const Pnt* p, const Pnt& a, const EdgLoc& la, const Pnt& b,
                      const EdgLoc& lb, bool side) {
    // The results of the section copies are not looked at below, so a change of this failure
    // counter is what reveals an edge missing from either half.
    const long failed = KrnAllocFails;
    // A start that coincides with a or b would give a line of no length, so a single line then
    // spans the cut.
    const bool through = p && !EqPnt(*p, a) && !EqPnt(*p, b);
    Lst* up = CreLst();
    Lst* low = CreLst();
    Edg *upFirst = nullptr, *upLast = nullptr, *lowFirst = nullptr, *lowLast = nullptr;
    if (up && low) {
        // The upper cell runs from p to a, along the boundary to b, and back to p; the lower one
        // runs from p to b, along the boundary to a, and back to p. So the first line of the one
        // lies on the last line of the other and runs the opposite way, which is how they are
        // mated below.
        upFirst = LineEdg(through ? *p : b, a, EdgStartMark | EdgCutPos, up);
        CpyCtrSec(la.Edg, &la.Prm, lb.Edg, &lb.Prm, 0, up);
        upLast = through ? LineEdg(b, *p, EdgStartMark | EdgCutPos, up) : nullptr;
        lowFirst = LineEdg(through ? *p : a, b, EdgStartMark | EdgCutNeg, low);
        CpyCtrSec(lb.Edg, &lb.Prm, la.Edg, &la.Prm, 0, low);
        lowLast = through ? LineEdg(a, *p, EdgStartMark | EdgCutNeg, low) : nullptr;
    }
    Ctr* upper = up ? MakeCell(up, c, EdgStartMark | EdgCutPos) : nullptr;
    Ctr* lower = low ? MakeCell(low, c, EdgStartMark | EdgCutNeg) : nullptr;
    if (KrnAllocFails != failed || !AddLstEnd(cells, upper, true)) {
        DelCtr(upper);
        DelCtr(lower);
        return false;
    }
    if (!AddLstTail(cells, lower)) {
        RmvLstData(cells, upper);
        DelCtr(upper);
        DelCtr(lower);
        return false;
    }
    if (through) {
        Mate(upFirst, lowLast);
        Mate(upLast, lowFirst);
        if (upFirst) MarkPassStart(upFirst);
        if (upLast) MarkPassEnd(upLast);
    } else if (upFirst) {
        Mate(upFirst, lowFirst);
        // StartOnBoundary passes true when the start is a, the right end, where this line ends,
        // and false when it is b, where the line begins.
        side ? MarkPassEnd(upFirst) : MarkPassStart(upFirst);
    }
    // The neighbours' cut segments lose their partner in c; PairCutSegs pairs them with the new cells.
    ForLst<Edg>(c->Edges, [](Edg* e) {
        if (e->Mate) e->Mate->Mate = nullptr;
    });
    // The cell goes last, since la and lb point to its edges up to here; the caller's locations
    // are dead after a true result.
    RmvLstData(cells, c);
    DelCtr(c);
    return true;
}

bool AtStart(const EdgLoc& l) {
    return std::fabs(l.Prm.T - GetEdgStartPrm(l.Edg).T) <= KrnRes;
}

bool AtEnd(const EdgLoc& l) {
    return std::fabs(l.Prm.T - GetEdgEndPrm(l.Edg).T) <= KrnRes;
}

void StartOnCut(Ctr* c, Lst* cells, const EdgLoc& l, const Pnt& p) {
    Edg* e = l.Edg;
    Ctr* m = e->Mate ? e->Mate->Owner : nullptr;
    if (!m) {
        StartAtLoc(c, cells, l);
        return;
    }
    const int where = AtStart(l) ? 1 : AtEnd(l) ? 2 : 0;
    MovCtrStart(c, &l);
    MovCtrStartPnt(m, p, true, nullptr);
    if (where != 0 && e->Mate) {
        e->Flags |= EdgStartMark;
        e->Mate->Flags |= EdgStartMark;
        where == 1 ? MarkPassStart(e) : MarkPassEnd(e);
    } else {
        // The start lies within the cut, so the cut now has two halves in each cell. The half
        // leaving p in c coincides with the half arriving at p in m, and the other way round,
        // hence the first edge of one cell is mated with the last edge of the other.
        Edg* cf = GetCtrFirst(c);
        Edg* cl = GetCtrLast(c);
        Edg* mf = GetCtrFirst(m);
        Edg* ml = GetCtrLast(m);
        cf->Flags |= EdgStartMark;
        ml->Flags |= EdgStartMark;
        Mate(cf, ml);
        MarkPassStart(cf);
        mf->Flags |= EdgStartMark;
        cl->Flags |= EdgStartMark;
        Mate(mf, cl);
        MarkPassEnd(cl);
    }
    MovLstHead(cells, FndLstNod(cells, c));
    MovLstTail(cells, FndLstNod(cells, m));
    c->Flags |= EdgStartMark;
    m->Flags |= EdgStartMark;
}

void StartOnBoundary(Ctr* c, Lst* cells, EdgLoc l, const Pnt& p) {
    Pnt t, u;
    // At a corner the neighbour takes over when it is a cut or marked horizontal, or when it runs
    // flatter. From the end of a vertical edge, with |t.x| = 0, the location moves on to a next
    // edge at 45 degrees, with |u.x| about 0.71.
    if (AtEnd(l)) {
        Edg* n = CellNextEdg(l.Edg);
        if (IsCutLike(n) || (GetEdgEndTan(l.Edg, &t) && GetEdgStartTan(n, &u) && UnitVec(t, &t) &&
                             UnitVec(u, &u) && std::fabs(t.x) < std::fabs(u.x)))
            l = {n, GetEdgStartPrm(n)};
    } else if (AtStart(l)) {
        Edg* n = CellPrevEdg(l.Edg);
        if (IsCutLike(n) || (GetEdgStartTan(l.Edg, &t) && GetEdgEndTan(n, &u) && UnitVec(t, &t) &&
                             UnitVec(u, &u) && std::fabs(t.x) < std::fabs(u.x)))
            l = {n, GetEdgEndPrm(n)};
    }
    if (l.Edg->Flags & CutBits) {
        StartOnCut(c, cells, l, p);
        return;
    }
    Pnt q;
    EdgLoc lq;
    if (GetEdgTan(l.Edg, l.Prm, &t) && UnitVec(t, &t)) {
        // A rising edge has the ray sent left and a falling one right, so p becomes the right or
        // the left end of the splitting line. A level tangent, or a ray that meets nothing, leaves
        // the cell whole and starts it on its boundary.
        if (t.y > KrnRes && RayCtrFwd(c, p, std::numbers::pi, &q, &lq)) {
            SplitCellAtStart(c, cells, nullptr, p, l, q, lq, true);
            return;
        }
        if (t.y < -KrnRes && RayCtrFwd(c, p, 0.0, &q, &lq)) {
            SplitCellAtStart(c, cells, nullptr, q, lq, p, l, false);
            return;
        }
    }
    StartAtLoc(c, cells, l);
}

// The nearer horizontal crossing of the cells from a start outside them becomes the start.
bool StartOutside(Lst* cells, const Pnt& s, Pnt* p) {
    bool island = false;
    ForLst<Ctr>(cells, [&](Ctr* c) { island = island || FndEdgFlg(c, EdgIsl) != nullptr; });
    if (island) return false;
    Ctr *rc = nullptr, *lc = nullptr;
    Pnt rp, lp;
    EdgLoc rl, ll;
    double rd = INFINITY, ld = INFINITY;
    ForLst<Ctr>(cells, [&](Ctr* c) {
        Pnt q;
        EdgLoc lq;
        if (RayCtrFwd(c, s, 0.0, &q, &lq) && q.x - s.x < rd) {
            rd = q.x - s.x;
            rc = c;
            rp = q;
            rl = lq;
        }
        if (RayCtrFwd(c, s, std::numbers::pi, &q, &lq) && s.x - q.x < ld) {
            ld = s.x - q.x;
            lc = c;
            lp = q;
            ll = lq;
        }
    });
    // The right crossing wins a tie: distances of 5 to the right and 3 to the left choose the left
    // one, 3 and 3 the right one.
    if (lc && (!rc || ld < rd)) {
        rc = lc;
        rp = lp;
        rl = ll;
    }
    if (!rc) return false;
    *p = rp;
    StartOnBoundary(rc, cells, rl, rp);
    return true;
}

// A point inside the cell; where the probe of the contour's inner point meets nothing or ends on the
// contour, the middle of the horizontal stretch through the middle of the cell's box.
bool CellInPnt(const Ctr* c, Pnt* p) {
    if (GetCtrInPnt(c, p) && PntInCtr(c, *p) == PntIn) return true;
    // The probe starts one unit left of the box at half its height. In a rectangle from (0, 0) to
    // (10, 4) it runs from (-1, 2), meets x = 0 and x = 10, and gives (5, 2).
    const Pnt from{c->Box.Xmin - 1.0, 0.5 * (c->Box.Ymin + c->Box.Ymax)};
    Pnt a, z;
    EdgLoc la, lz;
    if (!RayCtrFwd(c, from, 0.0, &a, &la) || !RayCtrFwd(c, a, 0.0, &z, &lz)) return false;
    MidPnt(a, z, p);
    return PntInCtr(c, *p) == PntIn;
}

// Splits the cell by the horizontal line through the start (a point inside it when null).
bool StartInCell(Ctr* c, Lst* cells, const Pnt* start, Pnt* p) {
    if (start)
        *p = *start;
    else if (!CellInPnt(c, p))
        return false;
    Pnt a, b;
    EdgLoc la, lb;
    if (!RayCtrFwd(c, *p, 0.0, &a, &la) || !RayCtrFwd(c, *p, std::numbers::pi, &b, &lb)) return false;
    return SplitCellAtStart(c, cells, p, a, la, b, lb, true);
}

} // namespace

void StartAtLoc(Ctr* c, Lst* cells, const EdgLoc& l) {
    const bool atEnd = AtEnd(l);
    MovCtrStart(c, &l);
    Edg* first = GetCtrFirst(c);
    Edg* last = GetCtrLast(c);
    first->Flags |= EdgStartMark;
    MarkPassStart(first);
    last->Flags |= EdgStartMark;
    MarkPassEnd(last);
    c->Flags |= EdgStartMark;
    // The marks are set before this turn of the list, so they stay with their edges: the edge with
    // the end mark now comes first and the one with the start mark second.
    if (atEnd && c->Edges->Count > 1) MovLstHead(c->Edges, c->Edges->Tail);
    MovLstHead(cells, FndLstNod(cells, c));
}

namespace {

// The edges before and after the node's in the cell's edge list, round the cell.
Edg* PrevRound(const Lst& edges, const LstNod* n) {
    return static_cast<Edg*>((n->Prev ? n->Prev : edges.Tail)->Data);
}

Edg* NextRound(const Lst& edges, const LstNod* n) {
    return static_cast<Edg*>((n->Next ? n->Next : edges.Head)->Data);
}

} // namespace

Edg* CellPrevEdg(const Edg* e) {
    return PrevRound(*e->Owner->Edges, GetEdgNod(e));
}

Edg* CellNextEdg(const Edg* e) {
    return NextRound(*e->Owner->Edges, GetEdgNod(e));
}

bool IsCutLike(const Edg* e) {
    return e && (e->Flags & (CutBits | EdgHorz)) != 0;
}

bool IsHorzLine(const Edg* e) {
    Pnt a, b;
    return e && e->Crv && e->Crv->Type == 0 && GetEdgStart(e, &a) && GetEdgEnd(e, &b) &&
           std::fabs(a.y - b.y) <= KrnZero;
}

void PairCutSegs(Lst* cells) {
    Lst unpaired, paired;
    ForLst<Ctr>(cells, [&](Ctr* c) {
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            if (e->Flags & CutBits) AddLstTail(e->Mate ? &paired : &unpaired, e);
        });
    });
    const auto opposite = [](const Edg* e, const Edg* g) {
        Pnt es, ee, gs, ge;
        return GetEdgStart(e, &es) && GetEdgEnd(e, &ee) && GetEdgStart(g, &gs) && GetEdgEnd(g, &ge) &&
               EqPnt(gs, ee) && EqPnt(ge, es);
    };
    // Each turn takes at least one edge out, so the loop ends even when no partner is found.
    // Partners are sought among the unpaired edges first, and among those mated before the call as
    // a fallback. A partner leaves its list once taken, so a third coincident segment cannot claim
    // it again.
    while (unpaired.Count > 0) {
        Edg* e = static_cast<Edg*>(unpaired.Head->Data);
        RmvLstHead(&unpaired);
        Lst* from = &unpaired;
        LstNod* g = nullptr;
        for (LstNod* n = unpaired.Head; n && !g; n = n->Next)
            if (opposite(e, static_cast<Edg*>(n->Data))) g = n;
        if (!g) {
            from = &paired;
            for (LstNod* n = paired.Head; n && !g; n = n->Next)
                if (opposite(e, static_cast<Edg*>(n->Data))) g = n;
        }
        if (!g) continue;
        Mate(e, static_cast<Edg*>(g->Data));
        RmvLstNod(from, g);
    }
}

// The neighbours come from the walk's own node: looking each edge up in the list would make a cell of
// many edges cost their square.
void MarkCellCuts(Ctr* cell) {
    for (LstNod* n = GetLstHead(cell->Edges); n; n = n->Next) {
        Edg* q = static_cast<Edg*>(n->Data);
        Edg* p = PrevRound(*cell->Edges, n);
        Edg* x = NextRound(*cell->Edges, n);
        bool cut = false;
        // EdgCutNeg is tried first and ends the test, so an edge with both bits counts as that.
        // Later marks replace earlier ones: in a run of three EdgCutNeg edges between edges that
        // are neither cut nor horizontal, the middle one gets EdgCross1 from the edge before it,
        // then EdgCross0 from the one after, and the run ends as 0, 0, 1.
        for (unsigned bit : {EdgCutNeg, EdgCutPos}) {
            if (cut || !(q->Flags & bit)) continue;
            cut = true;
            cell->Flags |= bit;
            if (p->Flags & bit) MarkCrossDir(p, 0);
            if (x->Flags & bit) MarkCrossDir(x, 1);
        }
        if (cut || !IsHorzLine(q)) continue;
        q->Flags |= EdgHorz;
        cell->Flags |= EdgHorz;
        if (p->Flags & CutBits) MarkCrossDir(p, 0);
        MarkCrossDir(x, 1);
    }
}

Edg* FirstEntry(const Lst* cells) {
    for (LstNod* n = GetLstHead(cells); n; n = n->Next) {
        const Ctr* c = static_cast<const Ctr*>(n->Data);
        if (c->Flags & CellDone) continue;
        if (Edg* e = FndEdgFlg(c, EdgStartMark)) return e;
    }
    return nullptr;
}

int FndStartCell(Lst* cells, const Pnt* start, Pnt* p) {
    if (GetLstCnt(cells) == 0) return StartNone;
    Ctr* c = nullptr;
    unsigned char k = PntOut;
    if (start) {
        for (LstNod* n = cells->Head; n && !c; n = n->Next) {
            k = PntInCtr(static_cast<Ctr*>(n->Data), *start);
            if (k == PntIn || k == PntOn) c = static_cast<Ctr*>(n->Data);
        }
        *p = *start;
        if (!c) return k == PntOut && StartOutside(cells, *start, p) ? StartLead : StartNone;
    } else {
        // A sliver cell may offer no inside point or no crossings: the next cell starts instead.
        for (LstNod* n = cells->Head; n; n = n->Next)
            if (StartInCell(static_cast<Ctr*>(n->Data), cells, nullptr, p)) return StartInside;
        // Arriving here leaves the cells whole: a failed StartInCell changes none of them, which
        // is also why the loop above may go on along the same list.
        return StartNone;
    }
    if (k == PntIn) return StartInCell(c, cells, start, p) ? StartInside : StartNone;
    EdgLoc l;
    if (!PrjCtrPnt(c, *p, true, &l, nullptr)) return StartNone;
    StartOnBoundary(c, cells, l, *p);
    return StartOnBnd;
}
