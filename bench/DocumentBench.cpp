#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/LayoutKit.h"

// Layout of a long paragraph block of plain paragraphs with the real script engine: a full
// layout, the relayout after one typed character, and the repaint of the page that shows it,
// at 50 and 500 pages.

namespace {

// A4 at 96 dots per inch with 2.5 cm margins: pages of 1123 pixels, 615 pixels of line width.
constexpr int kPageHeight = 1123;
constexpr int kPageGap = 20;
constexpr int kMargin = 96;
constexpr int kWidthUnits = 16000;
// About 31 lines of 93 characters fill a page.
constexpr int kCharactersPerPage = 2900;

// Paragraphs of 400 to 900 characters of words of varied length, the same for every run.
std::string PlainParagraphs(int pages) {
    static const char* kWords[] = {"the",    "layout",   "of",        "a",       "paragraph",
                                   "breaks", "lines",    "where",     "words",   "end",
                                   "and",    "measures", "glyphs",    "with",    "its",
                                   "font",   "integral", "function",  "is",      "continuous",
                                   "on",     "interval", "therefore", "bounded", "we",
                                   "obtain", "estimate", "for",       "every",   "positive"};
    std::string text;
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    const size_t total = static_cast<size_t>(pages) * kCharactersPerPage;
    while (text.size() < total) {
        const size_t length = 400 + next() % 500;
        const size_t start = text.size();
        while (text.size() - start < length) {
            text += kWords[next() % (sizeof(kWords) / sizeof(kWords[0]))];
            text += ' ';
        }
        text += "\xC2\xB6";
    }
    return text;
}

struct Document {
    explicit Document(int pages) : owner(std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0)) {
        owner->SetPageMetrics(kPageHeight, kPageGap, kMargin, kMargin);
        text = std::make_unique<documenttest::LayoutText>(
            owner.get(), PlainParagraphs(pages), kWidthUnits, MakeLogFont(u"Times New Roman", -16));
    }
    std::unique_ptr<Editor::Layout> owner;
    std::unique_ptr<documenttest::LayoutText> text;
};

void BM_FullLayout(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc;
    for (auto _ : state) {
        int x = 0, y = 0;
        document.text->RecalcAll(&dc, &x, &y, 0);
        benchmark::DoNotOptimize(y);
    }
    state.counters["lines"] = document.text->GetLineCount();
    state.counters["pages"] = document.text->GetHeight() / (kPageHeight + kPageGap) + 1;
    state.counters["symbols"] = document.text->GetSymbolCount();
}
BENCHMARK(BM_FullLayout)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// A keystroke's edit: a character typed in the middle of the middle paragraph, or deleted again
// by the next call, outside the timing. The edit itself (the editing slots' work) is timed
// apart in BM_TypedSymbolEdit.
void TypeOrDeleteUntimed(benchmark::State& state, Document& document, int pos, bool* typed) {
    state.PauseTiming();
    if (*typed) {
        document.text->DeleteRaw(pos);
    } else {
        document.text->InsertRaw(pos, u'x');
    }
    *typed = !*typed;
    state.ResumeTiming();
}

int Relayout(Document& document, DeviceContext& dc) {
    int x = 0, y = 0;
    document.text->Recalc(&dc, &x, &y, 0, 0);
    return y;
}

// One keystroke, then the relayout that follows.
void BM_KeystrokeRelayout(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc;
    Relayout(document, dc);
    const int pos = document.text->GetLine(document.text->GetLineCount() / 2).endPos - 3;
    bool typed = false;
    for (auto _ : state) {
        TypeOrDeleteUntimed(state, document, pos, &typed);
        benchmark::DoNotOptimize(Relayout(document, dc));
    }
    state.counters["lines"] = document.text->GetLineCount();
}
BENCHMARK(BM_KeystrokeRelayout)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_TypedSymbolEdit(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc;
    Relayout(document, dc);
    const int pos = document.text->GetSymbolCount() / 2;
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            document.text->DeleteRaw(pos);
        } else {
            document.text->InsertRaw(pos, u'x');
        }
        typed = !typed;
    }
}
BENCHMARK(BM_TypedSymbolEdit)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// The window's view: one page, drawn into a bitmap of its size.
constexpr int kViewWidth = 800;

// Draws the page that holds the line at (0, 0) of the view, as the window's paint does.
int DrawPageOf(Document& document, RasterDeviceContext& dc, int line) {
    const int pitch = kPageHeight + kPageGap;
    const int pageTop = document.text->GetLineTop(line) / pitch * pitch;
    int x = 0;
    int y = document.text->GetY() - pageTop;
    Editor::ElementDrawState state;
    document.text->Draw(&dc, &x, &y, INT32_MAX / 2, kPageHeight, 1, 0, Editor::kSelectionInside,
                        &state, 0, 0, nullptr);
    return y;
}

// One keystroke as the user sees it: the relayout and the repaint of the page that shows the
// caret.
void BM_KeystrokeRelayoutAndRepaint(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc(std::make_shared<Bitmap>(kViewWidth, kPageHeight));
    Relayout(document, dc);
    const int line = document.text->GetLineCount() / 2;
    const int pos = document.text->GetLine(line).endPos - 3;
    document.text->SetCaret(pos);
    document.text->SetAnchor(pos);
    bool typed = false;
    for (auto _ : state) {
        TypeOrDeleteUntimed(state, document, pos, &typed);
        Relayout(document, dc);
        benchmark::DoNotOptimize(DrawPageOf(document, dc, line));
    }
    state.counters["lines"] = document.text->GetLineCount();
}
BENCHMARK(BM_KeystrokeRelayoutAndRepaint)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// The repaint alone.
void BM_RepaintVisiblePage(benchmark::State& state) {
    Document document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc(std::make_shared<Bitmap>(kViewWidth, kPageHeight));
    Relayout(document, dc);
    const int line = document.text->GetLineCount() / 2;
    for (auto _ : state) benchmark::DoNotOptimize(DrawPageOf(document, dc, line));
}
BENCHMARK(BM_RepaintVisiblePage)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
