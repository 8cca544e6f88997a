/*
 * Measures contours by arc length, turns lengths back into positions, orders positions, and edits
 * joints and ends. EdgLen underlies the length work: StepEdg checks a length against it before
 * asking the curve for the parameter, and the contour functions carry what is left of a length
 * from one list node to the next. Positions are raw curve parameters, which fall along an edge
 * whose Dir is -1, so code that compares or measures them has to allow for both directions. The
 * fillet and extension functions change the contour's edge list in place, while the others only
 * read it.
 */
#include "kernel/CtrLen.h"

#include "kernel/CrvFil.h"
#include "kernel/CrvMeas.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>

// Lengths.

double EdgLen(const Edg* edge, const CrvPrm* start, const CrvPrm* end) {
    if (!edge || !edge->Crv) return 0.0;
    const double a = start ? start->T : GetEdgStartPrm(edge).T;
    const double b = end ? end->T : GetEdgEndPrm(edge).T;
    // The curve measured over the range between the positions; the curve itself is not touched.
    Crv part = *edge->Crv;
    // On an edge with Dir -1 the start has the larger parameter, so the two are sorted: a start of
    // 5 and an end of 2 measure the range 2 to 5. The result is therefore the same whichever
    // position comes first.
    part.T0.T = std::min(a, b);
    part.T1.T = std::max(a, b);
    return GetCrvLen(&part);
}

double CtrLenRng(const Ctr* ctr, const EdgLoc* start, const EdgLoc* end) {
    if (!ctr) return 0.0;
    LstNod* n = start && start->Edg ? FndLstNod(ctr->Edges, start->Edg) : GetLstHead(ctr->Edges);
    const Edg* last = end && end->Edg ? end->Edg : GetCtrLast(ctr);
    double sum = 0.0;
    // The walk follows Next and does not wrap round a closed contour. If the end's edge lies
    // before the start's, the sum runs on to the end of the list.
    for (; n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        const CrvPrm* s = start && start->Edg == e ? &start->Prm : nullptr;
        const CrvPrm* t = end && end->Edg == e ? &end->Prm : nullptr;
        sum += EdgLen(e, s, t);
        // Tested after adding, so that the end's edge counts too.
        if (e == last) break;
    }
    return sum;
}

// Stepping and division.

bool StepEdg(const Edg* edge, const CrvPrm& pos, const CrvPrm* end, double length, int dir, CrvPrm* out) {
    if (!edge || !edge->Crv) return false;
    const CrvPrm limit = end ? *end : dir == -1 ? GetEdgStartPrm(edge) : GetEdgEndPrm(edge);
    // The slack accepts a length that rounding has pushed just past the limit; the fallback below
    // then lands on the limit.
    if (length > EdgLen(edge, &pos, &limit) + KrnZero) return false;
    CrvPrm at;
    // dir is relative to the edge, the curve wants a direction along its own parameter: backwards
    // (-1) on a reversed edge (-1) gives 1.
    if (!GetCrvPntAtDst(edge->Crv, &pos.T, &limit.T, length, dir * edge->Dir, &at)) {
        // Within KrnZero of the limit: the limit itself.
        at = limit;
    }
    if (out) *out = at;
    return true;
}

bool StepEdgPnt(const Edg* edge, const CrvPrm& pos, const CrvPrm* end, double* remaining, Pnt* point,
                CrvPrm* out) {
    if (!edge || !edge->Crv) return false;
    const CrvPrm limit = end ? *end : GetEdgEndPrm(edge);
    const double rest = EdgLen(edge, &pos, &limit);
    CrvPrm at;
    // On success *remaining keeps its value. Otherwise the caller can go on to the next edge with
    // the same variable: 7 to go with 5 left on the edge leaves 2.
    if (*remaining <= rest + KrnZero && StepEdg(edge, pos, &limit, *remaining, 1, &at)) {
        if (point) GetEdgPnt(edge, at, point);
        if (out) *out = at;
        return true;
    }
    *remaining -= rest;
    if (out) *out = limit;
    return false;
}

