#pragma once

#include <cstdint>

// The rubber band a command shows while it waits for its next point: which figure follows the input
// point. 1 and 19 are no band.
enum TPreviewKind : int {
    pkNone = 0,
    pkLine = 2,
    pkAxisLine = 3,
    pkRect = 4,
    pkAngleLine = 5,
    pkCurve = 6,
    pkCurveEdit = 7,
    pkCircle = 8,
    pkToolCircle = 9,
    pkCircle3P = 10,
    pkRadius = 11,
    pkMovedCircle = 12,
    pkArc3P = 13,
    pkDimMove = 14,
    pkNoteMove = 15,
    pkSymbolPlace = 16,
    pkSymbolMove = 17,
    pkPaste = 18,
    pkMouseMill = 20,
    pkZoomRect = 21,
};

// What one call of a preview function does, in this order: store the anchor (pfStart) or the second
// fixed point (pfSecond), draw the figure drawn last once more, which removes it (pfErase), draw and
// remember the figure for the given point (pfDraw). A command starts its band with 9, the mouse moves
// it with 12, a full redraw brings it back with 8 and 4 removes it.
enum TPreviewFlag : uint8_t {
    pfStart = 1,
    pfSecond = 2,
    pfErase = 4,
    pfDraw = 8,
};

// A candidate figure shown in not-XOR: 1 the line P[0], P[1] - P[2], P[3]; 2 the circle about P[0], P[1]
// of radius P[2]; 3 that arc counter-clockwise from P[3] to P[4] (radians). Other kinds draw nothing.
struct tgXorMark {
    int32_t Kind = 0;
    double P[5] = {};
};
