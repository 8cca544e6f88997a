/*
 * Carries shapes through an affine map onto the xy plane and hands them to the panel. Placed moves
 * plain points directly and gives circles, arcs and ellipses to ConicShape, which rebuilds them
 * from a centre and two half-axis vectors. AddShape later reads Coord by kind, so the slots
 * written here must match the ones it reads. BulgeToArc stands apart and turns a polyline segment
 * into arc values.
 */
#include "files/dxf/DxfShape.h"

#include "document/Geometry.h"
#include "files/dxf/CadConic.h"

#include <cmath>

namespace {

// Direction angle in [0, 2 pi).
double DirectionAngle(double dx, double dy) {
    // atan2 gives -pi to pi, so a direction straight down comes as -pi/2 and becomes 3 pi/2.
    double a = std::atan2(dy, dx);
    if (a < 0) a += FullTurn;
    return a;
}

TDPoint Seen(const CadAffine& map, double x, double y) {
    const Vec3 p = map.Apply({x, y, 0});
    return {p.X, p.Y};
}

void MovePoint(const CadAffine& map, double* c) {
    const TDPoint q = Seen(map, c[0], c[1]);
    c[0] = q.X;
    c[1] = q.Y;
}

} // namespace

std::optional<DxfShape> ConicShape(const DxfShape& head, const CadAffine& map, const Vec3& centre,
                                   const Vec3& u, const Vec3& v, double t0, double t1, bool full,
                                   bool mayBeRound) {
    const std::optional<CadConic> conic = MapConic(map, centre, u, v, t0, t1);
    if (!conic) return std::nullopt;
    DxfShape s = head;
    double* c = s.Coord;
    c[0] = conic->CX;
    c[1] = conic->CY;
    const double run = conic->T1 - conic->T0;
    if (mayBeRound && conic->Round()) {
        s.Kind = full ? pkCircle : pkArc;
        c[2] = conic->A;
        if (full) return s;
        // The conic's parameter counts from its rotated axis, so adding the rotation gives
        // directions in the plane.
        const double a0 = conic->Rotation + conic->T0, a1 = conic->Rotation + conic->T1;
        double start = DirectionAngle(std::cos(a0), std::sin(a0));
        const double end = DirectionAngle(std::cos(a1), std::sin(a1));
        // Start must lie below end: an arc from 3 pi/2 to pi/2 gets the start -pi/2. A run of a
        // whole turn has equal directions at both ends and would shrink to nothing without the
        // subtraction.
        if (start > end || run >= FullTurn) start -= FullTurn;
        c[3] = start;
        c[4] = end;
        return s;
    }
    s.Kind = pkEllipse;
    c[2] = conic->Rotation < 0 ? conic->Rotation + FullTurn : conic->Rotation;
    c[3] = conic->A;
    c[4] = conic->B;
    // fmod keeps the sign, so -pi/2 stays negative and needs the turn added below. The end is
    // start plus run and may pass a whole turn: 3 pi/2 with a run of pi ends at 5 pi/2.
    double start = full ? 0 : std::fmod(conic->T0, FullTurn);
    if (start < 0) start += FullTurn;
    c[5] = start;
    c[6] = full ? FullTurn : start + run;
    return s;
}

