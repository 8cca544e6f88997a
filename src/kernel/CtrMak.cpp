/*
 * Turns points, circles and open contours into contours and regions that the caller owns. The
 * builders first make a temporary list of curves, chain it within the kernel zero and free what is
 * left of it, so a failed step comes back as null. Joining is done in two passes: contours are
 * first sorted into groups kept in running order, then each group's edges are put into one new
 * contour. Closing against a level works on a copy, which is cut piece by piece from its front
 * until no edges remain.
 */
#include "kernel/CtrMak.h"

#include "kernel/CtrChn.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrLen.h"
#include "kernel/CtrNst.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>

namespace {

// With a = 2, b = 1 and angle 0 at the origin the corners are (0,0), (2,0), (2,1), (0,1). The
// corner opposite p0 is written last because it is the sum of its two neighbours less p0.
void RectPnts(const Pnt& p0, double a, double b, double angle, Pnt* out) {
    out[0] = p0;
    AddVec(p0, {a * std::cos(angle), b * std::sin(angle)}, &out[1]);
    AddVec(p0, {-a * std::sin(angle), b * std::cos(angle)}, &out[3]);
    out[2] = {out[1].x + out[3].x - p0.x, out[1].y + out[3].y - p0.y};
}

// The lines of the closed polygon into the list; false when one cannot be made.
bool PolyLines(const Pnt* points, int n, Lst* out) {
    // The index wraps on the last pass: with four points, i = 4 gives the line from points[3] back
    // to points[0].
    for (int i = 1; i <= n; ++i) {
        Crv* c = CreLinCrv(points[i - 1], points[i % n]);
        if (!c || !AddLstTail(out, c)) {
            DelCrv(c);
            return false;
        }
    }
    return true;
}

// The builders chain their own curves; what the chaining leaves over belongs to nobody.
Rgn* RgnOfCrvs(Lst* curves) {
    if (!curves) return nullptr;
    Rgn* r = MakRgnCrvs(curves, nullptr, KrnZero);
    DelLstFn(curves, DelCrv);
    return r;
}

Ctr* CtrOfCrvs(Lst* curves) {
    if (!curves) return nullptr;
    Ctr* c = ChnCtr(nullptr, curves, nullptr, KrnZero);
    DelLstFn(curves, DelCrv);
    return c;
}

Lst* PolyCrvs(const Pnt* points, int n) {
    if (!points || n < 2) return nullptr;
    Lst* curves = CreLst();
    // On failure the lines already made are still in the list and are freed with it.
    if (curves && !PolyLines(points, n, curves)) {
        DelLstFn(curves, DelCrv);
        return nullptr;
    }
    return curves;
}

Lst* CirCrvs(const Pnt& centre, double radius) {
    Lst* curves = CreLst();
    Crv* c = curves ? CreCirCrv(centre, radius) : nullptr;
    if (!c || !AddLstTail(curves, c)) {
        DelCrv(c);
        DelLst(curves);
        return nullptr;
    }
    return curves;
}

// Adds a closing line to the piece's edges; a line that cannot be made leaves the piece open.
void AddLvlLine(Lst* edges, const Pnt& a, const Pnt& b, unsigned flags, bool atHead) {
    Crv* c = CreLinCrv(a, b);
    Edg* e = c ? CreEdg(nullptr, c, 1) : nullptr;
    if (!e) {
        DelCrv(c);
        return;
    }
    e->Flags = flags;
    if (!AddLstEnd(edges, e, atHead)) DelEdg(e);
}

} // namespace

Rgn* MakRectRgn(const Pnt* corner, double a, double b, double angle) {
    Pnt p[4];
    RectPnts(corner ? *corner : Pnt{}, a, b, angle, p);
    return MakPolyRgn(p, 4);
}

Rgn* MakPolyRgn(const Pnt* points, int n) {
    return RgnOfCrvs(PolyCrvs(points, n));
}

Rgn* MakCirRgn(const Pnt& centre, double radius) {
    return RgnOfCrvs(CirCrvs(centre, radius));
}

Ctr* MakRectCtr(const Pnt& corner, double a, double b, double angle) {
    Pnt p[4];
    RectPnts(corner, a, b, angle, p);
    return MakPolyCtr(p, 4);
}

Ctr* MakPolyCtr(const Pnt* points, int n) {
    return CtrOfCrvs(PolyCrvs(points, n));
}

Ctr* MakCirCtr(const Pnt& centre, double radius) {
    return CtrOfCrvs(CirCrvs(centre, radius));
}

Ctr* CpyCtrFlt(const Ctr* ctr, double radius) {
    Ctr* copy = CpyCtr(ctr, nullptr, nullptr);
    // The fillets are made in the copy, so a failure part way leaves the caller's contour as it
    // was.
    if (copy && !FltCtrJoints(copy, radius)) {
        DelCtr(copy);
        return nullptr;
    }
    return copy;
}

Lst* JoinOpenCtrs(Lst* contours) {
    Lst* groups = GrpCtrs(contours);
    if (!groups) return nullptr;
    Lst* out = CreLst();
    for (LstNod* n = groups->Head; n; n = n->Next) {
        Lst* group = static_cast<Lst*>(n->Data);
        Ctr* c = out ? CatCtrGrp(group) : nullptr;
        if (!c || !AddLstTail(out, c)) {
            DelCtr(c);
            DelLstFn(group, DelCtr); // no memory: the group's contours go
        }
        DelLst(group);
    }
    DelLst(groups);
    return out;
}

Lst* GrpCtrs(Lst* contours) {
    Lst* groups = CreLst();
    if (!groups) return nullptr;
    for (LstNod* n = GetLstHead(contours); n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        Pnt s, e;
        if (!GetCtrStart(c, &s) || !GetCtrEnd(c, &e)) s = e = Pnt{NAN, NAN}; // an empty contour meets nothing
        AddCtrGrp(c, s, e, groups);
    }
    return groups;
}

