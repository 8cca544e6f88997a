#include "kernel/MonoSplit.h"

#include "kernel/ArcGeo.h"
#include "kernel/CrvQry.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrGrf.h"
#include "kernel/CtrQry.h"
#include "kernel/CtrRay.h"
#include "kernel/CtrXfm.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A critical point and its cut.
struct CritPnt {
    Pnt P;
    Pnt Target;
    Edg* Edge = nullptr;
    Lnk* Cut = nullptr; // the link on the target edge; null while there is no cut
    CrvPrm Pos;
    const Ctr* Owner = nullptr;
};

// Link marks of the walk: the stretch along the contour from the link, and the cut from it, are used.
constexpr unsigned WalkUnused = 8;
constexpr unsigned WalkAlong = 2;
constexpr unsigned WalkAcross = 4;
constexpr unsigned WalkDone = 1;

void MarkWalk(Lnk* link, unsigned code) {
    const unsigned other = code == WalkAlong ? WalkAcross : WalkAlong;
    if (link->Status == WalkUnused)
        link->Status = code;
    else if (link->Status == other)
        link->Status = WalkDone;
}

bool WalkUsed(const Lnk* link, unsigned code) {
    return link->Status == WalkDone || link->Status == code;
}

bool Selected(const Edg* e, unsigned mask) {
    return mask == 0 || (e->Flags & mask) != 0;
}

bool AddCrit(Lst* points, const Ctr* owner, const Pnt& p, Edg* edge, const CrvPrm& pos) {
    for (LstNod* n = points->Head; n; n = n->Next) {
        const CritPnt* c = static_cast<const CritPnt*>(n->Data);
        if (c->Owner == owner && EqPnt(c->P, p)) return true;
    }
    CritPnt* c = static_cast<CritPnt*>(KrnAlloc(sizeof(CritPnt)));
    if (!c) return false;
    *c = CritPnt{};
    c->P = p;
    c->Edge = edge;
    c->Pos = pos;
    c->Owner = owner;
    if (AddLstTail(points, c)) return true;
    KrnFree(c);
    return false;
}

// The extremes of y inside an edge: a maximum passed towards +x, a minimum passed towards -x.
bool AddEdgCrits(const Ctr* ctr, Edg* e, Lst* points) {
    Lst ext;
    GetCrvExtPnts(e->Crv, 1, &ext);
    bool ok = true;
    const double t0 = e->Crv->T0.T, t1 = e->Crv->T1.T;
    for (LstNod* n = ext.Head; n; n = n->Next) {
        const ExtPnt* x = static_cast<const ExtPnt*>(n->Data);
        if (std::fabs(x->T - t0) <= KrnRes || std::fabs(x->T - t1) <= KrnRes) continue;
        const CrvPrm pos{x->T, x->J};
        Pnt p, t;
        if (!GetEdgPntTan(e, pos, &p, &t)) continue;
        if ((x->Sgn > 0 && t.x > 0) || (x->Sgn < 0 && t.x < 0)) ok = AddCrit(points, ctr, p, e, pos) && ok;
    }
    ForLst<void>(&ext, KrnFree);
    return ok;
}

// Which way the boundary leaves the level y, walking from the edge's node (forward or back): +1 above,
// -1 below, 0 when it never leaves within one round.
int LeaveSide(const Ctr* ctr, LstNod* from, bool forward, double y) {
    LstNod* n = from;
    for (int i = 0; n && i < ctr->Edges->Count; ++i) {
        Pnt m;
        if (GetEdgMid(static_cast<Edg*>(n->Data), &m)) {
            if (m.y > y + KrnZero) return 1;
            if (m.y < y - KrnZero) return -1;
        }
        n = forward ? (n->Next ? n->Next : ctr->Edges->Head) : (n->Prev ? n->Prev : ctr->Edges->Tail);
    }
    return 0;
}

bool IsLine(const Edg* e) {
    return e->Crv && e->Crv->Type == 0;
}

