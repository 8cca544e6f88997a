/*
 * Stores, edits and measures chains of line and arc segments kept as X, Y, bulge triples in one or
 * more runs. Many queries walk the runs through ForRuns, which supplies the number of segments
 * before each run, so adding it turns a run-local parameter into a polyline parameter; Locate goes
 * the other way. Building ends in AddRunVtx, which grows the array when needed. The AddPcv
 * builders extend the last run, so a first vertex must exist before they are called. A builder
 * that fails returns null without freeing the polyline, which the caller still owns.
 */
#include "kernel/Pcv.h"

#include "kernel/ArcCons.h"
#include "kernel/ArcGeo.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnPrn.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/Xfm.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace {

// A run with no vertex or just one has no segments, so the count must not drop to -1 for an empty
// run.
int SegCnt(const PcvRun& run) {
    return run.Count > 1 ? run.Count - 1 : 0;
}

// Calls fn(run, k) for the first run and then every run of More, k being the number of segments
// before the run; stops as soon as fn returns true, and tells whether it did.
template <class P, class F> bool ForRuns(P& pcv, F fn) {
    using Run = std::conditional_t<std::is_const_v<P>, const PcvRun, PcvRun>;
    int k = 0;
    // The polyline is its own first run through the base class, so it is visited even when it
    // holds no vertices; callbacks have to cope with Count 0.
    if (fn(static_cast<Run&>(pcv), k)) return true;
    k += SegCnt(pcv);
    for (LstNod* n = GetLstHead(pcv.More); n; n = n->Next) {
        Run& run = *static_cast<Run*>(n->Data);
        if (fn(run, k)) return true;
        k += SegCnt(run);
    }
    return false;
}

// Capacity must be at least 1, because the unsigned subtraction would wrap round for 0. Four
// vertices need 11 doubles.
std::size_t ArrayBytes(int capacity) {
    return sizeof(double) * (3 * static_cast<std::size_t>(capacity) - 1);
}

// The run and segment that hold the polyline parameter t, with t on that segment. A parameter past
// the end lands on the last segment; a polyline of one vertex has no segment (seg -1).
struct Spot {
    const PcvRun* run = nullptr;
    int seg = -1;
    double t = 0.0;
};

// Expects t not below 0, which the callers ensure by clamping; a t of -2 would give a negative
// segment index.
Spot Locate(const Pcv& pcv, double t) {
    Spot spot;
    // Stepping back by KrnRes puts a parameter at a joint on the end of the earlier segment: t = 2
    // gives segment 1 at 1.0. For t = 0 the cast truncates towards zero and still gives segment 0.
    int j = static_cast<int>(t - KrnRes);
    double u = t;
    ForRuns(pcv, [&](const PcvRun& run, int) {
        if (run.Count == 0) return false;
        const int n = SegCnt(run);
        spot.run = &run;
        if (j < n) {
            spot.seg = j;
            spot.t = u - j;
            return true;
        }
        // Keep this run's last segment as the answer in case no later run takes the parameter.
        // With runs of 3 and 2 segments, t = 3.5 first records segment 2 at 1.5, then j becomes 0
        // and u 0.5, and the second run replaces it with segment 0 at 0.5. Past the end of the
        // polyline, the recorded t stays above 1.
        spot.seg = n - 1;
        spot.t = u - (n - 1);
        j -= n;
        u -= n;
        return false;
    });
    return spot;
}

} // namespace

Pnt GetRunVtx(const PcvRun& run, int i) {
    return {run.Vtx[3 * i], run.Vtx[3 * i + 1]};
}

BlgSeg GetRunSeg(const PcvRun& run, int i) {
    const double* v = run.Vtx + 3 * i;
    return {v[0], v[1], v[2], v[3], v[4]};
}

// Overwrites both end vertices, so the neighbouring segments that share them move too. The bulge
// of vertex i + 1 is left alone, as it belongs to the next segment.
void PutRunSeg(PcvRun* run, int i, const BlgSeg& seg) {
    double* v = run->Vtx + 3 * i;
    v[0] = seg.X0;
    v[1] = seg.Y0;
    v[2] = seg.B;
    v[3] = seg.X1;
    v[4] = seg.Y1;
}

