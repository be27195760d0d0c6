#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#ifdef VELMORA_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

namespace {

std::vector<std::function<void()>>& EndWork() {
    static std::vector<std::function<void()>> work;
    return work;
}

}  // namespace

void AtBenchmarksEnd(std::function<void()> work) {
    EndWork().push_back(std::move(work));
}

// Benchmarks run offscreen with the same pinned fonts as the tests; those of windows and their
// dialogs in a widgets' application.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELMORA_TEST_FONTS_CONF, 0);
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& work : EndWork()) work();
    return 0;
}
