/*
 * Finds a start beside an island for a region whose outer contour has island edges. IslStart tries
 * joints of two island edges, by y and then by x, and falls back to the middle of an island edge.
 * The point is found on the outer contour, but the start is made in a cell: CellAtPnt splits cells
 * until one has an edge starting there, and StartAtLoc moves that cell to the front. The splits
 * stay even when no start comes of them.
 */
#include "kernel/ZigIsl.h"

#include "kernel/CtrEdit.h"
#include "kernel/CtrQry.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/ZigCell.h"

#include <cmath>

namespace {

double Coord(const Pnt& p, int index) {
    return index == 0 ? p.x : p.y;
}

bool AtValue(double c, double v) {
    return std::fabs(c - v) <= KrnZero;
}

bool HasIslEdg(const Ctr* ctr) {
    return FndEdgFlg(ctr, EdgIsl) != nullptr;
}

// Starts the cell that owns the edge at the edge's start.
bool StartCellAt(Lst* cells, Edg* e) {
    if (!e) return false;
    StartAtLoc(e->Owner, cells, {e, GetEdgStartPrm(e)});
    return true;
}

} // namespace

Edg* EdgStartsAt(const Ctr* ctr, const Pnt& p) {
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        Pnt s;
        if (GetEdgStart(e, &s) && EqPnt(s, p)) return e;
    }
    return nullptr;
}

Edg* CellAtPnt(Lst* cells, const Pnt& p, int index) {
    for (LstNod* n = GetLstHead(cells); n; n = n->Next) {
        Ctr* c = static_cast<Ctr*>(n->Data);
        // With an index the cells are split at their own extremes; with -1 a cell is split when
        // the point lies within KrnZero of it. Cells after the first match stay unsplit.
        if (index >= 0)
            SplCtrExt(c, index);
        else if (const double d = GetCtrDist(c, p); d >= 0 && d <= KrnZero)
            SplCtrAtPnt(c, p, nullptr);
        if (Edg* e = EdgStartsAt(c, p)) return e;
    }
    return nullptr;
}

void FndIslJoint(const Ctr* ctr, const Pnt* start, int index, double least, double greatest, IslJoint* low,
                 IslJoint* high, int* side) {
    *low = {};
    *high = {};
    *side = 0;
    double best = 0;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* m = static_cast<const Edg*>(n->Data);
        const Edg* x = CellNextEdg(m);
        Pnt j;
        if (!GetEdgStart(x, &j)) continue;
        const double c = Coord(j, index);
        if ((m->Flags & EdgBnd) || (x->Flags & EdgBnd)) {
            if (AtValue(c, least))
                *side = 1;
            else if (AtValue(c, greatest))
                *side = -1;
        }
        if (!(m->Flags & EdgIsl) || !(x->Flags & EdgIsl)) continue;
        if (start) {
            const double d = DstPnt(j, *start);
            if (!low->Has || d < best) {
                *low = {true, j};
                best = d;
            }
            continue;
        }
        // A lower joint must win by more than KrnRes, so among near equals the first one stays.
        // Joints at 3, 1 and 6 give low 1 and high 6, and a single joint is both.
        if (!low->Has || c < Coord(low->P, index) - KrnRes) *low = {true, j};
        if (!high->Has || c > Coord(high->P, index)) *high = {true, j};
    }
}

const IslJoint* PickIslJoint(const IslJoint& low, const IslJoint& high, int index, double least,
                             double greatest, int side) {
    if (!low.Has) return high.Has ? &high : nullptr;
    if (!high.Has) return &low;
    // In a range of 0 to 10, low 0 wins even against high 10, and high 10 wins against low 2. With
    // low 2 and high 8 neither is at an extreme, and side 1, a boundary joint at 0, sends the
    // start to the far one, high.
    const bool lowAtMin = AtValue(Coord(low.P, index), least);
    if (!lowAtMin && AtValue(Coord(high.P, index), greatest)) return &high;
    if (lowAtMin) return &low;
    return side == 1 ? &high : &low;
}

bool IslStartAt(Ctr* ctr, Lst* cells, const Pnt* start, Pnt* p, int index, double* least, double* greatest) {
    // The split turns the extremes into edge starts, which the range below is taken from.
    SplCtrExt(ctr, index);
    Pnt lo, hi;
    if (!GetCtrExtStarts(ctr, index, &lo, &hi)) return false;
    *least = Coord(lo, index);
    *greatest = Coord(hi, index);
    IslJoint low, high;
    int side = 0;
    FndIslJoint(ctr, start, index, *least, *greatest, &low, &high, &side);
    const IslJoint* j = PickIslJoint(low, high, index, *least, *greatest, side);
    if (!j) return false;
    *p = j->P;
    return StartCellAt(cells, CellAtPnt(cells, *p, index));
}

Edg* IslEdgAtX(const Ctr* ctr, double x) {
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* e = static_cast<Edg*>(n->Data);
        Pnt s, t;
        if ((e->Flags & EdgIsl) && GetEdgStart(e, &s) && GetEdgEnd(e, &t) &&
            (AtValue(s.x, x) || AtValue(t.x, x)))
            return e;
    }
    return nullptr;
}

bool IslStartX(Ctr* ctr, Lst* cells, const Pnt* start, Pnt* p, double least, double greatest) {
    Edg* right = IslEdgAtX(ctr, greatest);
    Edg* left = IslEdgAtX(ctr, least);
    const bool nearLeft = start && std::fabs(start->x - least) < std::fabs(start->x - greatest);
    // The right edge is preferred unless the start is nearer the left one: in a range of 0 to 10,
    // a start at x = 3 takes the left edge, x = 5 or no start the right one.
    Edg* e = right && left && !nearLeft ? right : left ? left : right;
    Pnt s, t;
    if (!e || !GetEdgStart(e, &s) || !GetEdgEnd(e, &t)) return false;
    // The foot on the edge: for an arc the chord's middle lies off it.
    Pnt mid{(s.x + t.x) / 2, (s.y + t.y) / 2};
    SplCtrAtPnt(ctr, mid, &mid);
    *p = mid;
    return StartCellAt(cells, CellAtPnt(cells, *p, -1));
}

bool IslStart(Rgn* rgn, Lst* cells, const Pnt* start, Pnt* p) {
    Ctr* outer = static_cast<Ctr*>(GetLstHeadData(rgn->Contours));
    if (!outer || !HasIslEdg(outer)) return false;
    double least = 0, greatest = 0;
    if (IslStartAt(outer, cells, start, p, 1, &least, &greatest)) return true;
    // The x pass comes second because it leaves the x range in least and greatest, which IslStartX
    // needs.
    if (IslStartAt(outer, cells, start, p, 0, &least, &greatest)) return true;
    return IslStartX(outer, cells, start, p, least, greatest);
}
