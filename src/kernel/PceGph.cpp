/*
 * Builds the regions that lie inside exactly one of two contours, from the boundary pieces the
 * contours do not share. TraceCtrLoops sets shared pieces aside and links the rest into a graph
 * whose vertices are merged curve ends. Links that cannot close are pruned, then each walk takes
 * unused links until it is back at its first vertex. Used carries both results, so pruning
 * precedes tracing. Nesting comes last, because it takes the curves out of the pieces.
 */
#include "kernel/PceGph.h"

#include "kernel/BoolPrep.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrNst.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>

namespace {

// Placement new runs the member initialisers, so a record's pointers start out null. KrnFree runs
// no destructor, so T must not need one.
template <class T> T* NewRec() {
    void* block = KrnAlloc(sizeof(T));
    return block ? new (block) T : nullptr;
}

const Crv* CrvOf(const GphLnk* l) {
    return l->Piece->Crv;
}

void DelGphVtx(GphVtx* v) {
    DelLst(v->Links);
    KrnFree(v);
}

void DelGphLoop(GphLoop* loop) {
    DelLstFn(loop->Steps, KrnFree);
    KrnFree(loop);
}

GphStep* CreGphStep(GphLnk* link, int dir) {
    GphStep* s = NewRec<GphStep>();
    if (s) *s = {link, dir};
    return s;
}

// 1 % into the traversal (head) or 1 % before its end (tail), in parameter.
double LnkPrmHead(const GphLnk* l, int dir) {
    const double a = CrvOf(l)->T0.T, b = CrvOf(l)->T1.T, d = 0.01 * (b - a);
    return dir == 1 ? a + d : b - d;
}

double LnkPrmTail(const GphLnk* l, int dir) {
    // Over a range of 0 to 10 the head is at 0.1 for dir 1 and at 9.9 for dir 0, so one
    // direction's tail is the other's head.
    return LnkPrmHead(l, dir == 1 ? 0 : 1);
}

CrvPrm PrmAt(const GphLnk* l, double t) {
    CrvPrm pos{t, 0};
    return *SetPrmJ(CrvOf(l), &pos);
}

Pnt LnkTan(const GphLnk* l, double t, int dir) {
    Pnt d, u;
    GetCrvTan(CrvOf(l), PrmAt(l, t), &d);
    if (!UnitVec(d, &u)) return {};
    return dir == 1 ? u : Pnt{-u.x, -u.y};
}

bool AddLnkEnds(PceGph* g, GphLnk* l, double tol) {
    Pnt s, e;
    if (!GetCrvStart(CrvOf(l), &s) || !GetCrvEnd(CrvOf(l), &e)) return false;
    l->From = FndGphVtx(g, s, tol);
    // The start's vertex exists by now, so a closed curve finds it again and enters its link there
    // twice. Those two entries keep it from being pruned.
    l->To = FndGphVtx(g, e, tol);
    return l->From && l->To && AddLstTail(l->From->Links, l) && AddLstTail(l->To->Links, l);
}

void GphBox(PceGph* g) {
    bool first = true;
    ForLst<GphLnk>(g->Links, [&](GphLnk* l) {
        if (first)
            CpyBox(CrvOf(l)->Box, &g->Box);
        else
            BoxAddBox(&g->Box, CrvOf(l)->Box);
        first = false;
    });
}

bool BldPceGph(PceGph* g, double tol) {
    for (LstNod* n = GetLstHead(g->Pieces); n; n = n->Next) {
        GphLnk* l = NewRec<GphLnk>();
        if (!l || !AddLstTail(g->Links, l)) {
            KrnFree(l);
            return false;
        }
        l->Piece = static_cast<Pce*>(n->Data);
        if (!AddLnkEnds(g, l, tol)) return false;
    }
    // Pruning waits for the last link: until then a vertex with one link may still gain another.
    PrunVtxs(g);
    GphBox(g);
    return true;
}

// The loops' curves chained and nested, each loop by itself; the pieces give their curves up.
void NestLoops(const PceGph* g, double tol, Lst* out) {
    ForLst<GphLoop>(g->Loops, [&](GphLoop* loop) {
        Lst curves;
        ForLst<GphStep>(loop->Steps, [&curves](GphStep* s) {
            Pce* p = s->Link->Piece;
            // The curve moves to the list and the piece forgets it, which keeps one owner. CrvOf
            // then yields null for this link, so the graph can no longer be traced or measured.
            if (p->Crv && AddLstTail(&curves, p->Crv)) p->Crv = nullptr;
        });
        ChnNstCrvs(&curves, nullptr, tol, out);
        ForLst<Crv>(&curves, DelCrv);
    });
}

} // namespace

