// Intersection primitives of lines, arc records and bulge segments, and the pair routines over ranges.

#include "kernel/ArcGeo.h"
#include "kernel/Crv.h"
#include "kernel/Edg.h"
#include "kernel/Isc.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/LinGeo.h"

#include <algorithm>
#include <cmath>

namespace {

bool InBand(double t, double a, double b) {
    return t >= a - KrnRes && t <= b + KrnRes;
}

// Keeps the results whose parameters lie in both widened ranges, moved to the front in order.
int Keep(IscRes* out, int n, double a, double b, double c, double d) {
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (InBand(out[i].T1, a, b) && InBand(out[i].T2, c, d)) out[kept++] = out[i];
    return kept;
}

void Swap(IscRes* out, int n) {
    for (int i = 0; i < n; ++i) std::swap(out[i].T1, out[i].T2);
}

// An arc range that reaches outside 0..1 needs the whole circle.
bool WholeCircle(double c, double d) {
    return c < -KrnRes || d > 1.0 + KrnRes;
}

Pnt LinAt(const LinGeo& l, double t) {
    return {(1.0 - t) * l.P0.x + t * l.P1.x, (1.0 - t) * l.P0.y + t * l.P1.y};
}

Pnt PntAt(const LinGeo& l, double t) {
    return LinAt(l, t);
}

Pnt PntAt(const ArcGeo& a, double t) {
    Pnt p;
    EvlArcGeo(a, t, 0, &p);
    return p;
}

// Whether the result at t, which lies in the widened range a..b, lies on the part a..b of the carrier: in
// the range, or past an end by no more than the kernel zero. Along a long line or a wide arc the tolerance
// of the parameter stands for hundredths of a millimetre and more, and a crossing of the carrier that far
// past the part's end is none of the part's.
template <class G> bool OnPart(const G& g, double t, double a, double b, const Pnt& p) {
    return (t >= a && t <= b) || DstPnt(p, PntAt(g, t < a ? a : b)) <= KrnZero;
}

// Keeps the results that lie on both parts, moved to the front in order.
template <class G1, class G2>
int KeepOnParts(IscRes* out, int n, const G1& g1, double a, double b, const G2& g2, double c, double d) {
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (InBand(out[i].T1, a, b) && InBand(out[i].T2, c, d) && OnPart(g1, out[i].T1, a, b, out[i].P) &&
            OnPart(g2, out[i].T2, c, d, out[i].P))
            out[kept++] = out[i];
    return kept;
}

// The crossing of two lines at t1 on the first and t2 on the second. Where they cross at a shallow angle
// each parameter strays along its line by the rounding over the angle, and the two could name points
// farther apart than a walk along one line and on along the other steps over: both are then taken from
// the feet of the point halfway between.
IscRes LinCross(const LinGeo& l1, double t1, const LinGeo& l2, double t2) {
    Pnt p = LinAt(l1, t1);
    const Pnt q = LinAt(l2, t2);
    if (DstPnt(p, q) > KrnTolMul * KrnZero) {
        MidPnt(p, q, &p);
        t1 = PrjPntLinGeo(l1, p, nullptr);
        t2 = PrjPntLinGeo(l2, p, nullptr);
        p = LinAt(l1, t1);
    }
    return {t1, t2, p, IscCross, 0};
}

// Two lines that meet at a concave joint in nearly one direction cross where the rounding of their ends
// puts the crossing, which may lie just past an end though each line runs within the kernel zero of the
// other there. They then meet halfway between their two nearest ends, where each of these lies on the
// other line inside its range; 1 when so, else 0.
int JointTouch(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out) {
    Pnt e1 = LinAt(l1, a), e2 = LinAt(l2, c);
    for (const double t : {a, b})
        for (const double u : {c, d})
            if (DstPnt(LinAt(l1, t), LinAt(l2, u)) < DstPnt(e1, e2)) {
                e1 = LinAt(l1, t);
                e2 = LinAt(l2, u);
            }
    Pnt f1, f2, m;
    const double s1 = PrjPntLinGeo(l2, e1, &f2), s2 = PrjPntLinGeo(l1, e2, &f1);
    if (!InBand(s1, c, d) || !InBand(s2, a, b) || DstPnt(e1, f2) > KrnZero || DstPnt(e2, f1) > KrnZero)
        return 0;
    MidPnt(e1, e2, &m);
    const double t1 = PrjPntLinGeo(l1, m, nullptr);
    out[0] = {t1, PrjPntLinGeo(l2, m, nullptr), LinAt(l1, t1), IscCross, 0};
    return 1;
}

} // namespace

