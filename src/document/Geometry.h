#pragma once

#include <numbers>

// Small plane-geometry functions on points, segments, lines, circles and arcs given as doubles.
// Angles are radians, counter-clockwise from +x. Results go to out-parameters. Tolerances are
// absolute and fixed, as each function says; they hold no state and allocate nothing.
//
// The quadrant angle code compares directions without an arc tangent: a direction at angle t in
// quadrant n (0..3) with r = t - n pi/2 has the code n + tan(r/2), which grows strictly with the
// angle from 0 (+x) through 1 (+y), 2 (-x) and 3 (-y) to 4 for a full turn.

// Tolerance on lengths, squared lengths, determinants, parameters and codes.
inline constexpr double GeomTolerance = 0.00005;
// One whole turn, in radians.
inline constexpr double FullTurn = 2 * std::numbers::pi;

// Half away from zero, as a whole-numbered double: 2.5 gives 3, -2.5 gives -3.
double RoundOff(double x);
double DegToRad(double degrees);
double RadToDeg(double radians);

// (x, y) turned by `angle` about (cx, cy).
void RotatePoint(double x, double y, double cx, double cy, double angle, double& outX, double& outY);
void RotateInPlace(double& x, double& y, double cx, double cy, double angle);
// (x, y) turned by `angle` about the origin.
void RotateVector(double x, double y, double& outX, double& outY, double angle);

// 0 when the squared distance is below 1e-10.
double Distance(double x1, double y1, double x2, double y2);
// Whichever of p1 and p2 is nearer to p; p2 on a tie.
void NearerPoint(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y);
// The unit vector from p1 to p2 and the distance. For coinciding points the vector is (0, 0) and the
// length 1e-5: a length below GeomTolerance means there is no direction.
double UnitVector(double x1, double y1, double x2, double y2, double& ux, double& uy);

// With t the parameter of p's foot on the segment p1-p2 (0 at p1, 1 at p2):
// 0 < t < 1; true for a segment whose squared length is below GeomTolerance.
bool FootInSegment(double x1, double y1, double x2, double y2, double px, double py);
// -GeomTolerance <= t <= 1 + GeomTolerance; false for a segment whose squared length is below GeomTolerance.
bool FootInSegmentTol(double x1, double y1, double x2, double y2, double px, double py);
// -1 before p1, 1 beyond p2, else 0 (also for a segment whose squared length is below 5e-8).
int FootSide(double x1, double y1, double x2, double y2, double px, double py);
// Distance from p to the segment (to p1 for a segment whose squared length is below GeomTolerance).
double DistToSegment(double x1, double y1, double x2, double y2, double px, double py);

// The line through p1 and p2 as a x + b y + c = 0 with (a, b) the unit normal to its left.
// Coinciding points give a = b = c = 0, which the functions below treat as no line.
void LineEquation(double x1, double y1, double x2, double y2, double& a, double& b, double& c);
// The point of the line a x + b y + c = 0 nearest the origin, and its unit direction (b, -a).
void LinePointDirection(double a, double b, double c, double& px, double& py, double& dx, double& dy);
// Positive on the left of the directed line p1 -> p2.
double SignedDistToLine(double x1, double y1, double x2, double y2, double px, double py);
bool IsLeftOfLine(double x1, double y1, double x2, double y2, double px, double py);

// 1 and the foot of the perpendicular from p on the line through p1, p2; 0 when p1 = p2.
int FootOnLine(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y);
// 1 and the intersection of the two lines; 0 when they are parallel (the sine of their angle below
// GeomTolerance).
int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                  double& x, double& y);
// Points of the line through p1, p2 on the circle: 0, 1 (tangent within GeomTolerance on the squared
// lengths) or 2, the first one earlier in the direction p1 -> p2.
int CrossLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r, double& outX1,
                    double& outY1, double& outX2, double& outY2);
// Points of two circles: 0, 1 (touching within GeomTolerance) or 2. A single point is the first pair.
int CrossCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double& outX1,
                      double& outY1, double& outX2, double& outY2);

// The quadrant angle code of an angle; exactly 2 pi gives 4.
double AngleToQuad(double angle);
// The angle of a code; a code of 4 or more gives 0.
double QuadToAngle(double code);
// The point of the circle in the code's direction.
void QuadPointOnCircle(double cx, double cy, double r, double code, double& x, double& y);
void ArcEndPoints(double cx, double cy, double r, double start, double end, double& x1, double& y1,
                  double& x2, double& y2);
// The quadrant angle code of the direction p1 -> p2; directions within GeomTolerance of an axis count
// as the axis (the zero vector as +y).
double QuadOfVector(double x1, double y1, double x2, double y2);

// Whether the direction from c to p lies strictly inside the counter-clockwise arc from start to end.
bool InArcSpan(double cx, double cy, double start, double end, double px, double py);
// The same with the ends included and widened by GeomTolerance on the codes.
bool InArcSpanTol(double cx, double cy, double start, double end, double px, double py);
double DistToCircle(double cx, double cy, double r, double px, double py);
// Distance to the arc: to its circle inside its span, else to the nearer end point.
double DistToArc(double cx, double cy, double r, double start, double end, double px, double py);

// Bounds an angle range that is stepped through from start to end: a start of a turn or more is
// reduced to the same direction within one turn of 0, and a span of more than one turn either way is
// cut to one. A range within one turn stays exactly as it was; non-finite angles are left alone.
void LimitToOneTurn(double& start, double& end);

// Brings an arc's angles to start <= end, start within -2 pi .. 2 pi and a span of at most one turn
// (for start and end within one turn of each other). Non-finite angles are left alone.
void NormalizeArc(double& start, double& end);
