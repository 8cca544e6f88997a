// Intersection records and the intersections of curves: the generic dispatch, the driver with
// options and the polyline routines.

#include "kernel/ArcGeo.h"
#include "kernel/Crv.h"
#include "kernel/Isc.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnPrn.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"
#include "kernel/Pcv.h"

#include <algorithm>
#include <cmath>
#include <utility>

// No constructor runs on the memory, so the defaults in Isc, such as Kind = IscCross, are not set
// here. The caller must assign the whole record, as AppendIsc does.
Isc* CreIsc() {
    return static_cast<Isc*>(KrnAlloc(sizeof(Isc)));
}

void DelIsc(Isc* isc) {
    KrnFree(isc);
}

// The list node holds only the pointer, so when AddLstTail fails the record has no owner and is
// freed here. Null therefore means that nothing was added.
static Isc* AppendIsc(Lst* list, const Isc& value) {
    Isc* isc = CreIsc();
    if (!isc) return nullptr;
    *isc = value;
    if (!AddLstTail(list, isc)) {
        DelIsc(isc);
        return nullptr;
    }
    return isc;
}

bool AddIsc(Lst* list, const CrvPrm& pos1, const CrvPrm& pos2, const Pnt& p, double err, int kind,
            unsigned char mark) {
    for (LstNod* n = GetLstTail(list); n; n = n->Prev) {
        auto* r = static_cast<Isc*>(n->Data);
        // A contact of higher order fixes its parameter less sharply.
        const int k = std::max(r->Kind, kind);
        // Near a double root a small error in value moves the parameter by about its square root.
        // With a KrnRes of 1e-8, two crossings merge within 1e-8, but a pair with a contact of
        // order 2 merges within 1e-4. Overlap kinds are negative, so two of them use plain KrnRes.
        const double tol = k <= 1 ? KrnRes : k == 2 ? std::sqrt(KrnRes) : std::pow(KrnRes, 1.0 / k);
        if (std::fabs(r->Pos1.T - pos1.T) > tol || std::fabs(r->Pos2.T - pos2.T) > tol) continue;
        // The old values stay when the errors are equal. The curve routines below all pass an
        // error of 0, so among their records only an overlap end meeting a crossing or contact
        // overwrites anything.
        if (!((kind >= 0 || r->Kind <= 0) && err >= r->Err)) {
            r->P = p;
            r->Err = err;
            r->Pos1 = pos1;
            r->Pos2 = pos2;
            r->Kind = kind;
        }
        // False covers both a merge and a failed allocation. Callers count only the true results,
        // so their count is the number of new records at the tail, which ForLastIsc and its users
        // depend on.
        return false;
    }
    return AppendIsc(list, {p, err, pos1, pos2, kind, mark}) != nullptr;
}

// Calls fn on each of the last n records of the list, from the tail backwards, with its node.
template <class F> static void ForLastIsc(Lst* list, int n, F fn) {
    LstNod* node = GetLstTail(list);
    for (int i = 0; i < n && node; ++i) {
        // The previous node is read before fn runs, because fn may remove the current node from
        // the list.
        LstNod* prev = node->Prev;
        fn(static_cast<Isc*>(node->Data), node);
        node = prev;
    }
}

void SwpIscSide(Lst* list, int n) {
    ForLastIsc(list, n, [](Isc* r, LstNod*) { std::swap(r->Pos1, r->Pos2); });
}

// Removes only crossings and contacts; overlap ends stay, since they come in pairs. Both the
// segment index and the parameter must match the end. The caller has to subtract the result from
// its count, or a later walk over the last n records would reach into older ones.
int DelIscAtEnd(const CrvPrm& end, int side, Lst* list, int n) {
    int removed = 0;
    ForLastIsc(list, n, [&](Isc* r, LstNod* node) {
        const CrvPrm& pos = side == 1 ? r->Pos1 : r->Pos2;
        if (pos.J != end.J || r->Kind <= 0 || std::fabs(pos.T - end.T) > KrnRes) return;
        DelIsc(r);
        RmvLstNod(list, node);
        ++removed;
    });
    return removed;
}

