#pragma once

#include "engine/ContourElm.h"

#include <span>

// Measures of a chained contour: its elements in run order, lines and arcs (TContourKind 1 to 3).

// The length of the chain, open or closed.
double ContourLength(std::span<const tgContourElm> chain);

// The signed area enclosed by a closed chain (positive when it runs counter-clockwise) and its first
// moments about the axes, so that the centroid is (MomentX / Area, MomentY / Area). Computed exactly
// from the lines and the arcs' circular segments; the chain is closed from its last element's end to
// its first element's start.
struct AreaMoments {
    double Area = 0;
    double MomentX = 0, MomentY = 0;
};
AreaMoments ContourMoments(std::span<const tgContourElm> chain);
