#include "MixedDrawing.h"
#include "OffscreenMain.h"

#include <benchmark/benchmark.h>

namespace {

using bench::BenchView;
using bench::PickAll;
using Drawing = bench::MixedDrawing;

// Mouse moves over the drawing as the hover engine sees them. All entities count as drawn inside the
// view, the worst case: a zoomed view would have the last redraw leave most of them out.
void Hover(benchmark::State& state, int mask, int flags, double scale, bool symbols) {
    Drawing d(100000, symbols);
    d.view.ViewScale = scale;
    d.view.pickMask = mask;
    d.view.flags = flags;
    d.view.TrackMouse(0.25, 0.25); // the first move measures every annotation once
    int k = 0;
    for (auto _ : state) {
        const double x = (k * 37) % 1000 + 0.25, y = (k * 13) % 100 + 0.25;
        ++k;
        d.view.TrackMouse(x, y);
        benchmark::DoNotOptimize(d.view.PickIndex);
    }
}
// A point step at the zoom that shows the whole drawing (the candidate list fills up) and zoomed in.
BENCHMARK_CAPTURE(Hover, point_step_fit, 0, ifSnap, 0.22, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Hover, point_step_zoomed, 0, ifSnap, 5.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Hover, point_step_zoomed_symbols, 0, ifSnap, 5.0, true)->Unit(benchmark::kMillisecond);
// A step that picks every kind, symbols, dimensions and notes included.
BENCHMARK_CAPTURE(Hover, pick_all_zoomed, PickAll, 0, 5.0, true)->Unit(benchmark::kMillisecond);

} // namespace

// Highlighting draws text.
int main(int argc, char** argv) {
    return bench::RunWithGuiApplication(argc, argv);
}
