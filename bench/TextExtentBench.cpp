/*
 * Times text measuring and drawing on a raster device context: one long measuring call, one short
 * drawing call, and a run that selects a font, measures and draws symbol by symbol. Fonts and
 * texts are made before the timed loops, so only the device context's work is counted. Items
 * processed are UTF-16 units, so the rates compare per symbol.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "platform/DeviceContext.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"

namespace {

std::u16string MixedText(size_t length) {
    const std::u16string sample = u"The integral \u222B f(x) dx = \u03C0 r\u00B2 and more text. ";
    std::u16string text;
    while (text.size() < length) text += sample;
    // The loop overshoots by up to one sample, which has 45 units: for 200 it builds 225 and cuts
    // 25. No unit of the sample is half of a surrogate pair, so the cut cannot split a character.
    text.resize(length);
    return text;
}

void BM_TextExtent10000(benchmark::State& state) {
    RasterDeviceContext dc;
    dc.SelectFont(MakeLogFont(u"Times New Roman", -16));
    const std::u16string text = MixedText(10000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dc.GetTextExtentPoint32(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextExtent10000);

void BM_TextOut200(benchmark::State& state) {
    auto target = std::make_shared<Bitmap>(2000, 40);
    RasterDeviceContext dc(target);
    dc.SelectFont(MakeLogFont(u"Times New Roman", -16));
    const std::u16string text = MixedText(200);
    for (auto _ : state) dc.TextOut(0, 0, text);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextOut200);

// A formula's pattern: every symbol selects its font (a letter italic, a digit or operator
// upright, now and then a Greek letter from the symbol face), is measured and drawn, and the
// font before it is put back.
void BM_SelectMeasureDrawSymbols10000(benchmark::State& state) {
    auto target = std::make_shared<Bitmap>(2000, 40);
    RasterDeviceContext dc(target);
    const LOGFONTW fonts[] = {MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true),
                              MakeLogFont(u"Times New Roman", -16),
                              MakeLogFont(u"Symbol", -16, FW_NORMAL, false, SYMBOL_CHARSET)};
    const std::u16string symbols = u"x+2y=ab-c";
    const LOGFONTW base = fonts[1];
    dc.SelectFont(base);
    for (auto _ : state) {
        int x = 0;
        for (int i = 0; i < 10000; ++i) {
            const char16_t symbol = i % 17 == 16 ? u'a' : symbols[i % symbols.size()];
            // Letters sort at or above 'a' and take the italic font; '+', '2', '=' and '-' sort
            // below it and stay upright.
            const LOGFONTW& font = i % 17 == 16 ? fonts[2] : fonts[symbol >= u'a' ? 0 : 1];
            FontSelection selection(dc, font);
            TEXTMETRICW tm;
            dc.GetTextMetrics(tm);
            const std::u16string_view text(&symbol, 1);
            const int width = dc.GetTextExtentPoint32(text).cx;
            // The wrap at 1900 keeps each start inside the 2000 pixel bitmap, however far x has
            // run.
            dc.TextOut(x % 1900, 0, text);
            x += width;
        }
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SelectMeasureDrawSymbols10000)->Unit(benchmark::kMillisecond);

}  // namespace