bool AddPcvIsc(double t1, int j1, double t2, int j2, const Pnt& p, int kind, int n, Lst* list) {
    bool same = false;
    ForLastIsc(list, n, [&](Isc* r, LstNod*) {
        // A match on either parameter is enough. A crossing at the vertex between segments 0 and 1
        // is found as 0 + 1.0 and as 1 + 0.0, both 1. On a full circle the start point comes as 0
        // from the first half and as 2 from the second, and only the equal polyline parameter
        // shows that it is one point.
        if (same || (std::fabs(r->Pos1.T - t1) > KrnZero && std::fabs(r->Pos2.T - t2) > KrnZero)) return;
        same = true;
        // An overlap end found at a known point takes over its kind, so the coincidence is not
        // lost behind a plain crossing.
        if (kind < 0) r->Kind = kind;
    });
    if (same) return false;
    return AppendIsc(list, {p, 0.0, {t1, j1}, {t2, j2}, kind, 0}) != nullptr;
}

namespace {

// Calls fn(run, k) for every run of a polyline, k being the segments before it.
template <class F> void ForPcvRuns(const Pcv& p, F fn) {
    int k = 0;
    auto visit = [&](const PcvRun& run) {
        fn(run, k);
        // A run of n points has n - 1 segments, and an empty or single-point run adds none. Runs
        // of 4 and 3 points get k = 0 and k = 3, so segment numbers continue through the whole
        // polyline.
        k += run.Count > 1 ? run.Count - 1 : 0;
    };
    visit(p);
    ForLst<PcvRun>(p.More, [&](PcvRun* run) { visit(*run); });
}

int SegCnt(const PcvRun& run) {
    return run.Count > 1 ? run.Count - 1 : 0;
}

// The segments of two runs against each other; self drops the shared vertices of one run.
int IscRunRun(const PcvRun& r1, int k1, const PcvRun& r2, int k2, bool self, Lst* list) {
    int added = 0;
    for (int i = 0; i < SegCnt(r1); ++i) {
        const BlgSeg s1 = GetRunSeg(r1, i);
        // Within one run each pair of segments is taken once, and no segment is tested against
        // itself.
        for (int j = self ? i + 1 : 0; j < SegCnt(r2); ++j) {
            const BlgSeg s2 = GetRunSeg(r2, j);
            IscRes res[IscResMax];
            int n = IscBlgBlg(s1, s2, res);
            // A negative result means that both segments lie on one carrier. The ends of the
            // common stretch are then looked up, except within a single run, where such pairs give
            // nothing.
            if (n < 0) n = self ? 0 : OvlBlgBlg(s1, s2, res);
            for (int r = 0; r < n; ++r) {
                // The whole part counts the segments before the hit and the fraction is the place
                // on the segment: k1 = 3, i = 1 and a local 0.25 give 4.25 with index 4.
                const double t1 = k1 + i + res[r].T1, t2 = k2 + j + res[r].T2;
                // Neighbouring segments of one run always meet at their common vertex, where both
                // parameters are equal, for example 0 + 1.0 and 1 + 0.0. That is no
                // self-intersection.
                if (self && std::fabs(t1 - t2) <= KrnZero) continue;
                if (AddPcvIsc(t1, k1 + i, t2, k2 + j, res[r].P, res[r].Kind, added, list)) ++added;
            }
        }
    }
    return added;
}

} // namespace

int IscPcvPcv(const Pcv& p1, const Pcv& p2, Lst* list) {
    int total = 0;
    ForPcvRuns(p1, [&](const PcvRun& r1, int k1) {
        ForPcvRuns(p2, [&](const PcvRun& r2, int k2) { total += IscRunRun(r1, k1, r2, k2, false, list); });
    });
    return total;
}

