/*
 * Times writing a mixed drawing to disk and reading it back. Both benchmarks build the same
 * drawing before the clock starts and use one path, named after the process, which each removes
 * when it is done. Saving writes the unchanged document again in each round. Opening writes the
 * file once and then reads it over and over into a second drawing.
 */
#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "files/drawing/DrawFileReader.h"
#include "files/drawing/DrawFileWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>

// Saving and opening a drawing of 100,000 entities as the own drawing file, on the disk of the
// temporary folder, the durable write (flush to disk, rename) included.

namespace {

struct Drawing {
    CurrentAttributes attributes;
    ConfigSettings settings;
    DrawDocument doc{attributes, settings};

    // Mostly lines, as drawings are, with arcs, circles, notes, dimensions, curves and hatchings.
    explicit Drawing(int count) {
        doc.NewDrawing("bench.lv1");
        doc.AddLayer("Dims");
        const tgPoint curve[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 0}, {5, 2}, {6, 1}, {7, 3}};
        const tgP2Array hatch = {{0, 0, 1, 1}, {0, 1, 1, 2}, {0, 2, 1, 3}, {0, 3, 1, 4}};
        for (int i = 0; doc.EntityCount < count; ++i) {
            const double x = i % 1000, y = i / 1000;
            // Puts even i on layer 0 and odd i on layer 1, the one added above. As 20 is even,
            // only lines occur on both: circles and dimensions land on layer 1, the other kinds on
            // layer 0.
            doc.CurLayer = i % 2;
            switch (i % 20) {
            case 0:
                doc.AddArc(3, 0, 1, x, y, 0.4, 0, std::numbers::pi / 2, false);
                break;
            case 1:
                doc.AddCircle(2, 0, 1, x, y, 0.3, false);
                break;
            case 2:
                doc.AddNote(12, x, y, 0, 2.5, "M6 tap " + std::to_string(i), "", false, false);
                break;
            case 3:
                doc.AddLinearDim(3, 1, {x, y + 1}, {x, y}, {x + 1, y}, std::numbers::pi / 2, 0, 1, 1, false,
                                 false, false, "10", "", "", false);
                break;
            // Of each 100 steps, five come here: one curve, one hatching and three points.
            case 4:
                if (i % 100 == 4)
                    doc.AddCurve(1, 0, 1, curve, false, false);
                else if (i % 100 == 24)
                    doc.AddHatch(1, 0, 1, hatch, false);
                else
                    doc.AddPoint(1, x, y, false);
                break;
            default:
                doc.AddLine(1, 0, 1, x, y, x + 0.5, y + 0.5, false);
                break;
            }
        }
    }
};

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("lorvex-bench-" + std::to_string(::getpid()) + ".lv1");
}

void SaveDrawing(benchmark::State& state) {
    Drawing drawing(static_cast<int>(state.range(0)));
    const auto path = BenchFile();
    for (auto _ : state)
        if (!WriteLv1File(drawing.doc, path)) state.SkipWithError("the drawing could not be written");
    // Taken before the file is removed; the size is that of the last round's file.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(SaveDrawing)->Arg(100000)->Unit(benchmark::kMillisecond);

void OpenDrawing(benchmark::State& state) {
    Drawing drawing(static_cast<int>(state.range(0)));
    const auto path = BenchFile();
    WriteLv1File(drawing.doc, path);
    // A count of 0 ends the filling loop at once. The same document serves all rounds, so from the
    // second on the read meets the entities of the round before, and dealing with them is part of
    // the time.
    Drawing opened(0);
    for (auto _ : state)
        if (!ReadLv1File(opened.doc, opened.settings, path))
            state.SkipWithError("the drawing could not be read");
    // The count after the last read, to be held against the number asked for.
    state.counters["entities"] = opened.doc.EntityCount;
    std::filesystem::remove(path);
}
BENCHMARK(OpenDrawing)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
