/*
 * Computes binomial tables, small linear systems, roots of linear and quadratic equations, and
 * conversions between the bulge, parameter and angle of an arc. The root finders build on one
 * another: BernRoots treats roots at the ends itself and hands the rest to QuadRoots in power
 * form, which falls back to LinRoot when the square term vanishes. Roots are not limited to 0..1,
 * so a caller must test the range.
 */
#include "kernel/KrnNum.h"

#include "kernel/CrvPrm.h"
#include "kernel/KrnTol.h"

#include <cmath>
#include <numbers>
#include <utility>

void BinTbl(int n, double* table) {
    for (int i = 0; i < n; ++i) {
        double* row = table + i * n;
        const double* prev = table + (i - 1) * n;
        row[0] = 1.0;
        row[i] = 1.0;
        // Half of the row is summed from the row above and mirrored: for i = 4 the row 1 3 3 1
        // gives 4 and 6, and the 4 is copied to the other side.
        for (int j = 1; j <= i / 2; ++j) {
            row[j] = prev[j - 1] + prev[j];
            row[i - j] = row[j];
        }
    }
}

double* CpyDbls(const double* source, int n, double* target) {
    for (int i = 0; i < n; ++i) target[i] = source[i];
    return target;
}

int SwpDbls(double* a, double* b, int n) {
    for (int i = 0; i < n; ++i) {
        const double x = a[i];
        a[i] = b[i];
        b[i] = x;
    }
    return n;
}

double MaxAbs(const double* values, int n) {
    if (!values) return 1.0;
    double m = 0.0;
    for (int i = 0; i < n; ++i) m = std::fmax(m, std::fabs(values[i]));
    return m;
}

void OrdPair(double a, double b, double* min, double* max) {
    if (a >= b) {
        *min = b;
        *max = a;
    } else {
        *min = a;
        *max = b;
    }
}

int SetPrmSeg(CrvPrm* prm) {
    prm->J = static_cast<int>(prm->T);
    return prm->J;
}

double AngOfVec(double y, double x) {
    constexpr double pi = std::numbers::pi;
    // Directions within KrnZero of an axis get the exact multiple of pi/2, and a vector that is
    // zero in both parts gets 0.
    if (std::fabs(x) > KrnZero) {
        if (std::fabs(y) > KrnZero) {
            double r = std::atan2(y, x);
            if (r < -KrnRes) r += 2.0 * pi;
            return r;
        }
        return x > 0.0 ? 0.0 : pi;
    }
    if (std::fabs(y) > KrnZero) return y > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    return 0.0;
}

bool Slv33(const double* m, const double* b, double* x) {
    auto det3 = [](double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
                   double a8) {
        // Expanded along the first column.
        return a0 * (a4 * a8 - a5 * a7) + a3 * (a7 * a2 - a1 * a8) + a6 * (a1 * a5 - a4 * a2);
    };
    const double det = det3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    if (std::fabs(det) <= KrnZero) return false;
    // x is written while b and m are still being read, so it must not overlap them.
    x[0] = det3(b[0], m[1], m[2], b[1], m[4], m[5], b[2], m[7], m[8]) / det;
    x[1] = det3(m[0], b[0], m[2], m[3], b[1], m[5], m[6], b[2], m[8]) / det;
    x[2] = det3(m[0], m[1], b[0], m[3], m[4], b[1], m[6], m[7], b[2]) / det;
    return true;
}

int LinRoot(double a, double b, double* root, int* mult) {
    if (mult) *mult = 0;
    if (std::fabs(a) > KrnZero) {
        *root = -b / a;
        if (mult) *mult = 1;
        return 1;
    }
    // No t solves 0 t + 5 = 0, but every t solves 0 t + 0 = 0.
    return std::fabs(b) > KrnZero ? 0 : -1;
}

int QuadRoots(double a, double b, double c, double* roots, int* mults) {
    mults[0] = mults[1] = 0;
    const double s = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (std::fabs(s) <= KrnZero) return -1;
    // Scaling by the sum of the magnitudes makes the tests below relative: 1, -3, 2 and 1000,
    // -3000, 2000 take the same path to the roots 1 and 2.
    a /= s;
    b /= s;
    c /= s;
    if (std::fabs(a) <= KrnRes) return LinRoot(b, c, roots, mults);
    if (std::fabs(b) <= KrnRes) {
        if (std::fabs(c) <= KrnRes) {
            roots[0] = 0.0;
            mults[0] = 2;
            return 1;
        }
        if ((c > 0.0) == (a > 0.0)) return 0;
        const double r = std::sqrt(-c / a);
        roots[0] = -r;
        roots[1] = r;
        mults[0] = mults[1] = 1;
        return 2;
    }
    const double h = b / 2.0;
    const double d = h * h - a * c;
    // A discriminant this close to zero, on either side, counts as one double root, so this test
    // must come before the sign test.
    if (std::fabs(d) < 0.5 * std::fabs(a) * KrnRes) {
        roots[0] = -h / a;
        mults[0] = 2;
        return 1;
    }
    if (d < 0.0) return 0;
    const double r = std::sqrt(d);
    mults[0] = mults[1] = 1;
    // Dividing by a negative a reverses the order, so the signs are swapped to keep the roots
    // ascending.
    if (a > 0.0) {
        roots[0] = (-h - r) / a;
        roots[1] = (-h + r) / a;
    } else {
        roots[0] = (-h + r) / a;
        roots[1] = (-h - r) / a;
    }
    return 2;
}

