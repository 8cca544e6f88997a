#pragma once

#include "document/EntityRecord.h"
#include "document/Geometry.h"

#include <cmath>

// A point or direction of the plane with the few operations the annotation layouts are written in.
struct Vec2 {
    double x = 0, y = 0;

    Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
    constexpr Vec2(tgPoint p) : x(p.X), y(p.Y) {}
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
constexpr Vec2 operator*(double k, Vec2 a) {
    return {k * a.x, k * a.y};
}
constexpr double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// The direction turned a quarter turn counter-clockwise: the left normal.
constexpr Vec2 LeftNormal(Vec2 a) {
    return {-a.y, a.x};
}
inline Vec2 DirectionOf(double angle) {
    return {std::cos(angle), std::sin(angle)};
}
// The unit direction from a to b.
inline Vec2 UnitFromTo(Vec2 a, Vec2 b) {
    Vec2 u;
    UnitVector(a.x, a.y, b.x, b.y, u.x, u.y);
    return u;
}
