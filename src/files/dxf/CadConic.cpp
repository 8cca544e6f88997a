#include "files/dxf/CadConic.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double Turn = 2 * std::numbers::pi;
// A twelfth decimal, as many files write parameters, puts a whole turn a few 1e-13 off.
constexpr double WholeTurnSlack = 1e-9;

} // namespace

std::optional<CadConic> MapConic(const CadAffine& map, const Vec3& centre, const Vec3& u, const Vec3& v,
                                 double t0, double t1) {
    const Vec3 c = map.Apply(centre), pu = map.Linear(u), pv = map.Linear(v);
    double px = pu.X, py = pu.Y, qx = pv.X, qy = pv.Y;
    if (px * qy - py * qx < 0) { // mirrored: run the other way round
        qx = -qx;
        qy = -qy;
        std::swap(t0, t1);
        t0 = -t0;
        t1 = -t1;
    }
    // Conjugate half-diameters p, q to the principal axes a, b.
    const double shift = 0.5 * std::atan2(2 * (px * qx + py * qy), px * px + py * py - qx * qx - qy * qy);
    const double cs = std::cos(shift), sn = std::sin(shift);
    double ax = px * cs + qx * sn, ay = py * cs + qy * sn;
    const double bx = -px * sn + qx * cs, by = -py * sn + qy * cs;
    t0 -= shift;
    t1 -= shift;
    double a = std::hypot(ax, ay), b = std::hypot(bx, by);
    if (b > a) { // the minor half-diameter is the major one, a quarter turn on
        std::swap(a, b);
        ax = bx;
        ay = by;
        t0 -= std::numbers::pi / 2;
        t1 -= std::numbers::pi / 2;
    }
    if (!(a > 1e-12) || !(b > a * 1e-9) || !std::isfinite(a) || !std::isfinite(c.X) || !std::isfinite(c.Y))
        return std::nullopt;
    return CadConic{c.X, c.Y, a, b, std::atan2(ay, ax), t0, t1};
}

Vec3 EllipseMinorAxis(const Vec3& extrusion, const Vec3& major, double ratio) {
    const Vec3 n = CadAffine::ObjectPlane(extrusion).Linear({0, 0, 1});
    return {ratio * (n.Y * major.Z - n.Z * major.Y), ratio * (n.Z * major.X - n.X * major.Z),
            ratio * (n.X * major.Y - n.Y * major.X)};
}

double CounterClockwiseRun(double start, double end) {
    // Each end within one turn first, so that their difference cannot overflow.
    double run = std::fmod(std::fmod(end, Turn) - std::fmod(start, Turn), Turn);
    if (run <= 0) run += Turn;
    return run;
}

EllipseRange EllipseParameters(double start, double end) {
    const double run = CounterClockwiseRun(start, end);
    if (run < WholeTurnSlack || run > Turn - WholeTurnSlack) return {};
    double from = std::fmod(start, Turn);
    if (from < 0) from += Turn;
    return {from, from + run};
}
