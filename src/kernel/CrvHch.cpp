/*
 * Crosses a curve with a family of parallel, evenly spaced lines and files each crossing as a
 * record in the list of its line. Line k passes at k * spacing from the base, measured along the
 * normal (-sin, cos), so cos and sin must form a unit vector and spacing must be positive.
 * IscCrvHch dispatches by type; arcs are first split into halves where their range passes 1. The
 * results are counts of added records, or -1 on failure, in which case records already filed stay
 * in the lists.
 */
#include "kernel/CrvHch.h"

#include "kernel/ArcGeo.h"
#include "kernel/KrnMem.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"

#include <algorithm>
#include <cmath>

HchPnt* CreHchPnt(double x, double y, double t, int j, void* owner, unsigned char inner) {
    auto* p = static_cast<HchPnt*>(KrnAlloc(sizeof(HchPnt)));
    if (p) *p = {x, y, t, j, owner, inner};
    return p;
}

void DelHchPnt(HchPnt* p) {
    KrnFree(p);
}

HchPnt* AddHchPnt(Lst* list, double x, double y, double t, int j, void* owner, unsigned char inner) {
    HchPnt* p = CreHchPnt(x, y, t, j, owner, inner);
    // The list holds the record only after a successful append; until then it must be freed here.
    if (p && !AddLstTail(list, p)) {
        DelHchPnt(p);
        return nullptr;
    }
    return p;
}

int IscLinHch(const LinGeo& rec, double t0, double t1, const Pnt& base, double spacing, double cos,
              double sin, void* owner, Lst** lists, int count) {
    const Pnt n{-sin, cos};
    const Pnt d{rec.P1.x - rec.P0.x, rec.P1.y - rec.P0.y};
    const double m = DotVec(d, n);
    if (std::fabs(m) <= KrnZero) return 0; // parallel to the family
    const double o = DotVec({rec.P0.x - base.x, rec.P0.y - base.y}, n);
    // The ends of the used part, measured in spacings from the base. The bounds round inwards with
    // a tolerance, so that a line through an end still counts: ends at 0 and 2.5 give k = 0, 1 and
    // 2.
    const double v = (o + m * t0) / spacing, w = (o + m * t1) / spacing;
    const int first = std::max(static_cast<int>(std::floor(std::min(v, w) + 1.0 - KrnRes)), 0);
    const int last = std::min(static_cast<int>(std::floor(std::max(v, w) + KrnRes)), count - 1);
    for (int k = first; k <= last; ++k) {
        // Solves o + m * t = k * spacing; m is not near zero, as parallel lines left above.
        const double t = (k * spacing - o) / m;
        const unsigned char inner = std::fabs(t - t0) > KrnRes && std::fabs(t - t1) > KrnRes ? 1 : 0;
        if (!AddHchPnt(lists[k], rec.P0.x + t * d.x, rec.P0.y + t * d.y, t, 1, owner, inner)) return -1;
    }
    return std::max(last - first + 1, 0);
}

