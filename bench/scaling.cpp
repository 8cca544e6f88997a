// How the kernel's time grows with the number of edges, from 500 to 8,000, on star-shaped polygons with
// random radii: the union of two regions and the offset of one contour, each beside Clipper on the same
// polygons in the same run (integer coordinates at a scale of 1e6), and the contour-parallel pocket of
// one outline of diameter 200 (tool radius 3, step-over 2.4), the tool-centre region included.

#include "kernel/CtrMak.h"
#include "kernel/CtrOff.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/Pth.h"
#include "kernel/RgnBool.h"
#include "kernel/RgnOff.h"

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double scale = 1e6;

// A star-shaped polygon about c: n vertices at even angles, each at a radius between 0.8 and 1 times r.
std::vector<Pnt> Star(const Pnt& c, double r, int n, std::mt19937& rng) {
    std::uniform_real_distribution<double> radius(0.8 * r, r);
    std::vector<Pnt> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n, ri = radius(rng);
        pts.push_back({c.x + ri * std::cos(a), c.y + ri * std::sin(a)});
    }
    return pts;
}

int Edges(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// The two overlapping stars of the union.
struct UnionInput {
    std::vector<Pnt> a, b;
    explicit UnionInput(int n) {
        std::mt19937 rng(38);
        a = Star({0, 0}, 1, n, rng);
        b = Star({0.7, 0.3}, 1, n, rng);
    }
};

ClipperLib::Path ToPath(const std::vector<Pnt>& pts) {
    ClipperLib::Path path;
    for (const Pnt& p : pts) path.push_back({std::llround(p.x * scale), std::llround(p.y * scale)});
    return path;
}

void BM_KernelUnion(benchmark::State& state) {
    const int n = Edges(state);
    const UnionInput in(n);
    double area = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Rgn* a = MakPolyRgn(in.a.data(), n);
        Rgn* b = MakPolyRgn(in.b.data(), n);
        state.ResumeTiming();
        Lst* out = UniRgn(a, b, nullptr);
        state.PauseTiming();
        area = 0.0;
        ForLst<Rgn>(out, [&area](Rgn* r) { area += RgnArea(r); });
        DelLstFn(out, DelRgn);
        DelRgn(a);
        DelRgn(b);
        state.ResumeTiming();
    }
    state.counters["area"] = area;
}

void BM_ClipperUnion(benchmark::State& state) {
    const UnionInput in(Edges(state));
    const ClipperLib::Path a = ToPath(in.a), b = ToPath(in.b);
    double area = 0.0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPath(a, ClipperLib::ptSubject, true);
        c.AddPath(b, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        c.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        area = 0.0;
        for (const ClipperLib::Path& p : solution) area += ClipperLib::Area(p);
    }
    state.counters["area"] = area / (scale * scale);
}

// The offset contour's star and the distance of the run: the second argument 0 inwards, 1 outwards.
std::vector<Pnt> OffsetStar(int n) {
    std::mt19937 rng(39);
    return Star({0, 0}, 1, n, rng);
}

double OffsetDist(const benchmark::State& state) {
    return state.range(1) == 0 ? -0.02 : 0.02;
}

void BM_KernelOffset(benchmark::State& state) {
    const int n = Edges(state);
    const std::vector<Pnt> pts = OffsetStar(n);
    const double d = OffsetDist(state);
    double area = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Ctr* c = MakPolyCtr(pts.data(), n);
        state.ResumeTiming();
        Lst* out = OffCtr(c, d, nullptr, nullptr);
        state.PauseTiming();
        area = 0.0;
        ForLst<Ctr>(out, [&area](Ctr* x) { area += CtrArea(x); });
        DelLstFn(out, DelCtr);
        DelCtr(c);
        state.ResumeTiming();
    }
    state.counters["area"] = area;
}

void BM_ClipperOffset(benchmark::State& state) {
    const ClipperLib::Path path = ToPath(OffsetStar(Edges(state)));
    const double d = OffsetDist(state);
    double area = 0.0;
    for (auto _ : state) {
        ClipperLib::ClipperOffset co;
        co.ArcTolerance = 1e-6 * scale;
        co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths solution;
        co.Execute(solution, d * scale);
        area = 0.0;
        for (const ClipperLib::Path& p : solution) area += ClipperLib::Area(p);
    }
    state.counters["area"] = area / (scale * scale);
}

// The window's contour-parallel pocket: the outline shrunk by the tool radius, then the rings.
void BM_KernelPocket(benchmark::State& state) {
    constexpr double radius = 3.0, step = 2.4;
    const int n = Edges(state);
    std::mt19937 rng(40);
    const std::vector<Pnt> pts = Star({0, 0}, 100, n, rng);
    TolGuard tolerances;
    SetTol(5e-5);
    int elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rgn* outline = MakPolyRgn(pts.data(), n);
        state.ResumeTiming();
        Lst* regions = OffRgn(outline, -radius, nullptr, nullptr);
        PckPrm* prm =
            SetPckOptC(SetPckOptB(SetPckOptA(SetPckRadius(SetPckStep(nullptr, step), radius), 1), 1), 0);
        Pth* pth = CrePth();
        CrePckPar(regions, prm, pth);
        elements = GetPthCnt(pth);
        state.PauseTiming();
        DelPth(pth);
        DelPckPrm(prm);
        DelLstFn(regions, DelRgn);
        DelRgn(outline);
        state.ResumeTiming();
    }
    state.counters["elements"] = elements;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n = 500; n <= 8000; n *= 2) b->Arg(n);
}

void SizesBothWays(benchmark::internal::Benchmark* b) {
    for (int n = 500; n <= 8000; n *= 2) b->Args({n, 0})->Args({n, 1});
}

BENCHMARK(BM_KernelUnion)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperUnion)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelOffset)->Apply(SizesBothWays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperOffset)->Apply(SizesBothWays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelPocket)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace
