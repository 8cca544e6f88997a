#include "kernel/BoolPrep.h"

#include "kernel/BoolIdx.h"
#include "kernel/CrvQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <numbers>

// Cleaning the operands of a boolean: tiny edges go, and ends and joints near the other operand's
// vertices or edges are moved onto them.

namespace {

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
// an end that reached no vertex then onto the feet on the contour's edges likewise. The index holds the
// contour's edges.
void SnapEnd(Edg* e, const Ctr* ctr, const EdgBoxIdx& edges, double tol, bool atStart) {
    Pnt x = EdgEndPnt(e, atStart);
    if (!NearBox(ctr->Box, x, tol)) return;
    // x moves as the end does: the index asks about the end where it is by then.
    const auto near = [&x, tol](const Box& b) { return NearBox(b, x, tol); };
    bool onVertex = false;
    edges.Visit(near, [&](int i) {
        const Edg* g = edges.EdgAt(i);
        Pnt v;
        if (!g->Crv || !NearBox(g->Crv->Box, x, tol) || !GetEdgStart(g, &v) || !Nearer(x, v, tol))
            return true;
        x = v;
        onVertex = true;
        Rebuild(e, v, atStart);
        return true;
    });
    if (onVertex) return;
    edges.Visit(near, [&](int i) {
        const Edg* g = edges.EdgAt(i);
        Pnt f;
        if (!g->Crv || !NearBox(g->Crv->Box, x, tol) || !PrjPntEdg(g, x, nullptr, &f) || DstPnt(x, f) >= tol)
            return true;
        x = f;
        Rebuild(e, f, atStart);
        return true;
    });
}

void MoveJoint(Edg* a, Edg* b, const Pnt& p) {
    Rebuild(a, p, false);
    Rebuild(b, p, true);
}

// The point nearest to p among the feet on the indexed edges (and, with vertices, their start points)
// nearer than tol, where the edge's contour box is that near too; the first of equal distances. False
// when there is none.
bool NearestOn(const EdgBoxIdx& edges, const Pnt& p, double tol, bool vertices, Pnt* out) {
    double best = tol;
    edges.Visit([&p, tol](const Box& b) { return NearBox(b, p, tol); },
                [&](int i) {
                    const Edg* g = edges.EdgAt(i);
                    if (!NearBox(edges.CtrAt(i)->Box, p, tol) || !g->Crv || !NearBox(g->Crv->Box, p, tol))
                        return true;
                    Pnt f;
                    if (PrjPntEdg(g, p, nullptr, &f) && DstPnt(p, f) < best) {
                        best = DstPnt(p, f);
                        *out = f;
                    }
                    if (vertices && GetEdgStart(g, &f) && DstPnt(p, f) < best) {
                        best = DstPnt(p, f);
                        *out = f;
                    }
                    return true;
                });
    return best < tol;
}

// Moves the joint between a and b as SnapJoint does, onto the indexed edges.
void SnapJointTo(Edg* a, Edg* b, const EdgBoxIdx& edges, double tol) {
    Pnt j;
    if (!a || !b || !GetEdgStart(b, &j)) return;
    bool onVertex = false;
    edges.Visit([&j, tol](const Box& box) { return NearBox(box, j, tol); },
                [&](int i) {
                    const Edg* g = edges.EdgAt(i);
                    Pnt v;
                    if (!NearBox(edges.CtrAt(i)->Box, j, tol) || !g->Crv || !NearBox(g->Crv->Box, j, tol) ||
                        !GetEdgStart(g, &v) || !Nearer(j, v, tol))
                        return true;
                    onVertex = true;
                    MoveJoint(a, b, v);
                    return true;
                });
    if (onVertex) return;
    // The nearest foot, so that the joint is not left on whichever edge happened to come last.
    Pnt foot;
    if (NearestOn(edges, j, tol, false, &foot)) MoveJoint(a, b, foot);
}

// Calls fn (a, b) for every joint of every contour of the region: consecutive edges, and on a closed
// contour the last and the first.
template <class F> void ForJoints(Rgn* rgn, F fn) {
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) {
        for (LstNod* n = GetLstHead(c->Edges); n; n = n->Next) {
            LstNod* m = n->Next ? n->Next : (c->Closed && c->Edges->Count > 1 ? c->Edges->Head : nullptr);
            if (m) fn(static_cast<Edg*>(n->Data), static_cast<Edg*>(m->Data));
        }
    });
}

