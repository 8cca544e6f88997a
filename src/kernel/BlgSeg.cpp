/*
 * Computes with arcs stored as two end points and a bulge, without keeping a centre or radius.
 * Points, derivatives and axis extremes come from the rational quadratic Bezier form, whose
 * coefficients are the sine and cosine of half the sweep; length, centre and radius follow
 * directly from chord and bulge. Cutting and extending evaluate two points and pair them with a
 * bulge for the stretch between. Boxes join end points with the extremes lying in the range. A few
 * functions at the end also accept parameters or angles beyond the segment, on the rest of its
 * circle.
 */
#include "kernel/BlgSeg.h"

#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// The sine and cosine of half the sweep.
struct HalfSweep {
    double s, w;
};

// Double-angle formulas on the tangent of a quarter sweep, free of trigonometric calls. A bulge of
// 0.5 gives s = 0.8 and w = 0.6, a bulge of 1 gives 1 and 0; past a half circle w is negative.
HalfSweep Half(double b) {
    const double k = 1.0 + b * b;
    return {2.0 * b / k, (1.0 - b * b) / k};
}

} // namespace

BlgSeg* SetBlg(const Pnt& p0, double b, const Pnt& p1, BlgSeg* out) {
    *out = {p0.x, p0.y, b, p1.x, p1.y};
    return out;
}

// For a small bulge 4B is nearly the sweep in radians. Functions that divide by the bulge make
// this test first.
bool IsBlgStraight(const BlgSeg& s) {
    return std::fabs(4.0 * s.B) <= KrnRes;
}

// The control point is kept multiplied by its weight, because on a half circle the weight is 0 and
// the point itself lies at infinity. From (0,0) to (2,0) with bulge 1 the result is (0, -1, 0).
void BlgHomMid(const BlgSeg& s, double* mh) {
    const auto [sn, w] = Half(s.B);
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    mh[0] = w * (s.X0 + s.X1) / 2.0 + sn * dy / 2.0;
    mh[1] = w * (s.Y0 + s.Y1) / 2.0 - sn * dx / 2.0;
    mh[2] = w;
}

void BlgHomPnts(const BlgSeg& s, double* h) {
    h[0] = s.X0;
    h[1] = s.Y0;
    h[2] = 1.0;
    BlgHomMid(s, h + 3);
    h[6] = s.X1;
    h[7] = s.Y1;
    h[8] = 1.0;
}

bool EvlBlg(const BlgSeg& s, double t, Pnt* point, Pnt* deriv) {
    const auto [sn, w] = Half(s.B);
    const double b0 = (1.0 - t) * (1.0 - t), b1 = 2.0 * t * (1.0 - t), b2 = t * t;
    // Equals 1 - 2t(1 - t)(1 - w), lowest at t = 0.5 with (1 + w) / 2, so it nears zero as the arc
    // nears a full turn.
    const double weight = b0 + w * b1 + b2;
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    if (point) {
        double mh[3];
        BlgHomMid(s, mh);
        SetPnt((b0 * s.X0 + b1 * mh[0] + b2 * s.X1) / weight, (b0 * s.Y0 + b1 * mh[1] + b2 * s.Y1) / weight,
               point);
    }
    if (deriv) {
        // The quotient rule reduced to parts along the chord and along its left normal. For a
        // straight segment they are 1 and 0, which leaves the chord itself.
        const double along = b1 + w * (b0 + b2), across = sn * (b2 - b0);
        const double w2 = weight * weight;
        SetPnt((dx * along - dy * across) / w2, (dy * along + dx * across) / w2, deriv);
    }
    return true;
}

