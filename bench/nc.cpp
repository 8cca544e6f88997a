#include "nc/Ncview.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The NC view on a program of 200,000 lines, beside LinuxCNC's stand-alone interpreter rs274 reading
// the same file. The program works a grid of 100 x 100 cells, 20 blocks a cell: a rounded rectangle of
// lines and quarter arcs (by R and by I and J), four drilled holes (G81) and a full circle. The view is
// 1920 x 1080 pixels with the whole program in it.

namespace {

constexpr int Lines = 200'000;
constexpr int Width = 1920, Height = 1080;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string Program() {
    std::string text = "G90 G21 G17\r\nG00 X0. Y0. Z10.\r\n";
    int lines = 2;
    for (int cell = 0; lines < Lines - 1; ++cell) {
        const double x = (cell % 100) * 50.0, y = (cell / 100) * 50.0;
        auto at = [&](double dx, double dy) { return "X" + Number(x + dx) + " Y" + Number(y + dy); };
        const std::string blocks[] = {
            "G00 " + at(5, 0) + " Z5.",
            "G01 Z-1. F100.",
            "G01 " + at(35, 0) + " F300.",
            "G03 " + at(40, 5) + " R5.",
            "G01 " + at(40, 25),
            "G03 " + at(35, 30) + " I-5. J0.",
            "G01 " + at(5, 30),
            "G03 " + at(0, 25) + " R5.",
            "G01 " + at(0, 5),
            "G03 " + at(5, 0) + " I5. J0.",
            "G00 Z5.",
            "G98 G81 " + at(10, 10) + " Z-4. R1. F80.",
            at(30, 10),
            at(30, 20),
            at(10, 20),
            "G80",
            "G00 " + at(20, 40),
            "G01 Z-1. F100.",
            "G02 " + at(20, 40) + " I0. J-4.",
            "G00 Z5.",
        };
        for (const std::string& block : blocks) {
            if (lines == Lines - 1) break;
            text += block + "\r\n";
            ++lines;
        }
    }
    return text + "M30\r\n";
}

const std::string& SharedProgram() {
    static const std::string text = Program();
    return text;
}

struct View {
    TNcForm form;
    View() {
        form.Hooks.RetractHeight = [] { return 10.0; };
        form.resize(Width, Height);
        form.show();
        form.ViewTabChange(1);
        // The grid is 5000 x 5000 units: fit it and centre it.
        form.View.Scale = 0.2;
        form.View.OriginX = Width / 2 - 500;
        form.View.OriginY = Height / 2 + 500;
        form.SetProgramText(SharedProgram());
    }
};

void NcParseAndDraw(benchmark::State& state) {
    View view;
    for (auto _ : state) view.form.SetProgramText(SharedProgram());
    state.counters["lines"] = Lines;
}
BENCHMARK(NcParseAndDraw)->Unit(benchmark::kMillisecond);

// One step of a left-button drag: the view turns by a degree and draws the program again.
void NcRotationStep(benchmark::State& state) {
    View view;
    view.form.ViewTabChange(0);
    double b = view.form.View.ViewAngleB();
    for (auto _ : state) {
        b += M_PI / 180;
        view.form.SetViewAngles(view.form.View.ViewAngleA(), b);
        view.form.RedrawAll();
    }
}
BENCHMARK(NcRotationStep)->Unit(benchmark::kMillisecond);

// The same program through rs274, which prints its canonical calls (to nowhere here).
void Rs274Parse(benchmark::State& state) {
    const QString dir = QStringLiteral(LORVEX_RS274_DIR);
    if (!std::filesystem::exists((dir + "/usr/bin/rs274").toStdString())) {
        state.SkipWithError("rs274 is not unpacked; scripts/deps.sh test fetches it");
        return;
    }
    QTemporaryDir work;
    const QString tools = work.filePath("tools.tbl"), program = work.filePath("bench.ngc");
    std::ofstream(tools.toStdString()) << "T1 P1 D0.25 Z0 ;\n";
    std::ofstream(program.toStdString(), std::ios::binary) << SharedProgram();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", dir + "/usr/lib:" + dir + "/usr/lib/x86_64-linux-gnu");
    for (auto _ : state) {
        QProcess rs274;
        rs274.setProcessEnvironment(env);
        rs274.setStandardOutputFile(QProcess::nullDevice());
        rs274.setStandardErrorFile(QProcess::nullDevice());
        rs274.start(dir + "/usr/bin/rs274", {"-t", tools, "-g", program});
        rs274.waitForFinished(-1);
        if (rs274.exitCode() != 0) state.SkipWithError("rs274 refused the program");
    }
    state.counters["lines"] = Lines;
}
BENCHMARK(Rs274Parse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