// The joint a -> b, b's node given.
bool JointCrit(const Ctr* ctr, LstNod* an, LstNod* bn, bool flag) {
    const Edg* a = static_cast<const Edg*>(an->Data);
    const Edg* b = static_cast<const Edg*>(bn->Data);
    Pnt d1, d2, t1, t2, p;
    if (!GetEdgEndTan(a, &d1) || !GetEdgStartTan(b, &d2) || !UnitVec(d1, &t1) || !UnitVec(d2, &t2))
        return false;
    if ((t1.y > KrnRes && t2.y > KrnRes) || (t1.y < -KrnRes && t2.y < -KrnRes)) return false;
    if (CrsVec(t1, t2) > KrnRes) return false;
    if (flag || std::fabs(t1.y) > KrnZero || std::fabs(t2.y) > KrnZero) return true;
    if (t1.x < 0 && IsLine(a)) return false;
    if (t1.x > 0 && IsLine(b)) return false;
    if (!GetEdgStart(b, &p)) return false;
    const int back = LeaveSide(ctr, an, false, p.y), ahead = LeaveSide(ctr, bn, true, p.y);
    return back != 0 && back == ahead;
}

bool AddCtrCrits(const Ctr* ctr, unsigned mask, bool flag, Lst* points) {
    bool ok = true;
    for (LstNod* n = ctr->Edges->Head; n; n = n->Next) {
        Edg* a = static_cast<Edg*>(n->Data);
        if (Selected(a, mask)) ok = AddEdgCrits(ctr, a, points) && ok;
        LstNod* bn = n->Next ? n->Next : (ctr->Closed ? ctr->Edges->Head : nullptr);
        if (!bn) continue;
        Edg* b = static_cast<Edg*>(bn->Data);
        if (!Selected(a, mask) || !Selected(b, mask) || !JointCrit(ctr, n, bn, flag)) continue;
        Pnt p;
        if (GetEdgStart(b, &p)) ok = AddCrit(points, ctr, p, b, GetEdgStartPrm(b)) && ok;
    }
    return ok;
}

bool AtEdgEnd(const EdgLoc& loc) {
    return std::fabs(loc.Prm.T - loc.Edg->Crv->T0.T) <= KrnRes ||
           std::fabs(loc.Prm.T - loc.Edg->Crv->T1.T) <= KrnRes;
}

// The cut's middle lies on the target's contour although the target lies inside an edge: the ray only touched
// a round edge that it starts on (the top or bottom of a circle), meeting it again within rounding.
bool Grazes(const Pnt& p, const Pnt& target, const EdgLoc& loc) {
    Pnt mid;
    MidPnt(p, target, &mid);
    const double d = GetCtrDist(loc.Edg->Owner, mid);
    return !EqPnt(p, target) && !AtEdgEnd(loc) && d >= 0 && d <= KrnZero;
}

// The nearest crossing of the ray from the point towards +x that is not a graze. A crossing is passed
// over only when the ray goes on inside the region beyond it: else the ray leaves the region there, and
// a cut on to the next crossing would run outside.
bool CutTarget(const Rgn* rgn, const Pnt& p, Pnt* target, EdgLoc* loc) {
    if (!RayRgnFwd(rgn, p, 0.0, target, loc)) return false;
    for (int i = 0; i < 4 && Grazes(p, *target, *loc); ++i) {
        Pnt next, mid;
        EdgLoc nextLoc;
        if (!RayRgnFwd(rgn, *target, 0.0, &next, &nextLoc) || EqPnt(next, *target)) return false;
        MidPnt(*target, next, &mid);
        if (PntInRgn(rgn, mid) != PntIn) break;
        *target = next;
        *loc = nextLoc;
    }
    return true;
}

// The cut from p to the target runs outside the region: the region lies on the other side of p, which is
// critical only within the tolerance of its turn, so that the ray leaves the region at once and the
// nearest crossing it finds is where it comes back.
bool LeavesRgn(const Rgn* rgn, const Pnt& p, const Pnt& target, const Pnt& mid) {
    const double step = std::min(10.0 * KrnZero, 0.5 * DstPnt(p, target));
    return PntInRgn(rgn, mid) == PntOut || PntInRgn(rgn, {p.x + step, p.y}) == PntOut;
}

