/*
 * Works out what one line or arc adds to a contour: crossings of a ray, the rightmost point, the
 * signed area and the side of a height it lies on. An arc's parameter runs over two halves, 0..1
 * on its stored bulge segment and 1..2 on the complementary one from CplBlg. The arc routines
 * therefore split a range at 1, shift the second part down by 1 and join the results. A ray in
 * another direction is served by turning the geometry about Q until the ray points to +x. Negative
 * ray counts are codes, so they must be tested before counts are added.
 */
#include "kernel/CrvRay.h"

#include "kernel/ArcGeo.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"
#include "kernel/Lst.h"

#include <cmath>

// Finds where the carrier reaches the height of Q and compares x there. From (0,0) to (4,2) with Q
// = (1,1), k is 0.5 and x is 2, which is right of Q, so the count is 1.
int CntRayLin(const LinGeo& rec, double t0, double t1, const Pnt& q, bool on) {
    const double z = KrnZero;
    const auto at = [&](double t) {
        return Pnt{(1.0 - t) * rec.P0.x + t * rec.P1.x, (1.0 - t) * rec.P0.y + t * rec.P1.y};
    };
    // An untrimmed end takes the stored point itself, free of the rounding of the interpolation.
    const Pnt s = std::fabs(t0) <= KrnRes ? rec.P0 : at(t0);
    const Pnt e = std::fabs(t1 - 1.0) <= KrnRes ? rec.P1 : at(t1);
    const int onCurve = on ? -1 : 0;
    // Q at an end has to be settled first, or the test of k below would answer -2 for it.
    if ((std::fabs(q.x - s.x) <= z && std::fabs(q.y - s.y) <= z) ||
        (std::fabs(q.x - e.x) <= z && std::fabs(q.y - e.y) <= z))
        return onCurve;
    if ((s.y > q.y + z && e.y > q.y + z) || (s.y < q.y - z && e.y < q.y - z) ||
        (s.x < q.x - z && e.x < q.x - z))
        return 0;
    if (std::fabs(e.y - s.y) > z) {
        const double k = (q.y - rec.P0.y) / (rec.P1.y - rec.P0.y);
        // Two edges that meet at this end could both count the crossing, or neither, so the ray is
        // given up. This happens before x is known and so also for an end left of Q.
        if (std::fabs(k - t0) <= KrnRes || std::fabs(k - t1) <= KrnRes) return -2;
        if (k < t0 || k > t1) return 0;
        const double x = rec.P0.x + k * (rec.P1.x - rec.P0.x);
        if (x <= q.x - z) return 0;
        if (x >= q.x + z) return 1;
        return onCurve;
    }
    // The line is level with the ray here. With ends at x = 0 and x = 4, a Q at 1 lies between
    // them and is on the line; a Q at -3 has both ahead, so the ray runs along it.
    const bool sBeyond = s.x > q.x - z, eBeyond = e.x > q.x - z;
    if (sBeyond != eBeyond) return onCurve;
    return sBeyond ? -2 : 0;
}

int CntRayBlg(const BlgSeg& seg, double t0, double t1, const Pnt& q, bool on) {
    // These are the Bernstein coefficients of the arc's height over Q times a positive weight, so
    // their roots are the crossings. For (0,0) to (2,0) with B = 1 and Q = (1,-0.5) they are 1, -2
    // and 1. The roots near 0.211 and 0.789 have x near 0.134 and 1.866, so one crossing counts.
    const double k = 1.0 + seg.B * seg.B;
    const double f0 = k * (seg.Y0 - q.y);
    const double f1 =
        (1.0 - seg.B * seg.B) / 2.0 * ((seg.Y0 - q.y) + (seg.Y1 - q.y)) - seg.B * (seg.X1 - seg.X0);
    const double f2 = k * (seg.Y1 - q.y);
    // A Bernstein polynomial stays between its least and greatest coefficient, so three of one
    // sign leave no root on 0..1.
    if ((f0 >= KrnZero && f1 >= KrnZero && f2 >= KrnZero) ||
        (f0 <= -KrnZero && f1 <= -KrnZero && f2 <= -KrnZero))
        return 0;
    double roots[2];
    int mults[2];
    int n = BernRoots(f0, f1, f2, roots, mults);
    if (n == 1 && mults[0] == 2) {
        // The root finder takes two roots nearer than the resolution in the parameter for one touch. Near
        // the top of a wide arc the ray may still cross it twice, well apart: a touch is one only where
        // the arc comes to the ray there.
        Pnt p;
        EvlBlg(seg, roots[0], &p, nullptr);
        if (std::fabs(p.y - q.y) > KrnZero) n = BernRootsAsIs(f0, f1, f2, roots, mults);
    } else {
        // Where one root lies near an end of the arc, the finder takes the end for it and moves the other
        // root by as much as a hundredth of a millimetre: beside a point where a ray meets an arc at a
        // shallow angle, the crossing came out on the other side of the point.
        for (int i = 0; i < n; ++i)
            if (mults[i] == 1 && roots[i] > 0.0 && roots[i] < 1.0) roots[i] = PolishBernRoot(f0, f1, f2, roots[i]);
    }
    int count = 0;
    for (int i = 0; i < n && mults[i] != 0; ++i) {
        const double t = roots[i];
        // The roots belong to the whole segment; those outside the trimmed range are not on the
        // curve.
        if (t < t0 - KrnRes || t > t1 + KrnRes) continue;
        Pnt p;
        EvlBlg(seg, t, &p, nullptr);
        const double dx = p.x - q.x;
        if (dx > KrnZero) {
            // An end spoils the count only where it lies right of Q, since on the left the ray
            // does not reach it.
            if (std::fabs(t - t0) <= KrnRes || std::fabs(t - t1) <= KrnRes) return -2;
            count += mults[i]; // a tangential touch counts twice and keeps the parity
        } else if (dx >= -10.0 * KrnZero && on) {
            // Q counts as on the curve up to ten times farther from a point on its left than from
            // one on its right.
            return -1;
        }
    }
    return count;
}

