#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// The main() of a benchmark of the desktop program's widgets: one
// QApplication, on the offscreen platform unless the environment names one.
inline int runOffscreenBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
