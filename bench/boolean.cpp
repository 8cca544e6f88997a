// The union of two regions of 1,000 line edges each by the kernel, beside the same union by Clipper on
// the same polygons (integer coordinates at a scale of 1e6).

#include "kernel/CtrMak.h"
#include "kernel/Lst.h"
#include "kernel/RgnBool.h"

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr int edges = 1000;
constexpr double scale = 1e6;

// A star-shaped polygon about c: n vertices at even angles, each at a radius between 0.8 and 1.
std::vector<Pnt> Star(const Pnt& c, int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> radius(0.8, 1.0);
    std::vector<Pnt> pts;
    for (int i = 0; i < n; ++i) {
        // The angle only grows and stays below a full turn, so the outline runs counter-clockwise
        // and does not cross itself.
        const double a = 2 * pi * i / n, r = radius(rng);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

struct Input {
    std::vector<Pnt> a, b;
    Input() {
        // The fixed seed gives the same polygons in each run. Both stars draw from one generator,
        // so swapping the two calls would change both shapes.
        std::mt19937 rng(38);
        a = Star({0, 0}, edges, rng);
        b = Star({0.7, 0.3}, edges, rng);
    }
};

const Input& TheInput() {
    static const Input input;
    return input;
}

void BM_KernelUnion(benchmark::State& state) {
    const Input& in = TheInput();
    double area = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Regions are built anew for each round with the clock stopped, so only the union itself
        // is timed. They remain the caller's after UniRgn and are deleted below, apart from the
        // result list and its regions.
        Rgn* a = MakPolyRgn(in.a.data(), edges);
        Rgn* b = MakPolyRgn(in.b.data(), edges);
        state.ResumeTiming();
        Lst* out = UniRgn(a, b, nullptr);
        state.PauseTiming();
        // Starts again in each round, so the counter shows the area of one union, to be compared
        // with Clipper's.
        area = 0.0;
        ForLst<Rgn>(out, [&area](Rgn* r) { area += RgnArea(r); });
        DelLstFn(out, DelRgn);
        DelRgn(a);
        DelRgn(b);
        state.ResumeTiming();
    }
    state.counters["area"] = area;
}
BENCHMARK(BM_KernelUnion)->Unit(benchmark::kMillisecond);

ClipperLib::Path ToPath(const std::vector<Pnt>& pts) {
    ClipperLib::Path path;
    for (const Pnt& p : pts) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    return path;
}

void BM_ClipperUnion(benchmark::State& state) {
    const Input& in = TheInput();
    // Converted once, before the timing starts. Adding the paths and summing the area, however,
    // fall within the timed round here.
    const ClipperLib::Path a = ToPath(in.a), b = ToPath(in.b);
    double area = 0.0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPath(a, ClipperLib::ptSubject, true);
        c.AddPath(b, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        c.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(solution);
        area = 0.0;
        // Clipper's area is signed by orientation, so holes are subtracted from the sum.
        for (const ClipperLib::Path& p : solution) area += ClipperLib::Area(p);
    }
    // Both coordinates were scaled, so the area is too large by the square of the scale, 1e12.
    state.counters["area"] = area / (scale * scale);
}
BENCHMARK(BM_ClipperUnion)->Unit(benchmark::kMillisecond);

} // namespace
