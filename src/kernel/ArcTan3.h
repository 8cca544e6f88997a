#pragma once

#include "kernel/Pnt.h"

#include <cstdint>

// A circle tangent to three curves by Newton iteration on its radius, its centre and the parameters of
// its three contact points. The curves have descriptors of their own, evaluated in three dimensions of
// which only x and y count.

struct TanVec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A curve for the solver. Type 0 and 2, a line: the point at t is Origin + t Dir. Type 1, an arc: with
// a(t) = A0 + (A1 - A0) t the point at t is Centre + Radius (cos a AxisU + sin a AxisV).
struct TanCrv {
    int32_t Type = 0;
    TanVec Origin, Dir;
    TanVec Centre, AxisU, AxisV;
    double Radius = 0.0, A0 = 0.0, A1 = 0.0;
};

// The point, the first and the second derivative with respect to t of the curve at t.
TanVec EvlTanCrv(const TanCrv& c, double t);
TanVec DerTanCrv(const TanCrv& c, double t);
TanVec Der2TanCrv(const TanCrv& c, double t);

// Gauss-Jordan elimination with row pivoting on the n x m row-major matrix whose last m - n columns are
// right-hand sides: its first n columns become the identity and the others the solutions. Returns 0, or
// 1 when the determinant overflowed a double (det is then 0, the solutions are still computed); -1,
// det unwritten, when a column has no pivot of at least eps in size or holds a value that is not finite.
int GauJorSlv(double* mat, int n, int m, double* det, double eps);

// Solves a x + b y + c = 0 and d x + e y + f = 0: 1 and (x, y), or 0 when |a e - b d| < eps.
int Slv22(double a, double b, double c, double d, double e, double f, double* x, double* y, double eps);

// The circle through three points: 1 with its centre and radius. Points on one line give, when all
// three lie within g of each other, their centroid; else when two of them do, the midpoint of one of
// those and the third; else 0. The radius is then the distance of the first point.
int Cir3Pnt(const Pnt& p1, const Pnt& p2, const Pnt& p3, Pnt* centre, double* r, double g);

// Outcomes of QzCreArc3CrvNw.
enum TanSts {
    TanConverged = 0,  // all three parameters within [0, 1] and the radius above 0
    TanOutOfRange = 1, // converged, but a parameter lies outside [0, 1]
    TanNoRadius = -3,  // converged with a radius of 0 or less
    TanSingular = -2,  // the linear system could not be solved, also once the iterate is no longer finite
    TanDiverged = -1,  // not converged within 20 corrections
};

// From the start values in r, centre and t1..t3, at most 20 full Newton corrections of the circle
// tangent to the three curves: converged when each contact point lies on the circle within tol (on the
// squared radius) and the radius there is normal to its curve (within 0.001 on the dot product with
// the curve's derivative), and the radius is small enough for the tolerance to exceed the rounding of
// its square (below about 2e5 for the tolerance 1e-5). An arc spanning a full turn has every point on it, so
// its parameter is taken into [0, 1) at convergence. The last iterate is written back whatever the outcome;
// the status is written to *status and returned.
int QzCreArc3CrvNw(const TanCrv& c1, const TanCrv& c2, const TanCrv& c3, double* r, Pnt* centre, double* t1,
                   double* t2, double* t3, double tol, int* status);
