#pragma once

#include "display/PlaneVector.h"

#include <optional>

// The plane operations of the fitting passes; all tolerances in pixels.

inline double Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}
inline Vec2 operator/(Vec2 v, double k) {
    return {v.x / k, v.y / k};
}
inline double Cross(Vec2 u, Vec2 w) {
    return u.x * w.y - u.y * w.x;
}
bool SamePoint(Vec2 p, Vec2 q);
bool Parallel(Vec2 u, Vec2 w);
// The turn from u to w in radians, in [-pi, pi]; a straight reversal gives -pi.
double SignedAngle(Vec2 u, Vec2 w);
// SignedAngle in degrees.
double SignedDegrees(Vec2 u, Vec2 w);
// The distance of the tip of w from the line through the origin along u.
double ChordDeviation(Vec2 u, Vec2 w);
// The larger of two lengths over the smaller; huge when either is about zero.
double LengthRatio(double a, double b);
// The meeting point of the lines through p along d1 and through q along d2; none when they are
// parallel or a direction is about zero.
std::optional<Vec2> IntersectLines(Vec2 p, Vec2 d1, Vec2 q, Vec2 d2);

struct Circle2 {
    Vec2 centre;
    double radius = 0;
};
// The circle through three points; none when two coincide or all three lie on a line.
std::optional<Circle2> CircleThrough3(Vec2 p1, Vec2 p2, Vec2 p3);
// The centre of the circle of radius r through p1 and p2 on the side of the approximate centre c; the
// chord's midpoint when r is not more than half the chord.
Vec2 ArcCentreFromChord(Vec2 p1, Vec2 p2, Vec2 c, double r);
