/*
 * Offsets the island stretches of a region's contours while the boundary stretches pass through.
 * GrowIslRuns sends the contours one by one through role fixing, cutting into runs and growing,
 * gathers the pieces in one list, then joins the open ones and nests the result. The pieces change
 * hands on the way: a run is taken off one list before it goes to the next, so an early return
 * frees what it still holds. The roles must be settled before CutRoleRun, which cuts by the edge
 * flags.
 */
#include "kernel/IslGrow.h"

#include "kernel/CtrMak.h"
#include "kernel/CtrNst.h"
#include "kernel/CtrOff.h"
#include "kernel/CtrXfm.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/OffOpt.h"

#include <cmath>

namespace {

bool IsOuter(const Ctr* ctr) {
    // The outer contour is the head of its region's contour list; a contour without an owner is
    // treated as a hole.
    const Rgn* r = static_cast<const Rgn*>(ctr->Owner);
    return r && GetLstHeadData(r->Contours) == ctr;
}

bool FixPair(Edg* a, Edg* b, bool apart) {
    if (!apart || ClsOffJnt(a, b) != JntConcave) return false;
    a->Flags = EdgBnd;
    b->Flags = EdgBnd;
    return true;
}

// The joining edge from p to q, a half circle or a line, an island edge.
Edg* JoinEdg(const Pnt& p, const Pnt& q, unsigned char join) {
    // A bulge of 1 sweeps 4 atan(1) = pi, the half circle.
    Crv* c = join ? CreArcCrvBlg(p, q, 1.0) : CreLinCrv(p, q);
    Edg* e = c ? CreEdg(nullptr, c, 1) : nullptr;
    if (!e) {
        DelCrv(c);
        return nullptr;
    }
    e->Flags = EdgIsl;
    return e;
}

} // namespace

Lst* GrowIslRuns(Rgn* rgn, double d, unsigned char join, Lst* out) {
    if (std::fabs(d) <= KrnZero) {
        Rgn* copy = CpyRgn(rgn);
        if (copy && !AddLstTail(out, copy)) DelRgn(copy);
        return out;
    }
    Lst pieces;
    // The contours lose their edges as they are cut, so after a failure here the region is not
    // restored.
    for (LstNod* n = GetLstHead(rgn->Contours); n; n = n->Next)
        if (!SplitGrowCtrTo(static_cast<Ctr*>(n->Data), d, join, &pieces)) {
            ForLst<Ctr>(&pieces, DelCtr);
            return nullptr;
        }
    Lst* joined = JoinOpenCtrs(&pieces);
    if (!joined) {
        ForLst<Ctr>(&pieces, DelCtr);
        return nullptr;
    }
    Lst* result = NstCtrs(joined, out);
    DelLstFn(joined, DelCtr);
    return result;
}

Lst* SplitGrowCtrTo(Ctr* ctr, double d, unsigned char join, Lst* list) {
    Lst* pieces = SplitGrowCtr(ctr, d, join);
    if (!pieces) return nullptr;
    if (!list) list = CreLst();
    if (list) CatLst(list, pieces);
    // When no list could be made, this frees the pieces and the result is null.
    DelLstFn(pieces, DelCtr);
    return list;
}

Lst* SplitGrowCtr(Ctr* ctr, double d, unsigned char join) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return nullptr;
    if (IsOuter(ctr)) {
        // One pass is not enough: with island, island, boundary and concave joints, the first pass
        // turns the second edge to boundary, which sets it apart from the first edge only in the
        // next pass. Each change leaves fewer edges that are not purely boundary, so the loop
        // ends.
        while (!FixConcaveRoles(ctr)) {
        }
    } else {
        UnifyHoleRoles(ctr);
    }
    Lst runs;
    while (Ctr* run = CutRoleRun(ctr))
        if (!AddLstTail(&runs, run)) {
            DelCtr(run);
            break;
        }
    Lst* grown = GrowRoleRuns(&runs, d, join);
    // Empty by now unless GrowRoleRuns could not make its result list; then the runs are still
    // owned here.
    ForLst<Ctr>(&runs, DelCtr);
    return grown;
}

