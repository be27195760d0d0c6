#include <benchmark/benchmark.h>

#include <memory>

#include "PagedDocument.h"
#include "document/flow/Layout.h"
#include "formula/interface/FormulaNotation.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "shell/window/PageGeometry.h"
#include "shell/window/PaintView.h"

// One keystroke in a long document and the editing window's repaint after it: the edit, then the
// paint that lays out what it changed and draws the one page in view, composed off screen as the
// window does, at 50 and 500 pages: in a document with a table on every page, and in one whose
// text and formulas all stand in one paragraph block, as a paper without tables does.

namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;

// The document of a window on the default page: a paragraph block of text and formulas and a
// table on every page.
struct WindowDocument {
    WindowDocument(int pages, void (*fill)(Editor::Layout&, int))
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
        fill(*layout, pages);
        // The window's page and width in place of the benchmark document's own.
        layout->SetScale(view.geometry.scale);
        layout->SetPageMetrics(view.geometry.pageHeightPx, view.geometry.PageBreakGap(10),
                               view.geometry.marginTopPx, view.geometry.marginBottomPx);
        layout->SetWidth(18000, 1);
    }
    std::unique_ptr<Editor::Layout> layout;
    ViewPlacement view;
};

void TimeKeystrokes(benchmark::State& state, void (*fill)(Editor::Layout&, int)) {
    WindowDocument document(static_cast<int>(state.range(0)), fill);
    RasterDeviceContext dc(std::make_shared<Bitmap>(kViewWidth, kViewHeight));
    dc.SetBkMode(TRANSPARENT);
    document.layout->RecalcAllWithObjects(&dc, document.view.OriginX(), document.view.OriginY(), 0);
    PaintView(*document.layout, dc, document.view, nullptr, nullptr);
    // The caret in the middle of the document, in view: at the start of the middle paragraph
    // block, or in the middle of the only one.
    Editor::Layout& layout = *document.layout;
    const int block = layout.GetCount() / 2 / 2 * 2;
    layout.SetCaretElement(block);
    layout.SetAnchor(block);
    Editor::LayoutElement& caretBlock = *layout.GetElement(block);
    if (layout.GetCount() == 1) {
        caretBlock.SetCaret(caretBlock.GetSymbolCount() / 2 / 200 * 200 + 2);
        caretBlock.SetAnchor(caretBlock.GetCaret());
    }
    int caretX = 0;
    int caretY = 0;
    int caretHeight = 0;
    int visible = 0;
    layout.GetCaretRect(&dc, &caretX, &caretY, &caretHeight, &visible);
    const int pitch = document.view.Pitch();
    const int caretTop = caretY - document.view.OriginY();
    document.view.scrollY =
        (caretTop + document.view.geometry.marginTopPx) / pitch * pitch - document.view.pageGap;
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
void BM_RepaintAfterKeystroke(benchmark::State& state) {
    TimeKeystrokes(state, benchdoc::FillPagedDocument);
}
BENCHMARK(BM_RepaintAfterKeystroke)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RepaintAfterKeystrokeInOneBlock(benchmark::State& state) {
    TimeKeystrokes(state, benchdoc::FillTextDocument);
}
BENCHMARK(BM_RepaintAfterKeystrokeInOneBlock)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
