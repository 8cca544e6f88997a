/*
 * Solves for a circle tangent to three curves as six equations in six unknowns, two per contact:
 * the point lies on the circle, and the radius there is normal to the curve. Each Newton pass
 * evaluates the curves through tables picked by their type, builds residuals and Jacobian, lets
 * the Gauss-Jordan solver turn the last column into corrections and adds them. The iterate lives
 * in one local array and reaches the caller's variables only after the loop. The circle through
 * three points stands apart from this and rests on the 2 x 2 solver.
 */
#include "kernel/ArcTan3.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using TanEvl = TanVec (*)(const TanCrv&, double);

TanVec EvlTanLin(const TanCrv& c, double t) {
    return {c.Origin.x + t * c.Dir.x, c.Origin.y + t * c.Dir.y, c.Origin.z + t * c.Dir.z};
}
TanVec DerTanLin(const TanCrv& c, double) {
    return c.Dir;
}
TanVec Der2TanLin(const TanCrv&, double) {
    return {};
}

// a U + b V.
TanVec Combine(double a, const TanVec& u, double b, const TanVec& v) {
    return {a * u.x + b * v.x, a * u.y + b * v.y, a * u.z + b * v.z};
}

TanVec EvlTanArc(const TanCrv& c, double t) {
    const double a = c.A0 + (c.A1 - c.A0) * t;
    const TanVec p = Combine(c.Radius * std::cos(a), c.AxisU, c.Radius * std::sin(a), c.AxisV);
    return {c.Centre.x + p.x, c.Centre.y + p.y, c.Centre.z + p.z};
}
// The angle moves by the span per unit of t, so the chain rule scales the derivative by it: radius
// 2 over 0 to pi gives k = 2 pi and, at t = 0.5, the vector -2 pi AxisU.
TanVec DerTanArc(const TanCrv& c, double t) {
    const double span = c.A1 - c.A0, a = c.A0 + span * t, k = c.Radius * span;
    return Combine(-k * std::sin(a), c.AxisU, k * std::cos(a), c.AxisV);
}
TanVec Der2TanArc(const TanCrv& c, double t) {
    const double span = c.A1 - c.A0, a = c.A0 + span * t, k = c.Radius * span * span;
    return Combine(-k * std::cos(a), c.AxisU, -k * std::sin(a), c.AxisV);
}

// Indexed by TanCrv::Type.
constexpr TanEvl EvlTbl[] = {EvlTanLin, EvlTanArc, EvlTanLin};
constexpr TanEvl DerTbl[] = {DerTanLin, DerTanArc, DerTanLin};
constexpr TanEvl Der2Tbl[] = {Der2TanLin, Der2TanArc, Der2TanLin};

// The unknowns, in the columns of the Jacobian.
enum { UR, UCx, UCy, UT1, Unknowns = 6 };
// The seventh column holds the negated residuals, which the elimination replaces by the
// corrections.
constexpr int Columns = Unknowns + 1;
constexpr int MaxCorrections = 20;
// Tolerance on the dot product of the radius and the derivative at a contact point.
constexpr double NormalTol = 0.001;

// No tolerance is applied: a span just short of 2 pi keeps its parameter unwrapped and
// range-checked.
bool IsFullTurn(const TanCrv& c) {
    return c.Type == 1 && std::fabs(c.A1 - c.A0) >= 2 * std::numbers::pi;
}

double Dot(const TanVec& a, const TanVec& b) {
    return a.x * b.x + a.y * b.y;
}

// The status of converged unknowns; full-turn parameters are taken into [0, 1) on the way.
int ConvergedStatus(const TanCrv* const crv[3], double* u) {
    int status = TanConverged;
    for (int i = 0; i < 3; ++i) {
        double& t = u[UT1 + i];
        // Changes the caller's array: -0.25 becomes 0.75 and 2.3 becomes 0.3, the same points on
        // the circle.
        if (IsFullTurn(*crv[i])) t -= std::floor(t);
        if (t < 0.0 || t > 1.0) status = TanOutOfRange;
    }
    // The equations hold the radius only squared, so a negative one can satisfy them too; that
    // outcome outranks a parameter out of range.
    return u[UR] > 0.0 ? status : TanNoRadius;
}

} // namespace

// The type indexes the table directly, so it must be 0, 1 or 2.
TanVec EvlTanCrv(const TanCrv& c, double t) {
    return EvlTbl[c.Type](c, t);
}
TanVec DerTanCrv(const TanCrv& c, double t) {
    return DerTbl[c.Type](c, t);
}
TanVec Der2TanCrv(const TanCrv& c, double t) {
    return Der2Tbl[c.Type](c, t);
}

int GauJorSlv(double* mat, int n, int m, double* det, double eps) {
    eps = std::fabs(eps);
    long double d = 1.0L;
    int status = 0;
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        // The finite test covers the whole rest of the column, because a NaN would lose every
        // comparison and slip past the pivot search.
        for (int k = i; k < n; ++k) {
            const double v = std::fabs(mat[k * m + i]);
            if (!std::isfinite(v)) return -1;
            if (v > std::fabs(mat[pivot * m + i])) pivot = k;
        }
        if (std::fabs(mat[pivot * m + i]) < eps) return -1;
        double* row = mat + i * m;
        if (pivot != i) {
            double* other = mat + pivot * m;
            for (int j = 0; j < m; ++j) std::swap(row[j], other[j]);
            d = -d;
        }
        // A copy, since the division below turns row[i] itself into 1.
        const double p = row[i];
        d *= p;
        // Once zeroed here the product stays 0 through the remaining pivots, while the elimination
        // goes on.
        if (std::fabs(d) > DBL_MAX) {
            status = 1;
            d = 0.0L;
        }
        for (int j = i; j < m; ++j) row[j] /= p;
        // Clearing the column above the pivot as well as below it makes back substitution
        // unnecessary.
        for (int k = 0; k < n; ++k) {
            if (k == i) continue;
            double* target = mat + k * m;
            const double f = target[i];
            for (int j = 0; j < m; ++j) target[j] -= f * row[j];
        }
    }
    *det = static_cast<double>(d);
    return status;
}

