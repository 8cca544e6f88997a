/*
 * Builds circular arcs from centres, points, tangents and corners, reducing each to a start point,
 * an end point and a bulge, the tangent of a quarter of the signed sweep. The values functions do
 * the geometry on a segment the caller owns; the record functions run them on an ArcGeo, which is
 * also a BlgSeg, and add the Degen mark. A collapsed arc keeps a tiny non-zero size, so its chord
 * and bulge still carry a direction.
 */
#include "kernel/ArcCons.h"

#include "kernel/KrnTol.h"

#include <algorithm>
#include <cmath>
#include <numbers>

BlgSeg* ArcValCen(const Pnt& c, double r, double a, double sweep, int dir, BlgSeg* out) {
    const double e = dir == 1 ? a + sweep : a - sweep;
    // A quarter turn gives 0.414 and a half turn 1, negated when dir is not 1 (clockwise). The
    // tangent grows without bound towards a full turn, so SetArcGeoCen passes a half circle
    // instead.
    const double b = std::tan(sweep / 4.0);
    return SetBlg({c.x + r * std::cos(a), c.y + r * std::sin(a)}, dir == 1 ? b : -b,
                  {c.x + r * std::cos(e), c.y + r * std::sin(e)}, out);
}

BlgSeg* ArcValBlg(const Pnt& p0, const Pnt& p1, double bulge, BlgSeg* out) {
    return SetBlg(p0, bulge, p1, out);
}

BlgSeg* SegVal(const Pnt& p0, const Pnt& p1, BlgSeg* out) {
    return SetBlg(p0, 0.0, p1, out);
}

BlgSeg* CirVal(const Pnt& c, double r, BlgSeg* out) {
    // Only the counterclockwise half from the rightmost point is stored; the other half is its
    // complement, reached by parameters above 1.
    return SetBlg({c.x + r, c.y}, 1.0, {c.x - r, c.y}, out);
}

BlgSeg* CirValPnt(const Pnt& c, const Pnt& p, BlgSeg* out) {
    return SetBlg(p, 1.0, {2.0 * c.x - p.x, 2.0 * c.y - p.y}, out);
}

BlgSeg* ArcVal3Pnt(const Pnt& p0, const Pnt& m, const Pnt& p1, BlgSeg* out) {
    double u, v;
    LocPnt(p0, p1, m, &u, &v);
    double b = 0.0;
    if (std::fabs(v) > KrnRes) {
        // u and v place m along and across the chord in chord lengths. The angle that the chord
        // subtends at m fixes half the sweep, and -v and c are proportional to its sine and
        // cosine. With u = 0.5 and v = -0.5, c is 0 and b is 1: a half circle passing right of the
        // chord.
        const double c = u * (1.0 - u) - v * v;
        b = -v / (std::sqrt(v * v + c * c) + c);
    }
    return SetBlg(p0, b, p1, out);
}

BlgSeg* ArcValTan(const Pnt& p0, const Pnt& t, const Pnt& p1, BlgSeg* out) {
    // Set ahead of the tests, so a refused construction still leaves a straight bulge in out.
    out->B = 0.0;
    if (EqPnt(p0, p1) || IsZeroVec(t)) return nullptr;
    const Pnt d{p1.x - p0.x, p1.y - p0.y};
    // Tangent and chord differ by half the sweep, and this is the tangent of half that angle; the
    // length of t cancels. For t = (0, 1) and d = (-1, 1) it is 1 / (1.414 + 1) = 0.414, a quarter
    // circle.
    const double b = CrsVec(t, d) / (LenVec(t) * LenVec(d) + DotVec(t, d));
    return SetBlg(p0, b, p1, out);
}

// The tangent of half the angle of the vector (x, y).
static double TanHalfAng(double x, double y) {
    // Zero stands for an angle near 0 and also for one near a half turn; ArcVal2Tan refuses both.
    if (std::fabs(y) <= KrnZero) return 0.0;
    const double r = std::hypot(x, y);
    if (r <= KrnZero) return 1.0;
    return (r - x) / y;
}

BlgSeg* ArcVal2Tan(const Pnt& p0, const Pnt& t0, const Pnt& p1, const Pnt& t1, BlgSeg* out) {
    out->B = 0.0;
    const Pnt d{p1.x - p0.x, p1.y - p0.y};
    if (IsZeroVec(d)) return nullptr;
    Pnt u, w;
    if (!NrmL1Vec(t0, &u) || !NrmL1Vec(t1, &w)) return nullptr;
    const double b0 = TanHalfAng(DotVec(u, d), CrsVec(u, d));
    const double b1 = TanHalfAng(DotVec(d, w), CrsVec(d, w));
    if (std::fabs(b0) <= KrnRes || std::fabs(b1) <= KrnRes) return nullptr;
    // On a true arc both angles are half the sweep and b0 equals b1. Otherwise the mean shares the
    // difference between the two ends.
    return SetBlg(p0, (b0 + b1) / 2.0, p1, out);
}