int IscArcHch(const BlgSeg& seg, double t0, double t1, int j, const Pnt& base, double spacing, double cos,
              double sin, void* owner, Lst** lists, int count) {
    const double r = BlgRad(seg);
    if (r < 0.0) return 0;
    const Pnt u{cos, sin}, n{-sin, cos};
    Pnt c;
    BlgCen(seg, &c);
    const double a = DotVec({c.x - base.x, c.y - base.y}, n);
    // Rounded outwards, so a line that misses the circle can be included; the test of q drops it.
    const int lo = std::max(static_cast<int>(std::floor((a - r) / spacing)), 0);
    const int hi = std::min(static_cast<int>(std::ceil((a + r) / spacing)), count - 1);
    int added = 0;
    for (int k = lo; k <= hi; ++k) {
        const double e = a - k * spacing;
        // The square of half the chord: r = 5 and e = 3 give 16, so the crossings lie 4 to either
        // side of the foot f. The tolerances scale with r * r to suit any radius.
        const double q = r * r - e * e;
        if (q < -r * r * KrnRes) continue;
        const bool two = q > r * r * KrnRes;
        const double h = two ? std::sqrt(q) : 0.0;
        const Pnt f{c.x - e * n.x, c.y - e * n.y};
        for (const Pnt& cand : {Pnt{f.x + h * u.x, f.y + h * u.y}, Pnt{f.x - h * u.x, f.y - h * u.y}}) {
            double t;
            if (!NearBlg(&seg, cand, &t, nullptr)) continue;
            unsigned char inner = 0;
            if (two) {
                if (t < t0 - KrnRes || t > t1 + KrnRes) continue;
                inner = t0 + KrnRes < t && t < t1 - KrnRes ? 1 : 0;
            } else if (std::fabs(t - t0) > KrnRes && std::fabs(t - t1) > KrnRes) {
                continue; // a touch inside the range adds nothing
            }
            // The range test used the parameter within this half, while the record gets the one on
            // the whole curve: 0.25 on the second half is stored as 1.25.
            if (!AddHchPnt(lists[k], cand.x, cand.y, t + j, j, owner, inner)) return -1;
            ++added;
        }
    }
    return added;
}

int IscArcCrvHch(const ArcGeo& rec, double t0, double t1, const Pnt& base, double spacing, double cos,
                 double sin, void* owner, Lst** lists, int count) {
    if (rec.Degen) {
        // A collapsed arc is its centre: one record when it lies on a line of the family.
        Pnt c;
        BlgCen(rec, &c);
        const double f = DotVec({c.x - base.x, c.y - base.y}, {-sin, cos});
        // The nearest line is the only one that can pass through the point, so one comparison is
        // enough.
        const double k = std::round(f / spacing);
        if (std::fabs(f - k * spacing) > KrnRes || k < 0 || k >= count) return 0;
        return AddHchPnt(lists[static_cast<int>(k)], c.x, c.y, 0.0, 0, owner, 0) ? 1 : -1;
    }
    if (t1 <= 1.0 + KrnRes) return IscArcHch(rec, t0, t1, 0, base, spacing, cos, sin, owner, lists, count);
    BlgSeg cpl;
    if (!CplBlg(rec, &cpl)) return IscArcHch(rec, t0, 1.0, 0, base, spacing, cos, sin, owner, lists, count);
    // A range across 1 is cut there: 0.5..1.5 becomes 0.5..1 on the record and 0..0.5 on its
    // complement.
    if (t0 < 1.0 - KrnRes) {
        const int n1 = IscArcHch(rec, t0, 1.0, 0, base, spacing, cos, sin, owner, lists, count);
        if (n1 < 0) return n1;
        const int n2 = IscArcHch(cpl, 0.0, t1 - 1.0, 1, base, spacing, cos, sin, owner, lists, count);
        return n2 < 0 ? n2 : n1 + n2;
    }
    // The range lies wholly on the second half, so 1.25..1.75 becomes 0.25..0.75 on the
    // complement.
    return IscArcHch(cpl, t0 - 1.0, t1 - 1.0, 1, base, spacing, cos, sin, owner, lists, count);
}

int IscCrvHch(const Crv* curve, const Pnt& base, double spacing, double cos, double sin, void* owner,
              Lst** lists, int count) {
    switch (curve->Type) {
    case CrvLine:
        return IscLinHch(*LinOf(curve), curve->T0.T, curve->T1.T, base, spacing, cos, sin, owner, lists,
                         count);
    case CrvArc:
        return IscArcCrvHch(*ArcOf(curve), curve->T0.T, curve->T1.T, base, spacing, cos, sin, owner, lists,
                            count);
    default:
        // Polylines and corners end here with the same -1 as a failed allocation, so a caller has
        // to check the type first to tell them apart.
        return -1;
    }
}
