#pragma once

#include "files/dxf/CadAffine.h"
#include "files/panel/CADPanelStore.h"

#include <optional>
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
    bool TextLost = false; // the text lost characters that CP932 cannot hold
    TArrayDPoint Points;
};

// The shape through the map (object planes, inserts, blocks' base points) and seen from above:
// positions, angles and directions follow it, a mirroring map reverses arcs and ellipses, text heights
// follow the text's own upright. Circles and arcs stay round where the map keeps them so and become
// ellipses where it does not. Nothing where the shape has no width seen from above (a circle in a plane
// seen edge on).
std::optional<DxfShape> Placed(const DxfShape& shape, const CadAffine& map);

// The curve centre + u cos t + v sin t, t from t0 to t1 (a whole turn when full), through the map and
// seen from above, with the head's attributes: a circle or an arc where it stays round and `mayBeRound`,
// else an ellipse; nothing where it has no width.
std::optional<DxfShape> ConicShape(const DxfShape& head, const CadAffine& map, const Vec3& centre,
                                   const Vec3& u, const Vec3& v, double t0, double t1, bool full,
                                   bool mayBeRound);

// Adds the shape to the panel with the width and layer given; a text that lost characters is counted.
void AddShape(PanelStore& panel, const DxfShape& shape, uint8_t Width, std::string_view Layer);

// The arc from p1 to p2 of a polyline segment with the given bulge: centre, radius, start, end.
void BulgeToArc(TDPoint p1, TDPoint p2, double bulge, double& cx, double& cy, double& r, double& start,
                double& end);