void MakeCuts(Rgn* rgn, Lst* points) {
    const CritPnt* prev = nullptr;
    for (LstNod* n = points->Head; n; n = n->Next) {
        CritPnt* c = static_cast<CritPnt*>(n->Data);
        Pnt target;
        EdgLoc loc;
        if (!CutTarget(rgn, c->P, &target, &loc)) {
            if (!prev || std::fabs(prev->P.y - c->P.y) > KrnZero) continue;
            target = prev->Target;
            loc = {prev->Cut->Edge, prev->Cut->Pos};
        }
        if (EqPnt(target, c->P)) continue;
        if (prev && EqPnt(prev->Target, target)) continue;
        Pnt mid;
        MidPnt(c->P, target, &mid);
        if (AtEdgEnd(loc) && PntInRgn(rgn, mid) != PntIn) continue;
        if (LeavesRgn(rgn, c->P, target, mid)) continue;
        c->Target = target;
        c->Cut =
            AddLinkPair(loc.Edg, loc.Prm, &target, c->Edge, c->Pos, &c->P, WalkUnused, WalkUnused, false, 0);
        if (c->Cut) prev = c;
    }
}

// The link runs in order when exactly one holds: its edge runs towards +x there, its cut runs to +x.
bool LinkInOrder(const Lnk* l) {
    Pnt t;
    const bool edgePos = GetEdgTan(l->Edge, l->Pos, &t) && t.x > 0;
    const bool cutPos = l->Partner && l->Partner->Pnt.x > l->Pnt.x;
    return edgePos != cutPos;
}

void OrderLinks(Ctr* ctr) {
    if (!ctr->Links) return;
    for (LstNod* n = ctr->Links->Head; n && n->Next; n = n->Next) {
        const Lnk* a = static_cast<const Lnk*>(n->Data);
        const Lnk* b = static_cast<const Lnk*>(n->Next->Data);
        if (EqPnt(a->Pnt, b->Pnt) && !LinkInOrder(a) && LinkInOrder(b)) SwpNodData(n, n->Next);
    }
}

Lnk* NextLnk(const Lnk* l) {
    LstNod* n = GetLnkNod(l);
    if (!n) return nullptr;
    LstNod* next = n->Next ? n->Next : l->Edge->Owner->Links->Head;
    return static_cast<Lnk*>(next->Data);
}

// The copies of the contour from the link to the next one; the whole round when it is the only one.
void CopyAlong(const Lnk* from, const Lnk* to, Lst* out) {
    if (from != to) {
        CpyCtrSec(from->Edge, &from->Pos, to->Edge, &to->Pos, 0, out);
        return;
    }
    Ctr* ctr = from->Edge->Owner;
    LstNod* start = GetEdgNod(from->Edge);
    LstNod* n = start;
    do {
        Edg* e = static_cast<Edg*>(n->Data);
        Edg* c = CpyEdgRng(e, e == from->Edge ? &from->Pos : nullptr, nullptr);
        if (c && !AddLstTail(out, c)) DelEdg(c);
        n = n->Next ? n->Next : ctr->Edges->Head;
    } while (n != start);
    Edg* c = CpyEdgRng(from->Edge, nullptr, &from->Pos);
    if (c && !AddLstTail(out, c)) DelEdg(c);
}

void AddCutEdg(const Lnk* from, Lst* out) {
    Crv* line = CreLinCrv(from->Pnt, from->Partner->Pnt);
    Edg* e = line ? CreEdg(nullptr, line, 1) : nullptr;
    if (!e) {
        DelCrv(line);
        return;
    }
    e->Flags = EdgCutNew;
    if (!AddLstTail(out, e)) DelEdg(e);
}

Ctr* WalkPiece(Lnk* start) {
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    bool across = start->Status == WalkUnused || start->Status == WalkAlong;
    Lnk* at = start;
    // Each step uses one stretch or one cut for good, so the walk ends within their number.
    for (int guard = 0; guard < 1000000; ++guard) {
        if (across) {
            if (WalkUsed(at, WalkAcross)) break;
            AddCutEdg(at, edges);
            MarkWalk(at, WalkAcross);
            at = at->Partner;
        } else {
            if (WalkUsed(at, WalkAlong)) break;
            Lnk* next = NextLnk(at);
            CopyAlong(at, next, edges);
            MarkWalk(at, WalkAlong);
            at = next;
        }
        across = !across;
    }
    Ctr* piece = CreCtr(nullptr, edges);
    if (!piece) DelLstFn(edges, DelEdg);
    return piece;
}

