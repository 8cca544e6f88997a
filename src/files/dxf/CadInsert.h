#pragma once

#include "files/dxf/CadAffine.h"

// How an INSERT places its block: in the insert's object plane, at its point, turned and scaled; a
// MINSERT places a grid of such copies, its columns along the insert's turned x axis and its rows along
// the turned y axis, the spacing unscaled.
struct CadInsert {
    Vec3 Extrusion{0, 0, 1};
    Vec3 Point;
    double Rotation = 0; // radians
    Vec3 Scale{1, 1, 1};
    int Columns = 1, Rows = 1;
    double ColumnSpacing = 0, RowSpacing = 0;

    // Copies along each direction: at least one, and only one where the spacing would stack them.
    int ColumnCount() const { return ColumnSpacing != 0 && Columns > 1 ? Columns : 1; }
    int RowCount() const { return RowSpacing != 0 && Rows > 1 ? Rows : 1; }
    // The map of one copy from the block's coordinates, less its base point, into the insert's space.
    CadAffine Copy(int column, int row) const;
};
