#pragma once

#include "cam/path/CamGeometry.h"
#include "document/EntityRecord.h"
#include "engine/ContourElm.h"
#include "kernel/Pnt.h"

#include <functional>
#include <vector>

// An arc as its centre, radius and counter-clockwise span from A over Sweep (a full turn for a circle),
// with the points where that span begins and ends.
struct ArcSpan {
    tgPoint C;
    double R = 0, A = 0, Sweep = 0;
    tgPoint Start, End;
};

// An element as it is measured: a line's ends, or an arc's or circle's span. Made once, it serves for
// measuring the element against many others.
struct MeasuredElement {
    explicit MeasuredElement(const tgContourElm& e);
    bool Line = false;
    tgPoint From, To; // a line's
    ArcSpan Span;     // an arc's or circle's
};

// The least distance between two elements of a contour or a path (lines, arcs within their span, full
// circles), found exactly rather than by sampling: 0 where they meet.
double ElementDistance(const MeasuredElement& a, const MeasuredElement& b);
double ElementDistance(const tgContourElm& a, const tgContourElm& b);

// The box an element fills, for the kernel's broad phase (BoxTree, BoxOvlMrg).
Box BoxOf(const MeasuredElement& e);
Box BoxOf(const tgContourElm& e);
// Calls `pair` with the indexes of each two boxes that come within `margin` of each other, until it
// returns false; false then.
bool ForMeetingBoxes(const std::vector<Box>& boxes, double margin,
                     const std::function<bool(size_t, size_t)>& pair);
