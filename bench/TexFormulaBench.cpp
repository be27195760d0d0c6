#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/Layout.h"
#include "platform/LogFont.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"

// The TeX formula reader over formulas as mathematical texts hold them (bench/data, made by the
// script beside the file), and over long texts, to show that its time grows linearly.

namespace {

const std::vector<std::u16string>& Corpus() {
    static const std::vector<std::u16string> formulas = [] {
        std::vector<std::u16string> lines;
        std::ifstream file(VELMORA_TEX_FORMULAS);
        for (std::string line; std::getline(file, line);) {
            if (!line.empty()) lines.push_back(Utf8ToUtf16(line));
        }
        return lines;
    }();
    return formulas;
}

// Paragraphs are shaped by the fake engine: the reader is measured, not the shaping.
void UseFakeScripts() {
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
}

// An empty document that formulas are built into, as the readers build them.
struct BenchDocument {
    BenchDocument() : layout(nullptr, nullptr, 0, 0), converter({}, false, u"english") {
        const LOGFONTW textFont = MakeLogFont(u"Arial", -16);
        const LOGFONTW formulaFont = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
        layout.Reset(&textFont, 0, &formulaFont, 0x800000);
        layout.SetWidth(600, 1);
        converter.SetTargetLayout(&layout);
    }
    Editor::Layout layout;
    HTMLConverter2 converter;
};

// n formulas of the corpus, each read as the readers read one: a formula object inserted into a
// paragraph, the prepare and the build pass, the caret leaving the formula. Each goes into a
// paragraph of its own document, so that the time is the reader's and the formulas' own:
// formulas per second stay level as n grows.
void BM_ReadTeXFormulas(benchmark::State& state) {
    UseFakeScripts();
    const auto& corpus = Corpus();
    const auto count = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            BenchDocument document;
            document.converter.InsertTeXFormula(corpus[i % corpus.size()]);
            benchmark::DoNotOptimize(document.layout.GetObjectCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["corpus"] = static_cast<double>(corpus.size());
}
BENCHMARK(BM_ReadTeXFormulas)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same n formulas into one document, one paragraph each: the paragraph block's own work per
// inserted object grows with the objects it already holds.
void BM_ReadTeXDocument(benchmark::State& state) {
    UseFakeScripts();
    const auto& corpus = Corpus();
    const auto count = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        BenchDocument document;
        for (size_t i = 0; i < count; ++i) {
            document.converter.InsertTeXFormula(corpus[i % corpus.size()]);
            document.layout.NewParagraph(nullptr, 1, nullptr);
        }
        benchmark::DoNotOptimize(document.layout.GetObjectCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadTeXDocument)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The parser alone: the prepare pass over the corpus, which reads every construct and builds
// nothing.
void BM_PrepareTeXFormulas(benchmark::State& state) {
    const auto& corpus = Corpus();
    HTMLConverter2 converter({}, false, u"english");
    for (auto _ : state) {
        for (const std::u16string& formula : corpus) {
            std::u16string text = formula;
            int32_t position = 0;
            benchmark::DoNotOptimize(
                converter.ParseTeX(text, position, HTMLConverter2::kTeXPrepare));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.size()));
}
BENCHMARK(BM_PrepareTeXFormulas)->Unit(benchmark::kMicrosecond);

// One long text of the corpus's formulas in a row, prepared: bytes per second stay level from
// The prepare pass over a copy of the text, once per iteration.
void TimePreparePass(benchmark::State& state, const std::u16string& text) {
    HTMLConverter2 converter({}, false, u"english");
    for (auto _ : state) {
        std::u16string copy = text;
        int32_t position = 0;
        benchmark::DoNotOptimize(converter.ParseTeX(copy, position, HTMLConverter2::kTeXPrepare));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// 10 to 100 KB of TeX.
void BM_PrepareLongTeX(benchmark::State& state) {
    const auto& corpus = Corpus();
    std::u16string text;
    for (size_t i = 0; text.size() < static_cast<size_t>(state.range(0)); ++i) {
        text += corpus[i % corpus.size()];
        text += u" \\quad ";
    }
    TimePreparePass(state, text);
}
BENCHMARK(BM_PrepareLongTeX)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Pathological texts of 10 to 100 KB, prepared: size modifiers and rewritten groups everywhere,
// chains far deeper than the nesting cap, pairs whose closing delimiter is searched for, and
// every other change the prepare pass makes to a text, made all along it: infix operators and
// "\rm" rewritten, operands changed, unknown delimiters replaced.
constexpr std::u16string_view kPathologicalLinks[] = {
    u"\\bigl( x \\bigr) ",
    u"{a \\over b}",
    u"\\sqrt",
    u"\\left( ",
    u"{{}}\\frac a b ",
    u"{a \\choose b}",
    u"{\\rm ab}",
    u"\\sin x\\big + ",
    u"\\left\\lfloor x \\right\\rfloor ",
    u"{{a \\over b} \\over {\\Bigl[ c \\choose d \\Bigr]}}",
    u"\\big( x \\Big) ",
};

void BM_PreparePathologicalTeX(benchmark::State& state) {
    const std::u16string_view link = kPathologicalLinks[state.range(0)];
    std::u16string text;
    while (text.size() < static_cast<size_t>(state.range(1))) text += link;
    TimePreparePass(state, text);
}
BENCHMARK(BM_PreparePathologicalTeX)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10000, 100000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
