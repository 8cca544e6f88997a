/*
 * Clears one cell of a zig-zag pocket and picks the edge at which the next is entered. ZigCell
 * marks the cell done and chooses a walk by the kinds of cut edge the cell has; the walk builds
 * the passes, joins them through FirstPass, CutPasses and LastPass, takes in remaining EdgHorz
 * edges with FollowHorz and ends in NextCell. Sides are coded 0 and 1, with 2 for undecided.
 * Progress is kept in edge flags that later cells read: EdgUsed for edges already cut, EdgPassA
 * and EdgPassB for cut edges whose start or end a used edge touches.
 */
#include "kernel/ZigWalk.h"

#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/ZigCell.h"
#include "kernel/ZigChain.h"
#include "kernel/ZigPass.h"

#include <cmath>

namespace {

constexpr unsigned CutBits = EdgCutNeg | EdgCutPos;

// The state of one cell's walk that every step shares.
struct Walk {
    Lst* Cells;
    double Step;
    Pnt* End;
    Lst* Chains;
};

bool Used(const Edg* e) {
    return e && (e->Flags & EdgUsed);
}

// The edge before e meets it with its end and so gets EdgPassB; the edge after meets it with its
// start and gets EdgPassA. NextCell and EntryParity read the two flags in that sense.
void MarkEdgUsedOne(Edg* e) {
    e->Flags |= EdgUsed;
    Edg* p = CellPrevEdg(e);
    Edg* n = CellNextEdg(e);
    if (IsCutLike(p)) p->Flags |= EdgPassB;
    if (IsCutLike(n)) n->Flags |= EdgPassA;
}

// The mate is the same cut seen from the neighbouring cell. Marking both keeps that cell from
// cutting it a second time.
void MarkEdgUsed(Edg* e) {
    MarkEdgUsedOne(e);
    if (e->Mate && e->Mate->Owner) MarkEdgUsedOne(e->Mate);
}

// Marking only sets bits, so repeating it for cuts already used does no harm and brings their
// mates and neighbours up to date.
void MarkUsedCuts(Ctr* c) {
    ForLst<Edg>(c->Edges, [](Edg* e) {
        if (Used(e) && IsCutLike(e)) MarkEdgUsed(e);
    });
}

// The chains get a copy, since the cell's own edge is still needed for its flags and as a place on
// the boundary.
void AddEdgCopy(Walk& w, const Edg* e, bool reversed) {
    Edg* c = CpyEdg(e);
    if (!c) return;
    if (reversed) c->Dir = -c->Dir;
    AddChainEdg(w.Chains, w.End, c);
}

// 0 means the entry is run from its start to its end, 1 the reverse, 2 undecided. The firmest
// evidence comes first: an edge touched only at its start (EdgPassA alone) gives 0, one touched
// only at its end gives 1. Then follow the region's side t2 for a start-marked edge, the opposite
// of the last cell's side t1, and finally the crossing flags NextCell left.
int EntryParity(const Edg* e, unsigned char t1, unsigned char t2) {
    const bool used = Used(e);
    const bool b1 = used || (e->Flags & EdgPassA), b2 = used || (e->Flags & EdgPassB);
    if (b1 && !b2) return 0;
    if (b2 && !b1) return 1;
    if (t2 != 2 && (e->Flags & EdgStartMark)) return t2;
    if (t1 == 0) return 1;
    if (t1 == 1) return 0;
    const bool c0 = e->Flags & EdgCross0, c1 = e->Flags & EdgCross1;
    if (c0 && !c1) return 1;
    if (c0 == c1) return 2;
    return 0;
}

int ExitParity(const Edg* x) {
    if (!x || Used(x)) return 2;
    if (x->Flags & EdgCross0) return 0;
    if (x->Flags & EdgCross1) return 1;
    return 2;
}

// Looks for a cut of the kind opposite to the entry's, going round forwards for side 0 and
// backwards for side 1, so that the first one met that way wins. Failing that, any other cut edge
// serves.
Edg* FndExitEdg(const Ctr* c, const Edg* e, int p) {
    const unsigned want = (e->Flags & EdgCutNeg) ? EdgCutPos : (e->Flags & EdgCutPos) ? EdgCutNeg : 0;
    if (want && (p == 0 || p == 1)) {
        for (Edg* x = p == 0 ? CellNextEdg(e) : CellPrevEdg(e); x != e;
             x = p == 0 ? CellNextEdg(x) : CellPrevEdg(x))
            if (x->Flags & want) return x;
    }
    if (want)
        if (Edg* x = FndEdgFlg(c, want)) return x;
    for (LstNod* n = c->Edges->Head; n; n = n->Next) {
        Edg* x = static_cast<Edg*>(n->Data);
        if (x != e && (x->Flags & CutBits)) return x;
    }
    return nullptr;
}

// A copied boundary section into the chains; reports the cut segment of the kind that the section
// passed (the cell's own edge), or null.
Edg* AddSecFindCut(Walk& w, Edg* e1, const CrvPrm& t1, Edg* e2, const CrvPrm& t2, bool forward, unsigned skip,
                   unsigned kind) {
    Lst pieces;
    const bool complete = CpySec(e1, t1, e2, t2, forward, skip, &pieces);
    Edg* last = static_cast<Edg*>(GetLstTailData(&pieces));
    if (last && !IsCutLike(last)) last->Flags |= EdgSecEnd;
    Edg* found = nullptr;
    // Goes back from e2 to the nearest edge of the wanted kind and checks by Origin whether a copy
    // of it is among the pieces; only then was it really passed. This must come before the pieces
    // are handed to the chains.
    if (kind) {
        const Edg* stop = CellPrevEdg(e1);
        Edg* x = e2;
        for (int i = 0; i < e2->Owner->Edges->Count && x != stop; ++i, x = CellPrevEdg(x)) {
            if (!(x->Flags & kind)) continue;
            const Edg* origin = x->Origin ? x->Origin : x;
            for (LstNod* n = pieces.Tail; n && !found; n = n->Prev)
                if (static_cast<Edg*>(n->Data)->Origin == origin) found = x;
            break;
        }
    }
    AddChainPieces(complete, w.End, &pieces, w.Chains);
    return found;
}

void PassLine(Walk& w, const PassSet* s, int i, bool reverse) {
    // LastPass relies on this test: with no hits it asks for pass -2.
    if (i < 0 || i + 1 >= s->N) return;
    Crv* line = CreLinCrv(s->Hits[i], s->Hits[i + 1]);
    Edg* e = line ? CreEdg(nullptr, line, reverse ? -1 : 1) : nullptr;
    if (!e) {
        // Without an edge to hold it the line would leak.
        DelCrv(line);
        return;
    }
    AddChainEdg(w.Chains, w.End, e);
}

// Joins pass ends on the same side: for f the even hits i and i + 2, otherwise the odd ones i + 1
// and i + 3. That is where PassLine has just stopped, since f also reverses the line.
void PassLink(Walk& w, const PassSet* s, int i, bool f) {
    const int a = f ? i : i + 1, b = f ? i + 2 : i + 3;
    if (b >= s->N) return;
    AddChainSec(s->HitEdg[a], s->HitPos[a], s->HitEdg[b], s->HitPos[b], !f, EdgUsed, w.End, w.Chains);
}

void MidPass(Walk& w, const PassSet* s, int i, bool f) {
    PassLine(w, s, i, f);
    PassLink(w, s, i, f);
}

// Brings the tool to the first pass: to hit 1 for side 0, to hit 0 for side 1. CutPasses flips the
// side before each pass and so starts from exactly that hit. With no hits at all the entry edge
// itself is the only cut.
void FirstPass(Walk& w, const PassSet* s, Edg* e, int p) {
    if (!e) {
        if (s->N < 2) return;
        AddChainSec(s->HitEdg[1], s->HitPos[1], s->HitEdg[0], s->HitPos[0], false, EdgUsed, w.End, w.Chains);
        Ctr* last = static_cast<Ctr*>(GetLstTailData(w.Chains));
        if (!last || !FndEdgFlg(last, EdgHorz)) return;
        while (last->Edges->Count > 0 && !(static_cast<Edg*>(last->Edges->Head->Data)->Flags & EdgHorz)) {
            DelEdg(static_cast<Edg*>(last->Edges->Head->Data));
            RmvLstHead(last->Edges);
        }
        UpdCtrBox(last);
        return;
    }
    if (IsCutLike(e)) {
        // A cut already used is not run again, but the link below still leaves from the end where
        // running it would have stopped.
        if (!Used(e)) {
            AddEdgCopy(w, e, p == 1);
            MarkEdgUsed(e);
        }
        if (s->N < 1) return;
    } else if (s->N < 1) {
        AddEdgCopy(w, e, p == 1);
        MarkEdgUsed(e);
        return;
    }
    if (s->N < 2) return;
    if (p == 1)
        AddChainSec(e, GetEdgStartPrm(e), s->HitEdg[0], s->HitPos[0], false, EdgUsed, w.End, w.Chains);
    else
        AddChainSec(e, IsCutLike(e) ? GetEdgEndPrm(e) : GetEdgStartPrm(e), s->HitEdg[1], s->HitPos[1], true,
                    EdgUsed, w.End, w.Chains);
}

// Cuts the last pass and leads on to the exit. With g the pass ends on side f and the boundary is
// followed to x; without it the boundary beyond the last line is followed from one end of that
// pass to the other. The result is the cut the section really passed, or else the planned exit.
Edg* LastPass(Walk& w, const PassSet* s, Edg* e, Edg* x, bool f, bool g) {
    if (g && !x) g = false;
    const unsigned k = !x ? 0 : (x->Flags & EdgCutNeg) ? EdgCutNeg : (x->Flags & EdgCutPos) ? EdgCutPos : 0;
    const int n = s->N;
    PassLine(w, s, n - 2, f == g);
    const int b = f ? n - 2 : n - 1;
    Edg* r = nullptr;
    if (b < 0) {
        if (!e) return x;
        if (!x) {
            if (f)
                AddSecFindCut(w, e, GetEdgStartPrm(e), e, GetEdgEndPrm(e), false, EdgUsed, 0);
            else
                AddSecFindCut(w, e, GetEdgEndPrm(e), e, GetEdgStartPrm(e), true, EdgUsed, 0);
            return nullptr;
        }
        const bool toEnd = (!g || Used(x)) ? f : !f;
        r = AddSecFindCut(w, e, f ? GetEdgStartPrm(e) : GetEdgEndPrm(e), x,
                          toEnd ? GetEdgEndPrm(x) : GetEdgStartPrm(x), !f, EdgUsed, k);
    } else if (g && !Used(x)) {
        // An exit not cut yet is taken in whole: going backwards, the section ends at its start,
        // going forwards at its end. For a used exit the case below stops at the near end instead.
        r = AddSecFindCut(w, s->HitEdg[b], s->HitPos[b], x, f ? GetEdgStartPrm(x) : GetEdgEndPrm(x), !f,
                          EdgUsed, k);
        MarkEdgUsed(x);
    } else if (g) {
        r = AddSecFindCut(w, s->HitEdg[b], s->HitPos[b], x, f ? GetEdgEndPrm(x) : GetEdgStartPrm(x), !f,
                          EdgUsed, k);
    } else {
        const int a = f ? b + 1 : b - 1;
        if (a >= 0 && a < n)
            r = AddSecFindCut(w, s->HitEdg[a], s->HitPos[a], s->HitEdg[b], s->HitPos[b], f, EdgUsed, k);
    }
    return r ? r : x;
}

// Goes round the cell once from x, backwards for p. Along the way last keeps the latest edge that
// is unused or a cut, which is where the section to the found edge has to begin. Going forwards,
// only edges that also carry EdgBnd count.
Edg* FndHorz(const Ctr* c, const Edg* x, bool p, Edg** last) {
    LstNod* start = x ? GetEdgNod(x) : c->Edges->Head;
    if (!start) start = c->Edges->Head;
    *last = static_cast<Edg*>(start->Data);
    LstNod* n = start;
    for (int i = 0; i < c->Edges->Count; ++i) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (!Used(e) && (e->Flags & EdgHorz) && (p || (e->Flags & EdgBnd))) return e;
        if (!Used(e) || IsCutLike(e)) *last = e;
        n = p ? (n->Prev ? n->Prev : c->Edges->Tail) : (n->Next ? n->Next : c->Edges->Head);
    }
    return nullptr;
}

