#pragma once

#include <cstdint>

// One element of a contour chained from the drawing's lines and arcs. A line runs from (X1, Y1) to
// (X2, Y2). An arc lies about (CX, CY) with radius R and always keeps its span as the
// counter-clockwise range A1 .. A2 (radians); its kind says which way it is run.
struct tgContourElm {
    int32_t EntityIndex = 0; // the drawing entity the element came from
    int32_t Kind = 0;        // TContourKind
    int32_t Mark = -1;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double CX = 0, CY = 0, R = 0, A1 = 0, A2 = 0;
};

enum TContourKind : int32_t {
    ckCircle = 0,
    ckLine = 1,
    ckCwArc = 2,  // run clockwise from A2 to A1
    ckCcwArc = 3, // run counter-clockwise from A1 to A2
};