bool StepCtrLen(const Ctr* ctr, const EdgLoc& a, const EdgLoc* b, double length, int dir, EdgLoc* out) {
    if (!ctr || !a.Edg) return false;
    LstNod* n = FndLstNod(ctr->Edges, a.Edg);
    double rest = length;
    for (bool first = true; n; n = dir == -1 ? n->Prev : n->Next, first = false) {
        Edg* e = static_cast<Edg*>(n->Data);
        // Edges after the first are entered at the end the walk reaches first, which is their end
        // when going backwards.
        const CrvPrm from = first ? a.Prm : dir == -1 ? GetEdgEndPrm(e) : GetEdgStartPrm(e);
        const bool last = b && b->Edg == e;
        const CrvPrm to = last ? b->Prm : dir == -1 ? GetEdgStartPrm(e) : GetEdgEndPrm(e);
        const double len = EdgLen(e, &from, &to);
        // The strict test passes a length that ends exactly at a joint on to the next edge: with
        // edges of 3 and 4 and a length of 3, the result is the start of the second edge. On b's
        // edge there is nothing to pass it on to, so equality and rounding are accepted there.
        if (rest < len || (last && rest <= len + KrnZero)) {
            CrvPrm at;
            if (!StepEdg(e, from, &to, rest, dir, &at)) return false;
            if (out) *out = {e, at};
            return true;
        }
        rest -= len;
        if (last) return false;
    }
    return false;
}

bool DivEdg(const Edg* edge, int n, const CrvPrm* start, const CrvPrm* end, Pnt* points, CrvPrm* positions) {
    if (!edge || !edge->Crv || n < 1) return false;
    const CrvPrm s = start ? *start : GetEdgStartPrm(edge);
    const CrvPrm e = end ? *end : GetEdgEndPrm(edge);
    const double len = EdgLen(edge, &s, &e);
    auto put = [&](int i, const CrvPrm& at) {
        if (positions) positions[i] = at;
        if (points) GetEdgPnt(edge, at, &points[i]);
    };
    put(0, s);
    if (n == 1) return true;
    // n points leave n - 1 gaps: a length of 10 with n = 5 gives steps of 2.5, with the inner
    // points at 2.5, 5 and 7.5.
    const double step = len / (n - 1);
    int i = 1;
    if (std::fabs(len) > KrnRes) {
        // Each point is stepped from the start, so the steps do not add up their errors.
        for (; i < n - 1; ++i) {
            CrvPrm at;
            if (!StepEdg(edge, s, &e, i * step, 1, &at) || std::fabs(at.T - e.T) <= KrnRes) break;
            put(i, at);
        }
        // Sets the last point to the end position itself, along with whatever points the loop
        // above gave up on.
        for (; i < n; ++i) put(i, e);
    } else {
        // With no length to divide, all points fall on the start.
        for (; i < n; ++i) put(i, s);
    }
    return true;
}

bool DivCtr(const Ctr* ctr, int n, const EdgLoc* start, const EdgLoc* end, Pnt* points, EdgLoc* locations) {
    if (!ctr || n < 1 || GetLstCnt(ctr->Edges) == 0) return false;
    Edg* first = GetCtrFirst(ctr);
    Edg* lastEdg = GetCtrLast(ctr);
    const EdgLoc s = start && start->Edg ? *start : EdgLoc{first, GetEdgStartPrm(first)};
    const EdgLoc e = end && end->Edg ? *end : EdgLoc{lastEdg, GetEdgEndPrm(lastEdg)};
    auto put = [&](int i, const EdgLoc& at) {
        if (locations) locations[i] = at;
        if (points) GetEdgPnt(at.Edg, at.Prm, &points[i]);
    };
    put(0, s);
    if (n == 1) return true;
    // The end is set outright, so the walk below fills only the points between and rounding cannot
    // move the last one.
    put(n - 1, e);
    const double step = CtrLenRng(ctr, &s, &e) / (n - 1);
    int i = 1;
    double done = 0.0; // the length before the current edge's part
    for (LstNod* k = FndLstNod(ctr->Edges, s.Edg); k && i < n - 1; k = k->Next) {
        Edg* x = static_cast<Edg*>(k->Data);
        const CrvPrm from = x == s.Edg ? s.Prm : GetEdgStartPrm(x);
        const CrvPrm to = x == e.Edg ? e.Prm : GetEdgEndPrm(x);
        const double len = EdgLen(x, &from, &to);
        // One edge may take several points or none. With edges of 3 and 7 and n = 5 the step is
        // 2.5: the first edge takes the point at 2.5, the second those at 5 and 7.5, as 2 and 4.5
        // from its own start.
        while (i < n - 1 && i * step <= done + len) {
            CrvPrm at;
            if (!StepEdg(x, from, &to, i * step - done, 1, &at)) break;
            put(i++, {x, at});
        }
        done += len;
        if (x == e.Edg) break;
    }
    // Points that rounding kept off the last edge go to the end, so every entry is filled.
    for (; i < n - 1; ++i) put(i, e);
    return true;
}

