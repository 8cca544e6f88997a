/*
 * Counts the crossings of rays with contours and regions, collects the intersections of curves,
 * edges and contours, and joins two contours end to start. The counts run from region to contour
 * to curve, and a negative count from a curve ends the sum and is passed up in its place. The
 * collectors append EdgIsc records to the caller's list: each intersection found on a pair of
 * curves is filtered by position and kind, then either wrapped into that list or freed. The probe
 * and circle functions build on these collectors, pick one or two hits and free the rest.
 */
#include "kernel/CtrRay.h"

#include "kernel/CrvQry.h"
#include "kernel/CrvRay.h"
#include "kernel/CtrEdit.h"
#include "kernel/CtrIdx.h"
#include "kernel/CtrLen.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>
#include <new>
#include <numbers>

static constexpr double pi = std::numbers::pi;

// Takes rec over only on success; on null the caller still holds it and must free it, as PutEdgIsc
// does.
EdgIsc* CreEdgIsc(Edg* a, Edg* b, Isc* rec) {
    void* block = KrnAlloc(sizeof(EdgIsc));
    if (!block) return nullptr;
    EdgIsc* r = new (block) EdgIsc;
    r->A = a;
    r->B = b;
    r->Rec = rec;
    return r;
}

// Frees the intersection record along with its wrapper; the edges A and B are only referred to and
// stay.
void DelEdgIsc(EdgIsc* rec) {
    if (!rec) return;
    DelIsc(rec->Rec);
    KrnFree(rec);
}

// Edges and positions must change places together, since Pos1 is read as the position on A and
// Pos2 as the one on the other curve.
void SwpEdgIsc(EdgIsc* rec) {
    std::swap(rec->A, rec->B);
    if (rec->Rec) std::swap(rec->Rec->Pos1, rec->Rec->Pos2);
}

// Wraps a record for the out list; the record is freed when that fails.
static bool PutEdgIsc(Lst* out, Edg* a, Edg* b, Isc* rec) {
    EdgIsc* r = CreEdgIsc(a, b, rec);
    if (!r || !AddLstTail(out, r)) {
        // The wrapper goes back as a bare block, so rec is freed just once, by DelIsc below.
        if (r) r->Rec = nullptr;
        KrnFree(r);
        DelIsc(rec);
        return false;
    }
    return true;
}

// Ray counts.

int CntRayCtr(const Ctr* ctr, const Pnt& p, bool on, const CtrIdx* index) {
    // Sums the counts of the edges, skipping those without a curve. A negative result is a failure
    // code and no count, so callers have to test the sign before they use it.
    int sum = 0;
    if (!ctr) return 0;
    if (const CtrEdgIdx* idx = IdxOf(index, ctr)) {
        // Only the edges whose box reaches the ray count (CntRayCrv passes over the others).
        int stop = 0;
        idx->Tree.Visit([&p](const Box& b) { return !RayMissesBox(b, p); },
                        [&](int i) {
                            const Edg* e = idx->Edges[i];
                            const int k = e->Crv ? CntRayCrv(e->Crv, p, on) : 0;
                            // The code is kept apart because sum has the negative value mixed in
                            // by the next line; returning false then asks the visit to end.
                            if (k < 0) stop = k;
                            sum += k;
                            return k >= 0;
                        });
        return stop < 0 ? stop : sum;
    }
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        if (!e->Crv) continue;
        const int k = CntRayCrv(e->Crv, p, on);
        if (k < 0) return k;
        sum += k;
    }
    return sum;
}

int CntRayCtrDir(const Ctr* ctr, const Pnt& p, double cos, double sin, bool on) {
    int sum = 0;
    if (!ctr) return 0;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        const Edg* e = static_cast<const Edg*>(n->Data);
        if (!e->Crv) continue;
        const int k = CntRayCrvDir(e->Crv, p, cos, sin, on);
        if (k < 0) return k;
        sum += k;
    }
    return sum;
}

// An index may be built over several contours: each contour looks up its own part in it, and one
// without a part there is counted by walking its edges.
int CntRayRgn(const Rgn* rgn, const Pnt& p, bool on, const CtrIdx* idx) {
    int sum = 0;
    if (!rgn) return 0;
    for (LstNod* n = GetLstHead(rgn->Contours); n; n = n->Next) {
        const int k = CntRayCtr(static_cast<const Ctr*>(n->Data), p, on, idx);
        if (k < 0) return k;
        sum += k;
    }
    return sum;
}

