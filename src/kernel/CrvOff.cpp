/*
 * Builds offsets of curves, puts loose curves in order and chains them into polyline curves.
 * OffCrv passes lines, arcs and corners to OffCrvTo and polylines to OffPcvCrvLst, which may yield
 * several pieces. Chaining first sorts the list with OrdCrvLstFn and then appends curve after
 * curve through AddCrvPcv. A polyline curve carries its range and box beside the vertex record, so
 * the functions that add or remove a vertex must move T1 along with it.
 */
#include "kernel/CrvOff.h"

#include "kernel/ArcGeo.h"
#include "kernel/Cnr.h"
#include "kernel/CrvQry.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/PcvOff.h"

#include <cmath>
#include <vector>

// The target must come in without geometry, since the corner case overwrites the pointer without
// freeing it. After a failure the target may hold geometry, which its owner still has to release,
// as OffCrv does.
bool OffCrvTo(const Crv* curve, double x, Crv* target) {
    switch (curve->Type) {
    case CrvLine:
        CpyCrvTo(curve, target);
        if (!target->Geom) return false;
        OffLinGeo(*LinOf(target), x, LinOf(target));
        UpdCrvBox(target);
        return true;
    case CrvArc:
        CpyCrvTo(curve, target);
        if (!target->Geom) return false;
        if (!OffArcGeo(*ArcOf(curve), x, ArcOf(target))) return false;
        UpdCrvBox(target);
        // An offset that collapses the arc counts as a failure although the record was written.
        return !ArcOf(target)->Degen;
    // The offset of a corner is an arc, so the target changes type and gets the full range of the
    // new record.
    case CrvCorner:
        target->Type = CrvArc;
        target->Geom = CreArcGeo();
        if (!target->Geom) return false;
        target->T0 = {0.0, 0};
        target->T1 = {1.0, 0};
        *ArcOf(target) = ArcGeo{};
        if (!OffCnr(*CnrOf(curve), x, ArcOf(target))) return false;
        UpdCrvBox(target);
        return true;
    default:
        return false;
    }
}

// Returns the number of curves appended. After a failure the remaining pieces are freed, but those
// already appended stay in the list and are counted.
int OffPcvCrvLst(const Crv* curve, double x, Lst* list) {
    if (curve->Type != CrvPoly) return 0;
    // Without a real distance the curve is copied with its range; otherwise the whole polyline is
    // offset, whatever the range says.
    if (std::fabs(x) <= KrnZero) {
        Crv* copy = CpyCrv(curve);
        if (copy && AddLstTail(list, copy)) return 1;
        DelCrv(copy);
        return 0;
    }
    Lst* pieces = OffPcv(*PcvOf(curve), x);
    if (!pieces) return 0;
    int added = 0;
    bool failed = false;
    ForLst<Pcv>(pieces, [&](Pcv* pcv) {
        Crv* c = failed ? nullptr : CreCrv();
        if (!c) {
            failed = true;
            DelPcv(pcv);
            return;
        }
        const int n = GetPcvVtxCnt(*pcv);
        c->Type = CrvPoly;
        c->Geom = pcv;
        c->T0 = {0.0, 0};
        // T counts vertices and J segments, both from 0: 5 vertices have 4 segments, so the end is
        // T = 4 in segment 3.
        c->T1 = {static_cast<double>(n - 1), n - 2};
        UpdCrvBox(c);
        if (!AddLstTail(list, c)) {
            failed = true;
            DelCrv(c);
            return;
        }
        ++added;
    });
    // Only the list goes; each polyline in it now belongs to a curve or has been freed.
    DelLst(pieces);
    return added;
}

// For a polyline the offset must come out as exactly one piece. If it splits or vanishes, the
// pieces are deleted and the result is null; OffCrvLst accepts several.
Crv* OffCrv(const Crv* curve, double x) {
    if (curve->Type == CrvPoly) {
        Lst pieces;
        if (OffPcvCrvLst(curve, x, &pieces) == 1 && pieces.Count == 1)
            return static_cast<Crv*>(pieces.Head->Data);
        ForLst<Crv>(&pieces, DelCrv);
        return nullptr;
    }
    Crv* target = CreCrv();
    if (!target) return nullptr;
    if (!OffCrvTo(curve, x, target)) {
        DelCrv(target);
        return nullptr;
    }
    return target;
}