bool EvlBlgHom(const BlgSeg& s, double t, int n, Pnt* out) {
    double h[9];
    BlgHomPnts(s, h);
    // H(t) = a0 + a1 t + a2 t^2 in the coordinates (x W, y W, W); derivatives above 2 vanish.
    std::vector<double> hd(3 * (n + 1), 0.0);
    for (int c = 0; c < 3; ++c) {
        // Bernstein to power form, done alike for x W, y W and W.
        const double a0 = h[c], a1 = 2.0 * (h[3 + c] - h[c]), a2 = h[6 + c] - 2.0 * h[3 + c] + h[c];
        hd[c] = a0 + a1 * t + a2 * t * t;
        if (n >= 1) hd[3 + c] = a1 + 2.0 * a2 * t;
        if (n >= 2) hd[6 + c] = 2.0 * a2;
    }
    const double w = hd[2];
    if (std::fabs(w) <= KrnRes) return false;
    std::vector<double> bin((n + 1) * (n + 1));
    BinTbl(n + 1, bin.data());
    // Leibniz's rule on x W, solved for the highest derivative of x: the second is (H'' - 2 x' W'
    // - x W'') / W. It reads the lower ones back from out, so k must ascend.
    for (int k = 0; k <= n; ++k) {
        double x = hd[3 * k], y = hd[3 * k + 1];
        for (int j = 0; j < k; ++j) {
            const double f = bin[k * (n + 1) + j] * hd[3 * (k - j) + 2];
            x -= f * out[j].x;
            y -= f * out[j].y;
        }
        SetPnt(x / w, y / w, &out[k]);
    }
    return true;
}

// The closed form serves up to the first derivative; only higher orders pay for the homogeneous
// tables, and only they can return 0, on a vanishing weight. A negative n counts as 0.
int EvlBlgDer(const BlgSeg& s, double t, int n, Pnt* out) {
    if (n <= 0) return EvlBlg(s, t, &out[0], nullptr) ? 1 : 0;
    if (n == 1) return EvlBlg(s, t, &out[0], &out[1]) ? 1 : 0;
    return EvlBlgHom(s, t, n, out) ? 1 : 0;
}

// The derivative at t = 0: the chord turned back by half the sweep, its length unchanged. Chord
// (2, 0) with bulge 1 gives (0, -2), and the end tangent, turned forward, (0, 2).
Pnt* BlgStartTan(const BlgSeg& s, Pnt* out) {
    const auto [sn, w] = Half(s.B);
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    return SetPnt(w * dx + sn * dy, w * dy - sn * dx, out);
}

Pnt* BlgEndTan(const BlgSeg& s, Pnt* out) {
    const auto [sn, w] = Half(s.B);
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    return SetPnt(w * dx - sn * dy, w * dy + sn * dx, out);
}

double BlgLen(const BlgSeg& s) {
    const double chord = std::hypot(s.X1 - s.X0, s.Y1 - s.Y0);
    if (IsBlgStraight(s)) return chord;
    // Radius times sweep with the factors 4 cancelled; the sign of the bulge cancels too. Chord 2
    // with bulge 1 gives pi.
    return chord * (s.B * s.B + 1.0) * std::atan(s.B) / s.B;
}

// Signed like the bulge. A vanishing chord yields 0 instead of a division by zero.
double BlgCurv(const BlgSeg& s) {
    const double chord = std::hypot(s.X1 - s.X0, s.Y1 - s.Y0);
    if (chord <= KrnZero) return 0.0;
    return 4.0 * s.B / ((s.B * s.B + 1.0) * chord);
}

Pnt* BlgCen(const BlgSeg& s, Pnt* out) {
    if (IsBlgStraight(s)) return SetPnt(s.X1, s.Y1, out);
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    // Half the cotangent of half the sweep, the centre's offset along the left normal in chord
    // lengths. Chord (0,0) to (2,0) with bulge 0.5 gives 0.375, so centre (1, 0.75) and radius
    // 1.25; beyond a half circle the offset changes sides.
    const double f = (1.0 - s.B * s.B) / (4.0 * s.B);
    return SetPnt((s.X0 + s.X1) / 2.0 - f * dy, (s.Y0 + s.Y1) / 2.0 + f * dx, out);
}

double BlgRad(const BlgSeg& s) {
    if (IsBlgStraight(s)) return -1.0;
    return std::hypot(s.X1 - s.X0, s.Y1 - s.Y0) * (1.0 + s.B * s.B) / (4.0 * std::fabs(s.B));
}

int BlgDir(const BlgSeg& s) {
    return s.B > 0.0 ? 1 : -1;
}

double GetBlgB(const BlgSeg& s) {
    return s.B;
}

void GetBlgEnds(const BlgSeg& s, Pnt* start, Pnt* end, double* bulge) {
    if (start) *start = BlgStart(s);
    if (end) *end = BlgEnd(s);
    if (bulge) *bulge = s.B;
}

bool BlgInfo(const BlgSeg& s, Pnt* centre, Pnt* end, double* radius, double* startAng, double* sweep,
             int* dir) {
    *end = BlgEnd(s);
    // A straight segment has delivered its end point by now; the other outputs stay untouched.
    if (IsBlgStraight(s)) return false;
    Pnt c;
    BlgCen(s, &c);
    if (centre) *centre = c;
    *radius = BlgRad(s);
    if (*radius < 0.0) return false;
    *startAng = DirAng({s.X0 - c.x, s.Y0 - c.y});
    *sweep = BlgSweep(s.B);
    *dir = BlgDir(s);
    return true;
}

// Points and bulge are computed before the write, so out may be s.
BlgSeg* SubBlg(const BlgSeg& s, double t0, double t1, BlgSeg* out) {
    Pnt p0, p1;
    EvlBlg(s, t0, &p0, nullptr);
    EvlBlg(s, t1, &p1, nullptr);
    return SetBlg(p0, BlgSubBlg(s.B, t0, t1), p1, out);
}

bool SubBlgEnds(const BlgSeg& s, double t0, double t1, Pnt* start, Pnt* end, double* bulge) {
    BlgSeg sub;
    SubBlg(s, t0, t1, &sub);
    GetBlgEnds(sub, start, end, bulge);
    return true;
}

BlgSeg* ExtBlg(const BlgSeg& s, double a, double b, BlgSeg* out) {
    if (std::fabs(b - a) <= KrnRes) return nullptr;
    // Places s at the stretch a to b of the new segment by t = (u - a) / (b - a) and takes u = 0
    // and 1: for 0.25 and 0.75 the new ends lie at -0.5 and 1.5 on s.
    return SubBlg(s, -a / (b - a), (1.0 - a) / (b - a), out);
}

void SplitBlg(const BlgSeg& s, BlgSeg* first, BlgSeg* second) {
    Pnt mid;
    EvlBlg(s, 0.5, &mid, nullptr);
    const double h = BlgHalf(s.B);
    // The copy lets first or second be s itself: writing first would otherwise change the end
    // point that second needs.
    const BlgSeg src = s;
    SetBlg(BlgStart(src), h, mid, first);
    SetBlg(mid, h, BlgEnd(src), second);
}

BlgSeg* RevBlg(const BlgSeg& s, BlgSeg* out) {
    const BlgSeg src = s;
    return SetBlg(BlgEnd(src), -src.B, BlgStart(src), out);
}

// The quarter sweeps of an arc and its complement add up to a right angle, so the bulges are
// reciprocal: 0.5 pairs with 2. The sign, and so the sense of turning, is kept.
BlgSeg* CplBlg(const BlgSeg& s, BlgSeg* out) {
    if (IsBlgStraight(s)) return nullptr;
    const BlgSeg src = s;
    return SetBlg(BlgEnd(src), 1.0 / src.B, BlgStart(src), out);
}

// With the ends in place this mirrors the arc across its chord, whereas RevBlg keeps its points
// and swaps the direction.
void NegBlg(BlgSeg* s) {
    s->B = -s->B;
}