// With a count above 0 the vertices are not filled in here; the caller has to write them before
// they are read. An array already held by the run is not released, so the run must not own one.
PcvRun* InitPcvRun(PcvRun* run, int capacity, int count) {
    run->Capacity = capacity > 0 ? capacity : 0;
    run->Count = count;
    run->Vtx = nullptr;
    if (capacity > 0) {
        run->Vtx = static_cast<double*>(KrnAlloc(ArrayBytes(capacity)));
        if (!run->Vtx) return nullptr;
    }
    return run;
}

PcvRun* CrePcvRun(PcvRun* run, int capacity) {
    const bool created = run == nullptr;
    if (created) {
        run = static_cast<PcvRun*>(KrnAlloc(sizeof(PcvRun)));
        if (!run) return nullptr;
    }
    if (!InitPcvRun(run, capacity, 0)) {
        // A record passed in belongs to the caller and is kept on failure; just one made here is
        // freed.
        if (created) KrnFree(run);
        return nullptr;
    }
    return run;
}

PcvRun* CpyPcvRun(const PcvRun& run) {
    PcvRun* copy = CrePcvRun(nullptr, run.Capacity);
    if (!copy) return nullptr;
    copy->Count = run.Count;
    // The last vertex has no bulge, hence 3 Count - 1 values; an empty run would make that -1 and
    // is skipped.
    if (run.Count > 0) CpyDbls(run.Vtx, 3 * run.Count - 1, copy->Vtx);
    return copy;
}

void DelPcvRun(PcvRun* run) {
    if (!run) return;
    KrnFree(run->Vtx);
    KrnFree(run);
}

// With 4 vertices in a capacity of 5, asking for 2 more gives a capacity of 16. The fields change
// after the reallocation has succeeded, so a failure leaves the run as it was.
bool GrowPcvRun(PcvRun* run, int k) {
    if (run->Capacity >= run->Count + k) return true;
    const int capacity = run->Count + k + 10;
    auto* vtx = static_cast<double*>(KrnRealloc(run->Vtx, ArrayBytes(capacity)));
    if (!vtx) return false;
    run->Vtx = vtx;
    run->Capacity = capacity;
    return true;
}

// The bulge describes the segment that ends at the new vertex, so it is stored with the vertex
// before it. With 2 vertices in use, v is at index 6 and the bulge goes to index 5, the slot of
// vertex 1. For the first vertex there is no such segment and the bulge is dropped.
bool AddRunVtx(PcvRun* run, const Pnt& p, double bulge) {
    if (!GrowPcvRun(run, 1)) return false;
    double* v = run->Vtx + 3 * run->Count;
    if (run->Count > 0) v[-1] = bulge;
    v[0] = p.x;
    v[1] = p.y;
    ++run->Count;
    return true;
}

// The segment's start point is not looked at; the caller must see to it that it meets the run's
// last vertex. A null segment counts as success and adds nothing.
bool AddRunSeg(PcvRun* run, const BlgSeg* seg) {
    if (!seg) return true;
    return AddRunVtx(run, BlgEnd(*seg), seg->B);
}

// A run of a single vertex counts as closed, since its first and last vertex are the same.
bool IsRunClosed(const PcvRun& run) {
    return run.Count > 0 && EqPnt(GetRunVtx(run, 0), GetRunVtx(run, run.Count - 1));
}

// Closes with a straight segment and does not test for closure first, so a run that is closed
// already gains one of zero length.
bool ClsPcvRun(PcvRun* run) {
    return run->Count > 0 && AddRunVtx(run, GetRunVtx(*run, 0), 0.0);
}

Pcv* CrePcv(int capacity, int count) {
    auto* pcv = static_cast<Pcv*>(KrnAlloc(sizeof(Pcv)));
    if (!pcv) return nullptr;
    // The record is raw memory in which the default member values were not applied, so More has to
    // be set before DelPcv could read it.
    pcv->More = nullptr;
    if (!InitPcvRun(pcv, capacity, count)) {
        KrnFree(pcv);
        return nullptr;
    }
    return pcv;
}

Pcv* CrePcvPnts(const Pnt* points, int n) {
    Pcv* pcv = CrePcv(n, 0);
    if (!pcv) return nullptr;
    // Room for n vertices is reserved above, so these calls do not allocate and their results need
    // no test.
    for (int i = 0; i < n; ++i) AddRunVtx(pcv, points[i], 0.0);
    return pcv;
}