bool FollowHorzStep(Walk& w, Ctr* c, Edg* x, bool p, Edg** result) {
    if (GetLstCnt(c->Edges) == 0 || !(c->Flags & EdgHorz)) return true;
    Edg* l = nullptr;
    Edg* h = FndHorz(c, x, p, &l);
    if (!h || !l) return true;
    // An unused edge is entered at its near end so that the section covers it; a used one is left
    // from its far end, so that it is not cut again.
    const bool fromEnd = Used(l) ? !p : p;
    if (Edg* r = AddSecFindCut(w, l, fromEnd ? GetEdgEndPrm(l) : GetEdgStartPrm(l), h,
                               p ? GetEdgStartPrm(h) : GetEdgEndPrm(h), !p, EdgUsed, 0))
        *result = r;
    h->Flags |= EdgUsed;
    Edg* n = p ? CellPrevEdg(h) : CellNextEdg(h);
    if (!Used(n) && (n->Flags & CutBits)) {
        AddEdgCopy(w, n, p);
        MarkEdgUsed(n);
        *result = n;
    }
    return false;
}

// Each step that returns false has marked one more EdgHorz edge as used, so the search runs dry by
// itself; the count is only an upper bound. The result is the last cut edge taken on the way, or
// null.
Edg* FollowHorz(Walk& w, Ctr* c, Edg* x, bool p) {
    MarkUsedCuts(c);
    Edg* result = nullptr;
    for (int i = 0; i <= c->Edges->Count && !FollowHorzStep(w, c, x, p, &result); ++i) {
    }
    return result;
}

