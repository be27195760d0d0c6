// What a user waits for when a large foreign document comes in through the editing window: a
// LaTeX file opened (the load worker with its progress dialog, the reader, the first layout of
// the whole document and the first frame composed), and an HTML table pasted from the clipboard
// (the reader, the layout of the pasted part, its insertion as one undoable edit with its
// journal record, and the frame composed after it). The times are the process's CPU time, since
// the load runs on a worker thread. Left out: the file dialog and the system
// clipboard (a clipboard of the benchmark's own hands over the HTML).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "PeakMemory.h"
#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "platform/Utf16.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/EditingSession.h"

namespace {

using benchdoc::BenchWindow;
using benchdoc::Scratch;

// The load format of a LaTeX file.
constexpr int kTeXLoadFormat = 1;

// Prose of about that many bytes with an inline formula every 400, as one paragraph; with a
// paragraph length, a blank line after each stretch of that length instead (at a word's end).
std::string LatexProse(size_t bytes, size_t paragraph = 0) {
    static const char* const kWords[] = {"the",     "ring",    "of",   "integers", "is",
                                         "a",       "field",   "only", "when",     "every",
                                         "nonzero", "element", "has",  "an",       "inverse"};
    std::string text;
    size_t sinceFormula = 0;
    size_t sinceParagraph = 0;
    for (size_t i = 0; text.size() < bytes; ++i) {
        const std::string word = kWords[(i * 7 + i / 15) % std::size(kWords)];
        text += word;
        sinceFormula += word.size();
        sinceParagraph += word.size();
        if (sinceFormula >= 400) {
            text += " $x_{";
            text += std::to_string(i % 100);
            text += "}^{2}+\\frac{1}{n}$";
            sinceFormula = 0;
        }
        if (paragraph != 0 && sinceParagraph >= paragraph) {
            text += "\n\n";
            sinceParagraph = 0;
        } else {
            text += (i % 12 == 11) ? "\n" : " ";
        }
    }
    return text;
}

// A window that reads LaTeX files through a converter of its own.
struct LatexWindow : BenchWindow {
    explicit LatexWindow(const Scratch& scratch)
        : BenchWindow(scratch), converter(HTMLConverter2::FunctionNames{}, false, u"english") {
        editor.SetConverters(nullptr, [this](Editor::Layout& layout, CVFile& file) {
            return converter.ReadTeX(file, layout) == 1;
        });
    }
    HTMLConverter2 converter;
};

// Opens the file as Open does, until the first frame is composed; false when it did not open.
bool OpenAndCompose(LatexWindow& window, const std::u16string& path) {
    if (!window.editor.OpenDocumentFile(path, kTeXLoadFormat) ||
        !window.editor.LoadDocument(path)) {
        return false;
    }
    if (!window.editor.IsDocumentInitialized()) window.editor.InitializeDocument();
    return window.editor.ComposeFrame();
}

// Opens the text, written to a file, in each iteration into an empty document.
void TimeOpen(benchmark::State& state, const std::string& text) {
    Scratch scratch;
    LatexWindow window(scratch);
    const auto file = scratch.folder / "paper.tex";
    std::ofstream(file, std::ios::binary) << text;
    const std::u16string path = Utf8ToUtf16(file.string());
    int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.editor.StartEmptyDocument();
        const benchdoc::PeakMemory memory;
        state.ResumeTiming();
        if (!OpenAndCompose(window, path)) {
            state.SkipWithError("the file did not open");
            break;
        }
        peak = std::max(peak, memory.AddedBytes());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["blocks"] = window.editor.GetLayout().GetCount();
    state.counters["peak MB"] = static_cast<double>(peak) / 1e6;
}

// A LaTeX file of that many bytes: one paragraph (0), or paragraphs of 1,000 bytes (1). The
// two shapes cost the same per byte, and the one-paragraph file of 15 MB, below the reader's
// 16 MiB cap, opens (or is refused) in bounded time and memory.
void BM_OpenLatexProse(benchmark::State& state) {
    TimeOpen(state, LatexProse(static_cast<size_t>(state.range(0)), state.range(1) ? 1000 : 0));
}
BENCHMARK(BM_OpenLatexProse)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Args({15'000'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// A one-paragraph file with that many inline formulas, a few words between them: the time per
// formula stays level.
void BM_OpenLatexInlineFormulas(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) {
        text += "so $a_{";
        text += std::to_string(i % 100);
        text += "}+\\frac{x}{2}$ and ";
    }
    TimeOpen(state, text);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenLatexInlineFormulas)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// --- Paste.

// A clipboard that offers the same HTML every time.
class HtmlClipboard : public ClipboardService {
public:
    explicit HtmlClipboard(std::string html) : html_(html.begin(), html.end()) {}
    bool Put(const ClipboardForms&) override { return true; }
    bool Take(ClipboardForms* forms) override {
        *forms = ClipboardForms{};
        forms->html = html_;
        return true;
    }

private:
    std::vector<uint8_t> html_;
};

// An HTML table of that many cells in rows of 64 (the reader's widest), a short text in each.
std::string HtmlTable(int cells) {
    constexpr int kColumns = 64;
    std::string html = "<html><body><table border=1>";
    for (int cell = 0; cell < cells; ++cell) {
        if (cell % kColumns == 0) html += cell == 0 ? "<tr>" : "</tr><tr>";
        html += "<td>c";
        html += std::to_string(cell);
        html += "</td>";
    }
    html += "</tr></table></body></html>";
    return html;
}

// Pastes the HTML in each iteration into an empty document, until the frame after it is composed.
void TimePaste(benchmark::State& state, const std::string& html) {
    Scratch scratch;
    BenchWindow window(scratch);
    HTMLConverter2 converter(HTMLConverter2::FunctionNames{}, false, u"english");
    InstallConverter(&converter);
    {
        EditingSession session(window.editor, &window.environment,
                               std::make_unique<HtmlClipboard>(html));
        for (auto _ : state) {
            state.PauseTiming();
            window.editor.StartEmptyDocument();
            window.editor.InitializeDocument();
            window.editor.ComposeFrame();
            state.ResumeTiming();
            session.GetClipboard().Paste();
            session.RunPendingWork();
            if (!window.editor.ComposeFrame()) {
                state.SkipWithError("no frame");
                break;
            }
        }
        state.counters["blocks"] = window.editor.GetLayout().GetCount();
    }
    InstallConverter(nullptr);
}

void BM_PasteHtmlTable(benchmark::State& state) {
    TimePaste(state, HtmlTable(static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteHtmlTable)
    ->Arg(3200)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// HTML of about that many bytes: paragraphs of prose with bold and italic words and a MathML
// formula in each.
std::string HtmlProse(size_t bytes) {
    std::string html = "<html><body>";
    for (int i = 0; html.size() < bytes; ++i) {
        html += "<p>The ring of <b>integers</b> is a field only when every <i>nonzero</i> "
                "element has an inverse, as for <math><msup><mi>x</mi><mn>";
        html += std::to_string(i % 10);
        html += "</mn></msup><mo>+</mo><mfrac><mn>1</mn><mi>n</mi></mfrac></math> here.</p>\n";
    }
    html += "</body></html>";
    return html;
}

// Long HTML pasted, as the table above: the time per byte stays level from 100 KB to 1 MB.
void BM_PasteHtmlProse(benchmark::State& state) {
    const std::string html = HtmlProse(static_cast<size_t>(state.range(0)));
    TimePaste(state, html);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(html.size()));
}
BENCHMARK(BM_PasteHtmlProse)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
