/*
 * Times one replace-all with no window behind it. While the clock is stopped, the benchmark builds
 * a fresh document, undo history, journal and the find and replace texts. While it runs, a loop
 * does the work of the ticks: it inserts a kept fragment if the layout holds one, then lets the
 * search go on. One Journal serves both the recorded edits and the search, and what it remembers
 * decides afterwards whether the run counts.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "PagedDocument.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/LogFont.h"
#include "platform/Utf16.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/search/FindReplace.h"

// Replace-all of a word that occurs 1,000 times in a document of 500 pages (text, formulas and a
// table on every page), run through the timer's ticks as the window runs it, every replacement
// recorded for undo and written to a journal on disk; the ticks follow one another at once.

namespace {

// Two matches a page.
constexpr int kPages = 500;
constexpr std::u16string_view kWord = u"kraken";
// Far more ticks than the replace-all takes.
constexpr int kTickLimit = 100000;

// The callbacks return nothing, so a failed write is kept in a flag that stays set until the
// benchmark reads it after the run.
class Journal : public EditObserver, public FindReplaceHost {
public:
    explicit Journal(const std::string& path) : file_(Utf8ToUtf16(path)) { file_.Create(u""); }

    void JournalOperation(EditorOperation& operation) override {
        if (!file_.AppendRecord(operation, 14)) failed = true;
    }
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}
    void ShowMessage(std::u16string_view key) override { lastMessage = key; }
    void BeginJournalBatch() override { file_.BeginBatch(); }
    void EndJournalBatch() override {
        if (!file_.EndBatch()) failed = true;
    }

    bool failed = false;
    std::u16string lastMessage;

private:
    ProtocolFile file_;
};

void BM_ReplaceAll(benchmark::State& state) {
    char folder[] = "/tmp/velmora-replace-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so the template has to be a writable
    // array.
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string journalPath = std::string(folder) + "/session.log";
    const LOGFONTW font = MakeLogFont(u"Times New Roman", -16);
    int ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto layout = std::make_unique<Editor::Layout>(nullptr, nullptr, 0, 0);
        layout->Reset(&font, 0, &font, 0x800000);
        benchdoc::FillPagedDocument(*layout, static_cast<int>(state.range(0)));
        benchdoc::PlantWord(*layout, kWord);
        // Each object is declared after those it is given, so at the end of the pass the search is
        // destroyed first and the layout last.
        OperationHistory history;
        Journal journal(journalPath);
        RecordedEdits edits(*layout, history, journal);
        Editor::Text findText(nullptr, &layout->GetNotation(), 0, 0);
        Editor::Text replaceText(nullptr, &layout->GetNotation(), 0, 0);
        benchdoc::TypeInto(*layout, kWord, findText);
        benchdoc::TypeInto(*layout, u"squid", replaceText);
        FindReplace search(*layout, edits, journal, findText, replaceText);
        state.ResumeTiming();

        search.StartReplaceAll(1, 0);
        for (ticks = 0; search.IsReplaceAllPending() || layout->HasKeptFragment(); ++ticks) {
            if (layout->HasKeptFragment()) edits.InsertKeptFragmentStep();
            search.RunPendingWork();
            // Leaving by break skips the increment, so ticks stays at 100,001 and the check below
            // sees that the limit was passed.
            if (ticks > kTickLimit) break;
        }

        state.PauseTiming();
        // The caret and anchor go back to the start so that the search below begins there; a match
        // still found means that a word was missed.
        layout->SetCaretElement(0);
        layout->SetAnchor(0);
        layout->GetElement(0)->SetCaretToStart();
        if (ticks > kTickLimit || journal.failed || journal.lastMessage != u"EditReplaced" ||
            layout->Find(&findText, 1, 1, 0, 1, "en")) {
            state.SkipWithError("not every match was replaced");
        }
        state.ResumeTiming();
    }
    // rmdir removes only an empty folder, so the journal has to go first.
    unlink(journalPath.c_str());
    rmdir(folder);
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_ReplaceAll)->Arg(kPages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
