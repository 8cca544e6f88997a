/*
 * Moves, turns and scales a single entity record in place. Each change first sends the entity's
 * positions through MapEntityPoints with a point function, then uses EditGeometry to correct what
 * is stored as a number and not as a position, such as angles, radii and text height. The kind is
 * tested before anything is written.
 */
#include "edit/EntityTransforms.h"

#include "document/Geometry.h"
#include "edit/PointMapping.h"

double Direction(tgPoint a, tgPoint b) {
    return QuadToAngle(QuadOfVector(a.X, a.Y, b.X, b.Y));
}

bool TranslateEntity(DrawDocument& doc, tgDrawBase& e, double dx, double dy) {
    if (!IsEntityKind(e.Kind)) return false;
    MapEntityPoints(doc, e, [&](tgPoint p) { return tgPoint{p.X + dx, p.Y + dy}; });
    return true;
}

bool RotateEntity(DrawDocument& doc, tgDrawBase& e, tgPoint centre, double angle) {
    if (!IsEntityKind(e.Kind)) return false;
    MapEntityPoints(doc, e, [&](tgPoint p) {
        tgPoint q;
        RotatePoint(p.X, p.Y, centre.X, centre.Y, angle, q.X, q.Y);
        return q;
    });
    // Both ends turn by the same angle, so the sweep stays as it was; NormalizeArc then puts the
    // pair back into its normal form.
    auto turnArc = [&](double& start, double& end) {
        start += angle;
        end += angle;
        NormalizeArc(start, end);
    };
    switch (e.Kind) {
    case ekArc:
        EditGeometry<ArcGeom>(e, [&](ArcGeom& g) { turnArc(g.Start, g.End); });
        break;
    case ekSymbol:
        EditGeometry<SymbolGeom>(e, [&](SymbolGeom& g) { g.Angle += angle; });
        break;
    case ekEllipse: // its start and end are parameters of its own frame, which turns with its axis
        EditGeometry<EllipseGeom>(e, [&](EllipseGeom& g) { g.Rotation += angle; });
        break;
    case ekLinearDim:
        EditGeometry<LinearDimGeom>(e, [&](LinearDimGeom& g) { g.Direction += angle; });
        break;
    case ekAngleDim:
        EditGeometry<AngleDimGeom>(e, [&](AngleDimGeom& g) { turnArc(g.Start, g.End); });
        break;
    case ekNote:
        EditGeometry<NoteGeom>(e, [&](NoteGeom& g) { g.Angle += angle; });
        break;
    // The remaining kinds are turned completely by their mapped points.
    default:
        break;
    }
    return true;
}

bool ScaleEntity(DrawDocument& doc, tgDrawBase& e, tgPoint base, double factor) {
    // This relies on the order of the entity kinds: those up to ekHatch can be scaled, and of the
    // later ones only the plain note. A kind inserted before ekHatch would be let through.
    if (e.Kind > ekHatch && e.Kind != ekNote) return false;
    MapEntityPoints(doc, e, [&](tgPoint p) {
        // The base stays fixed and distances from it grow by the factor: with base 10 and factor
        // 2, x = 13 becomes 2 * 13 - 10 = 16, so 3 away becomes 6 away.
        return tgPoint{factor * p.X + (1 - factor) * base.X, factor * p.Y + (1 - factor) * base.Y};
    });
    switch (e.Kind) {
    case ekCircle:
    // Circles and arcs share ArcGeom; scaling leaves an arc's angles alone.
    case ekArc:
        EditGeometry<ArcGeom>(e, [&](ArcGeom& g) { g.R *= factor; });
        break;
    case ekSymbol:
        EditGeometry<SymbolGeom>(e, [&](SymbolGeom& g) { g.Scale *= factor; });
        break;
    case ekEllipse:
        EditGeometry<EllipseGeom>(e, [&](EllipseGeom& g) {
            g.Axis1 *= factor;
            g.Axis2 *= factor;
        });
        break;
    case ekNote:
        EditGeometry<NoteGeom>(e, [&](NoteGeom& g) { g.Height *= factor; });
        break;
    default:
        break;
    }
    return true;
}
