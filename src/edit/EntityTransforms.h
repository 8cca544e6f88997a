#pragma once

#include "document/DrawDocument.h"

// The changes of one entity record by which the selection set is moved, rotated, scaled and mirrored.
// Each maps the entity's positions; a curve or hatching gets a new point block or segment list of
// mapped points, so that its old one stays with the undo record or the source of a copy. Each returns
// false, changing nothing, for a kind it does not handle.

// The direction from a to b in [0, 2 pi), with directions within the tolerance of an axis taken as the
// axis.
double Direction(tgPoint a, tgPoint b);

// Every kind: the positions move by (dx, dy).
bool TranslateEntity(DrawDocument& doc, tgDrawBase& e, double dx, double dy);
// Every kind: turned by angle (radians, counter-clockwise) about centre; the angles of arcs, symbols,
// ellipse axes, linear and angle dimensions and notes turn with it.
bool RotateEntity(DrawDocument& doc, tgDrawBase& e, tgPoint centre, double angle);
// Points, lines, circles, arcs, symbols, ellipses, curves, hatchings and notes: scaled by factor about
// base; radii, axes, symbol scale and text height with them.
bool ScaleEntity(DrawDocument& doc, tgDrawBase& e, tgPoint base, double factor);

// 2 c - v: v mirrored in c.
double MirrorValue(double v, double c);
// (x, y) mirrored in the line y = m x + k.
void MirrorPointOnLine(double x, double y, double m, double k, double& outX, double& outY);

// The line in which the set is mirrored: the vertical x = X0, or y = M x + K.
struct MirrorAxis {
    bool Vertical = false;
    double X0 = 0, M = 0, K = 0;

    // The whole line through a and b; vertical when they lie less than 0.00005 apart in x.
    static MirrorAxis Through(tgPoint a, tgPoint b);
    tgPoint operator()(tgPoint p) const;
};

// Geometry and dimensions up to the coordinate dimension (not notes, arrows, balloons nor the leader text
// dimension): mirrored in the axis. Arcs, symbols and ellipses are not drawn reflected: an arc still
// runs counter-clockwise, a symbol's upward direction is mirrored.
bool MirrorEntity(DrawDocument& doc, tgDrawBase& e, const MirrorAxis& axis);