Pcv* CpyPcv(const Pcv& pcv) {
    Pcv* copy = CrePcv(pcv.Capacity, pcv.Count);
    if (!copy) return nullptr;
    if (pcv.Count > 0) CpyDbls(pcv.Vtx, 3 * pcv.Count - 1, copy->Vtx);
    if (pcv.More) {
        copy->More = CreLst();
        bool ok = copy->More != nullptr;
        for (LstNod* n = GetLstHead(pcv.More); ok && n; n = n->Next) {
            PcvRun* run = CpyPcvRun(*static_cast<PcvRun*>(n->Data));
            ok = run && AddLstTail(copy->More, run);
            // A run that did not get into the list is not owned by the copy, so DelPcv below would
            // miss it. If copying the run failed it is null, which DelPcvRun accepts.
            if (!ok) DelPcvRun(run);
        }
        if (!ok) {
            DelPcv(copy);
            return nullptr;
        }
    }
    return copy;
}

// The first run is part of the record, so its array is freed here by itself, while the runs of
// More are freed as whole records.
void DelPcv(Pcv* pcv) {
    if (!pcv) return;
    DelLstFn(pcv->More, DelPcvRun);
    KrnFree(pcv->Vtx);
    KrnFree(pcv);
}

// Moves the first vertex of the first run that has one, and returns 0 when there is none. The
// bulge stays, so an arc changes with its chord, and the end of a closed polyline does not follow.
int SetPcvStart(Pcv* pcv, const Pnt& p) {
    return ForRuns(*pcv,
                   [&](PcvRun& run, int) {
                       if (run.Count == 0) return false;
                       run.Vtx[0] = p.x;
                       run.Vtx[1] = p.y;
                       return true;
                   })
               ? 1
               : 0;
}

// Counts a vertex shared by two runs once: runs of 3 and 2 vertices have 2 + 1 segments and give
// 4. A polyline without segments gives 1.
int GetPcvVtxCnt(const Pcv& pcv) {
    int n = 0;
    ForRuns(pcv, [&](const PcvRun& run, int) {
        n += SegCnt(run);
        return false;
    });
    return n + 1;
}

bool GetPcvSeg(const Pcv& pcv, int i, BlgSeg* out) {
    if (i < 0) return false;
    return ForRuns(pcv, [&](const PcvRun& run, int k) {
        // Earlier runs were passed because i lay beyond them, so i - k cannot be negative here.
        if (i - k >= SegCnt(run)) return false;
        *out = GetRunSeg(run, i - k);
        return true;
    });
}

bool GetPcvSegEnds(const Pcv& pcv, int i, Pnt* start, Pnt* end, double* bulge) {
    BlgSeg seg;
    if (!GetPcvSeg(pcv, i, &seg)) return false;
    GetBlgEnds(seg, start, end, bulge);
    return true;
}

bool GetPcvSegInfo(const Pcv& pcv, int i, Pnt* centre, Pnt* end, double* radius, double* startAng,
                   double* sweep, int* dir) {
    BlgSeg seg;
    if (!GetPcvSeg(pcv, i, &seg)) return false;
    return BlgInfo(seg, centre, end, radius, startAng, sweep, dir);
}

// The run taken from the list may be empty, so a caller that reads its vertices must test Count,
// as GetPcvFirstPtr does.
const PcvRun* GetPcvFirstRun(const Pcv& pcv) {
    if (pcv.Count > 0) return &pcv;
    return static_cast<const PcvRun*>(GetLstHeadData(pcv.More));
}

// A run returned from here has at least one vertex, which lets the builders read vertex Count - 1
// without a test.
const PcvRun* GetPcvLastRun(const Pcv& pcv) {
    auto* last = static_cast<const PcvRun*>(GetLstTailData(pcv.More));
    if (last && last->Count > 0) return last;
    if (pcv.Count > 0) return &pcv;
    return nullptr;
}

PcvRun* GetPcvLastRun(Pcv& pcv) {
    return const_cast<PcvRun*>(GetPcvLastRun(std::as_const(pcv)));
}

