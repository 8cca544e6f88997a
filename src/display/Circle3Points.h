#pragma once

// 1 and the circle through the three points (centre and radius); 0, leaving the outputs alone, when
// the points are collinear (|(x2 - x1)(y3 - y1) - (y2 - y1)(x3 - x1)| < 0.00005).
int CalcCircle3Points(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                      double& cy, double& r);