int CntRayBlgDir(const BlgSeg& seg, double t0, double t1, const Pnt& q, double cos, double sin, bool on) {
    BlgSeg turned;
    // Turning by the opposite angle, hence -sin, lays the ray on +x. A turn keeps the parameters,
    // so t0 and t1 still hold.
    RotArcVal(seg, q, cos, -sin, &turned);
    return CntRayBlg(turned, t0, t1, q, on);
}

int CntRayArc(const ArcGeo& rec, double t0, double t1, const Pnt& q, bool on) {
    if (rec.Degen) {
        // A collapsed arc is a single point: the ray has nothing to cross, and Q may only lie on it.
        Pnt c;
        BlgCen(rec, &c);
        return on && EqPnt(c, q) ? -1 : 0;
    }
    if (t1 <= 1.0 + KrnRes) return CntRayBlg(rec, t0, t1, q, on);
    BlgSeg cpl;
    // With no complementary segment there is nothing past 1, so the range stops there.
    if (!CplBlg(rec, &cpl)) return CntRayBlg(rec, t0, 1.0, q, on);
    // A range 0.5..1.5 becomes 0.5..1 on the stored segment and 0..0.5 on the complementary one.
    if (t0 < 1.0 - KrnRes) {
        const int c1 = CntRayBlg(rec, t0, 1.0, q, on);
        if (c1 < 0) return c1;
        const int c2 = CntRayBlg(cpl, 0.0, t1 - 1.0, q, on);
        return c2 < 0 ? c2 : c1 + c2;
    }
    return CntRayBlg(cpl, t0 - 1.0, t1 - 1.0, q, on);
}

bool RayMissesBox(const Box& b, const Pnt& q) {
    // Xmin is left out because a box that starts right of Q is still ahead of the ray.
    return q.x - KrnZero > b.Xmax || q.y - KrnZero > b.Ymax || q.y + KrnZero < b.Ymin;
}

int CntRayCrv(const Crv* curve, const Pnt& q, bool on) {
    if (RayMissesBox(curve->Box, q)) return 0;
    switch (curve->Type) {
    case CrvLine:
        return CntRayLin(*LinOf(curve), curve->T0.T, curve->T1.T, q, on);
    case CrvArc:
        return CntRayArc(*ArcOf(curve), curve->T0.T, curve->T1.T, q, on);
    default:
        return 0;
    }
}

// The box test of CntRayCrv cannot be used here, as it holds only for a ray towards +x.
int CntRayCrvDir(const Crv* curve, const Pnt& q, double cos, double sin, bool on) {
    switch (curve->Type) {
    case CrvLine: {
        LinGeo turned;
        RotLinGeo(*LinOf(curve), q, cos, -sin, &turned);
        return CntRayLin(turned, curve->T0.T, curve->T1.T, q, on);
    }
    case CrvArc: {
        ArcGeo turned;
        RotArcGeo(*ArcOf(curve), q, cos, -sin, &turned);
        return CntRayArc(turned, curve->T0.T, curve->T1.T, q, on);
    }
    default:
        return 0;
    }
}

