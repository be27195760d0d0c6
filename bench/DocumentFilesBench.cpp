// Saving a 500-page document through the editing window's save worker, and opening it again:
// the load worker followed by the first layout of the whole document, as Open and the timer do
// them, progress dialog included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchWindow.h"
#include "PagedDocument.h"
#include "SmokeRun.h"
#include "document/flow/Layout.h"
#include "platform/Utf16.h"

namespace {

const int kPages = benchsize::Sized(500, 5);

using benchdoc::Scratch;

// A window holding the laid-out benchmark document.
struct Window : benchdoc::BenchWindow {
    explicit Window(const Scratch& scratch) : BenchWindow(scratch) {
        benchdoc::FillPagedDocument(editor.GetLayout(), kPages);
        editor.InitializeDocument();
    }
};

void BM_SaveThroughWorker(benchmark::State& state) {
    Scratch scratch;
    Window window(scratch);
    const std::u16string path = Utf8ToUtf16((scratch.folder / "paper.zdm").string());
    const int withCache = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!window.editor.SaveDocument(path, u"paper.zdm", 0, withCache)) {
            state.SkipWithError("save failed");
            break;
        }
        std::u16string name;
        window.editor.FinishSave(&name);
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(scratch.folder / "paper.zdm"));
}
BENCHMARK(BM_SaveThroughWorker)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenThroughWorkerAndLayOut(benchmark::State& state) {
    Scratch scratch;
    Window window(scratch);
    const std::u16string path = Utf8ToUtf16((scratch.folder / "paper.zdm").string());
    if (!window.editor.SaveDocument(path, u"paper.zdm", 0, static_cast<int>(state.range(0)))) {
        state.SkipWithError("save failed");
        return;
    }
    std::u16string name;
    window.editor.FinishSave(&name);
    for (auto _ : state) {
        if (!window.editor.OpenDocumentFile(path, 0) || !window.editor.LoadDocument(path)) {
            state.SkipWithError("load failed");
            break;
        }
        if (!window.editor.IsDocumentInitialized()) window.editor.InitializeDocument();
    }
}
BENCHMARK(BM_OpenThroughWorkerAndLayOut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
