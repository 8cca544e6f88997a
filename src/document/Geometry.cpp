/*
 * Computes distances, feet of perpendiculars, intersections and angular spans for points,
 * segments, lines, circles and arcs in plain double arithmetic. Line functions build on
 * LineEquation, whose unit normal turns a substituted point into a signed distance and a
 * determinant into a sine. Segment functions build on FootParameter, whose result counts only
 * after the squared length has been checked. Arc tests turn angles (AngleToQuad) and directions
 * (QuadOfVector) into quadrant codes and compare those in InSpan. AngleToQuad copes with angles up
 * to two turns from zero, so larger ones need LimitToOneTurn or NormalizeArc first.
 */
#include "document/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = Pi / 2;
constexpr double Turn = 2 * Pi;

// The parameter of p's foot on the segment and the segment's squared length.
double FootParameter(double x1, double y1, double x2, double y2, double px, double py, double& squared) {
    const double dx = x2 - x1, dy = y2 - y1;
    squared = dx * dx + dy * dy;
    // Coinciding end points make this 0 / 0, a NaN, so callers test `squared` before trusting the
    // result. For the segment (0, 0)-(10, 0) and p = (3, 4) it is 30 / 100 = 0.3.
    return ((px - x1) * dx + (py - y1) * dy) / squared;
}

// tan(r/2) of the angle r whose tangent is s >= 0 (s / (sqrt(s^2 + 1) + 1), the same as
// (sqrt(s^2 + 1) - 1) / s without its cancellation).
double HalfTangent(double s) {
    return s / (std::sqrt(s * s + 1) + 1);
}

double Fraction(double code) {
    return code - std::trunc(code);
}

bool InSpan(double s, double e, double g, double tolerance, bool inclusive) {
    if (inclusive) {
        if (e >= s) return s - tolerance <= g && g <= e + tolerance;
        return g >= s - tolerance || g <= e + tolerance;
    }
    if (e >= s) return s < g && g < e;
    return g > s || g < e;
}

} // namespace

double RoundOff(double x) {
    // Adding 0.0 turns a negative zero into a plain one: -0.3 becomes -0.8, truncates to -0.0 and
    // ends as 0.0.
    return std::trunc(x >= 0 ? x + 0.5 : x - 0.5) + 0.0;
}

double DegToRad(double degrees) {
    return degrees * 0.017453292519943295;
}

double RadToDeg(double radians) {
    return radians * 57.295779513082321;
}

void RotatePoint(double x, double y, double cx, double cy, double angle, double& outX, double& outY) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = x - cx, dy = y - cy;
    outX = cx + c * dx - s * dy;
    outY = cy + s * dx + c * dy;
}

void RotateInPlace(double& x, double& y, double cx, double cy, double angle) {
    // Passing x and y as input and output together works because RotatePoint takes its inputs by
    // value. A quarter turn of (3, 0) about (1, 0) gives (1, 2).
    RotatePoint(x, y, cx, cy, angle, x, y);
}

void RotateVector(double x, double y, double& outX, double& outY, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double rx = c * x - s * y, ry = s * x + c * y;
    outX = rx;
    outY = ry;
}

double Distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double squared = dx * dx + dy * dy;
    // Points closer than 1e-5 count as coinciding, so callers can get an exact 0 for points that
    // differ slightly.
    return squared < 1e-10 ? 0 : std::sqrt(squared);
}

void NearerPoint(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y) {
    // Since Distance flattens tiny values to 0, two candidates both within 1e-5 of p are a tie and
    // p2 is taken.
    if (Distance(x1, y1, px, py) < Distance(x2, y2, px, py)) {
        x = x1;
        y = y1;
    } else {
        x = x2;
        y = y2;
    }
}

double UnitVector(double x1, double y1, double x2, double y2, double& ux, double& uy) {
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) {
        ux = uy = 0;
        return 1e-5;
    }
    // Differences below about 1e-154 square to nothing, and above 1e154 to infinity: hypot scales them
    // first, so that the direction stays a unit vector however near or far the points lie.
    const double squared = dx * dx + dy * dy;
    const double length = squared > 1e-300 && squared < 1e300 ? std::sqrt(squared) : std::hypot(dx, dy);
    ux = dx / length;
    uy = dy / length;
    return length;
}

bool FootInSegment(double x1, double y1, double x2, double y2, double px, double py) {
    double squared;
    const double t = FootParameter(x1, y1, x2, y2, px, py, squared);
    // The limit is on the squared length, so it catches segments shorter than about 0.007,
    // including the zero-length one whose t is NaN.
    if (squared < GeomTolerance) return true;
    return 0 < t && t < 1;
}

