#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

// Benchmarks run offscreen with the same pinned fonts as the tests.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELMORA_TEST_FONTS_CONF, 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
