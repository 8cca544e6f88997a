#pragma once

#include <cstdint>
#include <vector>

// A point of the hole list: a hole to drill, a point of the mouse mill, or a level of contour-line
// machining.
struct tgHole {
    uint8_t Flag = 0;
    double X = 0, Y = 0;
    double Value = 0;
};

// The hole list, in drilling order. Every start or restart of a drawing or machining command empties
// it.
extern std::vector<tgHole> Holes;
