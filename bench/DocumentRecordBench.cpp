// Saving, and loading with the first layout, of the native record of a 500-page document of
// paragraph blocks with formulas and tables (PagedDocument.h), laid out with the real script
// engine on A4 pages. With and without the layout cache,
// in memory as the clipboard and the operation records hold documents, and through a file as the
// editor saves and opens them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PagedDocument.h"
#include "SmokeRun.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

const int kPages = benchsize::Sized(500, 5);

// Laid out as an editing window lays it out, so that the cache holds real lines.
struct Document {
    Document() : layout(nullptr, nullptr, 0, 0) {
        benchdoc::FillPagedDocument(layout, kPages);
        layout.Recalc(&dc, 0, 0, 0);
    }
    RasterDeviceContext dc;
    Editor::Layout layout;
};

Document& TheDocument() {
    static Document document;
    return document;
}

// A new editing window's layout: the page and the width, nothing laid out yet.
std::unique_ptr<Editor::Layout> NewWindowLayout() {
    auto layout = std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0);
    benchdoc::SetPageAndWidth(*layout);
    return layout;
}

std::vector<uint8_t> Save(Editor::Layout& layout, int withCache) {
    MemoryStream stream;
    RecordWriter writer(stream);
    layout.Save(writer, u"Version ZEMEditor 1.0.0", 14, nullptr, withCache);
    return stream.TakeData();
}

void BM_SaveDocument(benchmark::State& state) {
    Editor::Layout& layout = TheDocument().layout;
    const int withCache = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> record = Save(layout, withCache);
        bytes = record.size();
        benchmark::DoNotOptimize(record.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reads the record into a new window's layout and, when asked, lays it out as the window
// shows it first; the window's layout is made and freed outside the time.
void LoadInto(benchmark::State& state, RecordReader& reader, bool layOut, DeviceContext& dc,
              std::unique_ptr<Editor::Layout>* layout) {
    int flag = 0;
    if (!(*layout)->Load(reader, u"", &flag, 14, nullptr)) state.SkipWithError("not read");
    if (layOut) (*layout)->Recalc(&dc, 0, 0, 0);
    const auto* text = static_cast<const Editor::Text*>((*layout)->GetElement(0));
    if (!text->IsUpToDate() && layOut) state.SkipWithError("not laid out");
    benchmark::DoNotOptimize(text);
}

// Arguments: the layout cache (0 or 1), and the first layout after reading (0 or 1).
void BM_LoadDocument(benchmark::State& state) {
    const std::vector<uint8_t> record =
        Save(TheDocument().layout, static_cast<int>(state.range(0)));
    RasterDeviceContext dc;
    for (auto _ : state) {
        state.PauseTiming();
        auto layout = NewWindowLayout();
        state.ResumeTiming();
        MemoryStream stream(record);
        RecordReader reader(stream);
        LoadInto(state, reader, state.range(1) != 0, dc, &layout);
        state.PauseTiming();
        layout.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_LoadDocument)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// One file per process: several copies of the benchmark may run at once on one machine.
std::string FilePath() {
    const std::string name = "velmora-bench-document-" + std::to_string(getpid()) + ".zdm";
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_SaveDocumentToFile(benchmark::State& state) {
    Editor::Layout& layout = TheDocument().layout;
    const int withCache = static_cast<int>(state.range(0));
    int64_t bytes = 0;
    for (auto _ : state) {
        FileStream file;
        if (file.Open(FilePath(),
                      FileStream::kWrite | FileStream::kCreate | FileStream::kTruncate) != 0) {
            state.SkipWithError("no file");
            break;
        }
        RecordWriter writer(file);
        if (!layout.Save(writer, u"Version ZEMEditor 1.0.0", 14, nullptr, withCache)) {
            state.SkipWithError("not written");
        }
        bytes = file.Length();
        file.Close();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SaveDocumentToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments as BM_LoadDocument's.
void BM_LoadDocumentFromFile(benchmark::State& state) {
    const std::vector<uint8_t> record =
        Save(TheDocument().layout, static_cast<int>(state.range(0)));
    {
        FileStream file;
        file.Open(FilePath(), FileStream::kWrite | FileStream::kCreate | FileStream::kTruncate);
        file.Write(record.data(), static_cast<int64_t>(record.size()));
    }
    RasterDeviceContext dc;
    for (auto _ : state) {
        state.PauseTiming();
        auto layout = NewWindowLayout();
        state.ResumeTiming();
        FileStream file;
        file.Open(FilePath(), FileStream::kRead);
        RecordReader reader(file);
        LoadInto(state, reader, state.range(1) != 0, dc, &layout);
        state.PauseTiming();
        layout.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
    std::filesystem::remove(FilePath());
}
BENCHMARK(BM_LoadDocumentFromFile)->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