bool FootInSegmentTol(double x1, double y1, double x2, double y2, double px, double py) {
    double squared;
    const double t = FootParameter(x1, y1, x2, y2, px, py, squared);
    if (squared < GeomTolerance) return false;
    return -GeomTolerance <= t && t <= 1 + GeomTolerance;
}

int FootSide(double x1, double y1, double x2, double y2, double px, double py) {
    double squared;
    const double t = FootParameter(x1, y1, x2, y2, px, py, squared);
    if (squared < 5e-8) return 0;
    return t < 0 ? -1 : t > 1 ? 1 : 0;
}

double DistToSegment(double x1, double y1, double x2, double y2, double px, double py) {
    double squared;
    const double t = FootParameter(x1, y1, x2, y2, px, py, squared);
    // The length test comes first, because a NaN t would fail both range checks and reach the
    // interpolation below.
    if (squared < GeomTolerance || t < 0) return Distance(x1, y1, px, py);
    if (t > 1) return Distance(x2, y2, px, py);
    return Distance(x1 + t * (x2 - x1), y1 + t * (y2 - y1), px, py);
}

void LineEquation(double x1, double y1, double x2, double y2, double& a, double& b, double& c) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        a = b = c = 0;
        return;
    }
    // Dividing by the length makes a² + b² = 1, which the determinant tests in FootOnLine and
    // CrossLineLine rely on. The line (0, 1)-(10, 1) gives a = 0, b = 1, c = -1, so the point (3,
    // 3) yields +2: two units to the left.
    a = -dy / length;
    b = dx / length;
    c = (x1 * y2 - x2 * y1) / length;
}

void LinePointDirection(double a, double b, double c, double& px, double& py, double& dx, double& dy) {
    const double squared = a * a + b * b;
    if (squared == 0) {
        px = py = dx = dy = 0;
        return;
    }
    // Steps from the origin along the normal (a, b). Dividing by the squared length lets the
    // equation come in unnormalised.
    px = -c * a / squared;
    py = -c * b / squared;
    const double length = std::sqrt(squared);
    dx = b / length;
    dy = -a / length;
}

double SignedDistToLine(double x1, double y1, double x2, double y2, double px, double py) {
    double a, b, c;
    LineEquation(x1, y1, x2, y2, a, b, c);
    return a * px + b * py + c;
}

bool IsLeftOfLine(double x1, double y1, double x2, double y2, double px, double py) {
    return SignedDistToLine(x1, y1, x2, y2, px, py) > 0;
}

int FootOnLine(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y) {
    // The line a x + b y = -c and its perpendicular through p, b x - a y = b px - a py.
    double a, b, c;
    LineEquation(x1, y1, x2, y2, a, b, c);
    const double det = -a * a - b * b;
    // With a unit normal det is -1, and for coinciding points it is 0. The negated comparison also
    // rejects a NaN, which a plain "less than" would let through.
    if (!(std::fabs(det) >= GeomTolerance)) return 0;
    const double c2 = b * px - a * py;
    x = (c * a - b * c2) / det;
    y = (a * c2 + b * c) / det;
    return 1;
}

int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                  double& x, double& y) {
    double a1, b1, c1, a2, b2, c2;
    LineEquation(x1, y1, x2, y2, a1, b1, c1);
    LineEquation(x3, y3, x4, y4, a2, b2, c2);
    // The cross product of two unit normals, so its size is the sine of the angle between the
    // lines, however long the given segments are.
    const double det = a1 * b2 - a2 * b1;
    if (!(std::fabs(det) >= GeomTolerance)) return 0;
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return 1;
}

int CrossLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r, double& outX1,
                    double& outY1, double& outX2, double& outY2) {
    double a, b, c, p0x, p0y, dx, dy;
    LineEquation(x1, y1, x2, y2, a, b, c);
    LinePointDirection(a, b, c, p0x, p0y, dx, dy);
    // h is the position of the centre's foot along the line, measured from p0, and k is the
    // centre's signed offset from the line. Half the chord is then sqrt(r² - k²). For the line (0,
    // 0)-(10, 0) and a circle at (5, 3) with r = 5: h = 5, k = 3, root = 4, giving (1, 0) and (9,
    // 0).
    const double h = dx * (cx - p0x) + dy * (cy - p0y);
    const double k = dx * (cy - p0y) - dy * (cx - p0x);
    const double d = r * r - k * k;
    if (d < -GeomTolerance) return 0;
    if (d < GeomTolerance) {
        outX1 = outX2 = p0x + h * dx;
        outY1 = outY2 = p0y + h * dy;
        return 1;
    }
    const double root = std::sqrt(d);
    // The direction runs from p1 to p2, so subtracting the root gives the earlier point; swapping
    // the signs would break the order the header promises.
    outX1 = p0x + (h - root) * dx;
    outY1 = p0y + (h - root) * dy;
    outX2 = p0x + (h + root) * dx;
    outY2 = p0y + (h + root) * dy;
    return 2;
}

int CrossCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double& outX1,
                      double& outY1, double& outX2, double& outY2) {
    r1 = std::fabs(r1);
    r2 = std::fabs(r2);
    double ux, uy;
    const double l = UnitVector(cx1, cy1, cx2, cy2, ux, uy);
    // Fills both output pairs with the same point, so a caller reading the second pair after a
    // result of 1 still gets a defined value.
    auto one = [&](double x, double y) {
        outX1 = outX2 = x;
        outY1 = outY2 = y;
        return 1;
    };
    // Concentric circles leave here: UnitVector reports 1e-5 for equal centres, which is below the
    // tolerance. Two identical circles therefore also give 0.
    if (l < GeomTolerance) return 0;
    if (std::fabs(r2 + l - r1) < GeomTolerance) return one(cx1 + r1 * ux, cy1 + r1 * uy); // 2 inside 1
    // The larger circle 2 touches circle 1 on the side facing away from its own centre, hence the
    // minus signs.
    if (std::fabs(r1 + l - r2) < GeomTolerance) return one(cx1 - r1 * ux, cy1 - r1 * uy); // 1 inside 2
    if (std::fabs(l - (r1 + r2)) < GeomTolerance) return one(cx1 + r1 * ux, cy1 + r1 * uy);

    const double dx = cx2 - cx1, dy = cy2 - cy1;
    const double g = dx * dx + dy * dy;
    if (g < GeomTolerance) return 0;
    const double h = r2 * r2 - r1 * r1;
    // d is 16 times the squared area of the triangle with sides r1, r2 and the centre distance;
    // below zero no such triangle exists and the circles do not meet. For centres (0, 0) and (6,
    // 0) with both radii 5: g = 36, h = 0, d = 2304, so f = 0.5 and w = 48 / 72. The points are
    // (3, 4) and (3, -4).
    const double d = 2 * (r1 * r1 + r2 * r2) * g - g * g - h * h;
    if (d < -GeomTolerance) return 0;
    const double f = 0.5 - h / (2 * g);
    const double bx = cx1 + dx * f, by = cy1 + dy * f;
    if (d < GeomTolerance) return one(bx, by);
    const double w = std::sqrt(d) / (2 * g);
    // The first point lies to the left of the direction from centre 1 to centre 2, the second to
    // the right.
    outX1 = bx - dy * w;
    outY1 = by + dx * w;
    outX2 = bx + dy * w;
    outY2 = by - dx * w;
    return 2;
}

double AngleToQuad(double angle) {
    // Rounding noise such as -1e-15 would otherwise be lifted by a full turn and get a code near 4
    // instead of 0.
    double a = std::fabs(angle) < 1e-12 ? 0 : angle;
    if (a < -Turn)
        a += Turn;
    else if (a > Turn)
        a -= Turn;
    if (a < 0) a += Turn;
    int n;
    if (a < HalfPi)
        n = 0;
    else if (a < Pi)
        n = 1;
    else if (a < 3 * HalfPi)
        n = 2;
    else if (a < Turn)
        n = 3;
    else
        n = 4;
    // For 3 pi/4, n is 1 and the rest is pi/4, so the code is 1 + tan(pi/8), about 1.4142.
    // QuadToAngle reverses this with 2 atan(0.4142).
    return n + std::tan((a - n * HalfPi) / 2);
}

double QuadToAngle(double code) {
    const double n = std::trunc(code);
    if (n < 0 || n > 3) return 0;
    return n * HalfPi + 2 * std::atan(code - n);
}

void QuadPointOnCircle(double cx, double cy, double r, double code, double& x, double& y) {
    const double t = Fraction(code);
    // With t = tan(r/2), these are the half-angle forms of cosine and sine, so no trigonometric
    // call is needed. The branches below turn (u, v) by whole quarter turns. For radius 10 and
    // code 1.5, u = 6 and v = 8, which gives (cx - 8, cy + 6).
    const double u = r * (1 - t * t) / (1 + t * t);
    const double v = r * 2 * t / (1 + t * t);
    if (code < 1 || code == 4) {
        x = cx + u;
        y = cy + v;
    } else if (code < 2) {
        x = cx - v;
        y = cy + u;
    } else if (code < 3) {
        x = cx - u;
        y = cy - v;
    } else {
        x = cx + v;
        y = cy - u;
    }
}

