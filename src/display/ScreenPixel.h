#pragma once

#include <cmath>

// Screen pixels per millimetre of a screen with 0.28 mm pixels.
inline constexpr double ScreenPixelsPerMm = 3.5714285714285710887;

// Screen coordinates travel as doubles and become whole pixels by truncation toward zero; a caller
// that wants rounding adds one half first (WorldToScreen does). Far beyond any screen, at extreme
// zoom, the value is held at +-2^30 pixels instead of overflowing the conversion; not-a-number
// gives 0.
inline int TruncPixel(double value) {
    constexpr double limit = 1073741824.0;
    if (!(value > -limit)) return std::isnan(value) ? 0 : -static_cast<int>(limit);
    if (!(value < limit)) return static_cast<int>(limit);
    return static_cast<int>(value);
}

// Rounded half away from zero, held within the same limits.
inline int RoundPixel(double value) {
    return TruncPixel(value >= 0 ? value + 0.5 : value - 0.5);
}
