#pragma once

#include "create/DraftingFrame.h"
#include "document/EntityRecord.h"

// An element a tangent command takes in a step: a snapped point (Index -1) or a picked entity.
struct TangentElement {
    int Index = -1;
    tgPoint Point;
};

// An element step: a snapped point or any picked entity; false, after a beep, for any other event.
bool TakeTangentElement(const CommandEngine& form, int event, TangentElement& element);

// What a tangent circle sees of an element: a point (snapped points, point entities and symbols by their
// insertion point), a line, a full circle (circles and arcs), or nothing it can touch.
struct TouchedShape {
    enum Kind { Point, Line, Circle, Other } Kind = Other;
    tgPoint C; // the point or the centre
    double R = 0;
    LineGeom L;
};
TouchedShape TouchedShapeOf(const CommandEngine& form, const TangentElement& element);