bool NearBlg(const BlgSeg* s, const Pnt& q, double* t, Pnt* foot) {
    if (!s) return false;
    const auto [sn, w] = Half(s->B);
    double u, v;
    LocPnt(BlgStart(*s), BlgEnd(*s), q, &u, &v);
    const double d = w * u - sn * v;
    const double f = u - 0.5;
    // Algebraically a sum of squares, (d - w f)^2 + (1 - w^2) f^2, so values just below zero are
    // rounding and are taken as 0.
    const double e = d * d - 2.0 * w * d * f + f * f;
    if (e < -KrnRes) return false;
    const double r = e > KrnRes ? std::sqrt(e) : 0.0;
    // For a straight segment d = u, r = 0.5 and m = 1, which makes t = u.
    const double m = d - f + r;
    if (std::fabs(m) > KrnRes) {
        *t = d / m;
    } else {
        // A vanishing m means the quotient is infinite or 0/0. The centre has no ray of its own
        // and fails; with d also zero elsewhere, the limit 1 / (1 - w) applies, which is 1 on a
        // half circle.
        Pnt c;
        BlgCen(*s, &c);
        if (std::fabs(d) > KrnRes || EqPnt(q, c)) {
            *t = 0.5;
            return false;
        }
        *t = 1.0 / (1.0 - w);
    }
    // On this failure t still holds the value found, while foot is written on success only.
    if (*t < -KrnRes || *t > 1.0 + KrnRes) return false;
    if (foot) EvlBlg(*s, *t, foot, nullptr);
    return true;
}

bool PrjBlg(const BlgSeg& s, const Pnt& q, double tol, double* t, double* dist) {
    Pnt foot;
    if (!NearBlg(&s, q, t, &foot)) return false;
    if (*t < -KrnRes || *t > 1.0 + KrnRes) return false;
    // The sum of both coordinate differences is what must stay within tol, a stricter test than
    // the distance: offsets of 0.3 and 0.4 count as 0.7, though dist receives 0.5.
    if (std::fabs(foot.x - q.x) + std::fabs(foot.y - q.y) > tol) return false;
    if (dist) *dist = DstPnt(foot, q);
    return true;
}

namespace {

// The parameters of the extremes of a segment of more than a half circle: the points of its circle across
// the axis from its centre that it runs through, found by their angles. Its derivative cannot tell them:
// beyond a half circle the bulge grows without bound, and on an arc of nearly a full turn the two extremes
// lie within the resolution of one another in the parameter while the derivative's coefficients, as small
// as the chord, vanish.
int WideBlgAxisPrm(const BlgSeg& s, int axis, double* t) {
    Pnt c;
    BlgCen(s, &c);
    const double from = std::atan2(s.Y0 - c.y, s.X0 - c.x), sweep = BlgSweep(s.B);
    int found = 0;
    for (const double to :
         {axis == 0 ? 0.0 : std::numbers::pi / 2, axis == 0 ? std::numbers::pi : -std::numbers::pi / 2}) {
        // The angle turned from the start to the extreme in the segment's own sense.
        const double turn = std::remainder(to - from, 2.0 * std::numbers::pi);
        // The remainder lies within half a turn either way; a whole turn is added or taken off to
        // match the bulge's sign. Counter-clockwise from pi/2 to 0, -pi/2 becomes 3 pi/2.
        const double along = s.B > 0.0 ? (turn < 0.0 ? turn + 2.0 * std::numbers::pi : turn)
                                       : (turn > 0.0 ? turn - 2.0 * std::numbers::pi : turn);
        if (std::fabs(along) <= std::fabs(sweep)) t[found++] = BlgAngPrm(along, s.B);
    }
    // The extremes were tried in a fixed order of angles, which need not be the order of travel.
    if (found == 2 && t[0] > t[1]) std::swap(t[0], t[1]);
    return found;
}

} // namespace

int BlgAxisPrm(const BlgSeg& s, int axis, double* t) {
    if (std::fabs(s.B) > 1.0) return WideBlgAxisPrm(s, axis, t);
    Pnt st, en;
    BlgStartTan(s, &st);
    BlgEndTan(s, &en);
    const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
    // The derivative's numerator in Bernstein form has the start tangent, chord and end tangent as
    // coefficients. In y, a half circle from (0,0) to (2,0) gives -2, 0, 2, with its root at t =
    // 0.5. The array t needs room for two.
    const double b0 = axis == 0 ? st.x : st.y;
    const double b1 = axis == 0 ? dx : dy;
    const double b2 = axis == 0 ? en.x : en.y;
    double roots[2];
    int mults[2];
    const int n = BernRoots(b0, b1, b2, roots, mults);
    int found = 0;
    for (int i = 0; i < n; ++i)
        if (roots[i] >= -KrnRes && roots[i] <= 1.0 + KrnRes) t[found++] = roots[i];
    return found;
}

