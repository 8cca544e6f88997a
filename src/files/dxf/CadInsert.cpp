/*
 * Composes the map of one copy, right to left: scale, grid step, turn, insertion point, object
 * plane.
 */
#include "files/dxf/CadInsert.h"

CadAffine CadInsert::Copy(int column, int row) const {
    return CadAffine::ObjectPlane(Extrusion) * CadAffine::Translation(Point) *
           CadAffine::RotationZ(Rotation) *
           CadAffine::Translation({column * ColumnSpacing, row * RowSpacing, 0}) * CadAffine::Scaling(Scale);
}
