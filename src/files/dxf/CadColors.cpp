/*
 * Turns DXF colour numbers and true colours into RGB values, and RGB values into the drawing's
 * pens. Numbers 10 to 249 are calculated from hue and shade, the other valid ones come from short
 * tables. All values share the byte order of Rgb, on which the exact match in ColorToPalette
 * depends.
 */
#include "files/dxf/CadColors.h"

#include <utility>

namespace {

constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// The full-strength colour of hue `degrees` (a multiple of 15) as channels 0 to 255.
void Hue(int degrees, int& r, int& g, int& b) {
    // In a sector of 60 degrees one channel stays at 255, one at 0, and the third moves. At 75
    // degrees sector is 1, within 15, rising 63 and falling 192, which gives (192, 255, 0).
    const int sector = degrees / 60, within = degrees % 60;
    const int rising = 255 * within / 60, falling = 255 - rising;
    switch (sector) {
    case 0:
        r = 255, g = rising, b = 0;
        break;
    case 1:
        r = falling, g = 255, b = 0;
        break;
    case 2:
        r = 0, g = 255, b = rising;
        break;
    case 3:
        r = 0, g = falling, b = 255;
        break;
    case 4:
        r = rising, g = 0, b = 255;
        break;
    default:
        r = 255, g = 0, b = falling;
        break;
    }
}

} // namespace

uint32_t AciToRgb(int number) {
    static constexpr uint32_t basic[] = {Rgb(255, 0, 0),     Rgb(255, 255, 0),   Rgb(0, 255, 0),
                                         Rgb(0, 255, 255),   Rgb(0, 0, 255),     Rgb(255, 0, 255),
                                         Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(192, 192, 192)};
    static constexpr int greys[] = {51, 91, 132, 173, 214, 255};
    if (number >= 1 && number <= 9) return basic[number - 1];
    if (number >= 250 && number <= 255) {
        const int v = greys[number - 250];
        return Rgb(v, v, v);
    }
    // Also takes 0 and negative numbers, so that Hue gets multiples of 15 from 0 to 345.
    if (number < 10 || number > 249) return Rgb(255, 255, 255);
    // 24 hues of 15 degrees, each in five shades, full and pale (half way to white).
    int r, g, b;
    // The division must come first, to drop the last digit: 53 gives 43 / 10 = 4, hence 60
    // degrees.
    Hue((number - 10) / 10 * 15, r, g, b);
    // An odd last digit is pale, and half the digit picks the shade. For 53 the hue (255, 255, 0)
    // pales to (255, 255, 127), and shade 0.8 makes it (204, 204, 101).
    const int variant = number % 10;
    if (variant % 2 == 1) {
        r += (255 - r) / 2;
        g += (255 - g) / 2;
        b += (255 - b) / 2;
    }
    static constexpr double shade[] = {1, 0.8, 0.6, 0.5, 0.3};
    const double f = shade[variant / 2];
    return Rgb(static_cast<int>(r * f), static_cast<int>(g * f), static_cast<int>(b * f));
}

uint32_t TrueColorToRgb(int value) {
    // Bits above the lower 24 are masked away.
    const auto v = static_cast<uint32_t>(value);
    return Rgb(static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF));
}

int ColorToPalette(uint32_t rgb) {
    // Matches must be exact; a value one step off in a channel gives -1. Several shades may share
    // a pen: colour numbers 10 and 12, (255, 0, 0) and (204, 0, 0), both give 1.
    static constexpr std::pair<uint32_t, int> table[] = {
        {Rgb(0, 0, 0), 0},        {Rgb(128, 128, 128), 0}, {Rgb(204, 0, 0), 1},      {Rgb(255, 0, 0), 1},
        {Rgb(0, 204, 0), 2},      {Rgb(0, 255, 0), 2},     {Rgb(0, 0, 255), 3},      {Rgb(204, 204, 0), 4},
        {Rgb(255, 255, 0), 4},    {Rgb(204, 0, 204), 5},   {Rgb(255, 0, 255), 5},    {Rgb(0, 255, 191), 6},
        {Rgb(0, 255, 255), 6},    {Rgb(255, 255, 255), 7}, {Rgb(204, 0, 153), 8},    {Rgb(204, 153, 102), 9},
        {Rgb(255, 127, 0), 10},   {Rgb(255, 191, 0), 10},  {Rgb(76, 153, 76), 11},   {Rgb(0, 204, 102), 11},
        {Rgb(0, 153, 153), 12},   {Rgb(0, 153, 204), 12},  {Rgb(0, 204, 204), 12},   {Rgb(176, 196, 222), 12},
        {Rgb(0, 127, 255), 12},   {Rgb(153, 76, 76), 13},  {Rgb(159, 127, 255), 13}, {Rgb(132, 132, 132), 14},
        {Rgb(192, 192, 192), 14}, {Rgb(51, 51, 51), 15},
    };
    for (const auto& [value, pen] : table)
        if (value == rgb) return pen;
    return -1;
}
