/*
 * Solves the circle through three points relative to the first one and turns down nearly collinear
 * input by its cross product.
 */
#include "display/Circle3Points.h"

#include <cmath>

int CalcCircle3Points(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                      double& cy, double& r) {
    const double ux = x2 - x1, uy = y2 - y1, vx = x3 - x1, vy = y3 - y1;
    const double cross = ux * vy - uy * vx;
    if (std::fabs(cross) < 0.00005) return 0;
    // For (0, 0), (2, 0) and (0, 2), cross is 4 and the centre (1, 1).
    const double u2 = ux * ux + uy * uy, v2 = vx * vx + vy * vy;
    // The centre relative to the first point, from the two perpendicular bisectors.
    const double dx = (vy * u2 - uy * v2) / (2 * cross), dy = (ux * v2 - vx * u2) / (2 * cross);
    cx = x1 + dx;
    cy = y1 + dy;
    r = std::hypot(dx, dy);
    return 1;
}