int CntRayRgnDir(const Rgn* rgn, const Pnt& p, double cos, double sin, bool on) {
    int sum = 0;
    if (!rgn) return 0;
    for (LstNod* n = GetLstHead(rgn->Contours); n; n = n->Next) {
        const int k = CntRayCtrDir(static_cast<const Ctr*>(n->Data), p, cos, sin, on);
        if (k < 0) return k;
        sum += k;
    }
    return sum;
}

// A curve against edges.

// The position t, of the point p, lies on the edge from its start to its end in running order, a crossing
// at its end being left to the next edge. Within KrnRes of the parameter of an end, the crossing is taken
// for one at that end only where p lies within the kernel zero of it: along a long line or a wide arc the
// tolerance of the parameter stands for hundredths of a millimetre and more, and a crossing of the carrier
// that far from the end lies on the edge, or off it.
static bool InEdgRun(const Edg* e, double t, const Pnt& p) {
    const double t0 = e->Crv->T0.T, t1 = e->Crv->T1.T;
    // s is the parameter travelled from the running start, whichever way the edge runs. With t0 =
    // 2, t1 = 5 and t = 4.5, a forward edge gives s = 2.5 and one with Dir -1 gives s = 0.5, both
    // against a length of 3.
    const double s = e->Dir == -1 ? t1 - t : t - t0, length = std::fabs(t1 - t0);
    const auto nearEnd = [&](bool start) {
        Pnt q;
        return (start ? GetEdgStart(e, &q) : GetEdgEnd(e, &q)) && DstPnt(p, q) <= KrnZero;
    };
    // The range is half open, so a vertex between two edges is not reported by both: s = length is
    // refused here and has to be found as s near 0 on the following edge.
    if (s < -KrnRes || s >= length) return false;
    if (s < 0.0) return nearEnd(true);
    // Just short of the end the crossing stays on this edge unless p really is the end point; when
    // the end point can't be had, it stays too.
    return s < length - KrnRes || !nearEnd(false);
}

// Appends the hits of the curve on one edge and returns how many were kept. In the records made
// here Pos1 lies on the edge and Pos2 on the curve, which NearestHit relies on.
static int IscCrvEdg(const Crv* curve, Edg* e, bool anyKind, bool backward, bool plain, Lst* out) {
    if (!e->Crv) return 0;
    // Decides what happens to a hit at the curve's own start: t = 0 fails t > KrnRes and is
    // dropped, but passes t > -KrnRes when backward is set.
    const double ahead = backward ? -KrnRes : KrnRes;
    Lst found;
    const int n = plain ? IscCrvRaw(curve, e->Crv, &found) : IscCrvCrv(curve, e->Crv, &found);
    int kept = 0;
    if (n < 0) {
        // The curve runs along the edge: each end of the edge ahead on the curve is an overlap end.
        ForLst<Isc>(&found, DelIsc);
        for (const CrvPrm& end : {GetEdgStartPrm(e), GetEdgEndPrm(e)}) {
            Pnt p;
            CrvPrm u;
            if (!GetCrvPnt(e->Crv, end, &p) || !PrjPntCrv(curve, p, &u, nullptr)) continue;
            // The same cut as for crossings: an overlap end at the curve's start counts only with
            // backward set.
            if (backward ? u.T < -KrnRes : u.T < KrnRes) continue;
            Isc* r = CreIsc();
            if (!r) continue;
            r->P = p;
            r->Pos1 = end;
            r->Pos2 = u;
            r->Kind = IscOvlEnd;
            if (PutEdgIsc(out, e, nullptr, r)) ++kept;
        }
        return kept;
    }
    for (LstNod* k = found.Head; k; k = k->Next) {
        Isc* r = static_cast<Isc*>(k->Data);
        std::swap(r->Pos1, r->Pos2); // Pos1 on the edge, Pos2 on the curve
        const double t = r->Pos2.T;
        // An overlap end needs neither anyKind nor backward: it passes from t = -KrnRes on, where
        // a touch needs anyKind and has to lie past ahead.
        const bool keep = InEdgRun(e, r->Pos1.T, r->P) && ((t > ahead && (anyKind || r->Kind == IscCross)) ||
                                                           (r->Kind == IscOvlEnd && t >= -KrnRes));
        if (!keep) {
            DelIsc(r);
            continue;
        }
        if (PutEdgIsc(out, e, nullptr, r)) ++kept;
    }
    return kept;
}

