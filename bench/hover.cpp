#include "app/ConfigSettings.h"
#include "document/InputFlags.h"
#include "document/PickView.h"

#include <benchmark/benchmark.h>
#include <numbers>
#include <string>

namespace {

struct Drawing {
    CurrentAttributes attributes;
    ConfigSettings settings;
    PickView view{attributes, settings};

    explicit Drawing(int count, bool withSymbols = false) {
        settings.SymbolFolder = "/tmp/hb";
        view.NewDrawing("bench.lv1");
        view.FormResize(1000, 700);
        const tgPoint curve[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 0}, {5, 2}, {6, 1}, {7, 3}};
        const tgP2Array hatch = {{0, 0, 1, 1}, {0, 1, 1, 2}, {0, 2, 1, 3}, {0, 3, 1, 4}};
        for (int i = 0; view.EntityCount < count; ++i) {
            const double x = i % 1000, y = i / 1000;
            switch (i % 20) {
            case 0:
                view.AddArc(3, 0, 1, x, y, 0.4, 0, std::numbers::pi / 2, false);
                break;
            case 1:
                view.AddCircle(2, 0, 1, x, y, 0.3, false);
                break;
            case 2:
                view.AddNote(12, x, y, 0, 2.5, "M6 tap " + std::to_string(i), "", false, false);
                break;
            case 3:
                view.AddLinearDim(3, 1, {x, y + 1}, {x, y}, {x + 1, y}, std::numbers::pi / 2, 0, 1, 1, false,
                                  false, false, "10", "", "", false);
                break;
            case 4:
                if (i % 100 == 4)
                    view.AddCurve(1, 0, 1, curve, false, false);
                else if (i % 100 == 24)
                    view.AddHatch(1, 0, 1, hatch, false);
                else if (withSymbols && i % 100 == 64)
                    view.AddSymbol(x, y, 0, 0.1, "bolt.lvs", false);
                else if (i % 100 == 44)
                    view.AddEllipse(1, 0, 1, x, y, 0.3, 0.8, 0.4, 0, 2 * std::numbers::pi, false);
                else
                    view.AddPoint(1, x, y, false);
                break;
            default:
                view.AddLine(1, 0, 1, x, y, x + 0.5, y + 0.5, false);
                break;
            }
        }
        for (int i = 0; i < view.EntityCount; ++i) view.Entities[i].InView = 1;
    }
};

void Collect(benchmark::State& state, int mask, bool snap, double scale, bool symbols) {
    Drawing d(100000, symbols);
    d.view.ViewScale = scale;
    const double tol = d.view.PixelTolerance(10);
    int k = 0;
    for (auto _ : state) {
        const double x = (k * 37) % 1000 + 0.25, y = (k * 13) % 100 + 0.25;
        ++k;
        d.view.CollectCandidates(x, y, tol, mask, snap, false);
        benchmark::DoNotOptimize(d.view.PickCount);
    }
}
BENCHMARK_CAPTURE(Collect, snap_fit, 0, true, 0.22, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Collect, snap_zoomed, 0, true, 5.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Collect, pick_all_zoomed, 0x3ff, false, 5.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Collect, snap_zoomed_symbols, 0, true, 5.0, true)->Unit(benchmark::kMillisecond);

} // namespace