bool GetPcvFirstVtx(const Pcv& pcv, Pnt* out) {
    return ForRuns(pcv, [&](const PcvRun& run, int) {
        if (run.Count == 0) return false;
        *out = GetRunVtx(run, 0);
        return true;
    });
}

// Searches backwards through the list and comes to the first run last, skipping runs without
// vertices.
bool GetPcvLastVtx(const Pcv& pcv, Pnt* out) {
    for (LstNod* n = GetLstTail(pcv.More); n; n = n->Prev) {
        const auto& run = *static_cast<const PcvRun*>(n->Data);
        if (run.Count > 0) {
            *out = GetRunVtx(run, run.Count - 1);
            return true;
        }
    }
    if (pcv.Count == 0) return false;
    *out = GetRunVtx(pcv, pcv.Count - 1);
    return true;
}

int IsPcvClosed(const Pcv& pcv) {
    Pnt first, last;
    if (!GetPcvFirstVtx(pcv, &first) || !GetPcvLastVtx(pcv, &last)) return 0;
    return EqPnt(first, last) ? 1 : 0;
}

// Looks at the last run alone, so it fails when that run has a single vertex, even if segments
// come before it.
bool GetPcvLastSeg(const Pcv& pcv, BlgSeg* out) {
    const PcvRun* run = GetPcvLastRun(pcv);
    if (!run || run->Count < 2) return false;
    *out = GetRunSeg(*run, run->Count - 2);
    return true;
}

const double* GetPcvFirstPtr(const Pcv& pcv) {
    const PcvRun* run = GetPcvFirstRun(pcv);
    return run && run->Count > 0 ? run->Vtx : nullptr;
}

// Writes the point to out[0] and the derivatives up to order n after it, so out needs n + 1
// entries. A negative or NaN parameter is evaluated at the start, and out is filled, but the
// result is false.
bool EvlPcv(const Pcv& pcv, double t, int n, Pnt* out) {
    const bool inRange = t >= 0.0;
    if (!inRange) t = 0.0;
    const Spot spot = Locate(pcv, t);
    if (!spot.run) return false;
    if (spot.seg < 0) {
        if (n >= 0) out[0] = GetRunVtx(*spot.run, 0);
        // A lone vertex has no direction, so its derivatives are zero.
        for (int i = 1; i <= n; ++i) out[i] = {};
        return inRange;
    }
    return EvlBlgDer(GetRunSeg(*spot.run, spot.seg), spot.t, n, out) && inRange;
}

bool EvlPcvTan(const Pcv& pcv, double t, Pnt* point, Pnt* deriv) {
    const bool inRange = t >= 0.0;
    if (!inRange) t = 0.0;
    const Spot spot = Locate(pcv, t);
    if (!spot.run) return false;
    if (spot.seg < 0) {
        if (point) *point = GetRunVtx(*spot.run, 0);
        if (deriv) *deriv = {};
        return inRange;
    }
    EvlBlg(GetRunSeg(*spot.run, spot.seg), spot.t, point, deriv);
    return inRange;
}

double GetPcvCurv(const Pcv& pcv, double t) {
    const Spot spot = Locate(pcv, std::max(t, 0.0));
    if (!spot.run || spot.seg < 0) return 0.0;
    return BlgCurv(GetRunSeg(*spot.run, spot.seg));
}

namespace {

// Calls fn(segment, u0, u1) for the part of every segment inside the polyline range t0..t1, in order.
template <class F> void ForPieces(const Pcv& pcv, double t0, double t1, F fn) {
    ForRuns(pcv, [&](const PcvRun& run, int k) {
        const int n = SegCnt(run);
        // Leave out runs that lie wholly before or after the range. For a run of 3 segments and a
        // range of 0.5 to 2.25, the calls are segment 0 from 0.5 to 1, segment 1 from 0 to 1 and
        // segment 2 from 0 to 0.25.
        if (n == 0 || t0 - k >= n || t1 - k <= 0) return false;
        const double a = std::clamp(t0 - k, 0.0, static_cast<double>(n));
        const double b = std::clamp(t1 - k, 0.0, static_cast<double>(n));
        if (a > b) return false;
        // The end of the run, at parameter n, belongs to segment n - 1 at 1.0; there is no segment
        // n.
        const int e = std::min(static_cast<int>(a), n - 1);
        const int f = std::min(static_cast<int>(b), n - 1);
        for (int i = e; i <= f; ++i) fn(GetRunSeg(run, i), i == e ? a - i : 0.0, i == f ? b - i : 1.0);
        return false;
    });
}

} // namespace