void ArcEndPoints(double cx, double cy, double r, double start, double end, double& x1, double& y1,
                  double& x2, double& y2) {
    x1 = cx + r * std::cos(start);
    y1 = cy + r * std::sin(start);
    x2 = cx + r * std::cos(end);
    y2 = cy + r * std::sin(end);
}

double QuadOfVector(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    // The tolerance applies to the components, not to the angle, so a very short vector snaps to
    // an axis more readily than a long one. In each quadrant the ratio is arranged to be
    // non-negative, as HalfTangent requires: (1, 1) gives 0.4142 and (-1, 1) gives 1.4142.
    if (dx >= 0 && dy >= 0) return dx > GeomTolerance ? HalfTangent(dy / dx) : 1;
    if (dx < 0 && dy >= 0) return dy > GeomTolerance ? 1 + HalfTangent(-dx / dy) : 2;
    if (dx <= 0 && dy < 0) return dx < -GeomTolerance ? 2 + HalfTangent(dy / dx) : 3;
    return dy < -GeomTolerance ? 3 + HalfTangent(-dx / dy) : 4;
}

bool InArcSpan(double cx, double cy, double start, double end, double px, double py) {
    return InSpan(AngleToQuad(start), AngleToQuad(end), QuadOfVector(cx, cy, px, py), 0, false);
}

bool InArcSpanTol(double cx, double cy, double start, double end, double px, double py) {
    return InSpan(AngleToQuad(start), AngleToQuad(end), QuadOfVector(cx, cy, px, py), GeomTolerance, true);
}

double DistToCircle(double cx, double cy, double r, double px, double py) {
    return std::fabs(Distance(cx, cy, px, py) - r);
}

double DistToArc(double cx, double cy, double r, double start, double end, double px, double py) {
    // The span test is strict, so a point in the exact direction of an end is measured to the end
    // points. For a quarter arc of radius 5 from +x to +y, (3, 4) has code 0.5 and distance 0,
    // while (0, -2) has code 3 and is measured to (5, 0), about 5.39.
    if (InArcSpan(cx, cy, start, end, px, py)) return DistToCircle(cx, cy, r, px, py);
    double x1, y1, x2, y2;
    QuadPointOnCircle(cx, cy, r, AngleToQuad(start), x1, y1);
    QuadPointOnCircle(cx, cy, r, AngleToQuad(end), x2, y2);
    return std::min(Distance(x1, y1, px, py), Distance(x2, y2, px, py));
}

void LimitToOneTurn(double& start, double& end) {
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    // Far from 0 a step of a few degrees no longer changes the angle at all.
    if (std::fabs(start) >= Turn) {
        // The span must be taken before start changes, so that end moves along with it: 7 and 8
        // become about 0.717 and 1.717.
        const double span = end - start;
        start = std::fmod(start, Turn);
        end = start + span;
    }
    // Cuts at the end and keeps the start direction: 1 to 10 becomes 1 to about 7.283.
    if (end - start > Turn)
        end = start + Turn;
    else if (end - start < -Turn)
        end = start - Turn;
}

void NormalizeArc(double& start, double& end) {
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    // An angle a million radians off holds no arc any more; reducing it keeps the loops short.
    if (std::fabs(start) > 1e6 || std::fabs(end) > 1e6) {
        start = std::fmod(start, Turn);
        end = std::fmod(end, Turn);
    }
    // Shifting both angles by the same whole turn keeps the arc's directions and its span.
    while (end > Turn) {
        start -= Turn;
        end -= Turn;
    }
    while (start < -Turn) {
        start += Turn;
        end += Turn;
    }
    // An end before the start means the arc passes +x, so start drops by one turn: 3 to 1 becomes
    // about -3.283 to 1. If that leaves the permitted range, both move up again: -3 to -4 becomes
    // -3 to about 2.283.
    if (start > end) {
        start -= Turn;
        if (start < -Turn) {
            start += Turn;
            end += Turn;
        }
    }
    // Removes a surplus turn without altering either direction: -5 to 5 spans 10, so start becomes
    // about 1.283.
    if (std::fabs(end - start) > Turn) start += Turn;
}