// Positions.

int CmpPos(const Edg* a, const CrvPrm& pa, const Edg* b, const CrvPrm& pb) {
    if (a == b) {
        if (std::fabs(pa.T - pb.T) <= KrnRes) return 0;
        // On a reversed edge the larger parameter comes first.
        const bool before = a && a->Dir == -1 ? pa.T > pb.T : pa.T < pb.T;
        return before ? -1 : 1;
    }
    if (!a || !a->Owner) return 1;
    // Whichever edge turns up first in a's contour comes first, at a cost that grows with the
    // list. The end of one edge and the start of the next compare as -1, not 0, though they may be
    // the same point.
    for (LstNod* n = GetLstHead(a->Owner->Edges); n; n = n->Next) {
        if (n->Data == a) return -1;
        if (n->Data == b) return 1;
    }
    return 1;
}

int CmpLoc(const EdgLoc& a, const EdgLoc& b) {
    return CmpPos(a.Edg, a.Prm, b.Edg, b.Prm);
}

// Returns the pointer it was given, so that calls can be nested; without a curve the position
// stays as it is.
CrvPrm* NrmPos(const Edg* edge, CrvPrm* pos) {
    if (edge && edge->Crv) SetPrmJ(edge->Crv, pos);
    return pos;
}

CrvPrm* MkPos(const Edg* edge, double t, CrvPrm* out) {
    *out = {t, 0};
    return NrmPos(edge, out);
}

EdgLoc* MkLoc(Edg* edge, double t, EdgLoc* out) {
    out->Edg = edge;
    MkPos(edge, t, &out->Prm);
    return out;
}

bool GetEdgPntMid(const Edg* edge, const CrvPrm& a, const CrvPrm& b, Pnt* out) {
    CrvPrm m{(a.T + b.T) / 2.0, (a.J + b.J) / 2};
    NrmPos(edge, &m);
    return GetEdgPnt(edge, m, out);
}

bool GetSecEndMid(const EdgLoc& a, const EdgLoc& b, Pnt* out) {
    const double tail = std::fabs(GetEdgEndPrm(a.Edg).T - a.Prm.T);
    const double head = std::fabs(b.Prm.T - GetEdgStartPrm(b.Edg).T);
    if (tail > head) return GetEdgPntMid(a.Edg, a.Prm, GetEdgEndPrm(a.Edg), out);
    return GetEdgPntMid(b.Edg, GetEdgStartPrm(b.Edg), b.Prm, out);
}

// Contours without edges are skipped, as their boxes would distort the result. When none has
// edges, out is left unwritten and false is returned.
bool LstBox(const Lst* contours, Box* out) {
    bool found = false;
    ForLst<Ctr>(contours, [&](Ctr* c) {
        if (GetLstCnt(c->Edges) == 0) return;
        if (!found)
            CpyBox(c->Box, out);
        else
            BoxAddBox(out, c->Box);
        found = true;
    });
    return found;
}

// Joint tools.

Edg* FltEdgPair(Edg* a, Edg* b, double radius) {
    if (!a || !b || !a->Crv || !b->Crv) return nullptr;
    CrvPrm pa, pb;
    Pnt p1, p2, centre, t;
    if (!FilCrvEnds(a->Crv, b->Crv, radius, &pa, &pb, &p1, &p2, &centre)) return nullptr;
    // The touching points must lie on the edges themselves; a radius too large for them fails
    // here, before anything has changed.
    if (!InCrvRng(a->Crv, pa.T) || !InCrvRng(b->Crv, pb.T)) return nullptr;
    // The arc leaves a's cut end along a's running tangent.
    if (!GetEdgTan(a, pa, &t)) return nullptr;
    Crv* arc = CreArcCrvTan(p1, t, p2);
    if (!arc) return nullptr;
    Edg* f = CreEdg(a->Owner, arc, 1);
    if (!f) {
        DelCrv(arc);
        return nullptr;
    }
    // The fillet gets a flag only when both neighbours carry it.
    f->Flags = a->Flags & b->Flags & (EdgBnd | EdgIsl);
    if (a->Owner) {
        LstNod* n = GetEdgNod(a);
        if (!n || !InsLstAft(a->Owner->Edges, n, f)) {
            DelEdg(f);
            return nullptr;
        }
    }
    // The edges are cut only after every step that can fail, so a failed fillet leaves both as
    // they were.
    SetEdgEnds(a, nullptr, &pa);
    SetEdgEnds(b, &pb, nullptr);
    if (a->Owner) {
        UpdCtrBox(a->Owner);
        UpdCtrClosed(a->Owner);
    }
    return f;
}

