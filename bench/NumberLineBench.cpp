// A sign chart as the window shows it: measured and drawn into a raster context of the window's
// kind. The first paint of a number line fits each of its signs to the room in its arc, drawing
// the sign at a few sizes to measure its ink; later paints take the fits they kept. Left out:
// the paragraph around the object and the copy of the back buffer to the screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "pictures/AxisObject.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"

namespace {

std::unique_ptr<Editor::FormulaObject> Label(const std::u16string& text) {
    auto label = std::make_unique<Editor::FormulaObject>(nullptr);
    label->SetFonts(MakeLogFont(u"Times New Roman", -79), MakeLogFont(u"Arial", -79));
    for (const char16_t c : text) label->TypeChar(c, 0, 0, nullptr, nullptr);
    return label;
}

// Two lines over three columns, four signed arcs, labels in the large font the solver sends.
std::unique_ptr<Editor::AxisObject> SignChart() {
    auto axis = std::make_unique<Editor::AxisObject>();
    axis->SetScale(30);
    axis->SetColumns(3, 100);
    for (int line = 0; line < 2; ++line) {
        auto axe = std::make_unique<Editor::AxisAxe>();
        for (int column = 0; column < 3; ++column) {
            auto point = std::make_unique<Editor::AxisPoint>();
            point->column = column;
            point->kind = column % 2;
            point->label = Label(column == 0 ? u"-1" : column == 1 ? u"10" : u"3");
            axe->points.push_back(std::move(point));
        }
        axe->intervals = {{-1, 0, 1, 2}, {0, 1, 0, 3}, {1, 2, 1, 1}, {2, -1, 0, 3}};
        axis->Axes().push_back(std::move(axe));
    }
    return axis;
}

struct Window {
    Window() : bitmap(std::make_shared<Bitmap>(400, 200)), dc(bitmap) {}
    BitmapPtr bitmap;
    RasterDeviceContext dc;
};

void BM_SignChartFirstPaint(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        auto axis = SignChart();
        state.ResumeTiming();
        axis->Recalc(&window.dc, 700, -1);
        axis->Draw(&window.dc, 10, 10, 0, 0, 0);
        benchmark::DoNotOptimize(window.bitmap->Data());
    }
}

void BM_SignChartRepaint(benchmark::State& state) {
    Window window;
    auto axis = SignChart();
    axis->Recalc(&window.dc, 700, -1);
    axis->Draw(&window.dc, 10, 10, 0, 0, 0);
    for (auto _ : state) {
        axis->Recalc(&window.dc, 700, -1);
        axis->Draw(&window.dc, 10, 10, 0, 0, 0);
        benchmark::DoNotOptimize(window.bitmap->Data());
    }
}

BENCHMARK(BM_SignChartFirstPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignChartRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