// The rightmost point of a segment over a..b, taken when it lies at least KrnZero right of m.
static bool GetBlgMaxX(const BlgSeg& seg, double a, double b, double* m, double* t) {
    Pnt c, p;
    BlgCen(seg, &c);
    // The circle's own rightmost point, (5,1) for centre (3,1) and radius 2. If the range does not
    // hold it, x is greatest at one of the two ends.
    const Pnt right{c.x + BlgRad(seg), c.y};
    double u, cand;
    if (NearBlg(&seg, right, &u, &p) && u >= a && u <= b) {
        cand = u;
    } else {
        Pnt pa, pb;
        EvlBlg(seg, a, &pa, nullptr);
        EvlBlg(seg, b, &pb, nullptr);
        // Ends whose x agree within KrnZero give the start.
        cand = pa.x + KrnZero > pb.x ? a : b;
        p = cand == a ? pa : pb;
    }
    if (p.x < *m + KrnZero) return false;
    *m = p.x;
    *t = cand;
    return true;
}

bool GetCrvMaxX(const Crv* curve, double* m, CrvPrm* pos) {
    // m brings in the best value so far and is replaced only by a better one, so a caller can
    // carry it from edge to edge.
    if (curve->Box.Xmax < *m) return false;
    const double t0 = curve->T0.T, t1 = curve->T1.T;
    if (curve->Type == CrvLine) {
        const LinGeo& rec = *LinOf(curve);
        const double x0 = std::fabs(t0) <= KrnRes ? rec.P0.x : (1.0 - t0) * rec.P0.x + t0 * rec.P1.x;
        const double x1 = std::fabs(t1 - 1.0) <= KrnRes ? rec.P1.x : (1.0 - t1) * rec.P0.x + t1 * rec.P1.x;
        const double x = x0 >= x1 ? x0 : x1;
        // A line only has to be greater, while an arc has to win by KrnZero.
        if (!(x > *m)) return false;
        *m = x;
        *pos = {x0 >= x1 ? t0 : t1, 1};
        return true;
    }
    if (curve->Type != CrvArc) return false;
    const ArcGeo& rec = *ArcOf(curve);
    double t = 0.0;
    bool found = false;
    if (rec.Degen) {
        // A collapsed arc is its centre; its record says nothing about where the curve is.
        Pnt c;
        BlgCen(rec, &c);
        if (c.x < *m + KrnZero) return false;
        *m = c.x;
        *pos = {t0, static_cast<int>(t0)};
        return true;
    }
    BlgSeg cpl;
    const bool hasCpl = CplBlg(rec, &cpl) != nullptr;
    if (t1 <= 1.0 + KrnRes || !hasCpl) {
        found = GetBlgMaxX(rec, t0, std::fmin(t1, 1.0), m, &t);
    } else if (t0 >= 1.0 - KrnRes) {
        found = GetBlgMaxX(cpl, t0 - 1.0, t1 - 1.0, m, &t);
        t += 1.0;
    } else {
        // Both halves start from the same m on copies, so neither hides the other's result; on a
        // tie the first half wins.
        double m1 = *m, m2 = *m, u1 = 0.0, u2 = 0.0;
        const bool f1 = GetBlgMaxX(rec, t0, 1.0, &m1, &u1);
        const bool f2 = GetBlgMaxX(cpl, 0.0, t1 - 1.0, &m2, &u2);
        if (f1 && (!f2 || m1 >= m2)) {
            *m = m1;
            t = u1;
            found = true;
        } else if (f2) {
            *m = m2;
            t = u2 + 1.0;
            found = true;
        }
    }
    if (found) *pos = {t, static_cast<int>(t)};
    return found;
}

double BlgArea(const BlgSeg& seg, double a, double b, const Pnt& o) {
    const Pnt p0{seg.X0 - o.x, seg.Y0 - o.y}, p1{seg.X1 - o.x, seg.Y1 - o.y};
    const double x = CrsVec(p0, p1);
    // This must come before the arc formula, which divides by s, and s is 0 for a straight
    // segment.
    if (std::fabs(seg.B) <= KrnRes) return (b - a) * x / 2.0;
    const Pnt d{seg.X1 - seg.X0, seg.Y1 - seg.Y0};
    const double c = DotVec(d, p0), e = DotVec(d, p1);
    const double k = 1.0 + seg.B * seg.B;
    const double s = 2.0 * seg.B / k, w = (1.0 - seg.B * seg.B) / k;
    // An antiderivative of the integrand, used only as a difference. For (0,0) to (2,0) with B = 1
    // and o at (0,0), x and c are 0, e is 4, s is 1 and w is 0. Then f(1) is pi/4 and f(0) is
    // -pi/4, so the area is pi/2, that of a half disc of radius 1.
    auto f = [&](double t) {
        const double o0 = (1.0 - t) + t * w, o1 = t + (1.0 - t) * w;
        const double weight = (1.0 - t) * o0 + t * o1;
        return ((t - 0.5) * x / weight + std::atan((2.0 * t - 1.0) * seg.B) * (e - c) / (2.0 * s * s) -
                (c * (1.0 - t) * o1 + e * t * o0) / (2.0 * weight * s)) /
               2.0;
    };
    return f(b) - f(a);
}

