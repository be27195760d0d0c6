#include <benchmark/benchmark.h>

#include <iterator>

#include "formula/interface/ElementType.h"
#include "formula/interface/MEObjectParameter.h"
#include "formula/row/MESequence.h"

// Typing into a formula, one key at a time as the editor hands them on: a key costs the same
// however many elements the formula already holds. Measuring and drawing are left out: the
// formula object lays out only what changed (FormulaObject's own benchmarks).

namespace {

constexpr char16_t kKeys[] = u"x+2y=ab-c";

void TypeKeys(MESequence& root, int count) {
    for (int i = 0; i < count; ++i) {
        root.TypeChar(kKeys[i % (std::size(kKeys) - 1)], 0, nullptr);
    }
}

// count keys typed into an empty formula, all into its root row. The row is emptied outside the
// timing, so that the figure is the keys' alone.
void BM_TypeIntoRow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MESequence root(nullptr);
    for (auto _ : state) {
        TypeKeys(root, count);
        state.PauseTiming();
        root.RemoveAll();
        root.CaretToStart();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TypeIntoRow)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// count keys typed into an empty formula where every tenth key makes a fraction; the next key
// goes into its numerator and the Right key then takes the caret past the fraction. The cost
// per key stays the same from 100 keys to 5,000, however many fractions the formula holds.
void BM_TypeWithFractions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MESequence root(nullptr);
    int64_t keys = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            ++keys;
            if (i % 10 == 9) {
                root.Insert(MEObjectParameter(ElementType::kFraction));
                continue;
            }
            TypeKeys(root, 1);
            while (root.GetCaret() < root.GetCount()) {
                root.MoveRight(false);
                ++keys;
            }
        }
        state.PauseTiming();
        root.RemoveAll();
        root.CaretToStart();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(keys);
}
BENCHMARK(BM_TypeWithFractions)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 100 keys typed into the numerator of a fraction that follows a row of length symbols and
// fractions (one in ten).
void BM_TypeIntoNumeratorAfterRow(benchmark::State& state) {
    constexpr int kTyped = 100;
    const int length = static_cast<int>(state.range(0));
    MESequence root(nullptr);
    for (int i = 0; i < length; ++i) {
        if (i % 10 == 9) {
            root.Insert(MEObjectParameter(ElementType::kFraction));
            root.MoveEnd(false);
        } else {
            TypeKeys(root, 1);
        }
    }
    root.Insert(MEObjectParameter(ElementType::kFraction));
    for (auto _ : state) {
        TypeKeys(root, kTyped);
        state.PauseTiming();
        for (int i = 0; i < kTyped; ++i) root.Backspace();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTyped);
}
BENCHMARK(BM_TypeIntoNumeratorAfterRow)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