Lst* TraceCtrLoops(Ctr* c1, Ctr* c2, Lst* out) {
    const double eps = KrnRes;
    if (!out) out = CreLst();
    if (!out || !c1 || !c2) return out;
    Rgn* r1 = WrapCtr(c1);
    Rgn* r2 = WrapCtr(c2);
    BoolWrk* a = r1 ? CreBoolWrk(r1) : nullptr;
    BoolWrk* b = r2 ? CreBoolWrk(r2) : nullptr;
    if (a && b) {
        PrepBool(a, b);
        PairCoPces(a, b);
        CatLst(a->Pending, b->Pending);
        PceGph* g = a->Pending->Count > 0 ? CrePceGph(a->Pending, 10.0 * eps) : nullptr;
        if (g) {
            TraceLoops(g);
            NestLoops(g, 10.0 * eps, out);
        }
        DelPceGph(g);
    }
    DelBoolWrk(a);
    DelBoolWrk(b);
    FreeRgn(r1);
    FreeRgn(r2);
    return out;
}

void PairCoPces(BoolWrk* a, BoolWrk* b) {
    const double tol = 30.0 * KrnRes;
    for (LstNod* n = GetLstHead(a->Pending); n;) {
        LstNod* next = n->Next;
        const Pce* p = static_cast<const Pce*>(n->Data);
        Pnt m;
        // Meeting ends alone would not do: a half circle of radius 5 and its chord share both
        // ends, yet the arc's midpoint lies 5 away from the chord.
        if (p->Crv && GetCrvMid(p->Crv, &m)) {
            for (LstNod* q = GetLstHead(b->Pending); q; q = q->Next) {
                const Pce* other = static_cast<const Pce*>(q->Data);
                if (!other->Crv || !NearPntCrv(other->Crv, m, tol, nullptr, nullptr) ||
                    !PceEndsMeet(p, other, KrnRes))
                    continue;
                if (AddLstTail(b->SameShared, q->Data) && AddLstTail(a->SameShared, n->Data)) {
                    RmvLstNod(b->Pending, q);
                    RmvLstNod(a->Pending, n);
                }
                break;
            }
        }
        n = next;
    }
}

PceGph* CrePceGph(const Lst* pieces, double tol) {
    PceGph* g = NewRec<PceGph>();
    if (!g) return nullptr;
    g->Pieces = pieces;
    g->Links = CreLst();
    g->Vertices = CreLst();
    g->Loops = CreLst();
    if (!g->Links || !g->Vertices || !g->Loops || !BldPceGph(g, tol)) {
        DelPceGph(g);
        return nullptr;
    }
    return g;
}

void DelPceGph(PceGph* g) {
    if (!g) return;
    DelLstFn(g->Links, KrnFree);
    DelLstFn(g->Vertices, DelGphVtx);
    DelLstFn(g->Loops, DelGphLoop);
    KrnFree(g);
}

GphVtx* FndGphVtx(PceGph* g, const Pnt& p, double tol) {
    for (LstNod* n = g->Vertices->Head; n; n = n->Next) {
        GphVtx* v = static_cast<GphVtx*>(n->Data);
        // With tol 1 and points at 0, 0.8 and 1.6 on a line, the second joins the vertex at 0; the
        // third, measured from 0 and not from 0.8, gets a vertex of its own.
        if (DstPnt(v->Pnt, p) < tol) return v;
    }
    GphVtx* v = NewRec<GphVtx>();
    if (!v) return nullptr;
    v->Pnt = p;
    v->Links = CreLst();
    if (!v->Links || !AddLstTail(g->Vertices, v)) {
        DelGphVtx(v);
        return nullptr;
    }
    return v;
}

int VtxLiveCnt(const GphVtx* v) {
    int n = 0;
    ForLst<GphLnk>(v->Links, [&n](GphLnk* l) { n += l->Used == 0; });
    return n;
}

void PrunVtxs(PceGph* g) {
    // Killing a vertex also takes a link from its neighbour, which this pass may already have gone
    // by. For a spur V0-V1-V2 off a loop at V0, visited in that order, the first pass kills V2,
    // the second V1, and the third finds nothing.
    for (bool killed = true; killed;) {
        killed = false;
        ForLst<GphVtx>(g->Vertices, [&killed](GphVtx* v) {
            if (v->Dead || VtxLiveCnt(v) >= 2) return;
            ForLst<GphLnk>(v->Links, [](GphLnk* l) { l->Used = 1; });
            v->Dead = 1;
            killed = true;
        });
    }
}

