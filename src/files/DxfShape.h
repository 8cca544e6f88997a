#pragma once

#include "files/CADPanelStore.h"

#include <string>
#include <string_view>

// One piece of geometry read from a DXF entity, on its way into the panel or into a block
// definition. Coord by kind: point x, y; line x1, y1, x2, y2; circle cx, cy, r; arc cx, cy, r,
// start, end (radians); ellipse cx, cy, rotation, a, b, start, end; solid the four corners in the
// order the panel draws them; text x, y, angle, height. Polygons and curves keep their Points.
struct DxfShape {
    TPanelKind Kind = pkPoint;
    uint8_t LineType = 0;
    uint8_t Color = 0;
    bool Closed = false;
    double Coord[8] = {};
    std::string Text;
    TArrayDPoint Points;
};

// Where a block is placed: the block point (x, y) lands at Insert + R(Rotation) * (XScale x, YScale y).
struct DxfPlacement {
    double X = 0, Y = 0, XScale = 1, YScale = 1, Rotation = 0;
};

// The shape as placed by an INSERT: positions, angles and directions follow the whole transform, a
// mirroring one reverses arcs, radii follow the x scale and text heights the y scale.
DxfShape Placed(const DxfShape& shape, const DxfPlacement& placement);

// Adds the shape to the panel with the width and layer given.
void AddShape(PanelStore& panel, const DxfShape& shape, uint8_t Width, std::string_view Layer);

// The arc from p1 to p2 of a polyline segment with the given bulge: centre, radius, start, end.
void BulgeToArc(TDPoint p1, TDPoint p2, double bulge, double& cx, double& cy, double& r, double& start,
                double& end);
