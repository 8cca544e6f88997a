#pragma once

#include "files/dxf/CadAffine.h"

#include <numbers>
#include <optional>

// A circle, an arc or an elliptical arc as it lies in the drawing: the centre + A cos t along the
// major axis + B sin t along the minor axis, for t from T0 to T1, counter-clockwise seen from above.
struct CadConic {
    double CX = 0, CY = 0;
    double A = 0, B = 0;   // semi-axes, A >= B
    double Rotation = 0;   // direction of the major axis, radians in (-pi, pi]
    double T0 = 0, T1 = 0; // T1 - T0 is the run of the curve mapped

    // The minor axis as long as the major one: a circle or a circular arc.
    bool Round() const { return A - B <= A * 1e-9; }
};

// The curve centre + u cos t + v sin t, t from t0 to t1, through the map and seen from above. A map that
// mirrors turns the run round, so that it still runs counter-clockwise. Nothing where the image has no
// width (a curve in a plane seen edge on) or is not finite.
std::optional<CadConic> MapConic(const CadAffine& map, const Vec3& centre, const Vec3& u, const Vec3& v,
                                 double t0, double t1);

// The minor half-axis of a DXF ellipse: its ratio times the unit extrusion direction crossed with the
// major half-axis, so that the ellipse runs counter-clockwise seen from where the direction points.
Vec3 EllipseMinorAxis(const Vec3& extrusion, const Vec3& major, double ratio);

// How far a curve runs counter-clockwise from the start angle or parameter to the end (radians): an end
// at or below the start lies a turn further on, so that the curve runs through 0. More than 0, at most a
// whole turn.
double CounterClockwiseRun(double start, double end);

// The parameter range of a DXF ellipse from its groups 41 and 42: from the start, brought within the first
// turn, counter-clockwise to the end, which lies beyond the turn where the arc runs through parameter 0.
// Ends a whole number of turns apart, give or take what a file's decimals lose, make the whole ellipse
// from 0 to 2 pi.
struct EllipseRange {
    double Start = 0, End = 2 * std::numbers::pi;

    bool Whole() const { return Start == 0 && End == 2 * std::numbers::pi; }
};
EllipseRange EllipseParameters(double start, double end);