int OffCrvLst(const Crv* curve, double x, Lst* list) {
    if (curve->Type == CrvPoly) return OffPcvCrvLst(curve, x, list);
    Crv* c = OffCrv(curve, x);
    if (c && AddLstTail(list, c)) return 1;
    DelCrv(c);
    return 0;
}

// Writes the offset point and its first n derivatives to out[0..n]. The normal contains C', so one
// derivative more than n is needed from the curve. It points to the right of travel: on a
// counter-clockwise circle of radius 5 with C = (5,0), C' = (0,5) and x = 2, the point is (7,0)
// and the first derivative (0,7).
bool EvlCrvOff(const Crv* curve, const CrvPrm& pos, int n, double x, Pnt* out) {
    std::vector<Pnt> c(n + 2);
    if (!EvlCrv(curve, pos, n + 1, c.data())) return false;
    const double speed = LenVec(c[1]);
    // Where the curve stands still there is no normal, and the divisions by speed below would
    // fail.
    if (speed <= KrnRes) return false;
    std::vector<double> bin((n + 1) * (n + 1));
    BinTbl(n + 1, bin.data());
    auto binom = [&](int i, int j) { return bin[i * (n + 1) + j]; };
    // The speed s = |C'| and its derivatives from s^2 = C' . C'.
    std::vector<double> s(n + 1);
    s[0] = speed;
    for (int j = 1; j <= n; ++j) {
        double sum = 0.0;
        for (int k = 0; k <= j; ++k) sum += binom(j, k) * DotVec(c[k + 1], c[j - k + 1]);
        // The product rule gives s[j] twice, times the speed, at k = 0 and k = j; the terms
        // between are known from lower orders and move to the other side.
        for (int k = 1; k < j; ++k) sum -= binom(j, k) * s[k] * s[j - k];
        s[j] = sum / (2.0 * speed);
    }
    // The unit normal N from N s = (C'.y, -C'.x).
    std::vector<Pnt> nrm(n + 1);
    for (int i = 0; i <= n; ++i) {
        Pnt v{c[i + 1].y, -c[i + 1].x};
        // The same rule on N s, solved for the highest derivative of N; this needs the lower ones,
        // hence the ascending order.
        for (int j = 0; j < i; ++j) {
            v.x -= binom(i, j) * s[i - j] * nrm[j].x;
            v.y -= binom(i, j) * s[i - j] * nrm[j].y;
        }
        nrm[i] = {v.x / speed, v.y / speed};
    }
    for (int i = 0; i <= n; ++i) out[i] = {c[i].x + x * nrm[i].x, c[i].y + x * nrm[i].y};
    return true;
}

// The case n = 0 of EvlCrvOff without its tables, with the same side for positive x.
bool GetCrvOffPnt(const Crv* curve, const CrvPrm& pos, double x, Pnt* out) {
    Pnt c[2];
    if (!EvlCrv(curve, pos, 1, c)) return false;
    const double speed = LenVec(c[1]);
    if (speed <= KrnRes) return false;
    SetPnt(c[0].x + x * c[1].y / speed, c[0].y - x * c[1].x / speed, out);
    return true;
}