std::optional<DxfShape> Placed(const DxfShape& shape, const CadAffine& map) {
    DxfShape s = shape;
    double* c = s.Coord;
    // A map that only moves the plane leaves angles and sizes exactly as they are.
    const bool moves = map.M[0][0] == 1 && map.M[0][1] == 0 && map.M[1][0] == 0 && map.M[1][1] == 1;
    switch (s.Kind) {
    case pkLine:
        // Only the second point is moved here; the first is left to the shared call after the
        // switch.
        MovePoint(map, c + 2);
        break;
    case pkSolid:
        for (int k = 1; k < 4; ++k) MovePoint(map, c + 2 * k);
        break;
    case pkPolygon:
    case pkCurve:
        for (TDPoint& q : s.Points) q = Seen(map, q.X, q.Y);
        return s;
    case pkCircle:
        if (moves) break;
        return ConicShape(s, map, {c[0], c[1], 0}, {c[2], 0, 0}, {0, c[2], 0}, 0, FullTurn, true, true);
    case pkArc:
        if (moves) break;
        return ConicShape(s, map, {c[0], c[1], 0}, {c[2], 0, 0}, {0, c[2], 0}, c[3], c[4], false, true);
    case pkEllipse: {
        if (moves) break;
        const double cr = std::cos(c[2]), sr = std::sin(c[2]);
        // The half axes are a along the rotation and b a quarter turn further, (a, 0) and (0, b)
        // at rotation 0. The last argument keeps the kind an ellipse even where the map makes it
        // round.
        return ConicShape(s, map, {c[0], c[1], 0}, {c[3] * cr, c[3] * sr, 0}, {-c[4] * sr, c[4] * cr, 0},
                          c[5], c[6], c[6] - c[5] >= FullTurn, false);
    }
    case pkText: {
        if (moves) break;
        const double angle = c[2];
        // Linear leaves out the translation, as these are directions. At angle 0, a map that
        // doubles y keeps the angle and turns height 3 into 6.
        const Vec3 along = map.Linear({std::cos(angle), std::sin(angle), 0});
        const Vec3 up = map.Linear({-std::sin(angle), std::cos(angle), 0});
        c[2] = DirectionAngle(along.X, along.Y);
        c[3] *= std::hypot(up.X, up.Y);
        break;
    }
    default: // points
        break;
    }
    // Circles, arcs and ellipses get here only under a pure move, where shifting the centre is
    // enough.
    MovePoint(map, c);
    return s;
}

void AddShape(PanelStore& panel, const DxfShape& s, uint8_t Width, std::string_view Layer) {
    const double* c = s.Coord;
    switch (s.Kind) {
    case pkPoint:
        panel.AddPoint(s.Color, Layer, c[0], c[1]);
        break;
    case pkLine:
        panel.AddLine(s.LineType, Width, c[0], c[1], c[2], c[3], s.Color, Layer);
        break;
    case pkCircle:
        panel.AddCircle(s.LineType, Width, c[0], c[1], c[2], s.Color, Layer);
        break;
    case pkArc:
        panel.AddArc(s.LineType, Width, c[0], c[1], c[2], c[3], c[4], s.Color, Layer);
        break;
    case pkEllipse:
        panel.AddEllipse(s.LineType, Width, c[0], c[1], c[2], c[3], c[4], c[5], c[6], s.Color, Layer);
        break;
    case pkSolid:
        panel.AddSolid(s.Color, Layer, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
        break;
    case pkPolygon:
        panel.AddPolygon(s.Points, s.Color, Layer);
        break;
    case pkCurve:
        panel.AddCurve(s.Points, s.Closed, s.LineType, Width, s.Color, Layer);
        break;
    case pkText:
        panel.AddText(s.Color, s.Text, c[0], c[1], c[2], c[3], Layer);
        if (s.TextLost) ++panel.Lost.Texts;
        break;
    default:
        break;
    }
}

void BulgeToArc(TDPoint p1, TDPoint p2, double bulge, double& cx, double& cy, double& r, double& start,
                double& end) {
    // The bulge is the tangent of a quarter of the arc's angle: bulge 1 is a half circle, and a
    // chord of 2 then gives radius 1. It must not be zero, since the sine below divides.
    const double theta = 4 * std::atan(bulge);
    const double chord = Distance(p1.X, p1.Y, p2.X, p2.Y);
    r = std::abs((chord / 2) / std::sin(theta / 2));
    double ux, uy;
    UnitVector(p1.X, p1.Y, p2.X, p2.Y, ux, uy);
    const double mx = p1.X + chord / 2 * ux, my = p1.Y + chord / 2 * uy;
    // The signed distance from the chord's middle to the centre, positive to the left of p1 to p2.
    // From (0, 0) to (2, 0) with a quarter circle, bulge about 0.414, d is 1 and the centre (1,
    // 1). Beyond a half circle the cosine turns negative and the centre changes sides.
    double d = r * std::cos(theta / 2);
    if (bulge < 0) d = -d;
    cx = mx - uy * d;
    cy = my + ux * d;
    // Arcs run counterclockwise from start to end, so a negative bulge, which runs clockwise,
    // swaps its end points.
    if (bulge > 0) {
        start = DirectionAngle(p1.X - cx, p1.Y - cy);
        end = DirectionAngle(p2.X - cx, p2.Y - cy);
    } else {
        start = DirectionAngle(p2.X - cx, p2.Y - cy);
        end = DirectionAngle(p1.X - cx, p1.Y - cy);
    }
    NormalizeArc(start, end);
}
