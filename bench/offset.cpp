// The offset of one closed contour of 2,000 line edges by the kernel, beside Clipper's round-joined
// offset of the same polygon (integer coordinates at a scale of 1e6, arcs within 1e-6), inwards and
// outwards.

#include "kernel/CtrMak.h"
#include "kernel/CtrOff.h"
#include "kernel/Lst.h"

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr int edges = 2000;
constexpr double scale = 1e6;

// A star-shaped polygon about the origin: vertices at even angles, each at a radius between 0.8 and 1.
const std::vector<Pnt>& TheStar() {
    static const std::vector<Pnt> pts = [] {
        std::mt19937 rng(39);
        std::uniform_real_distribution<double> radius(0.8, 1.0);
        std::vector<Pnt> v;
        for (int i = 0; i < edges; ++i) {
            const double a = 2 * pi * i / edges, r = radius(rng);
            v.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return v;
    }();
    return pts;
}

// The distance of the run: 0 inwards, 1 outwards.
double Dist(const benchmark::State& state) {
    return state.range(0) == 0 ? -0.02 : 0.02;
}

void BM_KernelOffset(benchmark::State& state) {
    const std::vector<Pnt>& pts = TheStar();
    const double d = Dist(state);
    double area = 0.0;
    int loops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ctr* c = MakPolyCtr(pts.data(), edges);
        state.ResumeTiming();
        Lst* out = OffCtr(c, d, nullptr, nullptr);
        state.PauseTiming();
        area = 0.0;
        loops = GetLstCnt(out);
        ForLst<Ctr>(out, [&area](Ctr* x) { area += CtrArea(x); });
        DelLstFn(out, DelCtr);
        DelCtr(c);
        state.ResumeTiming();
    }
    state.counters["area"] = area;
    state.counters["loops"] = loops;
}
BENCHMARK(BM_KernelOffset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ClipperOffset(benchmark::State& state) {
    ClipperLib::Path path;
    for (const Pnt& p : TheStar()) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    const double d = Dist(state);
    double area = 0.0;
    int loops = 0;
    for (auto _ : state) {
        ClipperLib::ClipperOffset co;
        co.ArcTolerance = 1e-6 * scale;
        co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths solution;
        co.Execute(solution, d * scale);
        benchmark::DoNotOptimize(solution);
        area = 0.0;
        for (const ClipperLib::Path& p : solution) area += ClipperLib::Area(p);
        loops = static_cast<int>(solution.size());
    }
    state.counters["area"] = area / (scale * scale);
    state.counters["loops"] = loops;
}
BENCHMARK(BM_ClipperOffset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
