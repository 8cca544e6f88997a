#pragma once

#include <cstdint>

// Colours of CAD drawings as 24-bit RGB values, red in the low byte.

// The RGB value of a DXF colour number 1 to 255 (the standard index palette); others give white.
uint32_t AciToRgb(int number);
// A DXF true colour (group 420, 0xRRGGBB) as an RGB value.
uint32_t TrueColorToRgb(int value);
// The drawing's pen colour of an RGB value: the colours the drawing knows by their usual shades;
// -1 for any other, which the import paints in the automatic line colour.
int ColorToPalette(uint32_t rgb);