double GetPcvLen(const Pcv& pcv, double t0, double t1) {
    double len = 0.0;
    ForPieces(pcv, t0, t1, [&](const BlgSeg& seg, double u0, double u1) {
        // A range that ends on a joint also yields an empty piece of the following segment, which
        // adds no length.
        if (u1 - u0 <= KrnRes) return;
        BlgSeg sub;
        len += BlgLen(*SubBlg(seg, u0, u1, &sub));
    });
    return len;
}

Box* BoxPcv(const Pcv& pcv, double t0, double t1, Box* box) {
    bool started = false;
    ForPieces(pcv, t0, t1, [&](const BlgSeg& seg, double u0, double u1) {
        if (started)
            BoxAddBlg(seg, u0, u1, box);
        else
            BoxBlg(seg, u0, u1, box);
        started = true;
    });
    // No piece was found, as for a range of 0 to 0 or a single vertex, so the box becomes the
    // point at t0. Without any vertex the box is left untouched.
    if (!started) {
        Pnt p;
        if (EvlPcvTan(pcv, t0, &p, nullptr)) BoxOfPnt(box, p);
    }
    return box;
}

Box* BoxAddPcvLast(const Pcv& pcv, Box* box) {
    BlgSeg seg;
    if (GetPcvLastSeg(pcv, &seg)) BoxAddBlg(seg, 0.0, 1.0, box);
    return box;
}

// Compares the feet within one run and stops at the first run that has one in the range; later
// runs are not searched. At equal distance the earlier segment wins.
bool NearPcv(const Pcv& pcv, double t0, double t1, const Pnt& q, double* t, Pnt* foot) {
    return ForRuns(pcv, [&](const PcvRun& run, int k) {
        bool found = false;
        double best = 0.0;
        for (int i = 0; i < SegCnt(run); ++i) {
            const BlgSeg seg = GetRunSeg(run, i);
            double u;
            Pnt f;
            if (!NearBlg(&seg, q, &u, &f)) continue;
            const double tt = k + i + u;
            if (tt < t0 - KrnRes || tt > t1 + KrnRes) continue;
            const double d = DstPnt(f, q);
            if (found && d >= best) continue;
            found = true;
            best = d;
            *t = tt;
            if (foot) *foot = f;
        }
        return found;
    });
}

// Without dist the first hit in the range is enough and ends the search. With dist the closest hit
// of the first run that has one is returned.
bool PrjPcv(const Pcv& pcv, double t0, double t1, const Pnt& q, double tol, double* t, double* dist) {
    return ForRuns(pcv, [&](const PcvRun& run, int k) {
        bool found = false;
        double best = 0.0;
        for (int i = 0; i < SegCnt(run); ++i) {
            double u, d;
            if (!PrjBlg(GetRunSeg(run, i), q, tol, &u, &d)) continue;
            const double tt = k + i + u;
            if (tt < t0 - KrnRes || tt > t1 + KrnRes) continue;
            if (!dist) {
                if (t) *t = tt;
                return true;
            }
            if (found && d >= best) continue;
            found = true;
            best = d;
            if (t) *t = tt;
            *dist = d;
        }
        return found;
    });
}

