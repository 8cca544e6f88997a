#include "edit/EntityTransforms.h"

#include "document/Geometry.h"
#include "edit/PointMapping.h"

#include <cmath>
#include <numbers>

namespace {

// The point at distance r from c in the direction angle.
tgPoint Along(tgPoint c, double r, double angle) {
    tgPoint p;
    QuadPointOnCircle(c.X, c.Y, r, AngleToQuad(angle), p.X, p.Y);
    return p;
}

// The point 100 along the direction angle from p.
tgPoint Offset(tgPoint p, double angle) {
    return {p.X + 100 * std::cos(angle), p.Y + 100 * std::sin(angle)};
}

// The angle of an upright figure at `at` with the angle `angle` once it is mirrored: the mirrored
// direction turned by half a turn, so that the figure's own upward direction is mirrored and the
// figure itself is not drawn reflected.
double MirroredUpright(const MirrorAxis& axis, tgPoint at, double angle) {
    return Direction(axis(Along(at, 100, angle)), axis(at));
}

void MirrorArc(const MirrorAxis& axis, ArcGeom& g) {
    const tgPoint centre = axis({g.CX, g.CY});
    // The image of the old start becomes the end, so that the arc still runs counter-clockwise.
    const double span = std::fabs(g.End - g.Start);
    g.End = Direction(centre, axis(Along({g.CX, g.CY}, g.R, g.Start)));
    g.Start = g.End - span;
}

void MirrorEllipse(const MirrorAxis& axis, EllipseGeom& g) {
    g.Rotation = MirroredUpright(axis, {g.CX, g.CY}, g.Rotation);
    // Start and end are parameters of the ellipse's own frame: with the axis turned as above the point of
    // parameter t lands on parameter pi - t, so the ends swap. A whole ellipse stays 0 .. 2 pi.
    if (!(g.Start == 0 && g.End == FullTurn)) {
        const double start = g.Start;
        g.Start = std::numbers::pi - g.End;
        g.End = std::numbers::pi - start;
    }
}

} // namespace

double MirrorValue(double v, double c) {
    return 2 * c - v;
}

void MirrorPointOnLine(double x, double y, double m, double k, double& outX, double& outY) {
    const double d = 1 + m * m;
    outX = ((1 - m * m) * x + 2 * m * (y - k)) / d;
    outY = k + (2 * m * x + (m * m - 1) * (y - k)) / d;
}

MirrorAxis MirrorAxis::Through(tgPoint a, tgPoint b) {
    MirrorAxis axis;
    if (std::fabs(b.X - a.X) < GeomTolerance) {
        axis.Vertical = true;
        axis.X0 = a.X;
    } else {
        axis.M = (b.Y - a.Y) / (b.X - a.X);
        axis.K = a.Y - axis.M * a.X;
    }
    return axis;
}

tgPoint MirrorAxis::operator()(tgPoint p) const {
    if (Vertical) return {MirrorValue(p.X, X0), p.Y};
    tgPoint q;
    MirrorPointOnLine(p.X, p.Y, M, K, q.X, q.Y);
    return q;
}

bool MirrorEntity(DrawDocument& doc, tgDrawBase& e, const MirrorAxis& axis) {
    if (e.Kind >= ekLeaderTextDim || !IsEntityKind(e.Kind)) return false;
    // The angles are found from the old positions, which are mirrored last.
    switch (e.Kind) {
    case ekArc:
        EditGeometry<ArcGeom>(e, [&](ArcGeom& g) { MirrorArc(axis, g); });
        break;
    case ekSymbol:
        EditGeometry<SymbolGeom>(e, [&](SymbolGeom& g) {
            g.Angle = MirroredUpright(axis, {g.X, g.Y}, g.Angle);
        });
        break;
    case ekEllipse:
        EditGeometry<EllipseGeom>(e, [&](EllipseGeom& g) { MirrorEllipse(axis, g); });
        break;
    case ekLinearDim:
        EditGeometry<LinearDimGeom>(e, [&](LinearDimGeom& g) {
            g.Direction = Direction(axis({g.X1, g.Y1}), axis(Offset({g.X1, g.Y1}, g.Direction)));
        });
        break;
    case ekAngleDim:
        EditGeometry<AngleDimGeom>(e, [&](AngleDimGeom& g) {
            const double span = g.End - g.Start;
            g.Start = Direction(axis({g.CX, g.CY}), axis(Offset({g.CX, g.CY}, g.End)));
            g.End = g.Start + span;
        });
        break;
    default:
        break;
    }
    MapEntityPoints(doc, e, axis);
    return true;
}
