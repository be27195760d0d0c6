#include <benchmark/benchmark.h>

#include <string>

#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"

namespace {

std::u16string MixedText(size_t length) {
    const std::u16string sample = u"The integral \u222B f(x) dx = \u03C0 r\u00B2 and more text. ";
    std::u16string text;
    while (text.size() < length) text += sample;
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

}  // namespace