int GetPcvExtPnts(const Pcv& pcv, double t0, double t1, int axis, Lst* list) {
    int count = 0;
    // Returning true from the callback means that memory ran out, which also stops the walk over
    // the runs. Entries appended before that stay in the list.
    const bool failed = ForRuns(pcv, [&](const PcvRun& run, int k) {
        for (int i = 0; i < SegCnt(run); ++i) {
            const BlgSeg seg = GetRunSeg(run, i);
            double roots[2];
            const int n = BlgAxisPrm(seg, axis, roots);
            for (int r = 0; r < n; ++r) {
                const double tt = k + i + roots[r];
                if (tt < t0 - KrnRes || tt > t1 + KrnRes) continue;
                auto* last = static_cast<const ExtPnt*>(GetLstTailData(list));
                // An extreme at a joint is found twice, at 1 on one segment and at 0 on the next,
                // which is the same polyline parameter; the second is dropped. The test uses the
                // list's tail, so an entry from before the call counts too.
                if (last && std::fabs(last->T - tt) <= KrnZero) continue;
                Pnt p, c;
                EvlBlg(seg, roots[r], &p, nullptr);
                BlgCen(seg, &c);
                const double val = axis == 0 ? p.x : p.y;
                // The extreme of a circular segment is a maximum when it lies beyond the centre.
                const int sgn = val >= (axis == 0 ? c.x : c.y) ? 1 : -1;
                auto* ext = static_cast<ExtPnt*>(KrnAlloc(sizeof(ExtPnt)));
                if (!ext) return true;
                *ext = {tt, k + i, val, sgn};
                if (!AddLstTail(list, ext)) {
                    KrnFree(ext);
                    return true;
                }
                ++count;
            }
        }
        return false;
    });
    return failed ? -1 : count;
}

// The part a..b of one run as a new run of its own; false when memory runs out.
static bool SubRun(const PcvRun& run, double a, double b, PcvRun* piece) {
    // KrnRes keeps slivers out: a start just before a joint goes to the next segment, and an end
    // on a joint stays on the segment before it.
    const double e = std::min(b, static_cast<double>(run.Count - 1));
    const int f = static_cast<int>(a + KrnRes);
    const int g = static_cast<int>(e - KrnRes);
    // Segments f to g have g - f + 2 vertices, so the appends below need no test. From 0.5 to
    // 2.25, f is 0 and g is 2, giving 4 vertices at 0.5, 1, 2 and 2.25.
    if (!InitPcvRun(piece, g - f + 2, 0)) return false;
    BlgSeg sub;
    if (f == g) {
        SubBlg(GetRunSeg(run, f), a - f, e - f, &sub);
        AddRunVtx(piece, BlgStart(sub), 0.0);
        AddRunSeg(piece, &sub);
        return true;
    }
    SubBlg(GetRunSeg(run, f), a - f, 1.0, &sub);
    AddRunVtx(piece, BlgStart(sub), 0.0);
    AddRunSeg(piece, &sub);
    for (int i = f + 1; i < g; ++i) {
        const BlgSeg seg = GetRunSeg(run, i);
        AddRunSeg(piece, &seg);
    }
    SubBlg(GetRunSeg(run, g), 0.0, e - g, &sub);
    AddRunSeg(piece, &sub);
    return true;
}

Pcv* SubPcv(const Pcv& pcv, double t0, double t1) {
    // Starts without an array, because SubRun initialises the run afresh and would lose one. A
    // range that meets no segment returns this empty polyline, not null.
    Pcv* out = CrePcv(0, 0);
    if (!out) return nullptr;
    bool first = true;
    const bool failed = ForRuns(pcv, [&](const PcvRun& run, int k) {
        const bool isFirst = first;
        first = false;
        const double a = std::max(t0 - k, 0.0);
        const double b = t1 - k;
        if (run.Count == 0 || !(a < run.Count - 1 && std::min(b, static_cast<double>(run.Count - 1)) > 0.0))
            return false;
        // The piece of the first run goes into the record itself and those of later runs into
        // More, so the result's first run is empty when the range starts beyond it.
        if (isFirst) return !SubRun(run, a, b, out);
        if (!out->More && !(out->More = CreLst())) return true;
        PcvRun* piece = CrePcvRun(nullptr, 0);
        if (!piece || !SubRun(run, a, b, piece) || !AddLstTail(out->More, piece)) {
            // The piece is not in the list yet, so deleting the result would not free it.
            DelPcvRun(piece);
            return true;
        }
        return false;
    });
    if (failed) {
        DelPcv(out);
        return nullptr;
    }
    return out;
}

// Calls fn(x, y, bulge) for every vertex of every run; bulge is null for the last vertex of a run.
template <class F> static void ForVtx(Pcv* pcv, F fn) {
    ForRuns(*pcv, [&](PcvRun& run, int) {
        for (int i = 0; i < run.Count; ++i) {
            double* v = run.Vtx + 3 * i;
            // The last vertex has no bulge slot; a pointer to it could lie past the end of the
            // array.
            fn(v[0], v[1], i + 1 < run.Count ? &v[2] : nullptr);
        }
        return false;
    });
}