// Keeps x when the path ends at one of its ends. Otherwise the used cut of the same kind nearest
// to p takes its place, so that the walk goes on from where the tool stands.
Edg* NearUsedCut(Edg* x, const Ctr* c, const Pnt& p) {
    if (!x) return nullptr;
    Pnt s, e;
    if ((GetEdgStart(x, &s) && EqPnt(s, p)) || (GetEdgEnd(x, &e) && EqPnt(e, p))) return x;
    const unsigned bit = (x->Flags & EdgCutNeg) ? EdgCutNeg : (x->Flags & EdgCutPos) ? EdgCutPos : 0;
    if (!bit) return x;
    Edg* best = nullptr;
    double bestD = 0;
    ForLst<Edg>(c->Edges, [&](Edg* q) {
        if (!(q->Flags & bit) || !Used(q)) return;
        Pnt a, b;
        if (!GetEdgStart(q, &a) || !GetEdgEnd(q, &b)) return;
        const double d = std::min(DstPnt(a, p), DstPnt(b, p));
        if (!best || d < bestD) {
            best = q;
            bestD = d;
        }
    });
    return best ? best : x;
}

void NearerEnd(Edg* e, Edg** best, const Pnt& p, double* bestD, int end, int* side) {
    Pnt q;
    if (!(end == 0 ? GetEdgStart(e, &q) : GetEdgEnd(e, &q))) return;
    const double d = DstPnt(p, q);
    // On equal distances the earlier edge stays.
    if (*best && d >= *bestD) return;
    *best = e;
    *bestD = d;
    *side = end;
}

