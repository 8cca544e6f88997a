/*
 * Builds plane affine transforms, applies and tests them, multiplies them, and fits one to pairs
 * of points. The setters overwrite the whole target that the caller passes and hand the same
 * pointer back, so calls can be nested. Both products go through MulInto and MulXfmRows, which fix
 * the order of the factors in one place.
 */
#include "kernel/Xfm.h"

#include "kernel/KrnMem.h"
#include "kernel/KrnNum.h"
#include "kernel/KrnTol.h"
#include "kernel/Pnt.h"

#include <cmath>

Xfm* CreXfm() {
    auto* m = static_cast<Xfm*>(KrnAlloc(sizeof(Xfm)));
    return m ? SetXfmId(m) : nullptr;
}

Xfm* SetXfmId(Xfm* m) {
    *m = Xfm{};
    return m;
}

void DelXfm(Xfm* m) {
    KrnFree(m);
}

Xfm* CpyXfm(const Xfm& source, Xfm* target) {
    *target = source;
    return target;
}

Pnt* XfmPnt(const Pnt& p, const Xfm& m, Pnt* out) {
    return SetPnt(m.A * p.x + m.B * p.y + m.C, m.D * p.x + m.E * p.y + m.F, out);
}

Pnt* XfmVec(const Pnt& v, const Xfm& m, Pnt* out) {
    return SetPnt(m.A * v.x + m.B * v.y, m.D * v.x + m.E * v.y, out);
}

Pnt* GetXfmMov(const Xfm& m, Pnt* out) {
    return SetPnt(m.C, m.F, out);
}

double GetXfmDet(const Xfm& m) {
    return m.A * m.E - m.B * m.D;
}

bool IsXfmOrient(const Xfm& m) {
    return GetXfmDet(m) > 0.0;
}

bool IsXfmConf(const Xfm& m) {
    const double l1 = m.A * m.A + m.D * m.D;
    const double l2 = m.B * m.B + m.E * m.E;
    const double tol = (l1 + l2) * KrnRes;
    return std::fabs(l1 - l2) <= tol && std::fabs(m.A * m.B + m.D * m.E) <= tol;
}

void MulXfmRows(const Xfm& m, const double* n, double* out) {
    for (int r = 0; r < 2; ++r) {
        // The row is read before its place in out is written, so out may be the same array as n,
        // but it must not overlap m.
        const double u = n[3 * r], v = n[3 * r + 1], w = n[3 * r + 2];
        out[3 * r] = u * m.A + v * m.D;
        out[3 * r + 1] = u * m.B + v * m.E;
        out[3 * r + 2] = u * m.C + v * m.F + w;
    }
}

// Writes the two rows of N x M into target.
static void MulInto(const Xfm& m, const Xfm& n, Xfm* target) {
    const double rows[6] = {n.A, n.B, n.C, n.D, n.E, n.F};
    // The product is finished here before target is written, because CatXfm passes m as the target
    // and PreCatXfm passes n.
    double out[6];
    MulXfmRows(m, rows, out);
    *target = {out[0], out[1], out[2], out[3], out[4], out[5]};
}

Xfm* CatXfm(Xfm* m, const Xfm& n) {
    MulInto(*m, n, m);
    return m;
}

Xfm* PreCatXfm(Xfm* m, Xfm* n) {
    MulInto(*m, *n, n);
    return m;
}

Xfm* SetXfmMov(const Pnt& v, Xfm* out) {
    *out = {1.0, 0.0, v.x, 0.0, 1.0, v.y};
    return out;
}

Xfm* SetXfmRot(const Pnt& centre, double angle, Xfm* out) {
    return SetXfmRotCS(centre, std::cos(angle), std::sin(angle), out);
}

// C and F are such that c maps to itself. A quarter turn about (1, 0) has k = 0 and s = 1, which
// gives C = 1 and F = -1, and (2, 0) goes to (1, 1).
Xfm* SetXfmRotCS(const Pnt& c, double k, double s, Xfm* out) {
    *out = {k, -s, c.x - k * c.x + s * c.y, s, k, c.y - s * c.x - k * c.y};
    return out;
}

Xfm* SetXfmScl(const Pnt& c, double sx, double sy, Xfm* out) {
    *out = {sx, 0.0, (1.0 - sx) * c.x, 0.0, sy, (1.0 - sy) * c.y};
    return out;
}

// Both rows of the result share the matrix of the sums over p, so one pass collects everything. k
// must lie in 0 to n - 1, as j starts there unreduced; n = 4 and k = 1 give j = 1, 2, 3, 0.
bool FitXfm(const Pnt* p, const Pnt* q, int n, int k, Xfm* out) {
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, sX = 0, sY = 0;
    double sxX = 0, syX = 0, sxY = 0, syY = 0;
    for (int i = 0, j = k; i < n; ++i, j = (j + 1) % n) {
        sxx += p[i].x * p[i].x;
        sxy += p[i].x * p[i].y;
        syy += p[i].y * p[i].y;
        sx += p[i].x;
        sy += p[i].y;
        // The plain sums over q can use i, since the shift merely reorders the same points.
        sX += q[i].x;
        sY += q[i].y;
        sxX += p[i].x * q[j].x;
        syX += p[i].y * q[j].x;
        sxY += p[i].x * q[j].y;
        syY += p[i].y * q[j].y;
    }
    const double m[9] = {sxx, sxy, sx, sxy, syy, sy, sx, sy, static_cast<double>(n)};
    const double bx[3] = {sxX, syX, sX};
    const double by[3] = {sxY, syY, sY};
    double r[3];
    if (!Slv33(m, bx, r)) return false;
    out->A = r[0];
    out->B = r[1];
    out->C = r[2];
    if (!Slv33(m, by, r)) return false;
    out->D = r[0];
    out->E = r[1];
    out->F = r[2];
    return true;
}
