// The contour code of the geometry kernel: chaining loose curves into contours and the point-in-contour
// test by rays.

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

} // namespace
