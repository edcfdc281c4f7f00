#pragma once
#include <QByteArray>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The body of a drawing benchmark program's main: Qt off-screen, as in the tests, then the
// benchmarks the command line selects.
inline int RunBenchmarksOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
