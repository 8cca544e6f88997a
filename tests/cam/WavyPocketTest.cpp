// A traced outline's pocket at the coarser pocket tolerances. A kernel zero near the length of its short
// lines took their offsets for one another: the rings shrank past the bends of the waves, and part of
// the pocket was left.
#include "cam/CamCase.h"
#include "kernel/KrnTol.h"

#include <algorithm>

namespace cam_test::wavy_pocket {
namespace {

using namespace test_support;
using cam_cases::CamCase;
using cam_cases::CamCaseTest;

using WavyPocketTest = CamCaseTest;

CamCase WavyPocket(const Outline& outline, double tolerance) {
    CamCase c;
    c.kind = "pocket";
    c.values = {{"D", 6},   {"FA", 0}, {"XY", 3},  {"BZ", 0},          {"Q", 2},
                {"EZ", -2}, {"R", 5},  {"IZ", 50}, {"tol", tolerance}, {"helix", 0}};
    c.groups = {outline};
    return c;
}

TEST_F(WavyPocketTest, ComesToEveryPieceAtTheCoarserTolerances) {
    const struct {
        int lines;
        double tolerance;
    } cases[] = {{4000, 0.0005}, {4000, 0.001}, {8000, 0.001}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.lines) + " lines at " + std::to_string(k.tolerance));
        const CamCase c = WavyPocket(WavyOutline(k.lines), k.tolerance);
        ASSERT_EQ(Machine(c), 0);
        EXPECT_FALSE(form.PromptText.contains(Text(0xB08D)));
        CheckProgram(c, false);
        ClearStages(form);
    }
}

// The kernel works to the tolerance asked for where that tells the ends of every element apart by a
// hundred kernel zeros, and no finer than the finest tolerance.
TEST_F(WavyPocketTest, WorksFineEnoughToTellTheEndsOfTheShortestElementApart) {
    const Outline square = {LineElm(0, 0, 40, 0), LineElm(40, 0, 40, 40), LineElm(40, 40, 0, 40),
                            LineElm(0, 40, 0, 0)};
    const Outline waves = WavyOutline(4000);
    double shortest = 1.0;
    for (const tgContourElm& e : waves) shortest = std::min(shortest, LengthOf(e));
    const struct {
        const char* name;
        const Outline& outline;
        double tolerance, resolution;
    } cases[] = {
        {"long sides at the coarsest", square, 0.001, 0.001},
        {"long sides at a middle one", square, 0.0002, 0.0002},
        {"short lines at the coarsest", waves, 0.001, shortest / 1000},
        {"short lines at the finest", waves, 0.00005, 0.00005},
        {"lines too short for the finest", WavyOutline(8000), 0.001, 0.00005},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(Machine(WavyPocket(k.outline, k.tolerance)), 0);
        EXPECT_NEAR(GetTol(), k.resolution, 1e-12);
        EXPECT_EQ(CamPanel.PocketTolEdit, k.tolerance) << "the setting is kept";
        ClearStages(form);
    }
}
} // namespace
} // namespace cam_test::wavy_pocket