int SrtIscArr(IscRes* res, int n) {
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = 0; i + 1 < n; ++i) {
            if (res[i].T1 > res[i + 1].T1) {
                std::swap(res[i], res[i + 1]);
                exchanged = true;
            }
        }
    }
    return n;
}

bool IsNewOvlEnd(const IscRes* res, int kind, int n) {
    if (kind != IscOvlPoint) return true;
    for (int i = 0; i < n; ++i) {
        const double d1 = std::fabs(res[i].T1 - res[n].T1), d2 = std::fabs(res[i].T2 - res[n].T2);
        if ((d1 <= KrnRes || std::fabs(d1 - 2.0) <= KrnRes) &&
            (d2 <= KrnRes || std::fabs(d2 - 2.0) <= KrnRes))
            return false;
    }
    return true;
}

int IscLinGeo(const LinGeo& l1, const LinGeo& l2, IscRes* out) {
    const Pnt d1{l1.P1.x - l1.P0.x, l1.P1.y - l1.P0.y};
    const Pnt d2{l2.P1.x - l2.P0.x, l2.P1.y - l2.P0.y};
    const Pnt u{l2.P0.x - l1.P0.x, l2.P0.y - l1.P0.y};
    const double g = CrsVec(d1, d2);
    const double w = d1.y * u.x - d1.x * u.y;
    if (std::fabs(g) <= LenL1Vec(d1) * KrnRes * LenL1Vec(d2))
        return std::fabs(w) <= LenL1Vec(d1) * KrnZero ? -1 : 0;
    out[0] = LinCross(l1, (d2.y * u.x - d2.x * u.y) / g, l2, w / g);
    return 1;
}

int IscLinGeoRng(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out) {
    const int n = IscLinGeo(l1, l2, out);
    return n < 0 ? n : Keep(out, n, a, b, c, d);
}

int IscLinArcGeo(const LinGeo& line, const ArcGeo& arc, IscRes* out) {
    if (arc.Degen) return 0; // a collapsed arc has no circle to meet
    Pnt c, f;
    BlgCen(arc, &c);
    const double r = BlgRad(arc);
    PrjPntLinGeo(line, c, &f);
    const double fc = DstPnt(f, c);
    const double h = r - fc;
    if (h < -KrnZero) return 0;
    const Pnt d{line.P1.x - line.P0.x, line.P1.y - line.P0.y};
    const double s = h > 0.0 ? std::sqrt(r * r - fc * fc) / LenVec(d) : 0.0;
    Pnt cand[2] = {{f.x + s * d.x, f.y + s * d.y}, {f.x - s * d.x, f.y - s * d.y}};
    int n = 2;
    unsigned char mark = h < KrnZero ? 1 : 0;
    int kind = IscCross;
    if (DstPnt(cand[0], cand[1]) <= KrnZero) {
        MidPnt(cand[0], cand[1], &cand[0]);
        n = 1;
        mark = 0;
        kind = IscTouch;
    }
    int found = 0;
    for (int i = 0; i < n; ++i) {
        double ta;
        if (!PrjPntArcGeo(arc, 0.0, 2.0, cand[i], &ta, nullptr)) continue;
        out[found++] = {PrjPntLinGeo(line, cand[i], nullptr), ta, cand[i], kind, mark};
    }
    return found;
}