bool FltCtrJoints(Ctr* ctr, double radius) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return false;
    bool ok = true;
    Edg* firstEdg = GetCtrFirst(ctr);
    Edg* lastEdg = GetCtrLast(ctr);
    for (LstNod* n = ctr->Edges->Head; n;) {
        LstNod* next = n->Next; // the fillet goes in between and is not visited
        if (next && !FltEdgPair(static_cast<Edg*>(n->Data), static_cast<Edg*>(next->Data), radius))
            ok = false;
        n = next;
    }
    // The loop never meets the joint from the last edge back to the first. A lone closed edge is
    // left out, having no second edge to pair with.
    if (ctr->Closed && firstEdg != lastEdg && !FltEdgPair(lastEdg, firstEdg, radius)) ok = false;
    return ok;
}

bool ExtCtrEnds(Ctr* ctr, double length) {
    if (!ctr || ctr->Closed) return false;
    Pnt s, ts, e, te;
    if (!GetCtrStartPntTan(ctr, &s, &ts) || !GetCtrEndPntTan(ctr, &e, &te)) return false;
    // Unit tangents make the length a true distance: from a start at (0, 0) with tangent (2, 0), a
    // length of 3 begins the new line at (-3, 0).
    UnitVec(ts, &ts);
    UnitVec(te, &te);
    Pnt a, b;
    Crv* before = CreLinCrv(*AddMulVec(s, ts, -length, &a), s);
    if (before && !AddCrvEdg(ctr, before, 1, 0, false)) DelCrv(before);
    Crv* after = CreLinCrv(e, *AddMulVec(e, te, length, &b));
    if (after && !AddCrvEdg(ctr, after, 1, 0, true)) DelCrv(after);
    return true;
}

bool IsCtrAllArcs(const Ctr* ctr, Pnt* centre, double* radius) {
    if (!ctr || !ctr->Closed || GetLstCnt(ctr->Edges) == 0) return false;
    const bool all = AllLst<Edg>(ctr->Edges, [](Edg* e) { return e->Crv && e->Crv->Type == CrvArc; });
    if (!all) return false;
    // The arcs are not compared with one another, so the centre and radius describe the last one
    // alone unless the caller knows that they share a circle.
    const Crv* last = GetCtrLast(ctr)->Crv;
    if (centre) GetArcCrvCen(last, centre);
    if (radius) GetArcCrvRad(last, radius);
    return true;
}

bool FndNearCtrPnt(const Ctr* a, const Ctr* b, double tol, bool ends, Pnt* pa, Pnt* pb, EdgLoc* la,
                   EdgLoc* lb) {
    if (!a || !b) return false;
    for (LstNod* n = GetLstHead(a->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        if (!e->Crv) continue;
        const double t0 = GetEdgStartPrm(e).T, t1 = GetEdgEndPrm(e).T;
        // Samples each edge ever more finely, at steps of 0.5, 0.165, about 0.054 and about 0.018
        // of its parameter range. The first sample within tol of b is returned, which need not be
        // the nearest pair.
        for (double h = 0.5; h >= 0.01; h *= 0.33) {
            for (int k = ends ? 0 : 1; k * h <= 1.0 + KrnRes; ++k) {
                // The cap keeps a last step that rounds past 1 from leaving the edge.
                const CrvPrm at{t0 + (t1 - t0) * std::min(k * h, 1.0), 0};
                CrvPrm u = at;
                NrmPos(e, &u);
                Pnt p, q;
                EdgLoc l;
                if (!GetEdgPnt(e, u, &p) || !PrjCtrPnt(b, p, ends, &l, &q)) continue;
                if (DstPnt(p, q) > tol) continue;
                if (pa) *pa = p;
                if (pb) *pb = q;
                if (la) *la = {e, u};
                if (lb) *lb = l;
                return true;
            }
        }
    }
    return false;
}

int EdgRngCnt(const Edg* edge, const CrvPrm& p, const CrvPrm& q, double tol) {
    if (!edge || !edge->Crv) return 0;
    // A straight piece, or one of no extent, needs a single segment whatever the tolerance.
    if (edge->Crv->Type == CrvLine || std::fabs(q.T - p.T) <= KrnRes) return 1;
    const double a = std::min(p.T, q.T), b = std::max(p.T, q.T);
    return GetArcSegCnt(edge->Crv, &a, &b, tol);
}