// Removes the edge of node n and joins prev with the edge after it (round the seam of a closed contour);
// returns that edge when they were joined, else null.
Edg* DropJoin(Ctr* c, LstNod* n, Edg* prev) {
    Edg* e = static_cast<Edg*>(n->Data);
    Edg* next = n->Next ? static_cast<Edg*>(n->Next->Data) : (c->Closed ? GetCtrFirst(c) : nullptr);
    RmvLstNod(c->Edges, n);
    DelEdg(e);
    if (!prev || !next || prev == e || next == e || prev == next) return nullptr;
    JoinEdgs(prev, next);
    return next;
}

} // namespace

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
            prev = DropJoin(c, n, prev);
            // The joined edge is not tested again in this walk.
            n = prev && after ? after->Next : after;
        }
        UpdCtrBox(c);
    });
}

void SnapCtrEdgs(const Lst* edges, const Ctr* ctr, double tol) {
    if (!ctr) return;
    const EdgBoxIdx index(ctr);
    ForLst<Edg>(edges, [&](Edg* e) {
        SnapEnd(e, ctr, index, tol, true);
        SnapEnd(e, ctr, index, tol, false);
    });
}

void SnapRgnJointsTo(BoolWrk* a, const BoolWrk* b) {
    const double tol = 10.0 * KrnRes;
    const EdgBoxIdx index(b->Rgn->Contours);
    ForJoints(a->Rgn, [&](Edg* x, Edg* y) { SnapJointTo(x, y, index, tol); });
}

void SnapJoint(Edg* a, Edg* b, const Lst* contours, double tol) {
    SnapJointTo(a, b, EdgBoxIdx(contours), tol);
}

void RebEdgStart(Edg* edge, const Pnt& p) {
    Rebuild(edge, p, true);
}

void RebEdgEnd(Edg* edge, const Pnt& p) {
    Rebuild(edge, p, false);
}

void DelSmallArcEdgs(Ctr* ctr) {
    if (!ctr) return;
    constexpr double degree = std::numbers::pi / 180.0;
    const double eps = KrnRes;
    for (LstNod* n = GetLstHead(ctr->Edges); n;) {
        Edg* e = static_cast<Edg*>(n->Data);
        Edg* prev = n->Prev ? static_cast<Edg*>(n->Prev->Data) : (ctr->Closed ? GetCtrLast(ctr) : nullptr);
        Pnt t0, t1;
        const bool arcs = prev && prev != e && prev->Crv && e->Crv && prev->Crv->Type == CrvArc &&
                          e->Crv->Type == CrvArc && GetEdgEndTan(prev, &t0) && GetEdgStartTan(e, &t1);
        const double turn = arcs ? AngVec(t0, t1) : 0.0;
        const double before = arcs ? GetCrvLen(prev->Crv) : 0.0, len = arcs ? GetCrvLen(e->Crv) : 0.0;
        if (arcs && (turn < degree || turn > 2.0 * std::numbers::pi - degree) && before > eps &&
            len < 0.01 * before && len < 5000.0 * eps) {
            LstNod* after = n->Next;
            DropJoin(ctr, n, prev);
            n = after;
        } else
            n = n->Next;
    }
    UpdCtrBox(ctr);
}

void SnapJointNear(Edg* a, Edg* b, const Lst* contours, double tol) {
    Pnt j, p;
    if (a && b && GetEdgStart(b, &j) && NearestOn(EdgBoxIdx(contours), j, tol, true, &p)) MoveJoint(a, b, p);
}

void SnapRgnJointsVtx(BoolWrk* a, const BoolWrk* b, double tol) {
    ForJoints(a->Rgn, [&](Edg* x, Edg* y) { SnapJointVtx(x, y, b->Rgn->Contours, tol); });
}

bool SnapJointVtx(Edg* a, Edg* b, const Lst* contours, double tol) {
    Pnt j, from, to;
    if (!a || !b || !GetEdgStart(b, &j) || !GetEdgStart(a, &from) || !GetEdgEnd(b, &to)) return false;
    for (LstNod* c = GetLstHead(contours); c; c = c->Next)
        for (LstNod* n = GetLstHead(static_cast<Ctr*>(c->Data)->Edges); n; n = n->Next) {
            Pnt v;
            if (!GetEdgStart(static_cast<Edg*>(n->Data), &v) || !Nearer(j, v, tol) ||
                DstPnt(v, from) <= tol || DstPnt(v, to) <= tol)
                continue;
            MoveJoint(a, b, v);
            return true;
        }
    return false;
}