// Whether a root that BernRoots took to an end of S, or a double one it made of two close roots, lies off
// the crossing (b0..b2 are the Bernstein coefficients on S): farther than the kernel zero from the other
// curve (off gives a point's distance from it), or farther than ten kernel zeros from the roots as they
// are. At a coarse resolution the parameter tolerance moves a point on a long arc by more than the kernel
// zero, and where the curves cross at a shallow angle a point within the kernel zero of both lies far
// along them from where they cross. A crossing a few kernel zeros from an end stays at the end, where the
// offsets pair it with its twin on the edge beyond the joint. A double root is also off when its two
// roots lie more than the kernel zero apart and only one of them on both curves (on tells whether a point
// lies on the other one): an end passes between them, and the curves cross there rather than touch.
template <class Off, class On>
static bool SnappedOffCrossing(const BlgSeg& s, double b0, double b1, double b2, const double* roots,
                               const int* mults, int n, Off off, On on) {
    double asIs[2];
    int asIsMults[2];
    Pnt q[2];
    int m = -1; // the roots as they are, found at the first snapped root
    for (int i = 0; i < n; ++i) {
        if (mults[i] != 2 && roots[i] != 0.0 && roots[i] != 1.0) continue;
        Pnt p;
        EvlBlg(s, roots[i], &p, nullptr);
        if (off(p) > KrnZero) return true;
        if (m < 0) {
            m = BernRootsAsIs(b0, b1, b2, asIs, asIsMults);
            for (int k = 0; k < m; ++k) EvlBlg(s, asIs[k], &q[k], nullptr);
        }
        double nearest = INFINITY;
        for (int k = 0; k < m; ++k) nearest = std::fmin(nearest, DstPnt(p, q[k]));
        if (m > 0 && nearest > 10.0 * KrnZero) return true;
        const auto onBoth = [&](int k) { return InBand(asIs[k], 0.0, 1.0) && on(q[k]); };
        if (mults[i] == 2 && m == 2 && DstPnt(q[0], q[1]) > KrnZero && onBoth(0) != onBoth(1)) return true;
    }
    return false;
}

int IscBlgLin(const BlgSeg& s, const LinGeo& line, IscRes* out) {
    const Pnt a{s.X0 - line.P0.x, s.Y0 - line.P0.y};
    const Pnt b{s.X1 - line.P0.x, s.Y1 - line.P0.y};
    Pnt u;
    if (!UnitVec({line.P1.x - line.P0.x, line.P1.y - line.P0.y}, &u)) return 0;
    const Pnt c{s.X1 - s.X0, s.Y1 - s.Y0};
    const double k = 1.0 + s.B * s.B;
    const double sn = 2.0 * s.B / k, w = (1.0 - s.B * s.B) / k;
    const double au = CrsVec(a, u), bu = CrsVec(b, u);
    double roots[2];
    int mults[2];
    const double mid = ((au + bu) * w + DotVec(u, c) * sn) / 2.0;
    int n = BernRoots(au, mid, bu, roots, mults);
    const auto offLine = [&](const Pnt& p) {
        return std::fabs(CrsVec({p.x - line.P0.x, p.y - line.P0.y}, u));
    };
    // The caller keeps the line's range: here every point on it counts.
    if (SnappedOffCrossing(s, au, mid, bu, roots, mults, n, offLine, [](const Pnt&) { return true; }))
        n = BernRootsAsIs(au, mid, bu, roots, mults);
    if (n < 0) {
        const LinGeo chord{{s.X0, s.Y0}, {s.X1, s.Y1}};
        return OvlLinGeo(chord, 0.0, 1.0, line, 0.0, 1.0, out);
    }
    int found = 0;
    for (int i = 0; i < n; ++i) {
        if (!InBand(roots[i], 0.0, 1.0)) continue;
        Pnt p;
        EvlBlg(s, roots[i], &p, nullptr);
        out[found++] = {roots[i], PrjPntLinGeo(line, p, nullptr), p, mults[i], 0};
    }
    return found;
}

