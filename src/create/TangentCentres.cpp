#include "create/TangentCentres.h"

#include "core/UserMessages.h"
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

struct Equation {
    double A = 0, B = 0, C = 0;
};

Equation EquationOf(const LineGeom& l) {
    Equation e;
    LineEquation(l.X1, l.Y1, l.X2, l.Y2, e.A, e.B, e.C);
    return e;
}

// The centres at distance R from c on the parallel to the line (A, B, C) at signed distance side r,
// where l is c's signed distance from the line: none when the parallel misses the circle of R about c
// or touches it; else the one further along the line first on the left, the other first on the right.
void CalcTanCentersLineCircleSide(const Equation& e, tgPoint c, double l, double side, double R, double r,
                                  CentreCandidates& centres) {
    const double k = r - side * l;
    const double d = R * R - k * k;
    if (d <= GeomTolerance) return;
    const tgPoint base{c.X + side * k * e.A, c.Y + side * k * e.B};
    const double w = side * std::sqrt(d);
    const double ux = e.B, uy = -e.A; // the line's direction
    centres.Add({base.X + w * ux, base.Y + w * uy});
    centres.Add({base.X - w * ux, base.Y - w * uy});
}

// The centres whose distances from c1 and c2 are |rho + rho1| and |rho + rho2|; m is the squared
// distance of c1 and c2 (not 0).
void CalcTanCentersCircleCircleSigns(tgPoint c1, tgPoint c2, long double m, double rho, double rho1,
                                     double rho2, CentreCandidates& centres) {
    const long double dx = c2.X - c1.X, dy = c2.Y - c1.Y;
    const long double R1 = rho + rho1, R2 = rho + rho2;
    const long double M = m + R1 * R1 - R2 * R2;
    const long double O = 4 * m * R1 * R1 - M * M;
    if (O <= -5e-10) return;
    const long double f = M / (2 * m);
    const tgPoint foot{static_cast<double>(c1.X + f * dx), static_cast<double>(c1.Y + f * dy)};
    if (O < GeomTolerance) {
        centres.Add(foot);
        return;
    }
    const double e = static_cast<double>(std::sqrt(O) / (2 * m));
    centres.Add({foot.X - e * static_cast<double>(dy), foot.Y + e * static_cast<double>(dx)});
    centres.Add({foot.X + e * static_cast<double>(dy), foot.Y - e * static_cast<double>(dx)});
}

// The two points at distance r from p whose distance from c is given by Mx = m + r^2 - distance^2,
// where (g, l) = c - p and m = g^2 + l^2. With O = 4 r^2 m - Mx^2: a pair that exists by the sizes
// (sure) takes O below 0 as rounding and gives its two points; another gives none for O below
// -GeomTolerance and one for O within GeomTolerance of 0.
void PointCirclePair(tgPoint p, double g, double l, double m, double r, double Mx, bool sure,
                     CentreCandidates& centres) {
    double O = 4 * r * r * m - Mx * Mx;
    const tgPoint base{p.X + Mx / (2 * m) * g, p.Y + Mx / (2 * m) * l};
    if (sure) {
        O = std::max(O, 0.0);
    } else if (O < -GeomTolerance) {
        return;
    } else if (O < GeomTolerance) {
        centres.Add(base);
        return;
    }
    const double w = std::sqrt(O) / (2 * m);
    centres.Add({base.X - w * l, base.Y + w * g});
    centres.Add({base.X + w * l, base.Y - w * g});
}

} // namespace

bool PointAtLineDistances(const LineGeom& l1, double s1, const LineGeom& l2, double s2, tgPoint& p) {
    const Equation e1 = EquationOf(l1), e2 = EquationOf(l2);
    const double det = e2.A * e1.B - e1.A * e2.B;
    if (std::fabs(det) < GeomTolerance) return false;
    p = {(e2.B * (e1.C - s1) - e1.B * (e2.C - s2)) / det, (e1.A * (e2.C - s2) - e2.A * (e1.C - s1)) / det};
    return true;
}

