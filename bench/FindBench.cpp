/*
 * Times a search that has to fail over one generated text. The text repeats a single sentence, cut
 * into equal runs between the objects. It and the pattern become blocks of the same owner before
 * timing starts, so the loop holds just the caret reset, the search and its check.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "platform/LogFont.h"
#include "support/LayoutKit.h"

// Find of a word that does not occur, over a paragraph block of 500 pages (about 1.45 million
// symbols) holding 2,000 embedded objects: every position is tried, with and without case.

namespace {

constexpr int kSymbols = 1450000;
constexpr int kObjects = 2000;

std::string PagesWithObjects() {
    const std::string sentence = "Every bounded sequence of real numbers has a convergent subsequence. ";
    // 1,450,000 / 2,000 gives 725 characters before each object: ten whole sentences of 69 and the
    // first 35 characters of another.
    const size_t between = kSymbols / kObjects;
    std::string text;
    // An object takes 3 bytes and every eighth adds a 2-byte paragraph mark, 6,500 bytes in all,
    // so 4 per object are enough.
    text.reserve(kSymbols + 4 * kObjects);
    for (int object = 0; object < kObjects; ++object) {
        for (size_t written = 0; written < between;) {
            const size_t take = std::min(sentence.size(), between - written);
            text.append(sentence, 0, take);
            written += take;
        }
        text += object % 8 == 7 ? "{1}\xC2\xB6" : "{1}";
    }
    return text;
}

void BM_FindAbsentWord(benchmark::State& state) {
    auto owner = std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0);
    const LOGFONTW font = MakeLogFont(u"Times New Roman", -16);
    documenttest::LayoutText text(owner.get(), PagesWithObjects(), 16000, font);
    // The text's "subsequence." shares eleven letters with this pattern and differs at the
    // twelfth, a near miss in each full sentence.
    documenttest::LayoutText pattern(owner.get(), "subsequences", 16000, font);
    const int matchCase = static_cast<int>(state.range(0));
    for (auto _ : state) {
        text.SetCaret(0);
        text.SetAnchor(0);
        const bool found = text.Find(&pattern, 1, matchCase, 1, 1, "en");
        if (found) state.SkipWithError("the word should not occur");
        benchmark::DoNotOptimize(found);
    }
    state.counters["symbols"] = text.GetSymbolCount();
    state.counters["objects"] = text.GetObjectCount();
}
BENCHMARK(BM_FindAbsentWord)->ArgName("matchCase")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