// The group's free ends are the start of its first contour and the end of its last, which holds
// because each contour is turned to run forward before it is added. With a group from (0,0) to
// (5,0), a contour from (9,0) to (5,0) falls under 4: it is reversed and appended, and the group
// then ends at (9,0).
void AddCtrGrp(Ctr* ctr, const Pnt& start, const Pnt& end, Lst* groups) {
    for (LstNod* n = GetLstHead(groups); n; n = n->Next) {
        Lst* g = static_cast<Lst*>(n->Data);
        Pnt f, l;
        if (!GetCtrStart(static_cast<Ctr*>(GetLstHeadData(g)), &f) ||
            !GetCtrEnd(static_cast<Ctr*>(GetLstTailData(g)), &l))
            continue;
        // 1: its end meets the group's start, 2: its start does, 3: its start meets the group's end,
        // 4: its end does; 2 and 4 turn it round.
        const int rule = EqPnt(end, f)     ? 1
                         : EqPnt(start, f) ? 2
                         : EqPnt(start, l) ? 3
                         : EqPnt(end, l)   ? 4
                                           : 0;
        if (rule == 0) continue;
        if (rule == 2 || rule == 4) RevCtr(ctr);
        // Rules 1 and 2 meet the group's start, so the contour goes in at the head; 3 and 4 append
        // it.
        if (AddLstEnd(g, ctr, rule <= 2)) return;
        break; // no memory for the node: the contour goes into a group of its own
    }
    Lst* g = CreLst();
    if (g && AddLstTail(g, ctr) && AddLstTail(groups, g)) return;
    DelLst(g);
    DelCtr(ctr); // nowhere to keep it
}

Ctr* CatCtrGrp(Lst* group) {
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    ForLst<Ctr>(group, [edges](Ctr* c) {
        CatLst(edges, c->Edges);
        DelCtr(c);
    });
    // The nodes still point to the contours just deleted, so they are dropped at once.
    ClrLst(group);
    Ctr* c = CreCtr(nullptr, edges);
    if (!c) DelLstFn(edges, DelEdg);
    return c;
}

Lst* CloseCtrLevel(const Ctr* ctr, double* level) {
    Ctr* c = CpyCtr(ctr, nullptr, nullptr);
    if (!c) return nullptr;
    Lst* out = CreLst();
    if (!out) {
        DelCtr(c);
        return nullptr;
    }
    // A closed contour needs no level: this branch returns before one is worked out and leaves
    // *level untouched.
    if (UpdCtrClosed(c)) {
        SetCtrOrient(c, 1);
        Rgn* r = NewRgnCtr(c);
        if (!r || !AddLstTail(out, r)) {
            DelRgn(r);
            if (!r) DelCtr(c);
        }
        return out;
    }
    // Once the edges are monotone in y, the lowest point is an edge end, so looking at the ends
    // alone finds the level.
    SplCtrExt(c, 1);
    Pnt p;
    double y0 = GetCtrStart(c, &p) ? p.y : 0.0;
    ForLst<Edg>(c->Edges, [&](Edg* e) {
        if (GetEdgEnd(e, &p)) y0 = std::fmin(y0, p.y);
    });
    if (level) *level = y0;
    // Each piece takes at least one edge off the front, so the loop ends; if a piece fails, those
    // already made are still returned.
    while (GetLstCnt(c->Edges) > 0) {
        Ctr* piece = CloseCtrLevelOne(c->Edges, y0);
        if (!piece) break;
        Rgn* r = NewRgnCtr(piece);
        if (!r || !AddLstTail(out, r)) {
            DelRgn(r);
            if (!r) DelCtr(piece);
        }
    }
    DelCtr(c);
    return out;
}

// For (0,3), (2,0), (4,5) at level 0, the first piece gets a side from (0,0) up to (0,3), the edge
// down to (2,0) and a base back to (0,0). The second starts on the level, so it takes the edge to
// (4,5), a side down to (4,0) and a base back to (2,0).
Ctr* CloseCtrLevelOne(Lst* edges, double level) {
    Pnt r;
    if (!GetEdgStart(static_cast<Edg*>(GetLstHeadData(edges)), &r)) return nullptr;
    Lst* n = CreLst();
    if (!n) return nullptr;
    const Pnt b{r.x, level};
    if (std::fabs(r.y - level) > KrnZero) AddLvlLine(n, b, r, EdgLvlSide, true);
    Pnt d = r;
    bool moved = false;
    while (edges->Count > 0) {
        Edg* e = static_cast<Edg*>(edges->Head->Data);
        // The edge enters the piece before it leaves the source list, so a failed add still leaves
        // it with an owner.
        if (!AddLstTail(n, e)) break;
        moved = true;
        RmvLstHead(edges);
        GetEdgEnd(e, &d);
        // Tested only after an edge is taken, so a piece that starts on the level does not end
        // there at once.
        if (std::fabs(d.y - level) <= KrnZero) break;
    }
    if (!moved) { // no memory: the edges stay where they were
        DelLstFn(n, DelEdg);
        return nullptr;
    }
    const Pnt dl{d.x, level};
    if (std::fabs(d.y - level) > KrnZero) AddLvlLine(n, d, dl, EdgLvlSide, false);
    if (std::fabs(dl.x - b.x) > KrnZero) AddLvlLine(n, dl, b, EdgLvlSide | EdgLvlBase, false);
    Ctr* piece = CreCtr(nullptr, n);
    if (!piece) {
        DelLstFn(n, DelEdg);
        return nullptr;
    }
    UpdCtrClosed(piece);
    SetCtrOrient(piece, 1);
    return piece;
}
