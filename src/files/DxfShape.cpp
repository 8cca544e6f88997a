/*
 * Places shapes by scale, rotation and shift, hands them to a panel store, and converts polyline
 * bulges to arcs. Placed works on a copy, so one definition can be placed many times; AddShape
 * then reads the same Coord slots that Placed has moved, so both must agree on their layout for
 * each kind. Angles are in radians, and arcs run counterclockwise from start to end.
 */
#include "files/DxfShape.h"

#include "document/Geometry.h"

#include <cmath>
#include <utility>

namespace {

// Direction angle in [0, 2 pi).
double DirectionAngle(double dx, double dy) {
    double a = std::atan2(dy, dx);
    // atan2 gives negative angles below the x axis: -pi/2 becomes 3 pi/2.
    if (a < 0) a += FullTurn;
    return a;
}

// p must stay the first member, since cosR and sinR are computed from it in declaration order.
struct Transform {
    DxfPlacement p;
    double cosR = std::cos(p.Rotation), sinR = std::sin(p.Rotation);

    // Scales before it rotates; the other order would give another result for unequal scales. With
    // XScale 2 and a quarter turn, (1, 0) becomes (2, 0) and then (0, 2).
    TDPoint Vector(double x, double y) const {
        x *= p.XScale;
        y *= p.YScale;
        return {x * cosR - y * sinR, x * sinR + y * cosR};
    }
    TDPoint Point(double x, double y) const {
        const TDPoint v = Vector(x, y);
        return {v.X + p.X, v.Y + p.Y};
    }
    // Sends the direction itself through scale and rotation, as adding Rotation would miss
    // mirroring and unequal scales: with XScale 2 and YScale 1, 45 degrees becomes about 26.6.
    double Angle(double a) const {
        const TDPoint v = Vector(std::cos(a), std::sin(a));
        return DirectionAngle(v.X, v.Y);
    }
    // Two negative scales make a half turn, not a mirror image, hence the sign of the product.
    bool Mirrors() const { return p.XScale * p.YScale < 0; }
};

void MovePoint(const Transform& t, double* c) {
    const TDPoint q = t.Point(c[0], c[1]);
    c[0] = q.X;
    c[1] = q.Y;
}

} // namespace

DxfShape Placed(const DxfShape& shape, const DxfPlacement& placement) {
    const Transform t{placement};
    DxfShape s = shape;
    double* c = s.Coord;
    switch (s.Kind) {
    case pkLine:
        MovePoint(t, c);
        MovePoint(t, c + 2);
        break;
    case pkSolid:
        for (int k = 0; k < 4; ++k) MovePoint(t, c + 2 * k);
        break;
    case pkCircle:
    case pkArc:
        MovePoint(t, c);
        // A circle stays a circle: its radius follows XScale alone, even where YScale differs.
        c[2] *= std::abs(placement.XScale);
        if (s.Kind == pkArc) {
            double start = t.Angle(c[3]), end = t.Angle(c[4]);
            // A mirrored arc runs the other way round: its ends trade places.
            if (t.Mirrors()) std::swap(start, end);
            // Keeps start at or below end for an arc across angle zero: 350 to 10 degrees becomes
            // -10 to 10.
            if (start > end) start -= FullTurn;
            c[3] = start;
            c[4] = end;
        }
        break;
    case pkText:
        MovePoint(t, c);
        c[2] = t.Angle(c[2]);
        c[3] *= std::abs(placement.YScale);
        break;
    case pkPolygon:
    case pkCurve:
        for (TDPoint& q : s.Points) q = t.Point(q.X, q.Y);
        break;
    default: // points, and ellipses, which block definitions do not hold
        MovePoint(t, c);
        break;
    }
    return s;
}

// Width and Layer come from the caller, while colour and line type come from the shape. A kind
// without a case adds nothing.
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
        break;
    default:
        break;
    }
}

// The bulge is the tangent of a quarter of the arc's angle, and its sign gives the direction from
// p1 to p2. It must not be 0, since the radius is divided by a sine that would then be 0.
void BulgeToArc(TDPoint p1, TDPoint p2, double bulge, double& cx, double& cy, double& r, double& start,
                double& end) {
    const double theta = 4 * std::atan(bulge);
    const double chord = Distance(p1.X, p1.Y, p2.X, p2.Y);
    r = std::abs((chord / 2) / std::sin(theta / 2));
    double ux, uy;
    UnitVector(p1.X, p1.Y, p2.X, p2.Y, ux, uy);
    const double mx = p1.X + chord / 2 * ux, my = p1.Y + chord / 2 * uy;
    // Signed distance from the chord's middle to the centre, along the chord's left normal. For
    // (0, 0) to (2, 0) with bulge 0.4142 the angle is 90 degrees, r is 1.414 and d is 1, so the
    // centre is (1, 1). Past a half circle the cosine turns negative and the centre changes sides.
    double d = r * std::cos(theta / 2);
    if (bulge < 0) d = -d;
    cx = mx - uy * d;
    cy = my + ux * d;
    // A negative bulge runs clockwise from p1 to p2, so the counterclockwise arc starts at p2.
    if (bulge > 0) {
        start = DirectionAngle(p1.X - cx, p1.Y - cy);
        end = DirectionAngle(p2.X - cx, p2.Y - cy);
    } else {
        start = DirectionAngle(p2.X - cx, p2.Y - cy);
        end = DirectionAngle(p1.X - cx, p1.Y - cy);
    }
    NormalizeArc(start, end);
}
