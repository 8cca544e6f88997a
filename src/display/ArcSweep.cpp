#include "display/ArcSweep.h"
#include "document/Geometry.h"

#include <cmath>
#include <numbers>

namespace {

// 1-4, or 5 for a full turn; angles below -2 pi give 0 or less, as does an angle that is no number.
int Quadrant(double angle) {
    const double a = angle < 0 ? angle + FullTurn : angle;
    const double q = std::trunc(a * 2.0 / std::numbers::pi + 1.0);
    return q > 5 ? 5 : q >= 0 ? static_cast<int>(q) : 0;
}

} // namespace

unsigned ArcSweepDirections(double start, double end) {
    const int qs = Quadrant(start);
    const int qe = Quadrant(end) > 4 ? 4 : Quadrant(end);
    if (qs == qe) return std::fabs(end - start) > std::numbers::pi ? 15u : 0u;
    if (qs < 1 || qs > 4 || qe < 1) return 0;
    // Leaving quadrant q passes the direction that ends it: 90 deg after quadrant 1, ..., 0 deg after 4.
    constexpr unsigned leaving[5] = {0, SweepsUp, SweepsLeft, SweepsDown, SweepsRight};
    unsigned passed = 0;
    for (int q = qs; q != qe; q = q % 4 + 1) passed |= leaving[q];
    return passed;
}
