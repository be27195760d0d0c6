/*
 * Times rows of plain symbols: measuring with and without drawing, then saving and loading a large
 * nested formula. Rows are assembled directly with InsertAt, with no caret or typing involved, and
 * are ready before the timed loops start. The two row benchmarks use the same 10,000 symbols, so
 * the difference between their times is roughly the cost of placing and drawing.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FormulaBenchFonts.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "platform/GdiTypes.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

constexpr int kVersion = 14;

// The symbol is made without a row of its own; InsertAt then receives it by unique_ptr, so the row
// takes over ownership.
std::unique_ptr<MESymbol> Symbol(MEObject* parent, char16_t code, int style = 0) {
    auto symbol = std::make_unique<MESymbol>(parent);
    symbol->SetCode(code);
    symbol->SetStyle(style);
    return symbol;
}

// Letters, digits and operators, with a Greek letter now and then.
std::unique_ptr<MESequence> SymbolRow(int count) {
    static constexpr char16_t kCodes[] = u"x+2y=\u2212ab\u00B7c";
    auto row = std::make_unique<MESequence>(nullptr);
    for (int i = 0; i < count; ++i) {
        // Indexes 16, 33, 50 and so on become Greek, which makes three in a row of 60 and none in
        // a row of 8.
        if (i % 17 == 16) {
            row->InsertAt(i, Symbol(nullptr, u'a', MESymbol::kStyleGreek));
        } else {
            // The array has ten codes and a terminating zero; the remainder by 10 keeps the zero
            // out of the row.
            row->InsertAt(i, Symbol(nullptr, kCodes[i % 10]));
        }
    }
    return row;
}

void BM_MeasureDrawRow10000(benchmark::State& state) {
    // Ten thousand symbols of a 16-pixel font are far wider than 2000 pixels, so much of the row
    // is drawn outside the bitmap.
    auto target = std::make_shared<Bitmap>(2000, 60);
    RasterDeviceContext dc(target);
    FormulaFontSet fonts = BenchFormulaFonts();
    auto row = SymbolRow(10000);
    for (auto _ : state) {
        fonts.SelectInto(dc);
        row->Measure(dc, fonts, nullptr);
        // Placing comes after measuring and before drawing, the same order as in MeasurePlaceDraw.
        row->SetPosition(0, 0);
        row->Draw(dc, fonts, true, false);
        fonts.Restore();
    }
    state.SetItemsProcessed(state.iterations() * row->GetCount());
}
BENCHMARK(BM_MeasureDrawRow10000)->Unit(benchmark::kMillisecond);

void BM_MeasureRow10000(benchmark::State& state) {
    RasterDeviceContext dc;
    FormulaFontSet fonts = BenchFormulaFonts();
    auto row = SymbolRow(10000);
    for (auto _ : state) {
        fonts.SelectInto(dc);
        row->Measure(dc, fonts, nullptr);
        fonts.Restore();
    }
    state.SetItemsProcessed(state.iterations() * row->GetCount());
}
BENCHMARK(BM_MeasureRow10000)->Unit(benchmark::kMillisecond);

// A large formula: rows of symbols nested in rows, about 1 MB with layout.
std::unique_ptr<MESequence> LargeFormula() {
    auto root = std::make_unique<MESequence>(nullptr);
    for (int i = 0; i < 400; ++i) {
        auto line = SymbolRow(60);
        // The nested row takes one place among the 60 symbols, so a line has 61 elements and 68
        // symbols; 400 lines hold 27,200, line breaks not counted.
        line->InsertAt(30, SymbolRow(8));
        root->InsertAt(i, std::move(line));
        root->InsertAt(root->GetCount(), Symbol(nullptr, MESymbol::kLineBreak));
    }
    return root;
}

void BM_SaveLargeFormula(benchmark::State& state) {
    const bool layout = state.range(0) != 0;
    auto formula = LargeFormula();
    int64_t bytes = 0;
    for (auto _ : state) {
        // A new stream for each pass, so growing its buffer from empty is part of the time.
        MemoryStream stream;
        RecordWriter writer(stream);
        formula->Save(writer, kVersion, layout);
        bytes += stream.Length();
        benchmark::DoNotOptimize(stream.Data().data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveLargeFormula)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadLargeFormula(benchmark::State& state) {
    const bool layout = state.range(0) != 0;
    MemoryStream saved;
    RecordWriter writer(saved);
    // The formula is a temporary, gone after this statement; the loop below works from the saved
    // bytes alone.
    LargeFormula()->Save(writer, kVersion, layout);
    const std::vector<uint8_t> bytes = saved.TakeData();
    for (auto _ : state) {
        MemoryStream stream(bytes);
        RecordReader reader(stream);
        MESequence row(nullptr);
        // Version and layout flag repeat those given to Save, as the reader has to expect the same
        // fields that were written.
        if (!ElementRecord::ReadRow(reader, row, kVersion, layout)) {
            state.SkipWithError("the record did not load");
            break;
        }
        benchmark::DoNotOptimize(row.GetCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadLargeFormula)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