// Grows a chain from the first curve, each time adding the remaining curve that lies nearest to
// either free end. The source list is emptied. Curves are reordered but not reversed, so a
// neighbour may run against the chain. Every step scans all that remain, so the time grows with
// the square of the count.
Lst* OrdCrvLstFn(Lst* list, CrvEndFn startFn, CrvEndFn endFn, bool endsOnly, Lst* out, double* gap,
                 Crv** before, Crv** after) {
    if (!out) out = CreLst();
    if (!out) return nullptr;
    Lst temp;
    Lst* source = list;
    // When the result goes into the same list, the curves wait in a temporary one, so that reading
    // and writing do not mix.
    if (out == list) {
        CatLst(&temp, list);
        source = &temp;
    }
    double largest = 0.0;
    Crv* previous = nullptr;
    Pnt s, e;
    if (LstNod* first = GetLstHead(source)) {
        previous = static_cast<Crv*>(first->Data);
        startFn(previous, &s);
        endFn(previous, &e);
        AddLstTail(out, previous);
        RmvLstNod(source, first);
    }
    while (GetLstCnt(source) > 0) {
        LstNod* best = nullptr;
        double bestDist = 0.0;
        bool atHead = false;
        Pnt newEnd;
        for (LstNod* n = source->Head; n; n = n->Next) {
            Pnt cs, ce;
            startFn(static_cast<Crv*>(n->Data), &cs);
            endFn(static_cast<Crv*>(n->Data), &ce);
            const struct {
                double dist;
                bool head;
                Pnt end;
                bool allowed;
            } proposals[4] = {{DstPnt(e, cs), false, ce, true},
                              {DstPnt(s, ce), true, cs, true},
                              {DstPnt(e, ce), false, cs, !endsOnly},
                              {DstPnt(s, cs), true, ce, !endsOnly}};
            for (const auto& p : proposals) {
                // Only a strictly smaller distance replaces the best, so on a tie the earlier
                // curve and the unreversed fit win.
                if (!p.allowed || (best && p.dist >= bestDist)) continue;
                best = n;
                bestDist = p.dist;
                atHead = p.head;
                newEnd = p.end;
            }
        }
        auto* chosen = static_cast<Crv*>(best->Data);
        // The two curves are reported only for a gap above 0, so the caller should set both
        // pointers beforehand.
        if (bestDist > largest) {
            largest = bestDist;
            if (before) *before = previous;
            if (after) *after = chosen;
        }
        if (atHead) {
            InsLstAft(out, nullptr, chosen);
            s = newEnd;
        } else {
            AddLstTail(out, chosen);
            e = newEnd;
        }
        RmvLstNod(source, best);
        previous = chosen;
    }
    if (gap) *gap = largest;
    return out;
}

Lst* OrdCrvLst(Lst* list, CrvEndFn start, CrvEndFn end, bool endsOnly, Lst* out) {
    return OrdCrvLstFn(list, start, end, endsOnly, out, nullptr, nullptr, nullptr);
}

// Sorts a copy, so the order of the caller's list stays. Fewer than two curves give 0.
double GetCrvLstGap(const Lst* list, CrvEndFn start, CrvEndFn end, Crv** before, Crv** after) {
    Lst copy;
    CpyLst(list, &copy);
    double gap = 0.0;
    OrdCrvLstFn(&copy, start, end, false, &copy, &gap, before, after);
    return gap;
}

// Index i counts from the first segment of the range, not of the polyline. With a range from T =
// 2.25 in segment 2 to T = 4.5 in segment 4, i = 0 is segment 2 from 0.25 on, i = 2 is segment 4
// up to 0.5, and i = 3 gives null.
Crv* GetPcvCrvPiece(const Crv* curve, int i) {
    if (curve->Type != CrvPoly) return nullptr;
    const int k = i + curve->T0.J;
    if (k > curve->T1.J) return nullptr;
    Pnt start, end;
    double bulge;
    if (!GetPcvSegEnds(*PcvOf(curve), k, &start, &end, &bulge)) return nullptr;
    const bool arc = std::fabs(bulge) > KrnRes;
    Crv* piece = arc ? CreArcCrvBlg(start, end, bulge) : CreLinCrv(start, end);
    if (!piece) return nullptr;
    // The ends keep the polyline's range; the box stays that of the whole segment.
    if (k == curve->T0.J) piece->T0.T = curve->T0.T - curve->T0.J;
    if (k == curve->T1.J) {
        piece->T1.T = curve->T1.T - curve->T1.J;
        if (!arc && piece->T1.T < 1.0 - KrnRes) piece->T1.J = 1;
    }
    return piece;
}

// Stops at the first null piece, be it the end of the range or a lack of memory, so the list may
// be incomplete. The polyline itself is not changed.
Lst* SplPcvCrv(const Crv* curve, Lst* list) {
    if (curve->Type != CrvPoly) return nullptr;
    if (!list) list = CreLst();
    if (!list) return nullptr;
    for (int i = 0;; ++i) {
        Crv* piece = GetPcvCrvPiece(curve, i);
        if (!piece) break;
        if (!AddLstTail(list, piece)) {
            DelCrv(piece);
            break;
        }
    }
    return list;
}

// Advances the end of a polyline curve by one appended vertex and widens its box.
static Crv* Appended(Crv* curve, Pcv* result) {
    // Without a new vertex, range and box must stay as they are. The step of 1 below relies on the
    // range reaching to the polyline's last vertex.
    if (!result) return nullptr;
    curve->T1.T += 1.0;
    curve->T1.J += 1;
    BoxAddPcvLast(*result, &curve->Box);
    return curve;
}

