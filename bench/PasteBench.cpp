// Pasting 100 pages (PagedDocument.h) into the middle of a paragraph block halfway through a
// 500-page document, as the paste command does it with its record, and the undo of that paste.
// The document is laid out first, as an editing window has it; the relayout after the paste is
// not timed here.
#include <benchmark/benchmark.h>

#include <memory>

#include "PagedDocument.h"
#include "SmokeRun.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/RasterDeviceContext.h"
#include "shell/operations/FragmentOperations.h"

namespace {

const int kPages = benchsize::Sized(500, 6);
const int kPastedPages = benchsize::Sized(100, 2);

struct PasteScene {
    PasteScene() : document(nullptr, nullptr, 0, 0), pages(nullptr, nullptr, 0, 0) {
        benchdoc::FillPagedDocument(document, kPages);
        document.Recalc(&dc, 0, 0, 0);
        benchdoc::FillPagedDocument(pages, kPastedPages);
        pages.SelectAll();
        clipboard = document.MakeFragment();
        pages.CopySelection(clipboard.get(), 0);
    }

    // The caret in the middle of the paragraph block of the middle page.
    void PlaceCaret() {
        const int block = kPages / 2 * 2;
        document.SetCaretElement(block);
        document.SetAnchor(block);
        auto* text = static_cast<Editor::Text*>(document.GetElement(block));
        text->SetCaret(text->GetSymbolCount() / 2);
        text->SetAnchor(text->GetSymbolCount() / 2);
    }

    std::unique_ptr<PasteOperation> Paste() {
        PlaceCaret();
        auto op = std::make_unique<PasteOperation>();
        std::unique_ptr<Editor::Layout> copy = document.MakeFragment();
        copy->CopyFrom(clipboard.get(), 0);
        op->SetFragment(std::move(copy));
        op->CaptureCursorBefore(&document);
        Editor::FragmentInsertParams params;
        params.fragment = op->GetFragment();
        params.operation = op.get();
        params.deleteBlockSelection = 1;
        document.InsertFragment(params);
        op->CaptureCursorAfter(&document);
        return op;
    }

    RasterDeviceContext dc;
    Editor::Layout document;
    Editor::Layout pages;
    std::unique_ptr<Editor::Layout> clipboard;
};

PasteScene& TheScene() {
    static PasteScene scene;
    return scene;
}

void CountBlocks(benchmark::State& state, const Editor::Layout& layout) {
    state.counters["blocks"] = layout.GetCount();
}

// The paste with the record's own copy of the clipboard, which the command makes too; the undo
// that puts the document back runs outside the time.
void BM_PasteHundredPages(benchmark::State& state) {
    PasteScene& scene = TheScene();
    for (auto _ : state) {
        std::unique_ptr<PasteOperation> op = scene.Paste();
        state.PauseTiming();
        CountBlocks(state, scene.document);
        scene.document.UndoOperation(op.get());
        op.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteHundredPages)->Unit(benchmark::kMillisecond);

void BM_UndoPasteOfHundredPages(benchmark::State& state) {
    PasteScene& scene = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PasteOperation> op = scene.Paste();
        state.ResumeTiming();
        scene.document.UndoOperation(op.get());
        state.PauseTiming();
        CountBlocks(state, scene.document);
        op.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoPasteOfHundredPages)->Unit(benchmark::kMillisecond);

}  // namespace