// plain chooses IscCrvRaw instead of IscCrvCrv for the curve pairs; the filter on the edge's run
// is the same for both.
int IscCrvEdgs(const Crv* curve, const Lst* edges, bool anyKind, bool backward, bool plain, Lst* out) {
    int sum = 0;
    for (LstNod* n = GetLstHead(edges); n; n = n->Next)
        sum += IscCrvEdg(curve, static_cast<Edg*>(n->Data), anyKind, backward, plain, out);
    return sum;
}

int IscCrvCtr(const Crv* curve, const Ctr* ctr, bool anyKind, bool backward, Lst* out) {
    return ctr ? IscCrvEdgs(curve, ctr->Edges, anyKind, backward, true, out) : 0;
}

int IscCrvRgn(const Crv* curve, const Rgn* rgn, bool anyKind, bool backward, Lst* out) {
    int sum = 0;
    if (rgn)
        for (LstNod* n = GetLstHead(rgn->Contours); n; n = n->Next)
            sum += IscCrvCtr(curve, static_cast<const Ctr*>(n->Data), anyKind, backward, out);
    return sum;
}

// The edge's curve goes in first, so Pos1 is on the edge already and no swap is needed. A curve
// running along the edge yields nothing here, unlike in IscCrvEdg, which reports the overlap ends.
int IscEdgCrv(Edg* edge, const Crv* curve, bool plain, Lst* out) {
    if (!edge || !edge->Crv) return 0;
    Lst found;
    const int n = plain ? IscCrvRaw(edge->Crv, curve, &found) : IscCrvCrv(edge->Crv, curve, &found);
    if (n < 0) {
        ForLst<Isc>(&found, DelIsc);
        return 0;
    }
    int kept = 0;
    for (LstNod* k = found.Head; k; k = k->Next) {
        Isc* r = static_cast<Isc*>(k->Data);
        const double t = r->Pos1.T;
        // Both ends are included, with KrnRes to spare, so a hit on a vertex can come from both
        // edges that meet there. On a forward edge from 0 to 10, t = 10 is kept here, while
        // InEdgRun refuses it.
        if (t >= edge->Crv->T0.T - KrnRes && t < edge->Crv->T1.T + KrnRes) {
            if (PutEdgIsc(out, edge, nullptr, r)) ++kept;
        } else {
            DelIsc(r);
        }
    }
    return kept;
}

int IscCtrCrv(const Ctr* ctr, const Crv* curve, bool plain, Lst* out) {
    int sum = 0;
    if (ctr)
        for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next)
            sum += IscEdgCrv(static_cast<Edg*>(n->Data), curve, plain, out);
    return sum;
}

int IscCtrLstCrv(const Lst* contours, const Crv* curve, bool plain, Lst* out) {
    int sum = 0;
    for (LstNod* n = GetLstHead(contours); n; n = n->Next)
        sum += IscCtrCrv(static_cast<const Ctr*>(n->Data), curve, plain, out);
    return sum;
}

int IscCtrEdg(const Ctr* ctr, Edg* edge, Lst* out) {
    if (!ctr || !edge || !edge->Crv) return 0;
    // The list may hold records from earlier calls; remembering its tail limits the setting of B
    // to those added now.
    LstNod* last = out->Tail;
    const int n = IscCtrCrv(ctr, edge->Crv, false, out);
    for (LstNod* k = last ? last->Next : out->Head; k; k = k->Next) static_cast<EdgIsc*>(k->Data)->B = edge;
    return n;
}

// Probe lines.

// The nearest kept hit ahead of the probe's start, its point and location; the hits are freed.
static bool NearestHit(Lst* hits, Pnt* out, EdgLoc* loc) {
    // Pos2 is the parameter on the probe, so the smallest one is nearest to its start; of equal
    // ones the first found wins.
    const EdgIsc* best = nullptr;
    for (LstNod* n = hits->Head; n; n = n->Next) {
        const EdgIsc* h = static_cast<const EdgIsc*>(n->Data);
        if (!best || h->Rec->Pos2.T < best->Rec->Pos2.T) best = h;
    }
    // The results have to be copied out before the hits are freed; after that best is only
    // compared with null.
    if (best) {
        if (out) *out = best->Rec->P;
        if (loc) *loc = {best->A, best->Rec->Pos1};
    }
    ForLst<EdgIsc>(hits, DelEdgIsc);
    ClrLst(hits);
    return best != nullptr;
}

