/*
 * Stateless vector geometry with fixed tolerances. CircleThrough3 builds on IntersectLines and
 * passes on its empty result. The angle functions and ChordDeviation divide by vector lengths: u
 * must not be zero, nor w for an angle.
 */
#include "trace/TracePlane.h"

#include <algorithm>
#include <cmath>

bool SamePoint(Vec2 p, Vec2 q) {
    return std::abs(p.x - q.x) <= 1e-9 && std::abs(p.y - q.y) <= 1e-9;
}

bool Parallel(Vec2 u, Vec2 w) {
    return std::abs(Cross(u, w)) < 1e-9;
}

double SignedAngle(Vec2 u, Vec2 w) {
    const double c = Dot(u, w) / (Length(u) * Length(w));
    if (std::abs(c) > 1) return 0;
    const double r = std::acos(c);
    return Cross(u, w) > 0 ? r : -r;
}

double SignedDegrees(Vec2 u, Vec2 w) {
    return SignedAngle(u, w) * (180 / M_PI);
}

double ChordDeviation(Vec2 u, Vec2 w) {
    return std::abs(Cross(u, w)) / Length(u);
}

double LengthRatio(double a, double b) {
    if (a < 1e-9 || b < 1e-9) return 1e10;
    return std::max(a, b) / std::min(a, b);
}

std::optional<Vec2> IntersectLines(Vec2 p, Vec2 d1, Vec2 q, Vec2 d2) {
    const double det = Cross(d1, d2);
    if (Length(d1) < 1e-10 || Length(d2) < 1e-10 || std::abs(det) < 1e-10) return std::nullopt;
    // Solves Cross(p + t * d1 - q, d2) = 0: p (0, 0), d1 (1, 0), q (3, -1) and d2 (0, 1) give t =
    // 3, the point (3, 0).
    const double t = Cross(q - p, d2) / det;
    return p + t * d1;
}

std::optional<Circle2> CircleThrough3(Vec2 p1, Vec2 p2, Vec2 p3) {
    if (Length(p1 - p2) < 1e-9 || Length(p2 - p3) < 1e-9 || Length(p3 - p1) < 1e-9) return std::nullopt;
    // The perpendicular bisectors of two chords meet in the centre; for points on one line they
    // are parallel.
    const std::optional<Vec2> centre =
        IntersectLines(0.5 * (p1 + p2), LeftNormal(p1 - p2), 0.5 * (p2 + p3), LeftNormal(p2 - p3));
    if (!centre) return std::nullopt;
    return Circle2{*centre, Length(p2 - *centre)};
}

Vec2 ArcCentreFromChord(Vec2 p1, Vec2 p2, Vec2 c, double r) {
    const Vec2 m = 0.5 * (p1 + p2);
    const Vec2 n = LeftNormal(p1 - p2);
    const double h = Length(n) / 2;
    if (r - h < 1e-10) return m;
    // Divided by the length of n because n is as long as the chord: chord 6 and radius 5 give h =
    // 3, a centre 4 from the midpoint and d = 4/6.
    const double d = std::sqrt(r * r - h * h) / Length(n);
    return Dot(c - m, n) > 0 ? m + d * n : m - d * n;
}
