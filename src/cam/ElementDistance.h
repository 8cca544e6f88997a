#pragma once

#include "cam/CamGeometry.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"

// The least distance between two elements of a contour or a path (lines, arcs within their span, full
// circles), found exactly rather than by sampling: 0 where they meet.
double ElementDistance(const tgContourElm& a, const tgContourElm& b);

// The box an element fills.
struct ElementBox {
    double X0, Y0, X1, Y1;
};
ElementBox BoxOf(const tgContourElm& e);
// Whether two boxes come within `gap` of each other.
bool BoxesNear(const ElementBox& a, const ElementBox& b, double gap);
