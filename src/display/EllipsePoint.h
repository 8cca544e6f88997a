#pragma once

#include "document/EntityRecord.h"
#include "document/Geometry.h"

#include <cmath>

// The point at parameter t (radians) of an ellipse, as the display draws it: the centre plus
// (Axis1 / 2 cos t, Axis2 / 2 sin t) turned by the rotation. The axis lengths are full lengths.
inline tgPoint EllipsePoint(const EllipseGeom& g, double t) {
    double vx = g.Axis1 / 2 * std::cos(t), vy = g.Axis2 / 2 * std::sin(t);
    RotateVector(vx, vy, vx, vy, g.Rotation);
    return {g.CX + vx, g.CY + vy};
}