bool FixConcaveRoles(Ctr* ctr) {
    bool changed = false;
    for (LstNod* n = GetLstHead(ctr->Edges); n && n->Next; n = n->Next) {
        Edg* a = static_cast<Edg*>(n->Data);
        Edg* b = static_cast<Edg*>(n->Next->Data);
        // FixPair stands before the || so that it runs even after an earlier change.
        changed = FixPair(a, b, !(a->Flags & b->Flags)) || changed;
    }
    if (ctr->Closed && GetLstCnt(ctr->Edges) > 1) {
        Edg* a = GetCtrLast(ctr);
        Edg* b = GetCtrFirst(ctr);
        changed = FixPair(a, b, a->Flags != b->Flags) || changed;
    }
    return !changed;
}

void UnifyHoleRoles(Ctr* ctr) {
    // Decided before the loop below, which alters the flags it is read from.
    const bool islandOnly = !FndEdgFlg(ctr, EdgBnd) && FndEdgFlg(ctr, EdgIsl);
    ForLst<Edg>(ctr->Edges, [islandOnly](Edg* e) { e->Flags &= islandOnly ? EdgIsl : EdgBnd; });
}

Ctr* CutRoleRun(Ctr* ctr) {
    if (!ctr || GetLstCnt(ctr->Edges) == 0) return nullptr;
    const unsigned role = static_cast<Edg*>(ctr->Edges->Head->Data)->Flags;
    // Edges are compared with the first edge, not with their neighbour: a first edge with both
    // roles takes in boundary and island edges alike.
    LstNod* stop = ctr->Edges->Head->Next;
    while (stop && (static_cast<Edg*>(stop->Data)->Flags & role)) stop = stop->Next;
    Lst* edges = CreLst();
    if (!edges) return nullptr;
    CutLstRange(ctr->Edges, ctr->Edges->Head, stop, edges);
    Ctr* run = CreCtr(nullptr, edges);
    if (!run) {
        DelLstFn(edges, DelEdg);
        return nullptr;
    }
    run->Flags = role;
    UpdCtrBox(ctr);
    return run;
}

Lst* GrowRoleRuns(Lst* runs, double d, unsigned char join) {
    Lst* result = CreLst();
    if (!result) return nullptr;
    while (GetLstCnt(runs) > 0) {
        Ctr* run = static_cast<Ctr*>(runs->Head->Data);
        RmvLstHead(runs);
        if ((run->Flags & EdgIsl) && !(run->Flags & EdgBnd)) {
            GrowIslRun(run, d, join, result);
            DelCtr(run);
        } else if (!AddLstTail(result, run)) {
            DelCtr(run);
        }
    }
    return result;
}

Lst* GrowIslRun(Ctr* run, double d, unsigned char join, Lst* out) {
    OffOpt* opt = SetOffCorner(nullptr, 1);
    Pnt a, b;
    // The ends are read before the offset because the joining edges must lead back to them.
    if (!GetCtrStart(run, &a) || !GetCtrEnd(run, &b)) {
        DelOffOpt(opt);
        return out;
    }
    // Remembers the old tail, so that what OffCtr appends can be told from pieces of earlier runs.
    LstNod* before = GetLstTail(out);
    OffCtr(run, d, opt, out);
    DelOffOpt(opt);
    for (LstNod* n = before ? before->Next : GetLstHead(out); n; n = n->Next)
        SetCtrEdgFlg(static_cast<Ctr*>(n->Data), EdgIsl);
    LstNod* firstNew = before ? before->Next : GetLstHead(out);
    if (EqPnt(a, b) || !firstNew) return out;
    // The first and last new pieces take the joining edges; they are the same contour when the
    // offset gave one piece.
    Ctr* f = static_cast<Ctr*>(firstNew->Data);
    Ctr* g = static_cast<Ctr*>(out->Tail->Data);
    Pnt fs, ge;
    if (GetCtrStart(f, &fs)) {
        Edg* e = JoinEdg(a, fs, join);
        if (e && !AddEdg(f, e, true)) DelEdg(e);
    }
    if (GetCtrEnd(g, &ge)) {
        Edg* e = JoinEdg(ge, b, join);
        if (e && !AddEdg(g, e, false)) DelEdg(e);
    }
    return out;
}
