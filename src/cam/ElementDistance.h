#pragma once

#include "cam/CamGeometry.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"
#include "kernel/Pnt.h"

// The least distance between two elements of a contour or a path (lines, arcs within their span, full
// circles), found exactly rather than by sampling: 0 where they meet.
double ElementDistance(const tgContourElm& a, const tgContourElm& b);

// The box an element fills, for the kernel's broad phase (BoxTree, BoxOvlMrg).
Box BoxOf(const tgContourElm& e);