// Prefers the cell across the edge just reached, and only then does t1 keep its value. Otherwise
// the nearest marked edge end of an open cell is taken, after that any edge bordering a finished
// cell. Null means that no open cell with edges is left.
Edg* NextCell(Lst* cells, Edg* y, const Pnt& end, unsigned char& t1) {
    if (y && y->Mate && y->Mate->Owner && !(y->Mate->Owner->Flags & CellDone)) return y->Mate;
    t1 = 2;
    Edg* best = nullptr;
    double bestD = 0;
    int side = 0;
    ForLst<Ctr>(cells, [&](Ctr* c) {
        if (c->Flags & CellDone) return;
        ForLst<Edg>(c->Edges, [&](Edg* e) {
            if (Used(e)) {
                NearerEnd(e, &best, end, &bestD, 0, &side);
                NearerEnd(e, &best, end, &bestD, 1, &side);
            }
            if (e->Flags & EdgPassA) NearerEnd(e, &best, end, &bestD, 0, &side);
            if (e->Flags & EdgPassB) NearerEnd(e, &best, end, &bestD, 1, &side);
        });
    });
    if (best) {
        // Records which end was nearer; EntryParity falls back on it when nothing else settles the
        // side.
        best->Flags |= side == 0 ? EdgCross0 : EdgCross1;
        return best;
    }
    for (LstNod* n = cells->Head; n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        if (c->Flags & CellDone) continue;
        for (LstNod* k = c->Edges->Head; k; k = k->Next) {
            Edg* e = static_cast<Edg*>(k->Data);
            if (!e->Mate || !e->Mate->Owner || !(e->Mate->Owner->Flags & CellDone)) continue;
            // Mates run in opposite directions, so the start of one is the end of the other and
            // the two flags change places.
            if (e->Mate->Flags & EdgPassA) e->Flags |= EdgPassB;
            if (e->Mate->Flags & EdgPassB) e->Flags |= EdgPassA;
            return e;
        }
    }
    // A cell that no mark reaches is still cleared: the walk jumps to its first edge.
    for (LstNod* n = cells->Head; n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        if (!(c->Flags & CellDone) && GetLstCnt(c->Edges) > 0) return GetCtrFirst(c);
    }
    return nullptr;
}