Box* BoxBlg(const BlgSeg& s, double t0, double t1, Box* box) {
    Pnt p;
    EvlBlg(s, t0, &p, nullptr);
    BoxOfPnt(box, p);
    return BoxAddBlg(s, t0, t1, box);
}

// The point at t0 is not added: the box must already hold it, as when growing along a chain. t0
// must not exceed t1, or the extremes between are skipped.
Box* BoxAddBlg(const BlgSeg& s, double t0, double t1, Box* box) {
    Pnt p;
    EvlBlg(s, t1, &p, nullptr);
    BoxAddPnt(box, p);
    for (int axis = 0; axis < 2; ++axis) {
        double t[2];
        const int n = BlgAxisPrm(s, axis, t);
        for (int i = 0; i < n; ++i) {
            if (t[i] < t0 - KrnRes || t[i] > t1 + KrnRes) continue;
            EvlBlg(s, t[i], &p, nullptr);
            BoxAddPnt(box, p);
        }
    }
    return box;
}

// Always unsigned. Parameters past 1 reuse b for the complement, which fits a half circle, where
// the bulge is its own reciprocal; there 0.5 to 1.5 adds two quarter turns to pi.
double BlgRngSweep(const BlgSeg& s, double t0, double t1) {
    const double b = s.B;
    if (std::fabs(t0) <= KrnRes && std::fabs(t1 - 1.0) <= KrnRes) return std::fabs(4.0 * std::atan(b));
    if (std::fabs(t0) <= KrnRes && std::fabs(t1 - 2.0) <= KrnRes) return 2.0 * std::numbers::pi;
    if (t1 <= 1.0) return std::fabs(4.0 * std::atan(BlgSubBlg(b, t0, t1)));
    if (t0 >= 1.0) return std::fabs(4.0 * std::atan(BlgSubBlg(b, t0 - 1.0, t1 - 1.0)));
    return std::fabs(4.0 * std::atan(BlgSubBlg(b, t0, 1.0)) + 4.0 * std::atan(BlgSubBlg(b, 0.0, t1 - 1.0)));
}

double BlgPrmAng2(const BlgSeg& s, double t) {
    if (t <= 1.0) return BlgPrmAng(t, s.B);
    return BlgPrmAng(t - 1.0, 1.0 / s.B);
}

double BlgAngPrm2(const BlgSeg& s, double angle) {
    const double sweep = BlgSweep(s.B);
    if (angle <= sweep) return BlgAngPrm(angle, s.B);
    return 1.0 + BlgAngPrm(angle - sweep, 1.0 / s.B);
}

// The centre is p + x e + y d, with its offset from p normal to d and projecting onto e at half of
// e. For p (0,0), d (1,0) and q (1,1), m = 2, h = 1 and o = 2 give (0, 1).
bool CirCenPntTan(const Pnt& p, const Pnt& d, const Pnt& q, Pnt* centre) {
    const Pnt e{q.x - p.x, q.y - p.y};
    if (std::fabs(e.x) <= KrnZero && std::fabs(e.y) <= KrnZero) return false;
    if (std::fabs(d.x) <= KrnZero && std::fabs(d.y) <= KrnZero) return false;
    const double g = DotVec(e, e);
    const double m = g * DotVec(d, d);
    const double h = DotVec(e, d);
    const double o = 2.0 * (m - h * h);
    // o is twice the squared cross product of e and d; it vanishes when q lies on the tangent
    // line, where no finite circle fits.
    if (std::fabs(o) <= KrnRes) return false;
    SetPnt(p.x + (m / o) * e.x - (g * h / o) * d.x, p.y + (m / o) * e.y - (g * h / o) * d.y, centre);
    return true;
}
