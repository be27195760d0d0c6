#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/LayoutKit.h"

// A keystroke in one cell of a long table: the edit marks the cell's paragraph and the table out
// of date, and the relayout that follows, with the real script engine.

namespace {

constexpr int kPageHeight = 1123;
constexpr int kPageGap = 20;
constexpr int kMargin = 96;
constexpr int kColumns = 3;
// One-line rows of about 44 pixels: some 23 rows a page.
constexpr int kRowsPerPage = 23;

struct TableDocument {
    explicit TableDocument(int pages) : root(std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0)) {
        const LOGFONTW font = MakeLogFont(u"Times New Roman", -16);
        root->Reset(&font, 0, &font, 0);
        root->SetWidth(16000, 1);
        root->SetPageMetrics(kPageHeight, kPageGap, kMargin, kMargin);
        auto made = std::make_unique<Editor::Table>(root.get(), nullptr, 0, 0, 0);
        made->BuildGrid(kColumns, pages * kRowsPerPage);
        for (int i = 0; i < made->GetCellCount(); ++i) {
            Editor::Layout* cell = made->GetCellAt(i);
            cell->Reset(&font, 0, &font, 0);
            cell->Clear();
            auto text = std::make_unique<documenttest::LayoutText>(
                cell, "cell " + std::to_string(i) + " of the table", 5000, font);
            texts.push_back(text.get());
            cell->PushElement(std::move(text));
            cell->SetWidth(5000, 1);
        }
        table = made.get();
        root->InsertElement(1, std::move(made));
    }
    std::unique_ptr<Editor::Layout> root;
    Editor::Table* table = nullptr;
    std::vector<documenttest::LayoutText*> texts;
};

void BM_TableKeystrokeRelayout(benchmark::State& state) {
    TableDocument document(static_cast<int>(state.range(0)));
    RasterDeviceContext dc;
    document.root->Recalc(&dc, 0, 0, 0);
    documenttest::LayoutText* text = document.texts[document.texts.size() / 2];
    bool typed = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (typed) {
            text->DeleteRaw(2);
        } else {
            text->InsertRaw(2, u'x');
        }
        typed = !typed;
        // What the table does after routing a key to its caret cell.
        document.table->Invalidate(0);
        state.ResumeTiming();
        document.root->Recalc(&dc, 0, 0, 0);
        benchmark::DoNotOptimize(document.table->GetHeight());
    }
    state.counters["cells"] = document.table->GetCellCount();
    state.counters["pages"] = document.table->GetHeight() / (kPageHeight + kPageGap) + 1;
}
BENCHMARK(BM_TableKeystrokeRelayout)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
