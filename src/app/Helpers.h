#pragma once

// x when lo <= x <= hi (both ends included), otherwise the default.
inline double InRangeOr(double x, double lo, double hi, double def) {
    return (lo <= x && x <= hi) ? x : def;
}
