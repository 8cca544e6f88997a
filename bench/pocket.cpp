// The contour-parallel pocket of a circle of diameter 200 with 28 round islands of radius 3, for a tool
// of radius 3 and a step-over of 2.4: the kernel's whole tool path on exact arcs, beside Clipper
// offsetting a tessellation of the same region ring by ring (integer coordinates at a scale of 1e4,
// arcs within 1e-3). Both report their rings and the rings' total length, so the two outputs can be
// compared. The zig-zag pocket of the same region runs at the hatch angles 0 and 45 degrees.

#include "kernel/CtrLen.h"
#include "kernel/CtrMak.h"
#include "kernel/KrnTol.h"
#include "kernel/Lst.h"
#include "kernel/PckPar.h"
#include "kernel/PckPrm.h"
#include "kernel/PckZig.h"
#include "kernel/Pth.h"
#include "kernel/RgnOff.h"

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double radius = 3.0, step = 2.4, scale = 1e4;

// The islands' centres: 8 on a circle of radius 30, 20 on one of radius 65.
std::vector<Pnt> Islands() {
    std::vector<Pnt> c;
    for (int i = 0; i < 8; ++i) c.push_back({30 * std::cos(2 * pi * i / 8), 30 * std::sin(2 * pi * i / 8)});
    for (int i = 0; i < 20; ++i)
        c.push_back({65 * std::cos(2 * pi * i / 20), 65 * std::sin(2 * pi * i / 20)});
    return c;
}

// The region the tool centre may reach: the boundary shrunk and the islands grown by the tool radius.
Lst* CentreRegions() {
    Lst* contours = CreLst();
    AddLstTail(contours, MakCirCtr({0, 0}, 100));
    for (const Pnt& c : Islands()) {
        Ctr* hole = MakCirCtr(c, 3);
        SetCtrOrient(hole, 0);
        AddLstTail(contours, hole);
    }
    Rgn* rgn = NewRgn(contours);
    Lst* out = OffRgn(rgn, -radius, nullptr, nullptr);
    DelRgn(rgn);
    return out;
}

// Builds the path of the region for every iteration and reports its elements, its contours (rings or
// chains, named by pieces) and their total length.
template <class Params, class Pocket>
void RunPocket(benchmark::State& state, Params params, Pocket pocket, const char* pieces) {
    TolGuard tolerances;
    SetTol(5e-5); // the pocket's own resolution
    Lst* regions = CentreRegions();
    int elements = 0, contours = 0;
    double length = 0.0;
    for (auto _ : state) {
        PckPrm* prm = params();
        Pth* pth = CrePth();
        pocket(regions, prm, pth);
        elements = GetPthCnt(pth);
        state.PauseTiming();
        contours = 0;
        length = 0.0;
        ForLst<PthElm>(pth->Elms, [&](PthElm* e) {
            if (e->Kind != peCtr) return;
            ++contours;
            length += CtrLenRng(static_cast<Ctr*>(e->Data), nullptr, nullptr);
        });
        state.ResumeTiming();
        DelPth(pth);
        DelPckPrm(prm);
    }
    DelLstFn(regions, DelRgn);
    state.counters["elements"] = elements;
    state.counters[pieces] = contours;
    state.counters["length"] = length;
}

void BM_KernelPocket(benchmark::State& state) {
    RunPocket(
        state,
        [] {
            PckPrm* prm = SetPckOptC(SetPckRadius(SetPckStep(nullptr, step), radius), 0);
            return SetPckOptA(prm, 1);
        },
        CrePckPar, "rings");
}
BENCHMARK(BM_KernelPocket)->Unit(benchmark::kMillisecond);

// The zig-zag pocket of the same region at the hatch angle in degrees.
void BM_KernelZigzag(benchmark::State& state) {
    const double angle = state.range(0) * pi / 180;
    RunPocket(
        state, [&] { return SetPckAngle(SetPckRadius(SetPckStep(nullptr, step), radius), angle); }, CrePckZig,
        "chains");
}
BENCHMARK(BM_KernelZigzag)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond);

ClipperLib::Path Circle(const Pnt& c, double r) {
    const int n = static_cast<int>(std::ceil(pi / std::acos(1 - 1e-3 / r)));
    ClipperLib::Path path;
    for (int i = 0; i < n; ++i)
        path.push_back({std::llround((c.x + r * std::cos(2 * pi * i / n)) * scale),
                        std::llround((c.y + r * std::sin(2 * pi * i / n)) * scale)});
    return path;
}

void BM_ClipperRings(benchmark::State& state) {
    ClipperLib::Paths region{Circle({0, 0}, 100)};
    for (const Pnt& c : Islands()) {
        ClipperLib::Path hole = Circle(c, 3);
        ClipperLib::ReversePath(hole);
        region.push_back(hole);
    }
    int rings = 0;
    double length = 0.0;
    for (auto _ : state) {
        rings = 0;
        length = 0.0;
        ClipperLib::Paths current = region;
        double d = -radius;
        while (!current.empty()) {
            ClipperLib::ClipperOffset co;
            co.ArcTolerance = 1e-3 * scale;
            co.AddPaths(current, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths next;
            co.Execute(next, d * scale);
            rings += static_cast<int>(next.size());
            state.PauseTiming();
            for (const ClipperLib::Path& ring : next)
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const ClipperLib::IntPoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
                    length += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / scale;
                }
            state.ResumeTiming();
            current.swap(next);
            d = -step;
        }
    }
    state.counters["rings"] = rings;
    state.counters["length"] = length;
}
BENCHMARK(BM_ClipperRings)->Unit(benchmark::kMillisecond);

} // namespace