int IscLinArcGeoRng(const LinGeo& line, double a, double b, const ArcGeo& arc, double c, double d,
                    IscRes* out) {
    return IscLinArcRng(line, a, b, arc, c, d, out);
}

// S and O ordered so that S has the longer chord.
static int IscBlgBlgOrd(const BlgSeg& s, const BlgSeg& o, IscRes* out) {
    const Pnt ds{s.X1 - s.X0, s.Y1 - s.Y0}, dob{o.X1 - o.X0, o.Y1 - o.Y0};
    const double scale = std::hypot(LenL1Vec(ds), LenL1Vec(dob));
    if (scale <= KrnZero) return 0;
    const Pnt a{(s.X0 - o.X0) / scale, (s.Y0 - o.Y0) / scale};
    const Pnt b{(s.X1 - o.X0) / scale, (s.Y1 - o.Y0) / scale};
    const Pnt e{dob.x / scale, dob.y / scale};
    const double ks = 1.0 + s.B * s.B, ko = 1.0 + o.B * o.B;
    const double sS = 2.0 * s.B / ks, wS = (1.0 - s.B * s.B) / ks;
    const double sO = 2.0 * o.B / ko, wO = (1.0 - o.B * o.B) / ko;
    const double ae = DotVec(a, e), be = DotVec(b, e), axe = CrsVec(a, e), bxe = CrsVec(b, e);
    // This form of O's circle equation grows by O's chord per unit of distance from the circle: divided by
    // the chord, the coefficients are distances, and the zero test of the roots does not take S for lying
    // on the circle of a short O.
    const double chord = LenVec(e) > 0.0 ? LenVec(e) : 1.0;
    const double b0 = ((DotVec(a, a) - ae) * sO + wO * axe) / chord;
    const double b1 =
        (sO * (2.0 * (wS * DotVec(a, b) + sS * CrsVec(a, b)) - wS * (ae + be) + sS * (bxe - axe)) +
         wO * (wS * (axe + bxe) + sS * (be - ae))) /
        (2.0 * chord);
    const double b2 = ((DotVec(b, b) - be) * sO + wO * bxe) / chord;
    double roots[2];
    int mults[2];
    int n = BernRoots(b0, b1, b2, roots, mults);
    Pnt co;
    BlgCen(o, &co);
    const auto offCircle = [&](const Pnt& p) { return std::fabs(DstPnt(p, co) - BlgRad(o)); };
    const auto onArc = [&](const Pnt& p) {
        double u;
        return NearBlg(&o, p, &u, nullptr);
    };
    if (SnappedOffCrossing(s, b0, b1, b2, roots, mults, n, offCircle, onArc))
        n = BernRootsAsIs(b0, b1, b2, roots, mults);
    if (n < 0) {
        Pnt cs;
        BlgCen(s, &cs);
        return EqPnt(cs, co) && std::fabs(BlgRad(s) - BlgRad(o)) <= KrnZero ? -1 : 0;
    }
    int found = 0;
    for (int i = 0; i < n; ++i) {
        if (roots[i] < 0.0 || roots[i] > 1.0) continue;
        Pnt p;
        double u;
        EvlBlg(s, roots[i], &p, nullptr);
        if (!NearBlg(&o, p, &u, nullptr)) continue;
        out[found++] = {roots[i], u, p, mults[i], 0};
    }
    return found;
}

int IscBlgBlg(const BlgSeg& s1, const BlgSeg& s2, IscRes* out) {
    const double l1 = std::fabs(s1.X1 - s1.X0) + std::fabs(s1.Y1 - s1.Y0);
    const double l2 = std::fabs(s2.X1 - s2.X0) + std::fabs(s2.Y1 - s2.Y0);
    if (l1 >= l2) return IscBlgBlgOrd(s1, s2, out);
    const int n = IscBlgBlgOrd(s2, s1, out);
    if (n > 0) Swap(out, n);
    return n;
}

int IscArcArcGeo(const ArcGeo& a1, const ArcGeo& a2, IscRes* out) {
    if (a1.Degen || a2.Degen) {
        // Through the segments of both records and of their complements; a point on a complement
        // counts only inside it, its ends being the record's.
        BlgSeg halves1[2] = {a1, a1}, halves2[2] = {a2, a2};
        const bool cpl1 = CplBlg(a1, &halves1[1]) != nullptr, cpl2 = CplBlg(a2, &halves2[1]) != nullptr;
        int found = 0;
        for (int i = 0; i < (cpl1 ? 2 : 1); ++i) {
            for (int j = 0; j < (cpl2 ? 2 : 1); ++j) {
                IscRes part[IscResMax];
                const int n = IscBlgBlg(halves1[i], halves2[j], part);
                for (int k = 0; k < n && found < IscResMax; ++k) {
                    auto inside = [](double t) { return t > KrnRes && t < 1.0 - KrnRes; };
                    if ((i == 1 && !inside(part[k].T1)) || (j == 1 && !inside(part[k].T2))) continue;
                    part[k].T1 += i;
                    part[k].T2 += j;
                    out[found++] = part[k];
                }
            }
        }
        return found;
    }
    Pnt c1, c2;
    BlgCen(a1, &c1);
    BlgCen(a2, &c2);
    const double r1 = BlgRad(a1), r2 = BlgRad(a2);
    const Pnt d{c2.x - c1.x, c2.y - c1.y};
    if (std::fabs(d.x) <= KrnZero && std::fabs(d.y) <= KrnZero) return std::fabs(r1 - r2) <= KrnZero ? -1 : 0;
    const double dd = DotVec(d, d), len = std::sqrt(dd);
    const double q1 = r1 * r1 / dd, q2 = r2 * r2 / dd;
    const double lambda = (q1 + 1.0 - q2) / 2.0;
    const double arg = q1 - lambda * lambda;
    const double k = arg > 0.0 ? std::sqrt(arg) * len : 0.0;
    const Pnt base{c1.x + lambda * d.x, c1.y + lambda * d.y};
    const Pnt n{-d.y / len, d.x / len};
    int found = 0;
    for (double side : {k, -k}) {
        const Pnt cand{base.x + side * n.x, base.y + side * n.y};
        double t1, t2;
        Pnt f1, f2;
        if (!PrjPntArcGeo(a1, 0.0, 2.0, cand, &t1, &f1) || !PrjPntArcGeo(a2, 0.0, 2.0, cand, &t2, &f2))
            continue;
        if (!EqPnt(f1, f2)) continue;
        out[found++] = {t1, t2, {(f1.x + f2.x) / 2.0, (f1.y + f2.y) / 2.0}, IscCross, 0};
    }
    if (found == 2 && EqPnt(out[0].P, out[1].P)) {
        // One point of contact; across the seam the parameter below 0.5 is taken.
        auto merge = [](double u, double v) {
            if (u < 0.5 && v > 1.5) return u;
            if (v < 0.5 && u > 1.5) return v;
            return (u + v) / 2.0;
        };
        out[0] = {merge(out[0].T1, out[1].T1),
                  merge(out[0].T2, out[1].T2),
                  {(out[0].P.x + out[1].P.x) / 2.0, (out[0].P.y + out[1].P.y) / 2.0},
                  IscTouch,
                  0};
        return 1;
    }
    if (found == 2) {
        const bool touching = std::fabs(len - (r1 + r2)) <= KrnZero ||
                              std::fabs(len - (r1 - r2)) <= KrnZero || std::fabs(len - (r2 - r1)) <= KrnZero;
        out[0].Mark = out[1].Mark = touching ? 1 : 0;
    }
    return found;
}

int IscArcArcGeoRng(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, IscRes* out) {
    const int n = WholeCircle(a, b) || WholeCircle(c, d) ? IscArcArcGeo(a1, a2, out) : IscBlgBlg(a1, a2, out);
    return n < 0 ? n : Keep(out, n, a, b, c, d);
}

int OvlBlgBlg(const BlgSeg& s1, const BlgSeg& s2, IscRes* out) {
    int n = 0;
    auto kindAt = [](double u) {
        return std::fabs(u) > KrnRes && std::fabs(u - 1.0) > KrnRes ? IscOvlEnd : IscOvlPoint;
    };
    // Tests the end point q (at parameter own on its segment) on the other segment.
    auto test = [&](const BlgSeg& other, const Pnt& q, double own, bool firstOwns) {
        double u;
        if (!NearBlg(&other, q, &u, nullptr) || !InBand(u, 0.0, 1.0)) return;
        const int kind = kindAt(u);
        out[n] = firstOwns ? IscRes{own, u, q, kind, 0} : IscRes{u, own, q, kind, 0};
        if (IsNewOvlEnd(out, kind, n)) ++n;
    };
    test(s2, BlgStart(s1), 0.0, true);
    test(s2, BlgEnd(s1), 1.0, true);
    const bool firstGaveTwo = n == 2;
    if (n < 2) test(s1, BlgStart(s2), 0.0, false);
    if (n < 2) test(s1, BlgEnd(s2), 1.0, false);
    auto at = [](const IscRes& r, double t1, double t2) {
        return std::fabs(r.T1 - t1) <= KrnRes && std::fabs(r.T2 - t2) <= KrnRes;
    };
    if (n == 2 && out[0].Kind == IscOvlPoint && out[1].Kind == IscOvlPoint) {
        if ((at(out[0], 0, 0) && at(out[1], 1, 1)) || (at(out[1], 0, 0) && at(out[0], 1, 1))) {
            out[0].Kind = out[1].Kind = IscOvlEnd; // the segments coincide
        } else if (firstGaveTwo && at(out[0], 0, 0) && std::fabs(out[1].T1 - 1.0) <= KrnRes &&
                   std::fabs(out[1].T2) <= KrnRes) {
            out[1].T2 = 1.0;
            out[0].Kind = out[1].Kind = IscOvlEnd;
        }
    }
    return SrtIscArr(out, n);
}

bool EqLinGeo(const LinGeo& l1, const LinGeo& l2) {
    return EqPnt(l1.P0, l2.P0) && EqPnt(l1.P1, l2.P1);
}

int OvlEqLin(const LinGeo& l1, double a, double b, const LinGeo&, double c, double d, IscRes* out) {
    const double lo1 = std::min(a, b), hi1 = std::max(a, b), lo2 = std::min(c, d), hi2 = std::max(c, d);
    if (std::fabs(hi1 - lo2) <= KrnRes) {
        out[0] = {hi1, lo2, LinAt(l1, lo2), IscOvlEnd, 0};
        return 1;
    }
    if (std::fabs(lo1 - hi2) <= KrnRes) {
        out[0] = {lo1, hi2, LinAt(l1, lo1), IscOvlEnd, 0};
        return 1;
    }
    if (hi1 < lo2 || hi2 < lo1) return 0;
    const double s = std::max(lo1, lo2), e = std::min(hi1, hi2);
    out[0] = {s, s, LinAt(l1, s), IscOvlEnd, 0};
    out[1] = {e, e, LinAt(l1, e), IscOvlEnd, 0};
    return 2;
}

