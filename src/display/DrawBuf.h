#pragma once

#include <array>
#include <cstdint>
#include <string>

// The draw buffer's items: the display primitives into which symbols, dimensions, notes, arrows and
// balloons are expanded before they are drawn, measured, exported or printed.

enum TDrawBufKind : uint8_t {
    dbLine = 1,            // x1, y1, x2, y2
    dbCircle = 2,          // centre x, y, radius
    dbArc = 3,             // centre x, y, radius, start, end (radians, counter-clockwise)
    dbTriangle = 10,       // three corners; outlined in the pen, filled with the background
    dbFilledTriangle = 11, // three corners; filled with the pen colour
    dbDot = 12,            // centre x, y, radius; outlined, filled with the background
    dbFilledDot = 13,      // centre x, y, radius; filled with the pen colour
    dbText = 20,           // baseline start x, y, angle (radians), height in paper millimetres
};

// The terminator codes stored in dimensions and arrowed notes. 4 draws as acCircle and 11 as an open
// head closed by a stroke across its base; 2, 5, 8 and 13 upwards draw nothing.
enum TArrowCode : uint8_t {
    acNone = 0,
    acClosed = 1,
    acCircle = 3,
    acFilled = 6,
    acFilledCircle = 7,
    acOpen = 9,
    acSlash = 10,
    acTriangle = 12,
};

struct tgDrawBuf {
    uint8_t Kind = 0;          // TDrawBufKind; other values are kept but draw nothing
    uint8_t Color = 0;         // pen code current when the item was added
    uint8_t LineType = 0;      // line type of that pen
    uint8_t LineWidth = 0;     // width code of that pen
    std::string Text;          // CP932; text items only
    std::string Text2;         // the font name a symbol file gives a text; drawing ignores it
    uint8_t Italic = 0;        // text items: slanted when non-zero
    std::array<double, 8> P{}; // geometry in world units by kind; unused entries 0
};