void CalcTanCentersLineLine(const LineGeom& l1, const LineGeom& l2, double r, CentreCandidates& centres) {
    const double signs[4][2] = {{-r, -r}, {r, r}, {-r, r}, {r, -r}};
    for (const auto& [s1, s2] : signs) {
        tgPoint p;
        if (!PointAtLineDistances(l1, s1, l2, s2, p)) return;
        centres.Add(p);
    }
}

void CalcTanCentersLineCircle(const LineGeom& l, tgPoint c, double rc, double r, CentreCandidates& centres) {
    const Equation e = EquationOf(l);
    const double dist = e.A * c.X + e.B * c.Y + e.C;
    const double outside = r + rc, inside = std::fabs(r - rc);
    CalcTanCentersLineCircleSide(e, c, dist, 1, outside, r, centres);
    CalcTanCentersLineCircleSide(e, c, dist, -1, outside, r, centres);
    CalcTanCentersLineCircleSide(e, c, dist, 1, inside, r, centres);
    CalcTanCentersLineCircleSide(e, c, dist, -1, inside, r, centres);
}

void CalcTanCentersCircleCircle(tgPoint c1, double r1, tgPoint c2, double r2, double r,
                                CentreCandidates& centres) {
    const long double dx = c2.X - c1.X, dy = c2.Y - c1.Y;
    const long double m = dx * dx + dy * dy;
    if (m < GeomTolerance) return;
    CalcTanCentersCircleCircleSigns(c1, c2, m, r, r1, r2, centres);
    CalcTanCentersCircleCircleSigns(c1, c2, m, -r, r1, r2, centres);
    CalcTanCentersCircleCircleSigns(c1, c2, m, r, -r1, r2, centres);
    CalcTanCentersCircleCircleSigns(c1, c2, m, r, r1, -r2, centres);
}

void CalcTanCentersPointLine(tgPoint p, const LineGeom& l, double r, CentreCandidates& centres) {
    const Equation e = EquationOf(l);
    const double s = e.A * p.X + e.B * p.Y + e.C;
    if (std::fabs(s) < GeomTolerance) return;
    // n points from the line towards p.
    const double nx = s >= 0 ? e.A : -e.A, ny = s >= 0 ? e.B : -e.B;
    const double q = std::fabs(s) - r;
    const double t = r * r - q * q;
    if (t < -GeomTolerance) return;
    const tgPoint base{p.X - q * nx, p.Y - q * ny};
    if (t < GeomTolerance) {
        centres.Add(base);
        return;
    }
    const double w = std::sqrt(t);
    centres.Add({base.X + w * ny, base.Y - w * nx});
    centres.Add({base.X - w * ny, base.Y + w * nx});
}

void CalcTanCentersPointCircle(tgPoint p, tgPoint c, double rc, double r, CentreCandidates& centres) {
    const double g = c.X - p.X, l = c.Y - p.Y;
    const double m = g * g + l * l;
    if (m < GeomTolerance) {
        ShowOpErrorMsg(0x3016);
        return;
    }
    const double o = Distance(c.X, c.Y, p.X, p.Y);
    if (std::fabs(o - rc) < GeomTolerance) return;
    if (o >= rc && 2 * r >= o + rc) {
        if (r < 0 && std::fabs(r) > rc) return;
        // The circle inside the new one, then the two outside each other.
        PointCirclePair(p, g, l, m, r, m + rc * (2 * r - rc), true, centres);
        PointCirclePair(p, g, l, m, r, m - rc * (rc + 2 * r), true, centres);
        return;
    }
    // Outside each other, or for a point inside the circle the new one inside it.
    const double x = o >= rc ? rc : -rc;
    PointCirclePair(p, g, l, m, r, m - x * (2 * r + x), false, centres);
}

void CalcTanCentersPointPoint(tgPoint p1, tgPoint p2, double r, CentreCandidates& centres) {
    tgPoint a, b;
    if (CrossCircleCircle(p1.X, p1.Y, r, p2.X, p2.Y, r, a.X, a.Y, b.X, b.Y) != 2) return;
    centres.Add(a);
    centres.Add(b);
}