// The nearest crossing of the probe from p in the direction angle with the edges of the lists.
static bool RayEdgLsts(const Lst* const* lists, int n, const Pnt& p, double angle, Pnt* out, EdgLoc* loc) {
    Crv* probe = CreLinCrvDir(p, angle);
    if (!probe) return false;
    Lst hits;
    // Touches count as hits, but one at p itself does not, unless it is an overlap end. The hits
    // of all lists are gathered before the nearest is chosen, so the answer is the nearest over
    // every contour given.
    for (int i = 0; i < n; ++i) IscCrvEdgs(probe, lists[i], true, false, true, &hits);
    DelCrv(probe);
    return NearestHit(&hits, out, loc);
}

// Ahead, and behind: the nearest crossing of the probe turned round.
static bool RayEdgLstsBoth(const Lst* const* lists, int n, const Pnt& p, double angle, Pnt* ahead,
                           EdgLoc* aheadLoc, Pnt* behind, EdgLoc* behindLoc) {
    // Local results keep the caller's outputs untouched when only one of the two directions finds
    // a hit.
    Pnt a, b;
    EdgLoc al, bl;
    if (!RayEdgLsts(lists, n, p, angle, &a, &al) || !RayEdgLsts(lists, n, p, angle + pi, &b, &bl))
        return false;
    if (ahead) *ahead = a;
    if (aheadLoc) *aheadLoc = al;
    if (behind) *behind = b;
    if (behindLoc) *behindLoc = bl;
    return true;
}

bool RayCtrFwd(const Ctr* ctr, const Pnt& p, double angle, Pnt* out, EdgLoc* loc) {
    if (!ctr) return false;
    const Lst* lists[] = {ctr->Edges};
    return RayEdgLsts(lists, 1, p, angle, out, loc);
}

// The edge lists of the contours of a list, for one probe.
template <class F> static bool WithEdgLsts(const Lst* contours, F fn) {
    const int n = GetLstCnt(contours);
    // Room for at least one pointer, so that an empty list doesn't ask for a block of zero bytes
    // and look like a failed allocation.
    const Lst** lists = static_cast<const Lst**>(KrnAlloc(sizeof(Lst*) * (n > 0 ? n : 1)));
    if (!lists) return false;
    int i = 0;
    ForLst<Ctr>(contours, [&](Ctr* c) { lists[i++] = c->Edges; });
    const bool ok = fn(lists, n);
    KrnFree(lists);
    return ok;
}

bool RayRgnFwd(const Rgn* rgn, const Pnt& p, double angle, Pnt* out, EdgLoc* loc) {
    if (!rgn) return false;
    return WithEdgLsts(rgn->Contours,
                       [&](const Lst** lists, int n) { return RayEdgLsts(lists, n, p, angle, out, loc); });
}

bool RayCtrBoth(const Ctr* ctr, const Pnt& p, double angle, Pnt* ahead, EdgLoc* aheadLoc, Pnt* behind,
                EdgLoc* behindLoc) {
    if (!ctr) return false;
    const Lst* lists[] = {ctr->Edges};
    return RayEdgLstsBoth(lists, 1, p, angle, ahead, aheadLoc, behind, behindLoc);
}

bool RayCtrsBoth(const Lst* contours, const Pnt& p, double angle, Pnt* ahead, EdgLoc* aheadLoc, Pnt* behind,
                 EdgLoc* behindLoc) {
    return WithEdgLsts(contours, [&](const Lst** lists, int n) {
        return RayEdgLstsBoth(lists, n, p, angle, ahead, aheadLoc, behind, behindLoc);
    });
}

// Circles and edge pairs.

