#pragma once

#include "document/EntityRecord.h"

class AnnotationView;

// An axis-parallel window in drawing units, its edges inside, made from two corners in any order.
struct TrapWindow {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;

    static TrapWindow FromCorners(tgPoint a, tgPoint b);
    bool Contains(double x, double y) const;
    bool Touches(double x1, double y1, double x2, double y2) const;
};

// Whether an item of the draw buffer, as the last expansion left it, lies in the window: a text by its
// anchor, a line where it touches, circles, arcs and dots by their sample points; triangles never.
bool DrawBufInRect(const AnnotationView& view, const TrapWindow& w);

// The window test of one entity: points, ellipses and notes by their reference point, lines where they
// touch, circles and arcs by points sampled every 0.087 radians, curves by their stored points,
// hatchings by their segments, symbols and annotations by their expansion. Page, layer, deletion and
// visibility are the caller's filters. Overwrites the draw buffer.
bool EntityInWindow(AnnotationView& view, const tgDrawBase& e, const TrapWindow& w);
