/*
 * Fills a picking view with a wanted number of mixed entities, the same ones for the same
 * arguments, for benchmarks to work on. MixedDrawing owns the attributes, the settings and the
 * view, and does all the filling in its constructor. With symbols, a symbol file has to be on disk
 * first, in a folder that lives as long as the drawing. BenchView answers for the running step
 * from plain fields, which a benchmark sets before it moves the mouse.
 */
#pragma once

#include "core/ConfigSettings.h"
#include "engine/CommandCodes.h"
#include "engine/PickView.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unistd.h>

namespace bench {

// A picking view whose running step is given here: the pick mask and the input flags.
class BenchView : public PickView {
public:
    using PickView::PickView;
    int pickMask = 0, flags = 0;
    double inputX = 0, inputY = 0;

protected:
    StepInput InputOfStep() const override { return {pickMask, flags, 0, 0}; }
    void SetInputPoint(double x, double y) override { inputX = x, inputY = y; }
};

// A sheet of 1000 columns of mixed entities, as drawings are: mostly lines, with arcs, circles, notes,
// linear dimensions, curves, hatchings, ellipses, points and, on request, symbols of ten lines each.
struct MixedDrawing {
    CurrentAttributes attributes;
    ConfigSettings settings;
    // Stays below the two members it is made from, as members are constructed in the order of
    // their declaration.
    BenchView view{attributes, settings};

    explicit MixedDrawing(int count, bool withSymbols = false) {
        if (withSymbols) WriteSymbolFile();
        view.NewDrawing("bench.lv1");
        view.FormResize(1000, 700);
        const tgPoint curve[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 0}, {5, 2}, {6, 1}, {7, 3}};
        const tgP2Array hatch = {{0, 0, 1, 1}, {0, 1, 1, 2}, {0, 2, 1, 3}, {0, 3, 1, 4}};
        for (int i = 0; view.EntityCount < count; ++i) {
            // Integer division gives the row: i = 2345 lies in column 345 of row 2.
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
            // Split by i % 100: 4 gives a curve, 24 a hatching, 44 an ellipse, 64 a symbol if
            // wanted and otherwise a point, 84 a point. Curves and hatchings have fixed
            // coordinates, so their copies lie on top of each other near the origin.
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
    ~MixedDrawing() {
        // Takes everything in the folder along, so a file that a benchmark puts beside the symbol
        // does not outlive the drawing.
        if (!settings.SymbolFolder.empty()) std::filesystem::remove_all(settings.SymbolFolder);
    }

    // A symbol of ten lines in a folder of its own.
    void WriteSymbolFile() {
        const auto folder =
            std::filesystem::temp_directory_path() / ("lorvex-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        settings.SymbolFolder = folder.string();
        // The length 12 takes in the terminating zero after the 11 characters.
        std::string bytes("LORVEX SYM1", 12);
        for (int k = 0; k < 10; ++k) {
            std::string rec(56, '\0');
            rec[0] = 1, rec[1] = 1, rec[3] = 1; // a line in colour 1, width 1
            const double p[4] = {0, double(k), 10, double(k)};
            for (int v = 0; v < 4; ++v) {
                const uint64_t bits = std::bit_cast<uint64_t>(p[v]);
                // Lowest byte first, whatever the host's byte order: 10.0 is 0x4024000000000000,
                // so as p[2] it puts 0x24 at offset 38 and 0x40 at offset 39.
                for (int b = 0; b < 8; ++b) rec[16 + 8 * v + b] = char(bits >> (8 * b) & 0xFF);
            }
            bytes += rec;
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the first symbol is added.
        std::ofstream(folder / "bolt.lvs", std::ios::binary) << bytes;
    }
};

constexpr int PickAll = 0x3ff;

} // namespace bench