int IscPcvSelf(const Pcv& p, Lst* list) {
    int total = 0;
    int index1 = 0;
    ForPcvRuns(p, [&](const PcvRun& r1, int k1) {
        int index2 = 0;
        ForPcvRuns(p, [&](const PcvRun& r2, int k2) {
            // Each pair of runs is taken once: three runs give six pairs, three of them a run with
            // itself. Different runs share no vertex by construction, so they are treated like two
            // separate polylines and their overlaps are reported.
            if (index2 >= index1) total += IscRunRun(r1, k1, r2, k2, index1 == index2, list);
            ++index2;
        });
        ++index1;
    });
    return total;
}

int IscPcvLin(const Pcv& p, const LinGeo& line, Lst* list) {
    int added = 0;
    ForPcvRuns(p, [&](const PcvRun& run, int k) {
        for (int i = 0; i < SegCnt(run); ++i) {
            IscRes res[IscResMax];
            const int n = IscBlgLin(GetRunSeg(run, i), line, res);
            // A negative n, for a segment on the line's own carrier, skips this loop, so such a
            // segment adds no records itself. The index on the line is 1, the same value JOf gives
            // for lines.
            for (int r = 0; r < n; ++r)
                if (AddPcvIsc(k + i + res[r].T1, k + i, res[r].T2, 1, res[r].P, res[r].Kind, added, list))
                    ++added;
        }
    });
    return added;
}

int IscPcvArc(const Pcv& p, const ArcGeo& arc, bool full, Lst* list) {
    BlgSeg halves[2] = {arc, arc};
    // With full set, the complement of the arc is tested as well, which covers the whole circle.
    // Hits on the arc get parameters 0..1 and hits on the complement 1..2, so a local 0.25 on the
    // complement becomes 1.25 with index 1.
    const int count = full && CplBlg(arc, &halves[1]) ? 2 : 1;
    int added = 0;
    ForPcvRuns(p, [&](const PcvRun& run, int k) {
        for (int i = 0; i < SegCnt(run); ++i) {
            const BlgSeg seg = GetRunSeg(run, i);
            for (int h = 0; h < count; ++h) {
                IscRes res[IscResMax];
                int n = IscBlgBlg(seg, halves[h], res);
                if (n < 0) n = OvlBlgBlg(seg, halves[h], res);
                for (int r = 0; r < n; ++r)
                    if (AddPcvIsc(k + i + res[r].T1, k + i, h + res[r].T2, h, res[r].P, res[r].Kind, added,
                                  list))
                        ++added;
            }
        }
    });
    return added;
}

int IscCrvSelf(const Crv* curve, Lst* list) {
    if (curve->Type != CrvPoly) return 0;
    // The second position is always on the later segment, so the closing point has the end
    // parameter on side 2, the side cleared below.
    int n = IscPcvSelf(*PcvOf(curve), list);
    // A closed polyline meets itself where it ends, at its start: that is no crossing.
    if (IsCrvClosed(curve)) n -= DelIscAtEnd(curve->T1, 2, list, n);
    return n;
}

// For an arc this is the half of the circle: 0.4 gives 0 and 1.25 gives 1.
static int JOf(const Crv* c, double t) {
    return c->Type == CrvLine ? 1 : static_cast<int>(t);
}

// Moves every node of from to the end of to.
static void MoveAll(Lst* from, Lst* to) {
    CatLst(to, from);
}

