// Saving and loading the native record of a 500-page document: about 3,000 symbols a page in
// paragraphs of 400, a style run every 50 symbols and a formula (x + 1/2) every 200, with and
// without the layout cache of its lines and runs (laid out by hand: a line every 80 symbols),
// through a file as the editor saves and opens documents, and in memory as the clipboard and
// the operation records hold them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/Layout.h"
#include "document/Text.h"
#include "platform/FileStream.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/FormulaObjectFixture.h"
#include "support/HandLayout.h"
#include "support/ProbeObject.h"

namespace {

constexpr int kPages = 500;
constexpr int kSymbolsPerPage = 3000;
constexpr int kParagraphLength = 400;
constexpr int kStyleLength = 50;
constexpr int kObjectSpacing = 200;
constexpr int kLineLength = 80;

char16_t SymbolAt(int i) {
    if (i % kParagraphLength == kParagraphLength - 1) return Editor::kParagraphEnd;
    if (i % kObjectSpacing == kObjectSpacing / 2) return Editor::kObjectPlaceholder;
    return i % 7 == 6 ? u' ' : static_cast<char16_t>(u'a' + i % 26);
}

void FillText(Editor::Text& text, int count) {
    const LOGFONTW fonts[] = {MakeLogFont(u"Times New Roman", -16),
                              MakeLogFont(u"Arial", -16, FW_BOLD)};
    int objects = 0;
    for (int i = 0; i < count; ++i) {
        text.AppendSymbol(SymbolAt(i), 0);
        objects += SymbolAt(i) == Editor::kObjectPlaceholder;
    }
    std::vector<std::unique_ptr<Editor::ExtObject>> formulas;
    for (int i = 0; i < objects; ++i)
        formulas.push_back(documenttest::TypedFormula("x+<I:1>1<D>2<R>"));
    documenttest::ChainObjects(text, std::move(formulas));
    text.RemoveStyle(0);
    for (int start = 0; start < count; start += kStyleLength) {
        Editor::TextStyle style;
        style.font = fonts[(start / kStyleLength) % 2];
        style.length = std::min(kStyleLength, count - start);
        text.AppendStyle(style);
    }
    text.SyncParagraphs();
}

// Runs cut at style runs, with placeholders and paragraph ends alone; lines of about 80
// symbols ending at a run's end or at a paragraph end.
void LayOut(Editor::Layout& layout, int count) {
    std::vector<int> runs;
    std::vector<int> runsPerLine;
    int line = 0, lineRuns = 0, start = 0;
    const auto cut = [&](int end) {
        runs.push_back(end - start);
        line += end - start;
        ++lineRuns;
        const bool paragraphEnd = SymbolAt(start) == Editor::kParagraphEnd;
        start = end;
        if (paragraphEnd || line >= kLineLength || end == count) {
            runsPerLine.push_back(lineRuns);
            line = 0;
            lineRuns = 0;
        }
    };
    for (int i = 0; i < count; ++i) {
        const char16_t code = SymbolAt(i);
        const bool alone = code == Editor::kObjectPlaceholder || code == Editor::kParagraphEnd;
        if (alone && i > start) cut(i);
        if (alone || (i + 1) % kStyleLength == 0 || i + 1 == count) cut(i + 1);
    }
    documenttest::LayOutByHand(layout, 0, runs, runsPerLine);
}

struct Document {
    Document() : layout(nullptr, nullptr, 0, 0) {
        const int count = kPages * kSymbolsPerPage;
        FillText(*static_cast<Editor::Text*>(layout.GetElement(0)), count);
        LayOut(layout, count);
    }
    Editor::Layout layout;
};

Document& TheDocument() {
    static Document document;
    return document;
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

void BM_LoadDocument(benchmark::State& state) {
    const std::vector<uint8_t> record =
        Save(TheDocument().layout, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MemoryStream stream(record);
        RecordReader reader(stream);
        Editor::Layout layout(nullptr, nullptr, 0, 0);
        int flag = 0;
        if (!layout.Load(reader, u"", &flag, 14, nullptr)) state.SkipWithError("not read");
        const auto* text = static_cast<const Editor::Text*>(layout.GetElement(0));
        if (flag && text->GetLineCount() == 0) state.SkipWithError("the cache was dropped");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_LoadDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string FilePath() {
    return (std::filesystem::temp_directory_path() / "velmora-bench-document.zdm").string();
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

void BM_LoadDocumentFromFile(benchmark::State& state) {
    const std::vector<uint8_t> record =
        Save(TheDocument().layout, static_cast<int>(state.range(0)));
    {
        FileStream file;
        file.Open(FilePath(), FileStream::kWrite | FileStream::kCreate | FileStream::kTruncate);
        file.Write(record.data(), static_cast<int64_t>(record.size()));
    }
    for (auto _ : state) {
        FileStream file;
        file.Open(FilePath(), FileStream::kRead);
        RecordReader reader(file);
        Editor::Layout layout(nullptr, nullptr, 0, 0);
        int flag = 0;
        if (!layout.Load(reader, u"", &flag, 14, nullptr)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(layout.GetElement(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
    std::filesystem::remove(FilePath());
}
BENCHMARK(BM_LoadDocumentFromFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
