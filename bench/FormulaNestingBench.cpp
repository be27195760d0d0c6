#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FormulaBenchDraw.h"
#include "bench/FormulaBenchFonts.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/MEObjectParameter.h"
#include "formula/row/MESequence.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"

namespace {

// Fractions nested in each other's numerators, each with a denominator of its own, and the
// caret after the whole, so that drawing sends every fraction back to its start.
std::unique_ptr<MESequence> NestedFractions(int depth) {
    auto root = std::make_unique<MESequence>(nullptr);
    for (int i = 0; i < depth; ++i) {
        root->Insert(MEObjectParameter(ElementType::kFractionAtDenominator));
        root->TypeChar(u'1' + static_cast<char16_t>(i % 9), 0, nullptr);
        root->MoveUp(false);
    }
    root->TypeChar(u'x', 0, nullptr);
    root->SetCaretToEnd();
    root->SetAnchorToEnd();
    return root;
}

// Draws on a recording context, which rasterises nothing: the time is the elements' own work.
void BM_DrawNestedFractions(benchmark::State& state) {
    auto root = NestedFractions(static_cast<int>(state.range(0)));
    FormulaFontSet fonts = BenchFormulaFonts();
    RecordingDeviceContext dc;
    fonts.SelectInto(dc);
    root->Measure(dc, fonts, nullptr);
    root->SetPosition(0, 0);
    for (auto _ : state) {
        dc.ClearLog();
        root->Draw(dc, fonts, true, false);
    }
    fonts.Restore();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawNestedFractions)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same measured and drawn into a bitmap. Each fraction bar is a little longer than the one
// inside it, so the pixels drawn grow with the square of the depth whatever the elements do.
void BM_MeasureDrawNestedFractionsRaster(benchmark::State& state) {
    auto root = NestedFractions(static_cast<int>(state.range(0)));
    FormulaFontSet fonts = BenchFormulaFonts();
    RasterDeviceContext dc(BitmapFor(*root, fonts));
    for (auto _ : state) MeasurePlaceDraw(*root, dc, fonts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasureDrawNestedFractionsRaster)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