Pcv* MovPcv(Pcv* pcv, const Pnt& v) {
    ForVtx(pcv, [&](double& x, double& y, double*) {
        x += v.x;
        y += v.y;
    });
    return pcv;
}

// Takes the cosine and sine of the angle. Bulges stay, since a rotation changes neither an arc's
// angle nor its direction of turn.
Pcv* RotPcv(Pcv* pcv, const Pnt& centre, double cos, double sin) {
    ForVtx(pcv, [&](double& x, double& y, double*) {
        Pnt p;
        RotPntCS({x, y}, centre, cos, sin, &p);
        x = p.x;
        y = p.y;
    });
    return pcv;
}

Pcv* SclPcv(Pcv* pcv, const Pnt& centre, double f) {
    ForVtx(pcv, [&](double& x, double& y, double*) {
        // Keeps the centre fixed: with f = 2 and centre 10, x = 13 becomes 26 - 10 = 16. The bulge
        // depends on the arc's angle alone and needs no scaling.
        x = f * x + (1.0 - f) * centre.x;
        y = f * y + (1.0 - f) * centre.y;
    });
    return pcv;
}

Pcv* MirPcv(Pcv* pcv, const Pnt& p, const Pnt& n) {
    ForVtx(pcv, [&](double& x, double& y, double* b) {
        Pnt m;
        MirPnt({x, y}, p, n, &m);
        x = m.x;
        y = m.y;
        // A reflection reverses the direction in which an arc turns, which is the sign of its
        // bulge.
        if (b) *b = -*b;
    });
    return pcv;
}

Pcv* XfmPcv(Pcv* pcv, const Xfm& m) {
    // A transform that mirrors has a negative determinant and needs the bulges negated. Their size
    // is kept, which fits transforms that scale equally in both directions, as others turn
    // circular arcs into ellipses.
    const bool keep = GetXfmDet(m) > 0.0;
    ForVtx(pcv, [&](double& x, double& y, double* b) {
        Pnt q;
        XfmPnt({x, y}, m, &q);
        x = q.x;
        y = q.y;
        if (b && !keep) *b = -*b;
    });
    return pcv;
}

void PrnPcv(const Pcv& pcv, std::FILE* stream) {
    PrnTab(stream);
    PrnStr(stream, "Points:\t\t\t\tBulge:");
    PrnNl(stream);
    ForRuns(pcv, [&](const PcvRun& run, int) {
        PrnNl(stream);
        for (int i = 0; i + 1 < run.Count; ++i) {
            PrnPnt(stream, GetRunVtx(run, i));
            PrnTabs(stream, 2);
            PrnDbl(stream, run.Vtx[3 * i + 2]);
            PrnNl(stream);
        }
        if (run.Count > 0) PrnPnt(stream, GetRunVtx(run, run.Count - 1));
        return false;
    });
}

Pcv* AddPcvLin(Pcv* pcv, const Pnt& p) {
    PcvRun* run = GetPcvLastRun(*pcv);
    return run && AddRunVtx(run, p, 0.0) ? pcv : nullptr;
}

Pcv* AddPcvArc3Pnt(Pcv* pcv, const Pnt& via, const Pnt& end) {
    PcvRun* run = GetPcvLastRun(*pcv);
    if (!run) return nullptr;
    BlgSeg seg;
    ArcVal3Pnt(GetRunVtx(*run, run->Count - 1), via, end, &seg);
    // Just the bulge is taken from the computed arc; the vertex is the caller's end point,
    // unrounded.
    return AddRunVtx(run, end, seg.B) ? pcv : nullptr;
}

Pcv* AddPcvArcTan(Pcv* pcv, const Pnt& end, const Pnt& dir) {
    PcvRun* run = GetPcvLastRun(*pcv);
    if (!run) return nullptr;
    BlgSeg seg;
    // When no arc fits, nothing has been appended yet and the polyline is unchanged.
    if (!ArcValTan(GetRunVtx(*run, run->Count - 1), dir, end, &seg)) return nullptr;
    return AddRunVtx(run, end, seg.B) ? pcv : nullptr;
}