BlgSeg* ArcValCenEnds(const Pnt& s, const Pnt& e, const Pnt& c, int dir, BlgSeg* out) {
    const Pnt p{s.x - c.x, s.y - c.y};
    const Pnt q{e.x - c.x, e.y - c.y};
    const double pp = DotVec(p, p);
    if (std::fabs(pp - DotVec(q, q)) > KrnZero) {
        // The centre cannot hold both ends: leave s perpendicular to the radius and end at e.
        const Pnt turned = dir == 1 ? Pnt{-p.y, p.x} : Pnt{p.y, -p.x};
        Pnt t;
        NrmL1Vec(turned, &t);
        return ArcValTan(s, t, e, out);
    }
    Pnt mid;
    const double pq = DotVec(p, q);
    // The ends lie opposite each other, so p + q has no usable direction; a quarter turn of p
    // gives the middle instead.
    if (std::fabs(pp + pq) <= KrnRes * pp) {
        mid = dir == 1 ? Pnt{c.x - p.y, c.y + p.x} : Pnt{c.x + p.y, c.y - p.x};
    } else {
        // k is the radius over the length of p + q, which puts mid on the circle halfway along the
        // shorter arc. For p = (1, 0) and q = (0, 1) it is 0.707; the other direction negates it
        // and takes the long way round.
        double k = std::sqrt(pp / (2.0 * (pp + pq)));
        if ((CrsVec(p, q) > 0.0) != (dir == 1)) k = -k;
        mid = {c.x + k * (p.x + q.x), c.y + k * (p.y + q.y)};
    }
    return ArcVal3Pnt(s, mid, e, out);
}

double TurnBlg(const Pnt& u, const Pnt& v) {
    const double c = DotVec(u, v);
    const double s = CrsVec(u, v);
    // A left turn by a right angle has c = 0 and s = 1, giving 1 / 2.414 = 0.414. Near a reversal
    // this quotient tends to 0 / 0, hence the second form, which gives 1 for an exact reversal.
    if (c >= 0.0) return s / (std::sqrt(2.0 * (1.0 + c)) + 1.0 + c);
    // Without cancellation for turns above a right angle.
    const double g = s < 0.0 ? -1.0 : 1.0;
    return g * (std::sqrt(2.0 * (1.0 - c)) - std::fabs(s)) / (1.0 - c);
}

BlgSeg* ArcValCrn(const Pnt& p, double x, const Pnt& u, const Pnt& v, BlgSeg* out) {
    Pnt a = u, b = v;
    UnitVec(u, &a);
    UnitVec(v, &b);
    // Both ends lie at distance x to the right of their directions, so the arc is centred on p.
    // With p at the origin, x = 1 and a turn from (1, 0) to (0, 1), it runs from (0, -1) to (1,
    // 0).
    return SetBlg({p.x + x * a.y, p.y - x * a.x}, TurnBlg(a, b), {p.x + x * b.y, p.y - x * b.x}, out);
}

BlgSeg* ArcVal2Dir(const Pnt& p, const Pnt& q, const Pnt& u, const Pnt& v, double x, BlgSeg* out) {
    Pnt a = u, b = v;
    UnitVec(u, &a);
    UnitVec(v, &b);
    const double c = DotVec(a, b);
    const double bulge = CrsVec(a, b) / (std::sqrt(2.0 * (1.0 + c)) + 1.0 + c);
    return SetBlg({p.x + x * a.y, p.y - x * a.x}, bulge, {q.x + x * b.y, q.y - x * b.x}, out);
}

double SetArcGeoCen(const Pnt& c, double r, double a, double sweep, int dir, ArcGeo* rec) {
    if (std::fabs(r) <= KrnZero) {
        rec->Degen = 1;
        // Chosen to make the chord 0.1 * GetZeroFac() long; the floor of 0.01 limits the radius
        // when the sine is near zero.
        r = 0.05 * GetZeroFac() / std::max(std::fabs(std::sin(sweep / 2.0)), 0.01);
    } else {
        rec->Degen = 0;
    }
    double end = 1.0;
    if (sweep >= 2.0 * std::numbers::pi - KrnRes) {
        end = 2.0;
        // Half the circle is stored with bulge 1, and the end parameter 2 makes the curve run on
        // through the complement.
        sweep = std::numbers::pi;
    }
    ArcValCen(c, r, a, sweep, dir, rec);
    return end;
}