int IscCrvRaw(const Crv* c1, const Crv* c2, Lst* list) {
    if (c1 == c2) return IscCrvSelf(c1, list);
    // Results are collected apart from the caller's records, so merging, swapping and deleting
    // here cannot touch what the list already holds.
    Lst temp;
    const int t1 = c1->Type, t2 = c2->Type;
    const bool simple1 = t1 == CrvLine || t1 == CrvArc, simple2 = t2 == CrvLine || t2 == CrvArc;
    int n = 0;
    if (t1 == CrvPoly && simple2) {
        n = t2 == CrvLine ? IscPcvLin(*PcvOf(c1), *LinOf(c2), &temp)
                          : IscPcvArc(*PcvOf(c1), *ArcOf(c2), true, &temp);
    } else if (simple1 && t2 == CrvPoly) {
        n = t1 == CrvLine ? IscPcvLin(*PcvOf(c2), *LinOf(c1), &temp)
                          : IscPcvArc(*PcvOf(c2), *ArcOf(c1), true, &temp);
        // The polyline routines put the polyline on the first side, but here it is c2. The swap
        // must come before the deletion, which looks for c2 on side 2.
        SwpIscSide(&temp, n);
        if (IsCrvClosed(c2)) n -= DelIscAtEnd(c2->T1, 2, &temp, n);
    } else if (t1 == CrvPoly && t2 == CrvPoly) {
        n = IscPcvPcv(*PcvOf(c1), *PcvOf(c2), &temp);
        if (IsCrvClosed(c1)) n -= DelIscAtEnd(c1->T1, 1, &temp, n);
        if (IsCrvClosed(c2)) n -= DelIscAtEnd(c2->T1, 2, &temp, n);
    } else if (simple1 && simple2) {
        IscRes res[IscResMax];
        int m = IscCrvPrm(c1, c2, res);
        // Negative codes go straight to the caller with nothing appended; IscCrvCrv takes -1 as
        // the sign to look for an overlap.
        if (m < 0) return m;
        // The seam point of an arc that ends at the seam belongs to the end of its range.
        auto seam = [](const Crv* c) {
            // An arc over 0.5..2 contains the seam only as 2, so a hit reported at 0 would later
            // fail the range test. A full circle from 0 to 2 keeps its 0.
            return c->Type == CrvArc && c->T0.T > KrnRes && c->T1.T >= 2.0 - KrnRes;
        };
        for (int i = 0; i < m; ++i) {
            if (seam(c1) && std::fabs(res[i].T1) <= KrnZero) res[i].T1 = 2.0;
            if (seam(c2) && std::fabs(res[i].T2) <= KrnZero) res[i].T2 = 2.0;
        }
        // Done after the seam change, which can upset the order: hits at 0 and 1.5 become 2 and
        // 1.5 and are exchanged, so that they run ascending along c1.
        if (c1->Type == CrvArc && m == 2 && res[1].T1 < res[0].T1) std::swap(res[0], res[1]);
        for (int i = 0; i < m; ++i)
            if (AddIsc(&temp, {res[i].T1, JOf(c1, res[i].T1)}, {res[i].T2, JOf(c2, res[i].T2)}, res[i].P, 0.0,
                       res[i].Kind, res[i].Mark))
                ++n;
    }
    MoveAll(&temp, list);
    return n;
}

// Adds overlap results straight to the caller's list.
static int AddOvl(const Crv* c1, const Crv* c2, const IscRes* res, int m, Lst* list) {
    int added = 0;
    for (int i = 0; i < m; ++i)
        if (AddIsc(list, {res[i].T1, JOf(c1, res[i].T1)}, {res[i].T2, JOf(c2, res[i].T2)}, res[i].P, 0.0,
                   res[i].Kind, 0))
            ++added;
    return added;
}

int OvlLinCrv(const Crv* c1, const Crv* c2, Lst* list) {
    IscRes res[IscResMax];
    const int m = OvlLinGeo(*LinOf(c1), c1->T0.T, c1->T1.T, *LinOf(c2), c2->T0.T, c2->T1.T, res);
    return AddOvl(c1, c2, res, m, list);
}

int OvlArcCrv(const Crv* c1, const Crv* c2, Lst* list) {
    IscRes res[IscResMax];
    const int m = OvlArcGeo(*ArcOf(c1), c1->T0.T, c1->T1.T, *ArcOf(c2), c2->T0.T, c2->T1.T, res);
    return AddOvl(c1, c2, res, m, list);
}