// Cramer's rule; eps is compared with the bare determinant, so it depends on the scale of the
// coefficients. 2x - 4 = 0 and y - 3 = 0 have determinant 2 and give (2, 3).
int Slv22(double a, double b, double c, double d, double e, double f, double* x, double* y, double eps) {
    const double det = a * e - b * d;
    if (std::fabs(det) < eps) return 0;
    *x = -(e * c - b * f) / det;
    *y = -(a * f - d * c) / det;
    return 1;
}

int Cir3Pnt(const Pnt& p1, const Pnt& p2, const Pnt& p3, Pnt* centre, double* r, double g) {
    // The perpendicular bisectors of p1 p2 and p1 p3, about p1.
    const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p1.x, by = p3.y - p1.y;
    double x, y;
    // The unknowns are the centre's offset from p1. For (0,0), (2,0), (0,2) both right-hand
    // constants are -2, the determinant is 4 and the offset is (1, 1).
    if (Slv22(ax, ay, -(ax * ax + ay * ay) / 2, bx, by, -(bx * bx + by * by) / 2, &x, &y, 1e-15)) {
        *centre = {p1.x + x, p1.y + y};
    } else {
        // Squared lengths of p1 p2, p1 p3 and p2 p3, compared with the squared g to spare the
        // roots.
        const double v = ax * ax + ay * ay, b = bx * bx + by * by;
        const double a = (p3.x - p2.x) * (p3.x - p2.x) + (p3.y - p2.y) * (p3.y - p2.y);
        const double w = g * g;
        if (v <= w && b <= w && a <= w) {
            *centre = {(p1.x + p2.x + p3.x) / 3, (p1.y + p2.y + p3.y) / 3};
        } else if (v > w && b <= w) {
            *centre = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        } else if (v > w && a > w) {
            // The branch before took the case of p1 and p3 being close, so here all three points
            // are apart; centre and r stay unwritten.
            return 0;
        } else {
            *centre = {(p1.x + p3.x) / 2, (p1.y + p3.y) / 2};
        }
    }
    *r = std::hypot(p1.x - centre->x, p1.y - centre->y);
    return 1;
}

int QzCreArc3CrvNw(const TanCrv& c1, const TanCrv& c2, const TanCrv& c3, double* r, Pnt* centre, double* t1,
                   double* t2, double* t3, double tol, int* status) {
    const TanCrv* const crv[3] = {&c1, &c2, &c3};
    double u[Unknowns] = {*r, centre->x, centre->y, *t1, *t2, *t3};
    int result = TanDiverged;
    // The test precedes the correction, so start values that already satisfy it are accepted
    // without a step.
    for (int pass = 0; pass < MaxCorrections; ++pass) {
        TanVec e[3], d[3], s[3];
        double f[3], g[3];
        // Where the rounding of the squared radius exceeds the tolerance, residuals below it prove
        // nothing: such a circle never counts as converged.
        bool converged = u[UR] * u[UR] * DBL_EPSILON < tol;
        for (int i = 0; i < 3; ++i) {
            const TanVec p = EvlTanCrv(*crv[i], u[UT1 + i]);
            d[i] = DerTanCrv(*crv[i], u[UT1 + i]);
            s[i] = Der2TanCrv(*crv[i], u[UT1 + i]);
            e[i] = {p.x - u[UCx], p.y - u[UCy], 0.0};
            f[i] = u[UR] * u[UR] - Dot(e[i], e[i]); // the contact point lies on the circle
            g[i] = Dot(e[i], d[i]);                 // the radius there is normal to the curve
            converged = converged && std::fabs(f[i]) < tol && std::fabs(g[i]) < NormalTol;
        }
        if (converged) {
            result = ConvergedStatus(crv, u);
            break;
        }
        // J du = -F, rows f1..f3 and g1..g3.
        double sys[Unknowns * Columns] = {};
        // Each contact's two rows involve only its own parameter, and the normal equation does not
        // depend on the radius; those entries keep the zeros they were initialised with.
        for (int i = 0; i < 3; ++i) {
            double* rowF = sys + i * Columns;
            rowF[UR] = 2.0 * u[UR];
            rowF[UCx] = 2.0 * e[i].x;
            rowF[UCy] = 2.0 * e[i].y;
            rowF[UT1 + i] = -2.0 * Dot(e[i], d[i]);
            rowF[Unknowns] = -f[i];
            double* rowG = sys + (3 + i) * Columns;
            rowG[UCx] = -d[i].x;
            rowG[UCy] = -d[i].y;
            // Product rule on e . d, as the derivative of e by t is d. For a line the second
            // derivative is zero and only d . d remains.
            rowG[UT1 + i] = Dot(e[i], s[i]) + Dot(d[i], d[i]);
            rowG[Unknowns] = -g[i];
        }
        double det;
        // An overflowed determinant ends the iteration here as well, although solutions exist
        // then; u keeps the last iterate.
        if (GauJorSlv(sys, Unknowns, Columns, &det, 1e-14) != 0) {
            result = TanSingular;
            break;
        }
        for (int k = 0; k < Unknowns; ++k) u[k] += sys[k * Columns + Unknowns];
    }
    *r = u[UR];
    centre->x = u[UCx];
    centre->y = u[UCy];
    *t1 = u[UT1];
    *t2 = u[UT1 + 1];
    *t3 = u[UT1 + 2];
    *status = result;
    return result;
}