// A record from the pool filled by fill; given back when fill fails.
template <class F> static ArcGeo* NewArc(F fill) {
    ArcGeo* rec = CreArcGeo();
    if (!rec) return nullptr;
    rec->Degen = 0;
    if (!fill(rec)) {
        // The record is still owned here when fill fails, so it goes back to the pool; on success
        // the caller owns it.
        DelArcGeo(rec);
        return nullptr;
    }
    return rec;
}

ArcGeo* CreArcGeoCen(const Pnt& c, double r, double a, double sweep, int dir, double* endPrm) {
    return NewArc([&](ArcGeo* rec) {
        const double end = SetArcGeoCen(c, r, a, sweep, dir, rec);
        if (endPrm) *endPrm = end;
        return true;
    });
}

ArcGeo* SetArcGeoBlg(const Pnt& p0, const Pnt& p1, double bulge, ArcGeo* rec) {
    ArcValBlg(p0, p1, bulge, rec);
    rec->Degen = 0;
    return rec;
}

ArcGeo* SetCirGeo(const Pnt& c, double r, ArcGeo* rec) {
    rec->Degen = std::fabs(r) <= KrnZero ? 1 : 0;
    if (rec->Degen) r = GetZeroFac() * 0.1;
    CirVal(c, r, rec);
    return rec;
}

ArcGeo* CreCirGeo(const Pnt& c, double r) {
    return NewArc([&](ArcGeo* rec) { return SetCirGeo(c, r, rec) != nullptr; });
}

ArcGeo* SetCirGeoPnt(const Pnt& c, const Pnt& p, ArcGeo* rec) {
    if (EqPnt(c, p)) return SetCirGeo(c, 0.0, rec);
    CirValPnt(c, p, rec);
    rec->Degen = 0;
    return rec;
}

ArcGeo* CreCirGeoPnt(const Pnt& c, const Pnt& p) {
    return NewArc([&](ArcGeo* rec) { return SetCirGeoPnt(c, p, rec) != nullptr; });
}

ArcGeo* CreArcGeo3Pnt(const Pnt& p0, const Pnt& m, const Pnt& p1) {
    return NewArc([&](ArcGeo* rec) { return ArcVal3Pnt(p0, m, p1, rec) != nullptr; });
}

ArcGeo* CreArcGeoCenEnds(const Pnt& c, const Pnt& s, const Pnt& e, int dir) {
    return NewArc([&](ArcGeo* rec) { return ArcValCenEnds(s, e, c, dir, rec) != nullptr; });
}

ArcGeo* CreCrnArcGeo(const Pnt& p, double r, const Pnt& u, const Pnt& v) {
    return NewArc([&](ArcGeo* rec) {
        const bool collapsed = std::fabs(r) <= KrnRes;
        // A collapsed corner still gets distinct ends and its turn, and Degen makes it count as a
        // point.
        ArcValCrn(p, collapsed ? GetZeroFac() * 0.1 : r, u, v, rec);
        rec->Degen = collapsed ? 1 : 0;
        return true;
    });
}

ArcGeo* CreArcGeo2Dir(const Pnt& p, const Pnt& q, const Pnt& u, const Pnt& v, double x) {
    return NewArc([&](ArcGeo* rec) {
        ArcVal2Dir(p, q, u, v, x, rec);
        rec->Degen = 1;
        return true;
    });
}

ArcGeo* CreArcGeoTan(const Pnt& p0, const Pnt& t, const Pnt& p1) {
    return NewArc([&](ArcGeo* rec) { return ArcValTan(p0, t, p1, rec) != nullptr; });
}

ArcGeo* CreArcGeoEndTan(const Pnt& p0, const Pnt& p1, const Pnt& t1) {
    // Built backwards, leaving p1 against t1, and then reversed in place so that it arrives at p1
    // along t1.
    ArcGeo* rec = CreArcGeoTan(p1, {-t1.x, -t1.y}, p0);
    if (rec) RevBlg(*rec, rec);
    return rec;
}

ArcGeo* CreArcGeo2Tan(const Pnt& p0, const Pnt& t0, const Pnt& p1, const Pnt& t1) {
    return NewArc([&](ArcGeo* rec) { return ArcVal2Tan(p0, t0, p1, t1, rec) != nullptr; });
}
