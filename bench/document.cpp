#include "EmptyDrawing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <string>

// The drawing document alone, without windows: adding lines as an import does (no drawing), and
// taking back one command that touched 100,000 entities.

namespace {

// The peak resident size since the last ResetPeakRss, in megabytes.
double PeakRssMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0; // given in kB
    return 0;
}

// Gives the memory freed by earlier iterations back to the system and starts a new peak, so that
// every iteration is measured as a first import into a fresh program would be.
void ResetPeakRss() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak is of the whole process, the program around the table included.
void AddMillionLines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakRss();
        state.ResumeTiming();
        bench::EmptyDrawing drawing;
        for (int i = 0; i < count; ++i) {
            const double y = i * 0.01;
            drawing.doc.AddLine(0, 0, 1, 0, y, 100, y, false);
        }
        benchmark::DoNotOptimize(drawing.doc.Entities.data());
        state.counters["table_MB"] = drawing.doc.Entities.capacity() * sizeof(tgDrawBase) / 1048576.0;
        peak = std::max(peak, PeakRssMegabytes());
    }
    state.counters["peak_rss_MB"] = peak;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AddMillionLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One group of `count` records with the given op, undone as one step; only Undo is timed. The first
// Undo of a drawing writes the redo journal into fresh memory; `warm` times an Undo that follows an
// Undo and Redo, whose redo journal memory is already in use, to show the work without the first
// touches of those pages.
void UndoGroup(benchmark::State& state, TUndoOp op, bool warm) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::EmptyDrawing drawing;
        DrawDocument& doc = drawing.doc;
        for (int i = 0; i < count; ++i) doc.AddLine(0, 0, 1, 0, i, 10, i, false);
        for (int i = 0; i < count; ++i) {
            doc.PushUndo(op, i);
            if (op == uoGroupChange) doc.Entities[i].Color = 5;
        }
        doc.EndUndoGroup();
        if (warm) {
            doc.Undo();
            doc.Redo();
        }

        const auto start = std::chrono::steady_clock::now();
        doc.Undo();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (doc.RedoCount != count) state.SkipWithError("the group was not undone whole");
    }
}
BENCHMARK_CAPTURE(UndoGroup, add, uoGroupAdd, false)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoGroup, change, uoGroupChange, false)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UndoGroup, change_warm, uoGroupChange, true)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
