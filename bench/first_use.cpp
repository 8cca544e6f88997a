#include "MixedDrawing.h"
#include "core/FontNames.h"
#include "files/drawing/DrawFileReader.h"
#include "files/drawing/DrawFileWriter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

// What a user feels after starting the program on a drawing: the first open of the drawing (read, fit to
// the view, full redraw) and the first mouse move after it. Each is measured in a process of its own,
// started for that one measurement, so that neither the heap nor any cache has been warmed by an earlier
// round. The drawing has 100,000 entities with 1,000 symbols, 5,000 linear dimensions and 5,000 notes;
// the view is 1920 x 1080 pixels.

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The drawing written once as an own drawing file, with its symbol folder.
struct DrawingFile {
    bench::MixedDrawing drawing{100000, true};
    std::filesystem::path path = std::filesystem::path(drawing.settings.SymbolFolder) / "first.lv1";
    DrawingFile() { WriteLv1File(drawing.view, path); }
};

const DrawingFile& TheDrawingFile() {
    static const DrawingFile file;
    return file;
}

// Runs this program again as a child that measures one thing and prints its milliseconds.
double MeasureInChild(const char* what) {
    const DrawingFile& file = TheDrawingFile();
    // Each argument in single quotes for the shell; the paths hold none.
    std::string command;
    for (const std::string& word :
         {std::filesystem::read_symlink("/proc/self/exe").string(), std::string(what), file.path.string(),
          file.drawing.settings.SymbolFolder})
        command += "'" + word + "' ";
    FILE* child = ::popen(command.c_str(), "r");
    double ms = -1;
    if (child) {
        if (std::fscanf(child, "%lf", &ms) != 1) ms = -1;
        if (::pclose(child) != 0) ms = -1;
    }
    return ms;
}

void Measure(benchmark::State& state, const char* what) {
    for (auto _ : state) {
        const double ms = MeasureInChild(what);
        if (ms < 0) {
            state.SkipWithError("the child process did not measure");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

// Read, fit and redraw the drawing in a fresh process.
void FirstOpen(benchmark::State& state) {
    Measure(state, "--first-open");
}
BENCHMARK(FirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first hover over the opened drawing, everything pickable, in a fresh process.
void FirstMove(benchmark::State& state) {
    Measure(state, "--first-move");
}
BENCHMARK(FirstMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// In the child: opens the drawing as the program does after File Open and prints what was asked for.
int RunChild(const std::string& what, const char* path, const char* symbolFolder) {
    CurrentAttributes attributes;
    ConfigSettings settings;
    settings.SymbolFolder = symbolFolder;
    bench::BenchView view{attributes, settings};
    view.FormResize(1920, 1080);
    view.pickMask = bench::PickAll;

    // By the time a user opens a drawing the program's window has shown its texts, so the font database
    // is up: that start-up work is not part of the open.
    ScreenFontFamily(QString::fromStdString(settings.Font));

    const Clock::time_point openStart = Clock::now();
    if (!ReadLv1File(view, settings, path)) return 1;
    view.FitToDrawing();
    view.Refresh(false);
    const double open = MillisecondsSince(openStart);

    const Clock::time_point moveStart = Clock::now();
    view.TrackMouse(500.25, 50.25);
    const double move = MillisecondsSince(moveStart);

    std::printf("%.4f\n", what == "--first-open" ? open : move);
    return 0;
}

} // namespace

// Drawing draws text: the view needs the GUI application, here on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strncmp(argv[1], "--first-", 8) == 0) return RunChild(argv[1], argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
