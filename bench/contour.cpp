// The contour code of the geometry kernel: chaining loose curves into contours and the point-in-contour
// test by rays; and the clearance checks of contour machining with cutter compensation.

#include "cam/CamPanel.h"
#include "cam/path/CompensatedPath.h"
#include "cam/path/ContourShape.h"
#include "cam/path/OneGoOffset.h"
#include "cam/path/ToolClearance.h"
#include "cam/program/CamStages.h"
#include "kernel/CtrChn.h"
#include "kernel/CtrQry.h"
#include "kernel/Lst.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

// The sides of a regular n-gon, every other one an arc, reversed at random and shuffled.
std::vector<Crv*> Sides(int n, std::mt19937& rng) {
    std::vector<Crv*> sides;
    for (int i = 0; i < n; ++i) {
        Pnt p{std::cos(2 * pi * i / n), std::sin(2 * pi * i / n)};
        Pnt q{std::cos(2 * pi * (i + 1) / n), std::sin(2 * pi * (i + 1) / n)};
        if (rng() % 2) std::swap(p, q);
        sides.push_back(i % 2 ? CreArcCrvBlg(p, q, 0.1) : CreLinCrv(p, q));
    }
    std::shuffle(sides.begin(), sides.end(), rng);
    return sides;
}

void BM_ChainLooseCurves(benchmark::State& state) {
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        Lst curves;
        for (Crv* c : Sides(static_cast<int>(state.range(0)), rng)) AddLstTail(&curves, c);
        state.ResumeTiming();
        Lst* result = ChnCrvs(nullptr, &curves, nullptr, false, 1e-9);
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        DelLstFn(result, DelCtr);
        ForLst<Crv>(&curves, DelCrv);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChainLooseCurves)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

void BM_PointInContour(benchmark::State& state) {
    std::mt19937 rng(2);
    Lst curves;
    for (Crv* c : Sides(static_cast<int>(state.range(0)), rng)) AddLstTail(&curves, c);
    Lst* result = ChnCrvs(nullptr, &curves, nullptr, false, 1e-9);
    const Ctr* ctr = static_cast<const Ctr*>(GetLstHeadData(result));
    std::uniform_real_distribution<double> coord(-1.2, 1.2);
    std::vector<Pnt> points(1024);
    for (Pnt& p : points) p = {coord(rng), coord(rng)};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PntInCtr(ctr, points[i++ % points.size()]));
    DelLstFn(result, DelCtr);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointInContour)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

// A traced outline of 2,000 elements: a long straight side of 100 and a wavering half circle back over
// it, as a trace gives it, in short lines. Counter-clockwise; `cut` runs it clockwise, as the tool cuts
// it from outside turning left, from the middle of the long side.
struct TracedPart {
    std::vector<tgContourElm> drawn, cut;
    TracedPart() {
        constexpr int n = 2000;
        std::vector<tgPoint> points = {{0, 0}, {100, 0}};
        for (int i = 1; i < n - 1; ++i) {
            const double a = pi * i / (n - 1), r = 50 + 0.3 * std::sin(40 * a);
            points.push_back({50 + r * std::cos(a), r * std::sin(a)});
        }
        for (size_t i = 0; i < points.size(); ++i) {
            const tgPoint &a = points[i], &b = points[(i + 1) % points.size()];
            drawn.push_back(StraightMove(a, b));
        }
        // Clockwise from (50, 0): the first half of the long side backwards, round, and the other half.
        const tgPoint middle{50, 0};
        cut = {StraightMove(middle, points[0]), StraightMove(points[0], points.back())};
        for (size_t i = points.size() - 1; i >= 2; --i) cut.push_back(StraightMove(points[i], points[i - 1]));
        cut.push_back(StraightMove(points[1], middle));
    }
};

// The judge of a compensated program: the way in, straight, meeting the long first side at the angle
// given in degrees from outside, the contour and out again, as the control runs them, against every
// element of the part.
void BM_CompensatedStartPointCheck(benchmark::State& state) {
    const TracedPart part;
    CamPanel.G41Button = true, CamPanel.MillLineInButton = true;
    ToolDiameter = 6;
    const double r = ToolDiameter / 2, angle = state.range(0) * pi / 180;
    // Far enough out for the tool to clear the side it runs in along.
    const double length = 2 * r / std::sin(angle);
    const tgPoint c{50, 0}, p{c.X + length * std::cos(angle), -length * std::sin(angle)};
    std::vector<tgContourElm> program = {StraightMove(p, c)};
    program.insert(program.end(), part.cut.begin(), part.cut.end());
    const DrawnIndex drawn(part.drawn);
    bool clean = false;
    for (auto _ : state) {
        clean = JudgeCompensated(p, program, p, drawn).Clean();
        benchmark::DoNotOptimize(clean);
    }
    // The start point is taken: the control runs the program and it keeps the tool off the part.
    state.counters["taken"] = clean;
}
BENCHMARK(BM_CompensatedStartPointCheck)->Arg(1)->Arg(10)->Arg(45)->Unit(benchmark::kMillisecond);

// The check of the whole compensated contour against the part, by which a refused request names the
// contour's own cause.
void BM_CompensatedContourCheck(benchmark::State& state) {
    const TracedPart part;
    CamPanel.G41Button = true;
    ToolDiameter = 6;
    const DrawnIndex drawn(part.drawn);
    bool clear = false;
    for (auto _ : state) {
        clear = CompensatedChainFault(part.cut, true, drawn) == RunFault::None;
        benchmark::DoNotOptimize(clear);
    }
    state.counters["taken"] = clear;
}
BENCHMARK(BM_CompensatedContourCheck)->Unit(benchmark::kMillisecond);

// Whether the tool centre's path round the traced outline falls apart, checked before a contour is milled
// outside or inside: the argument is the tool radius in tenths of a millimetre, negative inside.
void BM_OffsetFallsApart(benchmark::State& state) {
    const TracedPart part;
    const double distance = state.range(0) / 10.0;
    bool apart = true;
    for (auto _ : state) {
        apart = OffsetFallsApart(part.drawn, -distance, true);
        benchmark::DoNotOptimize(apart);
    }
    state.counters["apart"] = apart;
}
BENCHMARK(BM_OffsetFallsApart)->Arg(30)->Arg(-30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
