#pragma once

#include "document/DrawDocument.h"

// The sweep of a hatching: parallel lines at an angle and a pitch across the boundary elements (the
// lines, circles and arcs whose Mark is set), their crossings paired by the even-odd rule.

enum class HatchResult {
    Done,
    TooManyCrossings, // a hatch line crosses the boundaries more than 31 times
    TooManySegments,  // the hatching would need a 1000th segment
    NoClearLine,      // a whole pitch holds no line that crosses the boundaries cleanly
};

// Sweeps from one pitch beyond the boundary point farthest against the sweep direction (angle + 90
// degrees) until a line crosses nothing. A line through a vertex or touching a circle (crossings closer
// than the tolerance, or an odd count) is moved on by 1 % of the pitch, and so are all later lines.
// Segments run from the crossing nearer the line's far end in the hatch direction and carry
// single-precision rounding. Nothing is added to segments unless the result is Done.
HatchResult SweepHatch(const DrawDocument& doc, double angleDegrees, double pitch, tgP2Array& segments);