// The start-marked neighbour of the entry that is not cut yet, on the side the passes start.
Edg* StartNeighbour(Edg* e, bool before) {
    if (!(e->Flags & EdgStartMark)) return e;
    Edg* n = before ? CellPrevEdg(e) : CellNextEdg(e);
    return (n->Flags & EdgStartMark) && !Used(n) ? n : e;
}

// Leaves the last pass to LastPass. On return p1 is the side of the last link, which the callers
// need to go on from.
void CutPasses(Walk& w, const PassSet* s, int& p1) {
    for (int i = 0; i < s->N - 2; i += 2) {
        p1 = !p1;
        MidPass(w, s, i, p1);
    }
}

// For cells with both kinds of cut, where the number of passes has to bring the tool out on the
// exit's side.
Edg* ZigCellBoth(Walk& w, Ctr* c, Edg* e, unsigned char& t1, unsigned char& t2) {
    int p1 = EntryParity(e, t1, t2);
    Edg* x = FndExitEdg(c, e, p1);
    int p2 = t2 != 2 && x && (x->Flags & EdgStartMark) ? !t2 : ExitParity(x);
    // Equal sides need an odd number of steps. From side 0, two lines are run from hit 1 to 0 and
    // from 2 to 3, and the last hit is side 0 for LastPass; a third line would end on side 1.
    const int parity = p1 == 2 || p2 == 2 ? -1 : p1 == p2 ? 1 : 0;
    unsigned char dir = 1, exact = 1;
    PassSet* s = MakePasses(c, e, x, w.Step, parity, &dir, &exact);
    if (!s) return nullptr;
    // Works the entry side back from the exit's. A count divisible by 4 means an even number of
    // passes, which ends on the side it began: 8 hits with p2 of 1 give 1, 6 hits with p2 of 0
    // give 1 as well.
    if (p1 == 2) p1 = (p2 == 1 && s->N % 4 == 0) || (p2 != 1 && s->N % 4 != 0) ? 1 : 0;
    if (t2 == 2 && (c->Flags & EdgStartMark)) t2 = p1;
    // Done after MakePasses, so that the lines are still laid from the original entry.
    e = StartNeighbour(e, p1);
    FirstPass(w, s, e, p1);
    CutPasses(w, s, p1);
    if (p2 == 2) p2 = !p1;
    x = LastPass(w, s, e, x, p2, exact);
    DelPassSet(s);
    t1 = exact ? p2 : 2;
    Edg* y = FollowHorz(w, c, x, p2);
    if (!y) y = NearUsedCut(x, c, *w.End);
    return NextCell(w.Cells, y, *w.End, t1);
}

