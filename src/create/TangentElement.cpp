/*
 * Turns an event into an element and, later, the element into the shape a tangent can touch. Only
 * an index or a point is kept between the two calls, so the geometry is read when the shape is
 * asked for.
 */
#include "create/TangentElement.h"

bool TakeTangentElement(const CommandEngine& form, int event, TangentElement& element) {
    if (event == evSnap) {
        element = {-1, {form.InputX, form.InputY}};
        return true;
    }
    if (event == evPick && form.PickIndex >= 0 && form.PickIndex < form.EntityCount) {
        element = {form.PickIndex, {}};
        return true;
    }
    RefuseEvent();
    return false;
}

TouchedShape TouchedShapeOf(const CommandEngine& form, const TangentElement& element) {
    if (element.Index < 0) return {TouchedShape::Point, element.Point, 0, {}};
    // The index may date from an earlier step, so it is checked again before the entity is read;
    // one past the end gives kind Other.
    if (element.Index >= form.EntityCount) return {};
    const tgDrawBase& e = form.Entities[element.Index];
    switch (e.Kind) {
    case ekPoint:
    case ekSymbol:
        return {TouchedShape::Point, ReferencePoint(e), 0, {}};
    case ekLine:
        return {TouchedShape::Line, {}, 0, e.Geometry<LineGeom>()};
    case ekCircle:
    case ekArc: {
        const auto c = e.Geometry<ArcGeom>();
        return {TouchedShape::Circle, {c.CX, c.CY}, c.R, {}};
    }
    default:
        return {};
    }
}
