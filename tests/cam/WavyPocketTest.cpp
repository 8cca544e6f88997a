// A traced outline's pocket at the coarser pocket tolerances: the rings shrink past the bends of the
// waves, where the offsets of the short lines swallow one another. The pocket comes to every piece of
// the area, or says that part of it was left.
#include "cam/CamCase.h"

#include <cmath>
#include <numbers>

namespace cam_test::wavy_pocket {
namespace {

using namespace test_support;
using cam_cases::CamCase;
using cam_cases::CamCaseTest;

// The outline of n lines round the origin at radius 50 +- 2 in twelve waves, counter-clockwise.
Outline TracedWaves(int n) {
    Outline outline;
    const auto corner = [n](int i) {
        const double a = 2 * std::numbers::pi * i / n, r = 50 + 2 * std::sin(12 * a);
        return tgPoint{r * std::cos(a), r * std::sin(a)};
    };
    for (int i = 0; i < n; ++i) {
        const tgPoint a = corner(i), b = corner((i + 1) % n);
        outline.push_back(LineElm(a.X, a.Y, b.X, b.Y));
    }
    return outline;
}

using WavyPocketTest = CamCaseTest;

TEST_F(WavyPocketTest, ReachesEveryPieceOrSaysWhatWasLeft) {
    const struct {
        int lines;
        double tolerance;
    } cases[] = {{4000, 0.0005}, {8000, 0.001}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.lines) + " lines at " + std::to_string(k.tolerance));
        CamCase c;
        c.kind = "pocket";
        c.values = {{"D", 6},    {"FA", 0},  {"XY", 3},
                    {"BZ", 0},   {"Q", 2},   {"EZ", -2},
                    {"R", 5},    {"IZ", 50}, {"tol", k.tolerance},
                    {"helix", 0}};
        c.groups = {TracedWaves(k.lines)};
        ASSERT_EQ(Machine(c), 0);
        CheckProgram(c, true);
        ClearStages(form);
    }
}

} // namespace
} // namespace cam_test::wavy_pocket