int IscCrvCrv(const Crv* c1, const Crv* c2, Lst* list) {
    if (c1 == c2) return IscCrvSelf(c1, list);
    if (!BoxOvl(c1->Box, c2->Box)) return 0;
    const int n = IscCrvRaw(c1, c2, list);
    if (n == -1 && c1->Type == CrvLine && c2->Type == CrvLine) return OvlLinCrv(c1, c2, list);
    if (n == -1 && c1->Type == CrvArc && c2->Type == CrvArc) return OvlArcCrv(c1, c2, list);
    if (n < 0) return n;
    int removed = 0;
    // IscCrvRaw works on whole carriers, so hits outside either curve's range are dropped here,
    // with KrnRes of slack so that hits at the ends survive. Only the n new records are examined.
    ForLastIsc(list, n, [&](Isc* r, LstNod* node) {
        const bool in1 = r->Pos1.T >= c1->T0.T - KrnRes && r->Pos1.T <= c1->T1.T + KrnRes;
        const bool in2 = r->Pos2.T >= c2->T0.T - KrnRes && r->Pos2.T <= c2->T1.T + KrnRes;
        if (in1 && in2) return;
        DelIsc(r);
        RmvLstNod(list, node);
        ++removed;
    });
    return n - removed;
}

// The pair routines take the ranges themselves, so no filtering follows. Pairs with a polyline go
// to IscCrvCrv, where joint has no effect.
int IscCrvOpt(const Crv* c1, const Crv* c2, bool /*adjacent*/, bool joint, Lst* list) {
    if (c1 == c2) return IscCrvSelf(c1, list);
    if (!BoxOvl(c1->Box, c2->Box)) return 0;
    IscRes res[IscResMax];
    int m = 0;
    const double a = c1->T0.T, b = c1->T1.T, c = c2->T0.T, d = c2->T1.T;
    if (c1->Type == CrvLine && c2->Type == CrvLine) {
        m = IscLinLinRng(*LinOf(c1), a, b, *LinOf(c2), c, d, joint, res);
    } else if (c1->Type == CrvLine && c2->Type == CrvArc) {
        m = IscLinArcRng(*LinOf(c1), a, b, *ArcOf(c2), c, d, res);
    } else if (c1->Type == CrvArc && c2->Type == CrvLine) {
        // The routine wants the line first, so curves and ranges are passed in exchanged order and
        // the parameters are swapped back afterwards.
        m = IscLinArcRng(*LinOf(c2), c, d, *ArcOf(c1), a, b, res);
        for (int i = 0; i < m; ++i) std::swap(res[i].T1, res[i].T2);
    } else if (c1->Type == CrvArc && c2->Type == CrvArc) {
        m = IscArcArcRng(*ArcOf(c1), a, b, *ArcOf(c2), c, d, joint, res);
    } else {
        return IscCrvCrv(c1, c2, list);
    }
    return AddOvl(c1, c2, res, m, list);
}

void DmpIsc(const Isc& isc, std::FILE* file) {
    PrnStr(file, "\n");
    if (isc.Kind < 0) PrnStr(file, "Coincident segments\n");
    PrnStr(file, "t1 = ");
    PrnDbl(file, isc.Pos1.T);
    PrnStr(file, "\tj1 = ");
    PrnInt(file, isc.Pos1.J);
    PrnStr(file, "\tt2 = ");
    PrnDbl(file, isc.Pos2.T);
    PrnStr(file, "\tj2 = ");
    PrnInt(file, isc.Pos2.J);
    PrnStr(file, "\npt\t");
    PrnPnt(file, isc.P);
    PrnStr(file, "\t, dist = \t");
    PrnDbl(file, isc.Err);
    PrnStr(file, "\n");
    // At a root of odd order the curves change sides, at one of even order they only touch, so a
    // contact of order 3 is printed as transversal.
    if (isc.Kind > 0) PrnStr(file, isc.Kind % 2 ? "Transversal intersection\n" : "Tangential intersection\n");
}