double GetCrvArea(const Crv* curve, const Pnt* origin) {
    // Edges of one contour need the same origin, or their sum is not the enclosed area.
    const Pnt o = origin ? *origin : Pnt{};
    const double t0 = curve->T0.T, t1 = curve->T1.T;
    if (curve->Type == CrvLine) {
        const LinGeo& rec = *LinOf(curve);
        // The signed triangle of o and the line, scaled by the range: from (1,0) to (1,2) with o
        // at (0,0) it is 1 over 0..1 and 0.5 over 0..0.5.
        return (t1 - t0) / 2.0 * CrsVec({rec.P0.x - o.x, rec.P0.y - o.y}, {rec.P1.x - o.x, rec.P1.y - o.y});
    }
    if (curve->Type != CrvArc) return 0.0;
    const ArcGeo& rec = *ArcOf(curve);
    if (rec.Degen) return 0.0;
    BlgSeg cpl;
    if (t1 <= 1.0 + KrnRes || !CplBlg(rec, &cpl)) return BlgArea(rec, t0, std::fmin(t1, 1.0), o);
    if (t0 >= 1.0 - KrnRes) return BlgArea(cpl, t0 - 1.0, t1 - 1.0, o);
    return BlgArea(rec, t0, 1.0, o) + BlgArea(cpl, 0.0, t1 - 1.0, o);
}

int GetCrvTanPrms(const Crv* curve, double angle, CrvPrm* out) {
    if (curve->Type != CrvArc || ArcOf(curve)->Degen) return 0;
    const ArcGeo& rec = *ArcOf(curve);
    const Pnt u{std::cos(angle), std::sin(angle)};
    const double t0 = curve->T0.T, t1 = curve->T1.T;
    int found = 0;
    auto half = [&](const BlgSeg& seg, double a, double b, double shift) {
        Pnt st, en;
        BlgStartTan(seg, &st);
        BlgEndTan(seg, &en);
        const Pnt d{seg.X1 - seg.X0, seg.Y1 - seg.Y0};
        double roots[2];
        int mults[2];
        // The tangent direction is a Bernstein quadratic in the start tangent, the chord and the
        // end tangent. Its cross product with u is 0 where the two are parallel, in either sense.
        const int n = BernRoots(-CrsVec(u, st), -CrsVec(u, d), -CrsVec(u, en), roots, mults);
        for (int i = 0; i < n && mults[i] != 0; ++i) {
            if (roots[i] < a - KrnRes || roots[i] > b + KrnRes) continue;
            const double t = roots[i] + shift;
            // The room in out is not checked; two roots from each half need four places. A point
            // at the joint, parameter 1, can come from both halves.
            out[found++] = {t, static_cast<int>(t)};
        }
    };
    BlgSeg cpl;
    if (t1 <= 1.0 + KrnRes || !CplBlg(rec, &cpl)) {
        half(rec, t0, t1, 0.0);
    } else if (t0 >= 1.0 - KrnRes) {
        half(cpl, t0 - 1.0, t1 - 1.0, 1.0);
    } else {
        half(rec, t0, 1.0, 0.0);
        half(cpl, 0.0, t1 - 1.0, 1.0);
    }
    return found;
}

int CmpCrvY(const Crv* curve, double y) {
    if (curve->Box.Ymin > y) return 1;
    // A height equal to an edge of the box counts as within it, without a tolerance.
    if (y <= curve->Box.Ymax) return 0;
    return -1;
}

int CmpCrvLstY(const Lst* curves, double y) {
    Box box;
    if (!GetCrvLstBox(curves, &box)) return 0;
    if (box.Ymin > y) return 1;
    if (box.Ymax < y) return -1;
    return 0;
}

// Asks the curves' own boxes in list order. Curves on opposite sides, such as 1 followed by -1,
// give 0 at once, and so does an empty list.
int CmpCrvLstYEach(const Lst* curves, double y) {
    int side = 0, last = 0;
    for (LstNod* n = GetLstHead(curves); n; n = n->Next) {
        last = CmpCrvY(static_cast<const Crv*>(n->Data), y);
        if (side != 0 && last != side) return 0;
        if (last != 0) side = last;
    }
    return last;
}

int IsHorzLinCrv(const Crv* curve) {
    if (curve->Type != CrvLine) return 0;
    // Compares the stored end points, so the trimmed range plays no part.
    return std::fabs(LinOf(curve)->P0.y - LinOf(curve)->P1.y) <= KrnZero ? 1 : 0;
}