void FreeCrits(Lst* points) {
    DelLstFn(
        points, +[](CritPnt* c) { KrnFree(c); });
}

// The cut marks by direction, once the cuts have their final direction.
void MarkCutDirs(Ctr* ctr) {
    ForLst<Edg>(ctr->Edges, [](Edg* e) {
        if (!(e->Flags & EdgCutNew)) return;
        Pnt t;
        e->Flags &= ~EdgCutNew;
        e->Flags |= GetEdgStartTan(e, &t) && t.x > 0 ? EdgCutPos : EdgCutNeg;
    });
}

} // namespace

Lst* SplitRgnRight(Rgn* rgn, unsigned mask, bool flag, Lst* out) {
    Lst* points = CreLst();
    if (!points) return nullptr;
    bool ok = true;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) { ok = AddCtrCrits(c, mask, flag, points) && ok; });
    if (!ok) {
        FreeCrits(points);
        return nullptr;
    }
    if (!out) out = CreLst();
    if (!out) {
        FreeCrits(points);
        return nullptr;
    }
    SrtLst<CritPnt>(points, [](const CritPnt* a, const CritPnt* b) {
        if (std::fabs(a->P.y - b->P.y) <= KrnZero) return a->P.x >= b->P.x;
        return a->P.y > b->P.y;
    });
    MakeCuts(rgn, points);
    ForLst<Ctr>(rgn->Contours, OrderLinks);
    bool anyCut = false;
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) { anyCut = anyCut || GetLstCnt(c->Links) > 0; });
    if (!anyCut) {
        Ctr* copy = CpyCtr(static_cast<Ctr*>(GetLstHeadData(rgn->Contours)), nullptr, nullptr);
        if (copy && !AddLstTail(out, copy)) DelCtr(copy);
    }
    // Every stretch and every cut belongs to one piece: start a piece at any link with a way left.
    ForLst<Ctr>(rgn->Contours, [&](Ctr* c) {
        ForLst<Lnk>(c->Links, [&](Lnk* l) {
            while (l->Status != WalkDone) {
                Ctr* piece = WalkPiece(l);
                if (!piece) return;
                if (GetLstCnt(piece->Edges) == 0) {
                    DelCtr(piece);
                    continue;
                }
                if (!AddLstTail(out, piece)) DelCtr(piece);
            }
        });
    });
    FreeCrits(points);
    ForLst<Ctr>(rgn->Contours, FreeCtrLinks);
    return out;
}

Lst* SplitRgnMono2(Rgn* rgn, unsigned mask1, unsigned mask2, bool flag, Lst* out) {
    Lst* first = SplitRgnRight(rgn, mask1, flag, nullptr);
    if (!first) return out;
    if (!out) out = CreLst();
    if (!out) {
        DelLstFn(first, DelCtr);
        return nullptr;
    }
    Pnt c;
    BoxCen(static_cast<Ctr*>(GetLstHeadData(rgn->Contours))->Box, &c);
    LstNod* mark = out->Tail;
    ForLst<Ctr>(first, [&](Ctr* piece) {
        RotCtrCS(piece, c, -1.0, 0.0);
        Rgn* wrap = WrapCtr(piece);
        if (!wrap) return;
        SplitRgnRight(wrap, mask2, true, out);
        FreeRgn(wrap);
    });
    DelLstFn(first, DelCtr);
    for (LstNod* n = mark ? mark->Next : out->Head; n; n = n->Next) {
        Ctr* piece = static_cast<Ctr*>(n->Data);
        RotCtrCS(piece, c, -1.0, 0.0);
        MarkCutDirs(piece);
    }
    return out;
}

Lst* SplitRgnMono(Rgn* rgn, unsigned mask1, unsigned mask2, Lst* out) {
    return SplitRgnMono2(rgn, mask1, mask2, true, out);
}