Crv* AddBlgSegPcv(Crv* curve, const Pnt& start, const Pnt& end, double bulge, double tol) {
    if (curve->Type != CrvPoly) return nullptr;
    return Appended(curve, AddPcvSegNear(PcvOf(curve), start, end, bulge, tol));
}

// Null means either that the piece has no form as a bulge segment or that it could not be
// appended; ChnCrvPcvLst starts a new chain in both cases.
Crv* AddCrvPcv(Crv* curve, const Crv* piece, double tol) {
    Pnt start, end;
    double bulge;
    if (!GetCrvBlgSeg(piece, &start, &end, &bulge)) return nullptr;
    return AddBlgSegPcv(curve, start, end, bulge, tol);
}

// The input list is reordered in place but keeps its curves; the chains are new curves.
Lst* ChnCrvPcvLst(Lst* curves, double tol, Lst* out) {
    if (!out) out = CreLst();
    if (!out) return nullptr;
    OrdCrvLst(curves, GetCrvStart, GetCrvEnd, false, curves);
    Crv* chain = nullptr;
    for (LstNod* n = GetLstHead(curves); n; n = n->Next) {
        auto* c = static_cast<Crv*>(n->Data);
        if (chain && AddCrvPcv(chain, c, tol)) continue;
        if (chain) AddLstTail(out, chain);
        Pnt start;
        GetCrvStart(c, &start);
        chain = CrePcvCrv1(start);
        // The chains finished so far are still returned.
        if (!chain) return out;
        AddCrvPcv(chain, c, tol);
    }
    if (chain) AddLstTail(out, chain);
    return out;
}

// Makes one chain only: the first curve that cannot be appended ends it, and the curves after it
// are left out without notice.
Crv* ChnCrvPcv(Lst* curves, double tol) {
    OrdCrvLst(curves, GetCrvStart, GetCrvEnd, false, curves);
    Crv* first = static_cast<Crv*>(GetLstHeadData(curves));
    if (!first) return nullptr;
    Pnt start;
    GetCrvStart(first, &start);
    Crv* chain = CrePcvCrv1(start);
    if (!chain) return nullptr;
    for (LstNod* n = curves->Head; n; n = n->Next)
        if (!AddCrvPcv(chain, static_cast<Crv*>(n->Data), tol)) break;
    return chain;
}

// This and the wrappers down to AddPcvCrvTanLin return null for a curve that is no polyline and
// otherwise let Appended keep the range and box in step with the new vertex.
Crv* AddPcvCrvArc3(Crv* curve, const Pnt& via, const Pnt& end) {
    return curve->Type == CrvPoly ? Appended(curve, AddPcvArc3Pnt(PcvOf(curve), via, end)) : nullptr;
}

Crv* AddPcvCrvArcCen(Crv* curve, const Pnt& centre, const Pnt& end) {
    return curve->Type == CrvPoly ? Appended(curve, AddPcvArcCen(PcvOf(curve), centre, end)) : nullptr;
}

Crv* AddPcvCrvTanArc(Crv* curve, const Pnt& end) {
    return curve->Type == CrvPoly ? Appended(curve, AddPcvTanArc(PcvOf(curve), end)) : nullptr;
}

Crv* AddPcvCrvArcTan(Crv* curve, const Pnt& end, const Pnt& dir) {
    return curve->Type == CrvPoly ? Appended(curve, AddPcvArcTan(PcvOf(curve), end, dir)) : nullptr;
}

Crv* AddPcvCrvLin(Crv* curve, const Pnt& p) {
    return curve->Type == CrvPoly ? Appended(curve, AddPcvLin(PcvOf(curve), p)) : nullptr;
}

Crv* AddPcvCrvTanLin(Crv* curve, const Pnt& p) {
    return curve->Type == CrvPoly ? Appended(curve, AddPcvTanLin(PcvOf(curve), p)) : nullptr;
}

// The box is not shrunk, so it may be larger than what remains.
Crv* DelPcvCrvLast(Crv* curve) {
    if (curve->Type != CrvPoly || !DelPcvLast(PcvOf(curve))) return nullptr;
    curve->T1.T -= 1.0;
    curve->T1.J -= 1;
    return curve;
}

// Closing adds a segment, hence the longer range. The curve is returned in any case, so the result
// does not tell whether it was closed.
Crv* ClsPcvCrv(Crv* curve) {
    if (curve->Type == CrvPoly && ClsPcv(PcvOf(curve))) {
        curve->T1.T += 1.0;
        curve->T1.J += 1;
    }
    return curve;
}