GphVtx* StepFrom(const GphStep* s) {
    return s->Dir == 1 ? s->Link->From : s->Link->To;
}

GphVtx* StepTo(const GphStep* s) {
    return s->Dir == 1 ? s->Link->To : s->Link->From;
}

GphStep* NxtStep(const GphStep* s) {
    const GphVtx* v = StepTo(s);
    // Turns are measured from the way back: arriving along +x, a right turn gives 90 degrees,
    // straight on 180 and a left turn 270, so the largest is the leftmost. Sampling 1 % off the
    // vertex tells apart curves that are tangent at it.
    const Pnt in = LnkTan(s->Link, LnkPrmTail(s->Link, s->Dir), s->Dir);
    const Pnt back{-in.x, -in.y};
    double best = 0.0;
    GphLnk* chosen = nullptr;
    int chosenDir = 1;
    ForLst<GphLnk>(v->Links, [&](GphLnk* l) {
        if (l->Used) return;
        const int dir = l->From == v ? 1 : 0;
        const double turn = AngVec(back, LnkTan(l, LnkPrmHead(l, dir), dir));
        if (turn > best) {
            best = turn;
            chosen = l;
            chosenDir = dir;
        }
    });
    if (!chosen) return nullptr;
    GphStep* next = CreGphStep(chosen, chosenDir);
    if (next) chosen->Used = 1;
    return next;
}

int CntGphCross(const PceGph* g, const Crv* line) {
    const double eps = KrnRes;
    int total = 0;
    // Used is not consulted: links taken by earlier loops must still count, or the parity
    // SetStepSide relies on would change.
    ForLst<GphLnk>(g->Links, [&](GphLnk* l) {
        const Crv* r = CrvOf(l);
        IscRes res[IscResMax];
        int n = IscCrvPair(line, r, res);
        if (n <= 0) return;
        // The line's own start lies on the piece it leaves; an end of a piece is the next one's start.
        if (res[0].T1 < eps || res[0].T2 > r->T1.T - eps) --n;
        total += n;
    });
    return total;
}

void SetStepSide(const PceGph* g, GphStep* s) {
    const GphLnk* l = s->Link;
    const double t = (LnkPrmHead(l, 1) + LnkPrmTail(l, 1)) / 2.0;
    Pnt q;
    GetCrvPnt(CrvOf(l), PrmAt(l, t), &q);
    Pnt right;
    RotVecCS(LnkTan(l, t, 1), 0.0, -1.0, &right);
    // q lies within the box, so a ray five diagonals long ends outside all the curves.
    const double reach = 5.0 * DstPnt({g->Box.Xmin, g->Box.Ymin}, {g->Box.Xmax, g->Box.Ymax});
    Pnt far;
    AddMulVec(q, right, reach, &far);
    Crv* ray = CreLinCrv(q, far);
    if (!ray) return;
    // On a clockwise square the ray crosses the opposite side once, so the step is turned to run
    // counterclockwise. On a counterclockwise square it meets only its own start, which is not
    // counted, and Dir stays 1.
    if (CntGphCross(g, ray) % 2 == 1) s->Dir = 0;
    DelCrv(ray);
}

GphStep* FstStep(PceGph* g) {
    for (LstNod* n = g->Links->Head; n; n = n->Next) {
        GphLnk* l = static_cast<GphLnk*>(n->Data);
        if (l->Used) continue;
        GphStep* s = CreGphStep(l, 1);
        if (!s) return nullptr;
        l->Used = 1;
        SetStepSide(g, s);
        return s;
    }
    return nullptr;
}

GphLoop* TraceLoop(PceGph* g) {
    Lst* steps = CreLst();
    if (!steps) return nullptr;
    const GphVtx* start = nullptr;
    for (GphStep* s = FstStep(g); s; s = NxtStep(s)) {
        if (!AddLstTail(steps, s)) {
            KrnFree(s);
            break;
        }
        // Read after FstStep has settled Dir, which decides the end the walk starts from. A closed
        // link is back here at once and makes a loop of one step.
        if (!start) start = StepFrom(s);
        if (StepTo(s) == start) break;
    }
    GphLoop* loop = steps->Count > 0 ? NewRec<GphLoop>() : nullptr;
    if (!loop) {
        DelLstFn(steps, KrnFree);
        return nullptr;
    }
    loop->Steps = steps;
    return loop;
}

void TraceLoops(PceGph* g) {
    // Each loop uses up at least one link, so the tracing ends.
    while (GphLoop* loop = TraceLoop(g)) {
        if (!AddLstTail(g->Loops, loop)) {
            DelGphLoop(loop);
            return;
        }
    }
}