// For cells with one kind of cut. No exit is passed to MakePasses, so the full step is kept and
// the lines follow the entry alone.
Edg* ZigCellOne(Walk& w, Ctr* c, Edg* e, unsigned char& t1, unsigned char& t2) {
    int p1 = EntryParity(e, t1, t2);
    if (p1 == 2) p1 = 0;
    // Kept because CutPasses flips p1, while the choice of direction below needs the side the cell
    // was entered on.
    const int p0 = p1;
    unsigned char dir = (c->Flags & EdgCutNeg) ? 1 : 0, exact = 1;
    e = StartNeighbour(e, p1);
    PassSet* s = MakePasses(c, e, nullptr, w.Step, -1, &dir, &exact);
    if (!s) return nullptr;
    Edg* x = FndExitEdg(c, e, p1);
    if (t2 == 2 && (c->Flags & EdgStartMark)) t2 = p1;
    FirstPass(w, s, e, p1);
    CutPasses(w, s, p1);
    if (Edg* r = LastPass(w, s, e, x, p1, exact)) x = r;
    DelPassSet(s);
    t1 = 2;
    // Decides which way FollowHorz goes round: towards an unused cut beside the entry if there is
    // one, otherwise turned about when the exit is no cut.
    Edg* n = p0 ? CellNextEdg(e) : CellPrevEdg(e);
    if (!Used(n) && IsCutLike(n))
        p1 = !p0;
    else if (!IsCutLike(x))
        p1 = !p1;
    Edg* y = FollowHorz(w, c, x, p1);
    if (!y) y = NearUsedCut(x, c, *w.End);
    return NextCell(w.Cells, y, *w.End, t1);
}

Edg* ZigCellNone(Walk& w, Ctr* c, Edg* e, unsigned char& t1, unsigned char& t2) {
    Edg* x = FndExitEdg(c, e, 2);
    int p1 = EntryParity(e, t1, t2);
    Pnt p, t0, t1v;
    unsigned char dir = 0, exact = 1;
    if (GetCtrStartPntTan(c, &p, &t0) && GetCtrEndPntTan(c, &p, &t1v) && UnitVec(t0, &t0) &&
        UnitVec(t1v, &t1v)) {
        // A contour that leaves its start upwards and returns to it downwards starts at a low
        // point, so the passes run up; the reverse makes them run down. If one of the tangents is
        // level, its x decides.
        if (t0.y > KrnRes && t1v.y < -KrnRes)
            dir = 1;
        else if (t0.y < -KrnRes && t1v.y > KrnRes)
            dir = 0;
        else
            dir = (std::fabs(t0.y) > KrnRes ? t1v.x : t0.x) > 0 ? 1 : 0;
    }
    PassSet* s = MakePasses(c, e, x, w.Step, -1, &dir, &exact);
    if (!s) return nullptr;
    // Stored before an undecided p1 becomes 0, so that t2 stays 2 and a later cell can still
    // settle it.
    if (t2 == 2 && (c->Flags & EdgStartMark)) t2 = p1;
    if (p1 == 1 && (e->Flags & EdgStartMark) && (CellPrevEdg(e)->Flags & EdgStartMark)) e = CellPrevEdg(e);
    if (p1 == 2) p1 = 0;
    FirstPass(w, s, e, p1);
    CutPasses(w, s, p1);
    x = LastPass(w, s, e, x, p1, exact);
    DelPassSet(s);
    t1 = 2;
    if (Edg* y = FollowHorz(w, c, x, p1)) x = y;
    return NextCell(w.Cells, x, *w.End, t1);
}

} // namespace

Edg* ZigCell(Lst* cells, double step, Edg* entry, Pnt* end, unsigned char& t1, unsigned char& t2,
             Lst* chains) {
    if (!entry || !entry->Owner) return nullptr;
    Ctr* c = entry->Owner;
    // Set before the walk, so that NextCell cannot choose this cell again.
    c->Flags |= CellDone;
    Walk w{cells, step, end, chains};
    const bool neg = c->Flags & EdgCutNeg, pos = c->Flags & EdgCutPos;
    if (neg && pos) return ZigCellBoth(w, c, entry, t1, t2);
    if (neg || pos) return ZigCellOne(w, c, entry, t1, t2);
    return ZigCellNone(w, c, entry, t1, t2);
}