int OvlLinLin(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out) {
    const Pnt q0 = LinAt(l1, a), q1 = LinAt(l1, b), r0 = LinAt(l2, c), r1 = LinAt(l2, d);
    const Pnt dq{q1.x - q0.x, q1.y - q0.y}, dr{r1.x - r0.x, r1.y - r0.y};
    const bool alongX = std::fabs(dq.y) < std::fabs(dq.x);
    const bool same = alongX ? (dq.x > 0.0) == (dr.x > 0.0) : (dq.y > 0.0) == (dr.y > 0.0);
    const bool has1 = !EqPnt(q0, q1), has2 = !EqPnt(r0, r1);
    auto inside = [](double t, double lo, double hi) {
        return t >= std::min(lo, hi) && t <= std::max(lo, hi);
    };
    if (has1 && has2) {
        int n = 0;
        for (auto [q, own] : {std::pair{q0, a}, std::pair{q1, b}}) {
            const double t = PrjPntLinGeo(l2, q, nullptr);
            if (inside(t, c, d)) out[n++] = {own, t, q, IscOvlEnd, 0};
        }
        const double touchEnd[2] = {same ? b : a, same ? a : b};
        const std::pair<Pnt, double> ends2[2] = {{r0, c}, {r1, d}};
        for (int e = 0; e < 2 && n < 2; ++e) {
            const auto [r, own] = ends2[e];
            const double t = PrjPntLinGeo(l1, r, nullptr);
            if (!inside(t, a, b)) continue;
            out[n++] = {t, own, r, IscOvlEnd, 0};
            if (n == 2 && std::fabs(out[0].T1 - out[1].T1) <= KrnRes) {
                // The stretches touch at one point.
                if (std::fabs(out[0].T1 - touchEnd[e]) <= KrnRes) {
                    out[0].Kind = IscOvlPoint;
                    return 1;
                }
                --n;
            }
        }
        if (n == 1 && same) out[0].Kind = IscOvlPoint;
        return SrtIscArr(out, n);
    }
    if (has1) {
        const double t = PrjPntLinGeo(l1, r0, nullptr);
        if (!inside(t, a, b)) return 0;
        out[0] = {t, c, r0, IscOvlEnd, 0};
        return 1;
    }
    if (has2) {
        const double t = PrjPntLinGeo(l2, q0, nullptr);
        if (!inside(t, c, d)) return 0;
        out[0] = {a, t, q0, IscOvlEnd, 0};
        return 1;
    }
    if (!EqPnt(q0, r0)) return 0;
    out[0] = {a, c, {(q0.x + r0.x) / 2.0, (q0.y + r0.y) / 2.0}, IscOvlEnd, 0};
    return 1;
}

int OvlLinGeo(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, IscRes* out) {
    return OvlLinLin(l1, a, b, l2, c, d, out);
}

int OvlArcArc(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, IscRes* out) {
    auto full = [](double lo, double hi) { return std::fabs(lo) <= KrnRes && std::fabs(hi - 2.0) <= KrnRes; };
    const bool f1 = full(a, b), f2 = full(c, d);
    int n = 0;
    // The point of one arc at own, tested on the other arc over lo..hi.
    auto test = [&](const ArcGeo& from, double own, const ArcGeo& onto, double lo, double hi,
                    bool firstOwns) {
        if (n >= IscResMax) return;
        Pnt q;
        double t;
        EvlArcGeo(from, own, 0, &q);
        if (!PrjPntArcGeo(onto, lo, hi, q, &t, nullptr)) return;
        const bool atEnd = std::fabs(t - lo) <= KrnRes || std::fabs(t - hi) <= KrnRes;
        const int kind = f1 || f2 || !atEnd ? IscOvlEnd : IscOvlPoint;
        out[n] = firstOwns ? IscRes{own, t, q, kind, 0} : IscRes{t, own, q, kind, 0};
        if (IsNewOvlEnd(out, kind, n)) ++n;
    };
    test(a1, a, a2, c, d, true);
    test(a1, b, a2, c, d, true);
    if (f1 && f2 && n == 2) return n;
    test(a2, c, a1, a, b, false);
    test(a2, d, a1, a, b, false);
    if (n == 2 && out[0].Kind == IscOvlPoint && out[1].Kind == IscOvlPoint) {
        auto at = [](const IscRes& r, double t1, double t2) {
            return std::fabs(r.T1 - t1) <= KrnRes && std::fabs(r.T2 - t2) <= KrnRes;
        };
        if ((at(out[0], a, c) && at(out[1], b, d)) || (at(out[1], a, c) && at(out[0], b, d)))
            out[0].Kind = out[1].Kind = IscOvlEnd;
    }
    return n;
}

int OvlArcGeo(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, IscRes* out) {
    return SrtIscArr(out, OvlArcArc(a1, a, b, a2, c, d, out));
}

int IscLinLinRng(const LinGeo& l1, double a, double b, const LinGeo& l2, double c, double d, bool joint,
                 IscRes* out) {
    if (EqLinGeo(l1, l2)) return OvlEqLin(l1, a, b, l2, c, d, out);
    const Pnt d1{l1.P1.x - l1.P0.x, l1.P1.y - l1.P0.y};
    const Pnt d2{l2.P1.x - l2.P0.x, l2.P1.y - l2.P0.y};
    const Pnt e{l2.P0.x - l1.P0.x, l2.P0.y - l1.P0.y};
    const double den = d2.y * d1.x - d2.x * d1.y;
    const double p = d2.y * e.x - d2.x * e.y;
    const double q = e.x * d1.y - e.y * d1.x;
    const bool across1 = std::fabs(den) > LenVec(d1) * KrnZero;
    if (joint || (across1 && std::fabs(den) > LenVec(d2) * KrnZero)) {
        out[0] = LinCross(l1, p / den, l2, q / den);
        const double t1 = out[0].T1, t2 = out[0].T2;
        if (a - KrnRes < t1 && t1 < b + KrnRes && c - KrnRes < t2 && t2 < d + KrnRes &&
            OnPart(l1, t1, a, b, out[0].P) && OnPart(l2, t2, c, d, out[0].P))
            return 1;
        return joint ? JointTouch(l1, a, b, l2, c, d, out) : 0;
    }
    const bool apart = !across1 ? std::fabs(q) > LenVec(d1) * KrnZero : std::fabs(p) > LenVec(d2) * KrnZero;
    return apart ? 0 : OvlLinLin(l1, a, b, l2, c, d, out);
}

int IscLinArcRng(const LinGeo& line, double a, double b, const ArcGeo& arc, double c, double d, IscRes* out) {
    int n;
    if (WholeCircle(c, d)) {
        n = IscLinArcGeo(line, arc, out);
    } else {
        n = IscBlgLin(arc, line, out);
        if (n > 0) Swap(out, n);
    }
    return n < 0 ? 0 : KeepOnParts(out, n, line, a, b, arc, c, d);
}

int IscArcArcRng(const ArcGeo& a1, double a, double b, const ArcGeo& a2, double c, double d, bool joint,
                 IscRes* out) {
    const int n = WholeCircle(a, b) || WholeCircle(c, d) ? IscArcArcGeo(a1, a2, out) : IscBlgBlg(a1, a2, out);
    if (n < 0) return joint ? 0 : OvlArcArc(a1, a, b, a2, c, d, out);
    return KeepOnParts(out, n, a1, a, b, a2, c, d);
}

int IscCrvPrm(const Crv* c1, const Crv* c2, IscRes* out) {
    if (c1 == c2) return -25;
    if (c1->Type == CrvLine && c2->Type == CrvLine) return IscLinGeo(*LinOf(c1), *LinOf(c2), out);
    if (c1->Type == CrvLine && c2->Type == CrvArc) return IscLinArcGeo(*LinOf(c1), *ArcOf(c2), out);
    if (c1->Type == CrvArc && c2->Type == CrvLine) {
        const int n = IscLinArcGeo(*LinOf(c2), *ArcOf(c1), out);
        if (n > 0) Swap(out, n);
        return n;
    }
    if (c1->Type == CrvArc && c2->Type == CrvArc) return IscArcArcGeo(*ArcOf(c1), *ArcOf(c2), out);
    return -4;
}

int FltIscRng(const Crv* c1, const Crv* c2, IscRes* out, int n) {
    return Keep(out, n, c1->T0.T, c1->T1.T, c2->T0.T, c2->T1.T);
}

int IscCrvPair(const Crv* c1, const Crv* c2, IscRes* out) {
    if (!BoxOvl(c1->Box, c2->Box)) return 0;
    const int n = IscCrvPrm(c1, c2, out);
    return n < 0 ? n : FltIscRng(c1, c2, out, n);
}