Pcv* AddPcvTanArc(Pcv* pcv, const Pnt& end) {
    BlgSeg last;
    if (!GetPcvLastSeg(*pcv, &last)) return nullptr;
    Pnt v;
    return AddPcvArcTan(pcv, end, *BlgEndTan(last, &v));
}

// Two arcs about the centre join the last vertex to end, one each way round; the one that better
// continues the last segment is taken. At (0,0), heading (1,0) with the centre at (0,1), the
// anticlockwise arc starts along (1,0) and wins over (-1,0).
Pcv* AddPcvArcCen(Pcv* pcv, const Pnt& centre, const Pnt& end) {
    BlgSeg last;
    if (!GetPcvLastSeg(*pcv, &last)) return nullptr;
    PcvRun* run = GetPcvLastRun(*pcv);
    const Pnt l = GetRunVtx(*run, run->Count - 1);
    BlgSeg ccw, cw;
    if (!ArcValCenEnds(l, end, centre, 1, &ccw) || !ArcValCenEnds(l, end, centre, -1, &cw)) return nullptr;
    Pnt v, tp, tq;
    BlgEndTan(last, &v);
    // Unit length makes the comparison depend on direction alone.
    UnitVec(*BlgStartTan(ccw, &tp), &tp);
    UnitVec(*BlgStartTan(cw, &tq), &tq);
    const BlgSeg& chosen = DotVec(tq, v) >= DotVec(tp, v) ? cw : ccw;
    return AddRunVtx(run, end, chosen.B) ? pcv : nullptr;
}

Pcv* AddPcvTanLin(Pcv* pcv, const Pnt& p) {
    BlgSeg last;
    if (!GetPcvLastSeg(*pcv, &last)) return nullptr;
    PcvRun* run = GetPcvLastRun(*pcv);
    const Pnt l = GetRunVtx(*run, run->Count - 1);
    Pnt v;
    BlgEndTan(last, &v);
    // Projects p onto the end tangent, which need not have unit length, so the new vertex is in
    // general not p. With l = (0,0), v = (2,0) and p = (3,4), k is 6 / 4 = 1.5 and the vertex
    // (3,0). A p behind the end gives a negative k and a segment running back.
    const double k = DotVec({p.x - l.x, p.y - l.y}, v) / DotVec(v, v);
    return AddRunVtx(run, {l.x + k * v.x, l.y + k * v.y}, 0.0) ? pcv : nullptr;
}

Pcv* AddPcvSegNear(Pcv* pcv, const Pnt& a, const Pnt& e, double bulge, double tol) {
    PcvRun* run = GetPcvLastRun(*pcv);
    if (!run) return nullptr;
    // A longer chain already has a fixed direction, so it can be extended at its last vertex
    // alone.
    if (run->Count == 2) {
        const Pnt first = GetRunVtx(*run, 0);
        if (DstPnt(first, a) <= tol || DstPnt(first, e) <= tol) {
            // Turn a one-segment chain so that its free end faces the new segment.
            const BlgSeg seg = GetRunSeg(*run, 0);
            BlgSeg rev;
            PutRunSeg(run, 0, *RevBlg(seg, &rev));
        }
    }
    const Pnt last = GetRunVtx(*run, run->Count - 1);
    if (DstPnt(last, a) <= tol) return AddRunVtx(run, e, bulge) ? pcv : nullptr;
    // The new segment is followed from e to a here, so its bulge changes sign. The chain's own
    // vertex is kept and a gap of up to tol disappears.
    if (DstPnt(last, e) <= tol) return AddRunVtx(run, a, -bulge) ? pcv : nullptr;
    return nullptr;
}

// Null means either that there was nothing to remove or that the last vertex of the run has just
// been removed; the record itself is not freed.
Pcv* DelPcvLast(Pcv* pcv) {
    PcvRun* run = GetPcvLastRun(*pcv);
    if (!run) return nullptr;
    --run->Count;
    return run->Count > 0 ? pcv : nullptr;
}

Pcv* ClsPcv(Pcv* pcv) {
    Pnt first;
    if (!GetPcvFirstVtx(*pcv, &first)) return nullptr;
    return AddPcvLin(pcv, first);
}
