#pragma once

#include "document/EntityRecord.h"
#include "document/Geometry.h"
#include "engine/ContourElm.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The plane geometry the machining stages share: angles about a centre, points of circles and
// segments, where two elements' curves cross, the arc about a corner, and how far a number a control
// reads may lie from the one meant. Angles are radians, counter-clockwise from +x; an arc element
// keeps its span counter-clockwise from A1 to A2 whichever way it runs.

inline constexpr double HalfTurn = FullTurn / 2;

// Points nearer than this are one point: PointDistance gives 0 between them.
inline constexpr double PointTolerance = 1e-5;

// A point nearer than this to a centre has no direction from it; centres this near are one.
inline constexpr double CentreTolerance = GeomTolerance;

// Consecutive elements whose ends lie this near hold together as one path: the chaining joins a drawing's
// elements so, and an offset joins the moved ends of neighbours so, with no arc about their corner.
inline constexpr double PathTolerance = 0.0005;

// The distance between two points; 0 below PointTolerance.
double PointDistance(const tgPoint& a, const tgPoint& b);
// Whether two points are one: PointDistance gives 0 between them.
bool SamePoint(const tgPoint& a, const tgPoint& b);

// The direction from the centre to p: -π .. π.
inline double AngleOf(const tgPoint& centre, const tgPoint& p) {
    return std::atan2(p.Y - centre.Y, p.X - centre.X);
}
// The same 0 .. 2π, a direction within GeomTolerance of an axis taken as the axis (the centre itself
// as +y), as the drawing's own arcs are measured.
double SnappedAngleOf(const tgPoint& centre, const tgPoint& p);
// How far counter-clockwise from the angle `from` the angle `to` lies: 0 .. 2π.
inline double CcwAngleFrom(double from, double to) {
    const double d = std::fmod(to - from, FullTurn);
    return d < 0 ? d + FullTurn : d;
}
// The point of the circle about the centre in the direction of the angle.
inline tgPoint OnCircle(const tgPoint& centre, double r, double angle) {
    return {centre.X + r * std::cos(angle), centre.Y + r * std::sin(angle)};
}
// The point of the segment a-b nearest to p (a for a segment of no length).
inline tgPoint NearestOnSegment(const tgPoint& a, const tgPoint& b, const tgPoint& p) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, square = dx * dx + dy * dy;
    const double t = square > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / square, 0.0, 1.0) : 0;
    return {a.X + t * dx, a.Y + t * dy};
}

// The points where the whole line or circle of a meets that of b; the caller keeps those within both.
// Two lines whose angle has a sine of `parallel` or less do not meet; circles, and a line and a circle,
// that miss each other by no more than `touch` meet where they come nearest.
std::vector<tgPoint> CurveCrossings(const tgContourElm& a, const tgContourElm& b, double parallel,
                                    double touch);

// A straight move as a path element.
tgContourElm StraightMove(const tgPoint& from, const tgPoint& to);
// The length of a line or an arc.
double ElementLength(const tgContourElm& e);
// The direction a quarter turn to the left of the given one.
tgPoint LeftOf(const tgPoint& direction);
// The unit direction an arc runs in at the angle.
tgPoint ArcDirection(const tgContourElm& arc, double angle);
// The unit direction an element runs in at its start or at its end.
tgPoint DirectionAt(const tgContourElm& e, bool atStart);

// The arc of `radius` about `corner` that runs from the direction of `from` to that of `to`,
// counter-clockwise or clockwise, less than a whole turn.
tgContourElm CornerArc(const tgPoint& corner, double radius, const tgPoint& from, const tgPoint& to,
                       bool ccw);

// A unit of the last decimal every NC number is written with.
double WrittenUnit();
// How far the tool may come into the drawn part: a thousandth, or where the program is written with
// fewer decimals, a unit of the last one, whose rounding alone moves a point up to √2 half units.
double PartTolerance();
// How far a number a control reads may lie from the one meant: half a unit of the last written digit.
double WrittenSlack();
// The number a control reads from the word that writes v.
double WrittenNumber(double v);
// The coordinates a control reads from the X and Y words that put a point at x and at y, relative to the
// machining origin.
double WrittenX(double x);
double WrittenY(double y);
// Where a control takes the point that X and Y words put at p.
tgPoint WrittenPoint(const tgPoint& p);
