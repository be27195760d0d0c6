#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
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

// --- Long formulas, read as the readers read them (InsertTeXFormula: a formula object at the
// caret, the prepare pass, the build pass), each into a new document made outside the timing: the
// time per byte stays level from the smallest size to the largest.

// Reads the text once per iteration into a fresh document.
void TimeFormulaBuild(benchmark::State& state, const std::u16string& text) {
    UseFakeScripts();
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<BenchDocument>();
        state.ResumeTiming();
        document->converter.InsertTeXFormula(text);
        benchmark::DoNotOptimize(document->layout.GetObjectCount());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// A flat sum of fractions, sines and subscripts of about that many characters, all in the root
// row of one formula.
void BM_ReadFlatSum(benchmark::State& state) {
    constexpr std::u16string_view kTerm = u"\\frac{x_{1}+1}{y^{2}-3}+\\sin{(a+b)}-z_{12}+";
    std::u16string text;
    while (text.size() + kTerm.size() <= static_cast<size_t>(state.range(0))) text += kTerm;
    text += u"1";
    TimeFormulaBuild(state, text);
}
BENCHMARK(BM_ReadFlatSum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A square matrix of that many rows and columns, a subscripted letter in every cell.
void BM_ReadMatrix(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::u16string text = u"\\begin{pmatrix}";
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            text += column == 0 ? u"a_{" : u" & a_{";
            text += Utf8ToUtf16(std::to_string(column));
            text += u'}';
        }
        text += row + 1 < side ? u" \\\\ " : u"";
    }
    text += u"\\end{pmatrix}";
    TimeFormulaBuild(state, text);
}
BENCHMARK(BM_ReadMatrix)->Arg(10)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// A cases block of that many rows, a value and a condition in each.
void BM_ReadCases(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::u16string text = u"f(x) = \\begin{cases}";
    for (int row = 0; row < rows; ++row) {
        text += u"x^{2}+1 & x > ";
        text += Utf8ToUtf16(std::to_string(row));
        text += row + 1 < rows ? u" \\\\ " : u"";
    }
    text += u"\\end{cases}";
    TimeFormulaBuild(state, text);
}
BENCHMARK(BM_ReadCases)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A letter with that many primes, which go into one exponent.
void BM_ReadPrimes(benchmark::State& state) {
    std::u16string text = u"f";
    text.append(static_cast<size_t>(state.range(0)), u'\'');
    TimeFormulaBuild(state, text);
}
BENCHMARK(BM_ReadPrimes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Letters with double scripts in a row, x_{k}^{2}.
void BM_ReadDoubleScripts(benchmark::State& state) {
    std::u16string text;
    for (int k = 0; k < state.range(0); ++k) {
        text += u"x_{";
        text += Utf8ToUtf16(std::to_string(k % 10));
        text += u"}^{2}";
    }
    TimeFormulaBuild(state, text);
}
BENCHMARK(BM_ReadDoubleScripts)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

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
