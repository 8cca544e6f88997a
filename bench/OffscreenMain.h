#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace bench {

// Runs the benchmarks of a program that draws (text, views, picked elements): with the GUI application,
// on the offscreen platform unless another is set.
inline int RunWithGuiApplication(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
