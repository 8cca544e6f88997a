#include "core/ConfigSettings.h"
#include "display/EntityView.h"

#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <string>

// The full redraw of the drawing view into its 1920 x 1080 off-screen image and the copy to the screen
// image. The drawing is a sheet of 20 x 20 cells, ten entities to a cell: per hundred entities 55 lines,
// 15 arcs, 15 circles, 14 texts and one linear dimension.

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr double Cell = 20;

struct Drawing {
    CurrentAttributes attributes;
    ConfigSettings settings;
    EntityView view{attributes, settings};
    int columns = 0, rows = 0;

    // The first count entities of a sheet laid out for sheetCount.
    Drawing(int count, int sheetCount) {
        settings.ShowPaperSize = false;
        view.NewDrawing("bench.lv1");
        view.FormResize(Width, Height);
        const int cells = (sheetCount + 9) / 10;
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(cells * double(Width) / Height))));
        rows = (cells + columns - 1) / columns;
        for (int i = 0; i < count; ++i) Add(i);
    }

    void Add(int i) {
        const int cell = i / 10;
        const double x = (cell % columns) * Cell, y = (cell / columns) * Cell;
        const int color = i % 16 == 7 ? 3 : i % 16; // no white on the background
        const int kind = i % 100;
        if (kind < 55) {
            const double t = (i % 10) * 0.6;
            view.AddLine(color, i % 5 == 0 ? ltDash : ltSolid, 1, x + 1, y + 1 + t * 2, x + 18, y + 3 + t,
                         false);
        } else if (kind < 70) {
            view.AddArc(color, ltSolid, 1, x + 10, y + 10, 4 + (i % 5), 0.3 * (i % 7), 0.3 * (i % 7) + 2.5,
                        false);
        } else if (kind < 85) {
            view.AddCircle(color, ltSolid, 1, x + 10, y + 10, 2 + (i % 6), false);
        } else if (kind < 99) {
            view.AddNote(color, x + 2, y + 14, 0, 3.5, "A-" + std::to_string(i % 1000), "", false, false);
        } else {
            view.AddLinearDim(3, 1, {x + 10, y + 18}, {x + 2, y + 12}, {x + 18, y + 12}, 1.5707963267948966,
                              0, 1, 1, false, false, false, "16", "", "", false);
        }
    }

    // The zoom at which the whole sheet fills the view, times factor, about the sheet's centre.
    void Zoom(double factor) {
        const double fit = std::min(Width / (columns * Cell), Height / (rows * Cell)) / 3.5714285714285710887;
        view.ViewScale = fit * factor;
        const double k = view.PixelsPerUnit();
        view.ViewOffsetX = static_cast<int32_t>(-columns * Cell / 2 * k);
        view.ViewOffsetY = static_cast<int32_t>(rows * Cell / 2 * k);
    }

    int InView() const {
        int n = 0;
        for (int i = 0; i < view.EntityCount; ++i) n += view.Entities[i].InView;
        return n;
    }
};

// The whole sheet of 100,000 entities in view, of which the first n are in the drawing: every entity is
// drawn at the same size whatever n, texts as their outline boxes.
void FullRedrawFit(benchmark::State& state) {
    Drawing drawing(static_cast<int>(state.range(0)), 100'000);
    drawing.Zoom(1);
    for (auto _ : state) drawing.view.Refresh(false);
    state.counters["in_view"] = drawing.InView();
    // Seconds per entity in view.
    state.counters["per_entity"] = benchmark::Counter(
        drawing.InView(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FullRedrawFit)->Arg(0)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Zoomed in by factor: fewer entities in view, each larger, texts rendered in their font from factor 4.
void FullRedrawZoomed(benchmark::State& state) {
    Drawing drawing(100'000, 100'000);
    drawing.Zoom(double(state.range(0)));
    for (auto _ : state) drawing.view.Refresh(false);
    state.counters["in_view"] = drawing.InView();
}
BENCHMARK(FullRedrawZoomed)->Arg(2)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts need the GUI application; no window is shown.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