bool CirCtrHits(const Ctr* ctr, const Pnt& centre, double radius, Pnt* first, EdgLoc* firstLoc, Pnt* last,
                EdgLoc* lastLoc) {
    if (!ctr) return false;
    Crv* circle = CreCirCrv(centre, radius);
    if (!circle) return false;
    Lst hits;
    IscCtrCrv(ctr, circle, true, &hits);
    DelCrv(circle);
    const EdgIsc* lo = nullptr;
    const EdgIsc* hi = nullptr;
    for (LstNod* n = hits.Head; n; n = n->Next) {
        const EdgIsc* h = static_cast<const EdgIsc*>(n->Data);
        // First and last are meant in the order of positions along the contour, as CmpPos gives
        // it, and not along the circle.
        if (!lo || CmpPos(h->A, h->Rec->Pos1, lo->A, lo->Rec->Pos1) < 0) lo = h;
        if (!hi || CmpPos(h->A, h->Rec->Pos1, hi->A, hi->Rec->Pos1) > 0) hi = h;
    }
    // lo and hi are set by the same first hit, so testing lo covers both; with a single hit, first
    // and last are equal.
    if (lo) {
        if (first) *first = lo->Rec->P;
        if (firstLoc) *firstLoc = {lo->A, lo->Rec->Pos1};
        if (last) *last = hi->Rec->P;
        if (lastLoc) *lastLoc = {hi->A, hi->Rec->Pos1};
    }
    ForLst<EdgIsc>(&hits, DelEdgIsc);
    return lo != nullptr;
}

// Such an edge has no successor to report a crossing at its end, so IscEdgEdg keeps that crossing
// on a even when skipEndA is set.
static bool IsLastOfOpen(const Edg* e) {
    return e->Owner && !e->Owner->Closed && GetCtrLast(e->Owner) == e;
}

// Appends the intersections of two edges, with Pos1 on a and Pos2 on b, and returns how many were
// kept. Edges that run along each other, where IscCrvCrv answers with a negative number, give
// none.
int IscEdgEdg(Edg* a, Edg* b, bool skipEndA, bool skipEndB, Lst* out) {
    if (!a || !b || !a->Crv || !b->Crv) return 0;
    Lst found;
    const int n = IscCrvCrv(a->Crv, b->Crv, &found);
    if (n < 0) {
        ForLst<Isc>(&found, DelIsc);
        return 0;
    }
    const double endA = GetEdgEndPrm(a).T, endB = GetEdgEndPrm(b).T;
    const bool keepEndA = !skipEndA || IsLastOfOpen(a);
    int kept = 0;
    for (LstNod* k = found.Head; k; k = k->Next) {
        Isc* r = static_cast<Isc*>(k->Data);
        bool keep = true;
        // The end filters leave overlap ends alone: these mark where a shared stretch stops and
        // may well fall on an edge's end.
        if (r->Kind != IscOvlEnd) {
            if (!keepEndA && std::fabs(r->Pos1.T - endA) <= KrnRes) keep = false;
            if (skipEndB && std::fabs(r->Pos2.T - endB) <= KrnRes) keep = false;
        }
        if (!keep) {
            DelIsc(r);
            continue;
        }
        if (PutEdgIsc(out, a, b, r)) ++kept;
    }
    return kept;
}

// With both skip flags set, a crossing at a vertex is left to the edges that start there, instead
// of being reported again by those that end there.
int IscCtrCtr(const Ctr* a, const Ctr* b, Lst* out) {
    int sum = 0;
    if (!a || !b) return 0;
    for (LstNod* n = GetLstHead(a->Edges); n; n = n->Next)
        for (LstNod* m = GetLstHead(b->Edges); m; m = m->Next)
            sum += IscEdgEdg(static_cast<Edg*>(n->Data), static_cast<Edg*>(m->Data), true, true, out);
    return sum;
}

// Each pair of edges is tested once, the earlier one as a. Where the last edge of a closed contour
// meets the first, the shared point is the end of b, and skipEndB drops it.
int IscCtrSelf(const Ctr* ctr, Lst* out) {
    int sum = 0;
    if (!ctr) return 0;
    for (LstNod* n = GetLstHead(ctr->Edges); n; n = n->Next) {
        Edg* a = static_cast<Edg*>(n->Data);
        for (LstNod* m = n->Next; m; m = m->Next) {
            Edg* b = static_cast<Edg*>(m->Data);
            LstNod* before = out->Tail;
            sum += IscEdgEdg(a, b, true, true, out);
            // Only direct neighbours share a's end with b's start; the other pairs keep all that
            // IscEdgEdg reported.
            if (m != n->Next || !a->Crv || !b->Crv) continue;
            // The shared end of two consecutive edges is no crossing.
            const double endA = GetEdgEndPrm(a).T, startB = GetEdgStartPrm(b).T;
            for (LstNod* k = before ? before->Next : out->Head; k;) {
                LstNod* next = k->Next;
                EdgIsc* h = static_cast<EdgIsc*>(k->Data);
                // IscEdgEdg has dropped plain crossings within KrnRes of a's end; this wider net
                // also takes those up to ten times as far off, and overlap ends. Both positions
                // must match, so neighbours that cross again elsewhere keep that hit.
                if (std::fabs(h->Rec->Pos1.T - endA) <= 10.0 * KrnRes &&
                    std::fabs(h->Rec->Pos2.T - startB) <= 10.0 * KrnRes) {
                    DelEdgIsc(h);
                    RmvLstNod(out, k);
                    --sum;
                }
                k = next;
            }
        }
    }
    return sum;
}

// Cuts the edge to end (or start) at the position; a full circle cut across its seam gives a piece,
// which goes in before the edge.
static void CutEdgAt(Edg* e, const CrvPrm& pos, bool atEnd) {
    Edg* piece = atEnd ? SplEdgCir(e, nullptr, &pos) : SplEdgCir(e, &pos, nullptr);
    // Null or the edge itself means there is no separate piece to insert.
    if (!piece || piece == e) return;
    if (!e->Owner || !InsEdg(e->Owner, GetEdgNod(e), piece, true)) DelEdg(piece);
}

// Joins the end of a to the start of b: both edges are cut at an intersection of their curves, or,
// if there is none, a line from end to start is added to a. Contours whose end or start tangent
// can't be had are refused before anything is changed.
bool BridgeCtrs(Ctr* a, Ctr* b, bool concave) {
    Pnt p, ta, q, tb;
    Edg* ea = GetCtrLast(a);
    Edg* eb = GetCtrFirst(b);
    if (!GetEdgEndPntTan(ea, &p, &ta) || !GetEdgStartPntTan(eb, &q, &tb)) return false;
    UnitVec(ta, &ta);
    UnitVec(tb, &tb);
    // Both tangents have unit length, so c is the sine of the angle between them and its sign
    // tells which way the path turns.
    const double c = CrsVec(ta, tb);
    // With concave set, a turn to the negative side changes nothing; the answer then tells whether
    // the ends already meet.
    if (concave && c < -KrnRes) return EqPnt(p, q);
    Pnt g;
    // Near-parallel tangents would make the division by c blow up, so the midpoint of the gap
    // serves as the guess instead.
    if (std::fabs(c) > (std::fabs(ta.x) + std::fabs(ta.y)) * (std::fabs(tb.x) + std::fabs(tb.y)) * KrnRes) {
        // g is where the two tangent lines meet. With p = (0,0), ta = (1,0), q = (5,3) and tb =
        // (0,1), the cross products are 5 and 1, so s = 5 and g = (5,0).
        const double s = CrsVec({q.x - p.x, q.y - p.y}, tb) / c;
        AddMulVec(p, ta, s, &g);
    } else {
        MidPnt(p, q, &g);
    }
    Lst found;
    IscCrvRaw(ea->Crv, eb->Crv, &found);
    // Curves such as two circles can cross twice; the intersection nearest to g is taken, the one
    // closest to where the ends are heading.
    const Isc* best = nullptr;
    double bestDist = 0.0;
    for (LstNod* n = found.Head; n; n = n->Next) {
        const Isc* r = static_cast<const Isc*>(n->Data);
        const double d = DstPnt(r->P, g);
        if (!best || d < bestDist) {
            best = r;
            bestDist = d;
        }
    }
    if (best) {
        const CrvPrm pa = best->Pos1, pb = best->Pos2;
        CutEdgAt(ea, pa, true);
        CutEdgAt(eb, pb, false);
        // The cuts moved an end of each contour, so its box and closed state have to be worked out
        // again.
        UpdCtrBox(a);
        UpdCtrBox(b);
        UpdCtrClosed(a);
        UpdCtrClosed(b);
    } else if (Crv* line = CreLinCrv(p, q)) {
        // The line becomes the new last edge of a, which then ends where b starts; if a doesn't
        // take it, it is still ours to delete.
        if (!AddCrvEdg(a, line, 1, 0, true)) DelCrv(line);
    }
    ForLst<Isc>(&found, DelIsc);
    return true;
}