// Writes a root of t = 0 (or 1) together with its second root r, ascending.
static int TwoRoots(double fixed, double r, bool rFirst, double* roots, int* mults) {
    roots[0] = rFirst ? r : fixed;
    roots[1] = rFirst ? fixed : r;
    mults[0] = mults[1] = 1;
    return 2;
}

int BernRoots(double b0, double b1, double b2, double* roots, int* mults) {
    mults[0] = mults[1] = 0;
    const double e = 10.0 * KrnRes;
    const double s = std::fabs(b0) + std::fabs(b1) + std::fabs(b2);
    if (std::fabs(s) <= KrnZero) return -1;
    b0 /= s;
    b1 /= s;
    b2 /= s;
    if (std::fabs(b0) <= e) {
        if (std::fabs(b1) <= e) {
            roots[0] = 0.0;
            mults[0] = 2;
            return 1;
        }
        // With b0 gone, t factors out and 2 b1 - (2 b1 - b2) t remains: b1 = 1, b2 = -1 gives the
        // second root 2/3. When d vanishes there is no second root.
        const double d = 2.0 * b1 - b2;
        if (std::fabs(d) <= e) {
            roots[0] = 0.0;
            mults[0] = 1;
            return 1;
        }
        const double r = 2.0 * b1 / d;
        return TwoRoots(0.0, r, r <= 0.0, roots, mults);
    }
    if (std::fabs(b2) <= e) {
        if (std::fabs(b1) <= e) {
            roots[0] = 1.0;
            mults[0] = 2;
            return 1;
        }
        // The mirror case: 1 - t factors out and b0 - (b0 - 2 b1) t remains, so b0 = 1, b1 = -1
        // gives 1/3.
        const double d = b0 - 2.0 * b1;
        if (std::fabs(d) <= e) {
            roots[0] = 1.0;
            mults[0] = 1;
            return 1;
        }
        const double r = b0 / d;
        return TwoRoots(1.0, r, r <= 1.0, roots, mults);
    }
    return QuadRoots(b0 - 2.0 * b1 + b2, 2.0 * (b1 - b0), b0, roots, mults);
}

double PolishBernRoot(double b0, double b1, double b2, double t) {
    const double scale = std::fabs(b0) + std::fabs(b1) + std::fabs(b2);
    for (int i = 0; i < 8; ++i) {
        const double u = 1.0 - t;
        const double f = b0 * u * u + 2.0 * b1 * t * u + b2 * t * t;
        const double slope = 2.0 * ((b1 - b0) * u + (b2 - b1) * t);
        // Written as a negated comparison so that a slope that is not a number also stops here. A
        // normal step for 1, 0, -1 from t = 0.4 has f = 0.2 and slope -2 and lands on 0.5.
        if (!(std::fabs(slope) > 1e-9 * scale)) return t;
        const double next = t - f / slope;
        if (!(next > 0.0 && next < 1.0)) return t;
        if (next == t) break;
        t = next;
    }
    return t;
}

int BernRootsAsIs(double b0, double b1, double b2, double* roots, int* mults) {
    mults[0] = mults[1] = 0;
    // h is half the linear coefficient, which is why the linear case divides by 2 h and the
    // discriminant needs no factor 4.
    const double a = b0 - 2.0 * b1 + b2, h = b1 - b0;
    if (std::fabs(a) <= KrnRes * (std::fabs(b0) + std::fabs(b1) + std::fabs(b2))) {
        if (h == 0.0) return 0;
        roots[0] = -b0 / (2.0 * h);
        mults[0] = 1;
        return 1;
    }
    const double d = h * h - a * b0;
    if (d <= 0.0) return 0;
    const double r = std::sqrt(d);
    roots[0] = (-h - r) / a;
    roots[1] = (-h + r) / a;
    if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
    mults[0] = mults[1] = 1;
    return 2;
}

double BlgSweep(double b) {
    return 4.0 * std::atan(b);
}

double BlgHalf(double b) {
    // The tangent of half the angle whose tangent is b, in a form that holds for b = 0: a half
    // circle, b = 1, gives 1 / (sqrt 2 + 1) = 0.414, the quarter circle.
    return b / (std::sqrt(b * b + 1.0) + 1.0);
}

// The angle swept from the arc's start to t: b = 1, t = 0.5 gives y = 1, x = 0, hence pi/2. For a
// negative bulge the result still comes from AngOfVec, so b = -1 gives 3 pi/2 and not -pi/2.
double BlgPrmAng(double t, double b) {
    const double d = 1.0 - 2.0 * t;
    const double f = b * b;
    const double g = (f * d * d + 1.0) * (f + 1.0);
    const double y = 4.0 * b * t * (d * f + 1.0) / g;
    const double x = 1.0 - 8.0 * f * t * t / g;
    return AngOfVec(y, x);
}

// The inverse of BlgPrmAng for a positive bulge: angle pi/2 with b = 1 gives 0.5. The bulge must
// not be 0, as it is a divisor.
double BlgAngPrm(double angle, double b) {
    const double sh = std::sin(angle / 2.0);
    const double ch = std::cos(angle / 2.0);
    return (b * b + 1.0) / 2.0 * sh / (b * (b * sh + ch));
}

// The bulge of the part from t0 to t1: the range 0..1 gives b back, 0..0.5 gives BlgHalf(b), and
// swapping the ends changes the sign.
double BlgSubBlg(double b, double t0, double t1) {
    const double d0 = 2.0 * t0 - 1.0;
    const double d1 = 2.0 * t1 - 1.0;
    const double f = b * b;
    return b * (d1 - d0) / (std::sqrt((d0 * d0 * f + 1.0) * (d1 * d1 * f + 1.0)) + d0 * d1 * f + 1.0);
}
