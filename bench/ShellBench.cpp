#include <benchmark/benchmark.h>

#include <memory>

#include "PagedDocument.h"
#include "document/Layout.h"
#include "formula/FormulaNotation.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "shell/PageGeometry.h"
#include "shell/PaintView.h"

// One keystroke in a long document and the editing window's repaint after it: the edit, then the
// paint that lays out what it changed and draws the one page in view, composed off screen as the
// window does, at 50 and 500 pages.

namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;

// The document of a window on the default page: a paragraph block of text and formulas and a
// table on every page.
struct WindowDocument {
    explicit WindowDocument(int pages)
        : layout(std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0)) {
        view.geometry = ComputePageGeometry(NormalizePageSetup(0, 0, 0, 0, 0, 0), 96, 96);
        view.pageGap = 10;
        view.clientWidth = kViewWidth;
        view.clientHeight = kViewHeight;
        view.pageOffsetX = (kViewWidth - view.geometry.pageWidthPx) / 2;
        view.scrollY = -view.pageGap;
        const LOGFONTW text = MakeLogFont(u"Arial", -16);
        const LOGFONTW formula = MakeLogFont(u"Times New Roman", -25, FW_NORMAL, true);
        layout->Reset(&text, 0x800000, &formula, 0xFF0000);
        benchdoc::FillPagedDocument(*layout, pages);
        // The window's page and width in place of the benchmark document's own.
        layout->SetScale(view.geometry.scale);
        layout->SetPageMetrics(view.geometry.pageHeightPx, view.geometry.PageBreakGap(10),
                               view.geometry.marginTopPx, view.geometry.marginBottomPx);
        layout->SetWidth(18000, 1);
    }
    std::unique_ptr<Editor::Layout> layout;
    ViewPlacement view;
};

void BM_RepaintAfterKeystroke(benchmark::State& state) {
    WindowDocument document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc(std::make_shared<Bitmap>(kViewWidth, kViewHeight));
    dc.SetBkMode(TRANSPARENT);
    document.layout->RecalcAllWithObjects(&dc, document.view.OriginX(), document.view.OriginY(), 0);
    PaintView(*document.layout, dc, document.view, nullptr, nullptr);
    // The caret at the start of the paragraph block in the middle of the document, in view.
    Editor::Layout& layout = *document.layout;
    const int block = layout.GetCount() / 2 / 2 * 2;
    layout.SetCaretElement(block);
    layout.SetAnchor(block);
    const int pitch = document.view.Pitch();
    const int blockTop = layout.GetElement(block)->GetY() - document.view.OriginY();
    document.view.scrollY =
        (blockTop + document.view.geometry.marginTopPx) / pitch * pitch - document.view.pageGap;
    PaintView(layout, dc, document.view, nullptr, nullptr);
    const FormulaNotation notation;
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            layout.Backspace(nullptr, nullptr);
        } else {
            layout.TypeChar(u'x', 0, 0, 0, &notation, nullptr);
        }
        typed = !typed;
        const PaintOutcome out = PaintView(layout, dc, document.view, nullptr, nullptr);
        benchmark::DoNotOptimize(out.caretY);
    }
    state.counters["pages"] =
        CountPages(*document.layout, document.view.geometry.marginTopPx, document.view.scrollY);
}
BENCHMARK(BM_RepaintAfterKeystroke)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
