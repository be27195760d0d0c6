// What the user pays, through the whole window: the editor as its program starts it
// (RunningEditor.h), its documents opened from files as Open opens them, keys sent through the
// window system's key path, and each step timed until the window has shown its result. A key is
// the key press (shortcut states, the editing session, its undo records and its journal write on
// disk), the layout of what changed with the header bars over the tables, the drawing of the rows
// the key changed into the back buffer, and their copy to the window with the caret and the
// scroll bars. Wall time and the CPU time of the whole process (its threads too) are given.
//
// Left out everywhere: the display server (the offscreen platform stands in for it, so the copy
// to the screen ends in a memory image and no key is decoded from the wire), the input method, and
// the time the disk takes beyond what the program waits for (the journal's flusher syncs on its
// own thread; its CPU time is counted). The documents' files stay in the page cache.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <string>

#include "DocumentFiles.h"
#include "PagedDocument.h"
#include "RunningEditor.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"
#include "shell/app/MainWnd.h"
#include "shell/search/FindReplace.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

namespace {

// The pages of a document with a table on every page, or of one paragraph block.
enum DocumentKind { kTables = 0, kOneBlock = 1 };

// The document a window holds before an open is timed.
constexpr int kSmallDocumentPages = 1;

std::string FileOf(int kind, int pages) {
    return kind == kTables ? benchdoc::DocumentFile("tables", benchdoc::FillPagedDocument, pages)
                           : benchdoc::DocumentFile("oneblock", benchdoc::FillTextDocument, pages);
}

// Keys typed in a row, each followed by its repaint; a Backspace after every other key puts the
// document back, with the records of the typing all the same.
void TypeKeys(benchmark::State& state, RunningEditor& editor) {
    bool typed = false;
    const int paints = editor.Paints();
    for (auto _ : state) {
        editor.Key(typed ? Qt::Key_Backspace : Qt::Key_X);
        typed = !typed;
    }
    state.counters["paints"] =
        static_cast<double>(editor.Paints() - paints) / static_cast<double>(state.iterations());
}

// The caret at a block of the document, where the keys are typed, and the view brought to it.
void PlaceCaret(RunningEditor& editor, int block, int position) {
    Editor::Layout& layout = editor.Editor().GetLayout();
    layout.SetCaretElement(block);
    layout.SetAnchor(block);
    Editor::LayoutElement& caretBlock = *layout.GetElement(block);
    if (position < 0) {
        caretBlock.MoveToEnd(0);
    } else {
        caretBlock.SetCaret(position);
        caretBlock.SetAnchor(position);
    }
    editor.Editor().RequestScrollToCaret();
    editor.Editor().viewport()->update();
    editor.Settle();
}

bool Show(benchmark::State& state, RunningEditor& editor, const std::string& file) {
    if (!file.empty() && editor.Show(file)) return true;
    state.SkipWithError("the document did not open");
    return false;
}

// A key in the middle of the document: in the middle page's paragraph block, or in the middle of
// the one block. Left out: the timer's ticks and the caret's blinking between keys, which a user
// does not wait for.
void BM_WindowKeyToRepaint(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    RunningEditor& editor = RunningEditor::Shared();
    if (!Show(state, editor, FileOf(kind, pages))) return;
    const Editor::Layout& layout = editor.Editor().GetLayout();
    const int block = layout.GetCount() / 2 / 2 * 2;
    const int symbols = layout.GetElement(block)->GetSymbolCount();
    PlaceCaret(editor, block, kind == kOneBlock ? symbols / 2 / 200 * 200 + 2 : 2);
    TypeKeys(state, editor);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WindowKeyToRepaint)
    ->ArgsProduct({{50, 500, 2000}, {kTables, kOneBlock}})
    ->ArgNames({"pages", "oneblock"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A key at the end of the last cell of a table of that many rows (3 columns of short texts).
// Left out: as for the key in the middle of a document.
void BM_WindowKeyInTableCell(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    RunningEditor& editor = RunningEditor::Shared();
    if (!Show(state, editor, benchdoc::DocumentFile("longtable", benchdoc::FillLongTable, rows)))
        return;
    PlaceCaret(editor, 1, -1);
    TypeKeys(state, editor);
}
BENCHMARK(BM_WindowKeyInTableCell)
    ->Arg(20)
    ->Arg(2000)
    ->ArgName("rows")
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// One tick of the main window's 100 ms timer while the user does nothing, a document of 50 pages
// with tables open: what the editor costs ten times a second when idle. Left out: the event
// loop's own waking and the caret's blink.
void BM_WindowIdleTick(benchmark::State& state) {
    RunningEditor& editor = RunningEditor::Shared();
    if (!Show(state, editor, FileOf(kTables, 50))) return;
    editor.Settle();
    for (auto _ : state) editor.Window().RunPendingWork();
}
BENCHMARK(BM_WindowIdleTick)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Open, from the command to the window showing the document: the wait for the timer's tick, the
// load on its worker, the layout, the paint. Left out: the file dialog, and the start of the
// program when the file is named on its command line (measured from outside, see the README).
void BM_WindowOpenUntilIdle(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    RunningEditor& editor = RunningEditor::Shared();
    const std::string file = FileOf(kind, pages);
    for (auto _ : state) {
        // The window holds a small document, as after a start, so that the time is not that of
        // closing the one before.
        state.PauseTiming();
        const bool small = editor.OpenUntilIdle(FileOf(kTables, kSmallDocumentPages));
        state.ResumeTiming();
        if (file.empty() || !small || !editor.OpenUntilIdle(file)) {
            state.SkipWithError("the document did not open");
            break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["symbols"] = editor.Editor().GetLayout().GetSymbolCount();
}
BENCHMARK(BM_WindowOpenUntilIdle)
    ->ArgsProduct({{50, 500, 2000}, {kTables, kOneBlock}})
    ->ArgNames({"pages", "oneblock"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Replace All of a word found twice on each page (1,000 times in 500 pages), from the button to the
// window showing the result: its steps run in the ticks of the window's timer, 100 ms apart, and
// the wall time is what the user waits. Left out: typing the texts into the dialog (they are put
// into the window's find and replace texts directly) and the dialog's own paint.
constexpr std::u16string_view kWord = u"kraken";

void FillWithMatches(Editor::Layout& layout, int pages) {
    benchdoc::FillPagedDocument(layout, pages);
    benchdoc::PlantWord(layout, kWord);
}

void BM_WindowReplaceAll(benchmark::State& state) {
    RunningEditor& editor = RunningEditor::Shared();
    const std::string file =
        benchdoc::DocumentFile("matches", FillWithMatches, static_cast<int>(state.range(0)));
    EditorWnd& window = editor.Editor();
    FindReplace& search = editor.Window().Search();
    for (auto _ : state) {
        state.PauseTiming();
        if (file.empty() || !editor.OpenUntilIdle(file)) {
            state.SkipWithError("the document did not open");
            break;
        }
        benchdoc::TypeInto(window.GetLayout(), kWord, window.GetFindText());
        benchdoc::TypeInto(window.GetLayout(), u"squid", window.GetReplaceText());
        state.ResumeTiming();
        search.StartReplaceAll(1, 0);
        const int paints = editor.Paints();
        if (!editor.RunUntil([&] { return !search.IsReplaceAllPending(); }) ||
            !editor.RunUntil([&] { return editor.Paints() > paints; })) {
            state.SkipWithError("the replace-all did not end");
            break;
        }
        editor.Settle();
        state.PauseTiming();
        window.GetLayout().MoveToStart(0);
        if (window.GetLayout().Find(&window.GetFindText(), 1, 0, 0, 1, "en")) {
            state.SkipWithError("not every match was replaced");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowReplaceAll)
    ->Arg(50)
    ->Arg(500)
    ->ArgName("pages")
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A paste of 100 pages (copied from another document) into the middle of a 500-page document
// (and of 10 into 50), from Ctrl+V to the window showing the result, the relayout of the paste
// included; each paste is undone outside the time. Left out: the clipboard's transfer between
// programs (the copy was made in this one).
void BM_WindowPaste(benchmark::State& state) {
    RunningEditor& editor = RunningEditor::Shared();
    if (!Show(state, editor, FileOf(kTables, static_cast<int>(state.range(1))))) return;
    editor.Command(Qt::Key_A, Qt::ControlModifier);
    editor.Command(Qt::Key_C, Qt::ControlModifier);
    if (!Show(state, editor, FileOf(kTables, static_cast<int>(state.range(0))))) return;
    const int block = editor.Editor().GetLayout().GetCount() / 2 / 2 * 2;
    UndoRedoSteps& undo = editor.Window().Session().GetUndoRedo();
    for (auto _ : state) {
        state.PauseTiming();
        PlaceCaret(editor, block, 2);
        state.ResumeTiming();
        editor.Key(Qt::Key_V, Qt::ControlModifier);
        editor.Settle();
        state.PauseTiming();
        state.counters["blocks"] = editor.Editor().GetLayout().GetCount();
        undo.RequestUndo();
        editor.RunUntil([&] { return !undo.IsUndoPending(); });
        editor.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowPaste)
    ->Args({50, 10})
    ->Args({500, 100})
    ->ArgNames({"pages", "pasted"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
