/*
 * Builds the offset of a polyline at distance d as a list of separate chains. OffPcv handles each
 * run by itself; OffPcvRunLst calls OffPcvRun repeatedly, each call producing one chain and
 * returning how far it got, so that the next starts where the last broke off. At each vertex the
 * neighbouring offset segments are joined directly, trimmed to their crossing or linked by an arc.
 * The distance is divided by, so it must not be zero.
 */
#include "kernel/PcvOff.h"

#include "kernel/ArcGeo.h"
#include "kernel/Isc.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"

#include <cmath>

// Returns 1 when both were trimmed, -3 without a crossing, -1 or -2 when nothing of a or b would
// remain, and 0 when two crossings give no clear choice. Unless it returns 1, both segments are
// unchanged.
int TrimBlgPair(BlgSeg* a, BlgSeg* b) {
    IscRes r[IscResMax];
    const int n = IscBlgBlg(*a, *b, r);
    if (n < 1) return -3;
    int k = 0;
    if (n == 2) {
        // Take the crossing that is later on a and earlier on b, as it cuts least from both: of
        // (0.3, 0.6) and (0.8, 0.2) the second.
        if (r[1].T1 > r[0].T1 && r[1].T2 < r[0].T2)
            k = 1;
        else if (!(r[1].T1 <= r[0].T1 && r[1].T2 >= r[0].T2))
            return 0;
    }
    if (r[k].T1 <= KrnRes) return -1;
    if (r[k].T2 >= 1.0 - KrnRes) return -2;
    SubBlg(*a, 0.0, r[k].T1, a);
    SubBlg(*b, r[k].T2, 1.0, b);
    return 1;
}

Pnt* OffBlgStart(const BlgSeg& seg, double d, Pnt* out) {
    Pnt t, u;
    BlgStartTan(seg, &t);
    if (!UnitVec(t, &u)) return SetPnt(seg.X0, seg.Y0, out);
    // A positive d lies to the right of travel: heading (1,0) with d = 2 moves the start by
    // (0,-2). A segment without direction keeps its start.
    return SetPnt(seg.X0 + d * u.y, seg.Y0 - d * u.x, out);
}

namespace {

int Sign(double x) {
    return x > 0.0 ? 1 : x < 0.0 ? -1 : 0;
}

// Trims the last segment of the output and s back to their crossing.
int TrimLast(Pcv* out, BlgSeg* s) {
    BlgSeg last = GetRunSeg(*out, out->Count - 2);
    const int r = TrimBlgPair(&last, s);
    if (r == 1) PutRunSeg(out, out->Count - 2, last);
    return r;
}

} // namespace

int OffPcvRun(const PcvRun& run, int a, double d, Pcv* out) {
    const int m = run.Count - a;
    if (m < 2) return m;
    Pnt start;
    OffBlgStart(GetRunSeg(run, a), d, &start);
    if (!AddRunVtx(out, start, 0.0)) return 0;
    for (int i = 0; i + 1 < m; ++i) {
        BlgSeg s;
        if (!OffArcVal(GetRunSeg(run, a + i), d, &s)) continue; // collapsed: joined across
        if (out->Count == 1) {
            // Nothing to join to yet (the segments before collapsed): the output starts here.
            out->Vtx[0] = s.X0;
            out->Vtx[1] = s.Y0;
            if (!AddRunSeg(out, &s)) return i;
            continue;
        }
        const Pnt v = GetRunVtx(run, a + i);
        const Pnt l = GetRunVtx(*out, out->Count - 1);
        const Pnt lv{l.x - v.x, l.y - v.y}, sv{s.X0 - v.x, s.Y0 - v.y};
        // Both vectors normally have length |d|, so this is the sine of the turn. Its sign equals
        // that of d where the offsets leave a gap and differs where they overlap.
        const double x = CrsVec(lv, sv) / (d * d);
        const double dot = DotVec(lv, sv);
        if (std::fabs(x) <= KrnRes && dot > 0.0) {
            if (!AddRunSeg(out, &s)) return i;
            continue;
        }
        // Overlapping offsets are trimmed. If that fails the chain ends, and the return value
        // makes the next one start at segment i or, when s is the one used up, after it. A full
        // reversal has x near 0 and tries trimming before the arc.
        if (std::fabs(x) > KrnRes && Sign(x) != Sign(d)) {
            const int r = TrimLast(out, &s);
            if (r == 0 || r == -2) return i + 1;
            if (r == -1 || r == -3) return i;
        } else if (std::fabs(x) > KrnRes || TrimLast(out, &s) < 1) {
            if (!AddPcvTanArc(out, BlgStart(s))) return i + 1; // the rounding arc about the vertex
        }
        if (!AddRunSeg(out, &s)) return i + 1;
    }
    const Pnt v0 = GetRunVtx(run, a);
    // A closed source needs the same joint between the chain's end and its start.
    if (out->Count >= 2 && EqPnt(v0, GetRunVtx(run, run.Count - 1))) {
        const Pnt l = GetRunVtx(*out, out->Count - 1), f = GetRunVtx(*out, 0);
        const double x = CrsVec({l.x - v0.x, l.y - v0.y}, {f.x - v0.x, f.y - v0.y}) / (d * d);
        if (std::fabs(x) > KrnRes) {
            if (Sign(x) != Sign(d)) {
                BlgSeg last = GetRunSeg(*out, out->Count - 2), first = GetRunSeg(*out, 0);
                if (TrimBlgPair(&last, &first) == 1) {
                    PutRunSeg(out, out->Count - 2, last);
                    PutRunSeg(out, 0, first);
                }
            } else {
                AddPcvArcCen(out, v0, f);
            }
        }
    }
    return m;
}

int OffPcvRunLst(const PcvRun& run, double d, Lst* list) {
    int count = 0;
    // A single vertex left over has no segment to offset.
    for (int a = 0; a < run.Count - 1;) {
        // Half as many vertices again leaves room for rounding arcs; the array still grows if that
        // is too few.
        Pcv* out = CrePcv(3 * (run.Count - a) / 2, 0);
        if (!out) return count;
        const int used = OffPcvRun(run, a, d, out);
        if (used <= 0) { // out of memory at the first segment: stop instead of trying again forever
            DelPcv(out);
            return count;
        }
        a += used;
        if (out->Count < 2) { // nothing was joined into this output
            DelPcv(out);
            continue;
        }
        if (!AddLstTail(list, out)) {
            DelPcv(out);
            return count;
        }
        ++count;
    }
    return count;
}

Lst* OffPcv(const Pcv& pcv, double d) {
    Lst* list = CreLst();
    if (!list) return nullptr;
    OffPcvRunLst(pcv, d, list);
    ForLst<PcvRun>(pcv.More, [&](PcvRun* run) { OffPcvRunLst(*run, d, list); });
    return list;
}
