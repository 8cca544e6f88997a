#pragma once

#include "document/EntityRecord.h"

#include <cstring>

// The points an entity's geometry begins with: P0 at byte 0, P1 at 16, P2 at 32, P3 at 48, each an x and
// a y double.

// How many of them the paste band moves with the cursor (the note-move band moves one of them): those
// the drawing uses; 0 for the kinds that band does not show: points, ellipses, curves and hatchings.
constexpr int BandPointCount(int kind) {
    switch (kind) {
    case ekPoint:
    case ekEllipse:
        return 0;
    case ekArrow:
        return 2;
    case ekArrow2:
        return 3;
    default:
        return GeomPositionCount(kind);
    }
}

inline tgPoint GeomPoint(const tgDrawBase& e, int k) {
    tgPoint p;
    std::memcpy(&p.X, e.Geom + 16 * k, sizeof p.X);
    std::memcpy(&p.Y, e.Geom + 16 * k + 8, sizeof p.Y);
    return p;
}

inline void SetGeomPoint(tgDrawBase& e, int k, tgPoint p) {
    std::memcpy(e.Geom + 16 * k, &p.X, sizeof p.X);
    std::memcpy(e.Geom + 16 * k + 8, &p.Y, sizeof p.Y);
}
