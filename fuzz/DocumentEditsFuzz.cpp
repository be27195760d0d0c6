#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/record/PageSetup.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/MEObjectParameter.h"
#include "platform/KeyboardService.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "EditOracle.h"
#include "EditedDocument.h"
#include "shell/commands/InsertEnabling.h"
#include "shell/commands/TableCommand.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"

// Plays an edit script over a whole document the way the editing window drives it: each input
// byte picks a step (its operands follow it), and after every step the document must hold the
// model's invariants. Edits go through the window's recorded edits and commands, so that undo,
// redo and the journal follow them: typing (plain, into an active formula), Enter, Backspace and
// Delete (at paragraph, object, table and selection boundaries alike), character and paragraph
// formats, alignments, formulas and formula elements, pictures, numbered formulas and captioned
// pictures (typed into, given pictures, captions added and removed), tables and the table
// commands, copy and paste (kept for the pending-work step over a selection), cut and paste
// back, undo and redo. Further steps: caret moves, selections, clicks, page moves, drawing, a
// layout pass with the fake script engine in a recording context, a keyboard language change,
// and a save and reopen. The oracle (EditOracle.h) checks undo, redo, cut and the journal's
// replay against the native bytes as the script goes and at its end; at the end the document
// is also saved, read back and saved again to the same bytes.
//
// Steps the window never records stay out of the oracle's reach: typing with a colour (only the
// find dialog's fields do it) and tables made outside the layout's insertion (as importers make
// them). After one of them, or after any step that changed the document without a record, the
// document is saved and opened again, which starts a new history and journal.

namespace {

using Editor::Layout;
using Editor::LayoutElement;
using Editor::Table;

constexpr int kMaxSteps = 160;
constexpr int kMaxSymbols = 4000;

// Characters with a part to play: plain letters, spaces and hyphens (line breaks), the fake
// engine's right-to-left letters, its ligature, combining mark, three-glyph and failing
// characters, a tab, the paragraph end and the object placeholder as typed characters.
constexpr char16_t kTyped[] = {u'a',
                               u'b',
                               u' ',
                               u'-',
                               u'f',
                               u'i',
                               u'A',
                               u'B',
                               u'1',
                               0x0301,
                               0x05D0,
                               0x0627,
                               0x2E3B,
                               ScriptFakeEngine::kNotInFont,
                               ScriptFakeEngine::kFailing,
                               u'\t',
                               u'(',
                               u'x',
                               u'c',
                               u'd',
                               u'y'};

class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    int Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A value in [0, n).
    int Pick(int n) { return Next() % n; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void Check(const Layout& root, int step, int op) {
    const std::string fault = Editor::CheckLayoutInvariants(root);
    if (fault.empty()) return;
    std::fprintf(stderr, "invariant broken after step %d (op %d): %s\n", step, op, fault.c_str());
    std::abort();
}

// A table of columns x rows with empty cells, made outside the layout as importers make it.
std::unique_ptr<Table> MakeTable(Layout& root, int columns, int rows, int autoFit) {
    auto table = std::make_unique<Table>(&root, &root.GetNotation(), root.IsRightToLeft(),
                                         root.GetSwitchKeyboardForFormulas(), autoFit);
    table->BuildGrid(columns, rows);
    return table;
}

// The insert commands the script runs, by their menu ids.
constexpr int kInsertFormula = 40019;
constexpr int kInsertImage = 40020;
constexpr int kInsertTable = 40023;
constexpr int kNumberedFormula = 41420;

// Whether the Insert menu offers the command where the caret stands: the script inserts only
// what a user can.
bool Offered(Layout& root, int command) {
    InsertContext context;
    const Editor::ExtObject* active = root.GetActiveObject();
    context.activeType = active ? active->GetType() : 0;
    context.caretInTable = IsCaretInTable(root);
    return InsertCommandStateOf(command, context).enabled;
}

// The queries the menus and the toolbar ask after every step.
void Query(Layout& root, int arg) {
    LOGFONTW font;
    COLORREF color = 0;
    int mask = 0, alignment = 0, left = 0, right = 0;
    float spacing = 0;
    root.GetCharFormat(&font, &color, &mask, arg & 1, (arg >> 1) & 1);
    root.GetParagraphFormat(&alignment, &spacing, &left, &right);
    root.HasSelection(arg & 1);
    root.IsTableCommandEnabled(arg % 9);
    root.CanAppendRow();
    root.CanRemoveColumn();
    root.GetObjectCount();
    root.GetMaxFormulaWidth();
}

// Stats of the oracle for a long run, printed when it ends.
void PrintTotalsAtExit() {
    if (!std::getenv("VELMORA_FUZZ_TOTALS")) return;
    std::atexit([] {
        const EditOracle::Totals& t = EditOracle::RunTotals();
        std::fprintf(stderr,
                     "document_edits: %llu scripts, %llu groups undone and redone, %llu cuts "
                     "pasted back, %llu replays of %llu records, %llu findings left open\n",
                     static_cast<unsigned long long>(t.scripts),
                     static_cast<unsigned long long>(t.groups),
                     static_cast<unsigned long long>(t.cuts),
                     static_cast<unsigned long long>(t.replays),
                     static_cast<unsigned long long>(t.replayedRecords),
                     static_cast<unsigned long long>(t.leftOpen));
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
    static FixedKeyboardService keyboard;
    static const bool registered =
        (documenttest::RegisterProbeObjectClasses(), PrintTotalsAtExit(), true);
    (void)registered;
    keyboard.SetPrimaryLanguage(KeyboardService::kEnglish);
    SetKeyboardService(&keyboard);

    // Each step and the document after it, for reading a failing script.
    static const bool trace = std::getenv("VELMORA_FUZZ_TRACE") != nullptr;
    Script script(data, size);
    const int setup = script.Next();
    DocumentSetup made;
    made.rightToLeft = setup & 1;
    made.switchKeyboardForFormulas = (setup >> 1) & 1;
    made.scale = (setup & 4) ? 1.0 : 26.0;
    made.width = (setup & 8) ? 400 : 16000;
    made.paged = (setup & 16) != 0;
    RecordingDeviceContext dc;
    EditOracle oracle(dc);
    // The journal starts from a document as the window opens it.
    std::unique_ptr<EditedDocument> document = EditedDocument(made, dc).Reopened(0);
    if (!document) std::abort();
    oracle.Start(*document);
    // An edit the window does not record: the document is saved and opened again.
    const auto reopen = [&](int withCache) {
        document = document->Reopened(withCache);
        if (!document) std::abort();
        oracle.Start(*document);
    };
    std::unique_ptr<Layout> clipboard;

    for (int step = 0; step < kMaxSteps && !script.AtEnd(); ++step) {
        const int op = script.Pick(32);
        const int arg = script.Next();
        Layout& root = document->Root();
        RecordedEdits& edits = document->edits;
        const bool full = root.GetSymbolCount() >= kMaxSymbols;
        switch (op) {
            case 0:
            case 1:
                if (!full)
                    edits.TypeChar(kTyped[arg % std::size(kTyped)], (arg >> 5) & 1, 0, arg >> 7);
                break;
            case 2:
                if (!full) edits.TypeEnter(arg & 1);
                break;
            case 3:
                edits.TypeBackspace(arg & 1);
                break;
            case 4:
                switch (arg % 3) {
                    case 0:
                        edits.DeleteRange((arg >> 2) & 1);
                        break;
                    case 1:
                        edits.DeleteSelection();
                        break;
                    default:
                        if (root.GetActiveObject()) edits.DeleteActiveObject();
                        break;
                }
                break;
            case 5: {
                LOGFONTW font =
                    MakeLogFont((arg & 1) ? u"Courier New" : u"Arial", -(4 + (arg >> 1) % 40),
                                (arg & 2) ? FW_BOLD : FW_NORMAL, (arg & 4) != 0);
                const COLORREF color = static_cast<COLORREF>(arg) * 0x010203u;
                const int mask = script.Next() | (script.Next() << 8);
                document->formats.ChangeFont(font, color, mask, (arg >> 4) & 1, (arg >> 5) & 1,
                                             true);
                break;
            }
            case 6: {
                static constexpr float kSpacings[] = {1.0f, 1.5f, 2.0f, 0.0f, -1.0f, 1e30f};
                const int left = script.Next() * 40 - 400;
                const int right = script.Next() * 40 - 400;
                document->formats.ChangeParagraphData(kSpacings[arg % std::size(kSpacings)], left,
                                                      right, true);
                break;
            }
            case 7:
                // A formula, or a numbered one with its number on the left or the right (the
                // selected text becomes its content).
                if (!full && Offered(root, (arg & 2) ? kNumberedFormula : kInsertFormula)) {
                    document->inserts.InsertFormulaObject((arg & 2) != 0, arg & 1, true);
                }
                break;
            case 8: {
                if (full) break;
                MEObjectParameter element(ElementType::kFirst +
                                          arg % (ElementType::kLast - ElementType::kFirst + 1));
                element.Rows = 1 + script.Pick(3);
                element.Columns = 1 + script.Pick(3);
                document->inserts.InsertElement(element, true);
                break;
            }
            case 9: {
                const int columns = 1 + arg % 4;
                const int rows = 1 + (arg >> 2) % 4;
                if (full) break;
                switch (arg >> 6) {
                    case 0:
                        // The insert command, over a selection too.
                        if (!Offered(root, kInsertTable)) break;
                        document->tableColumns = columns;
                        document->tableRows = rows;
                        document->inserts.InsertTable();
                        break;
                    case 1:
                        root.SplitAndInsertTable(columns, rows, 4000 * columns, (arg >> 4) & 1, {});
                        reopen(0);
                        break;
                    case 2:
                        root.InsertTableObject(MakeTable(root, columns, rows, arg & 0x10),
                                               (arg >> 4) & 1, nullptr);
                        reopen(0);
                        break;
                    default:
                        root.SplitAndInsertTableObject(MakeTable(root, columns, rows, arg & 0x10),
                                                       (arg >> 4) & 1, nullptr);
                        reopen(0);
                        break;
                }
                break;
            }
            case 10:
            case 20:
                // Table structure commands (0 to 5) and alignments (6 to 8).
                RunTableCommand(root, edits, op == 10 ? arg % 9 : 6 + arg % 3);
                break;
            case 11:
                clipboard = root.MakeFragment();
                edits.CopySelectionTo(*clipboard);
                break;
            case 12: {
                if (!clipboard || full) break;
                Editor::FragmentInsertParams paste;
                paste.fragment = clipboard.get();
                paste.deleteBlockSelection = (arg & 4) == 0;
                paste.formulaInsertFlag = (arg >> 3) & 1;
                edits.InsertFragment(paste, arg & 1);
                break;
            }
            case 13:
                // The window's pending-work step.
                document->Tick();
                break;
            case 14:
                root.MoveCaretLeft(arg & 1, (arg >> 1) & 1);
                break;
            case 15:
                root.MoveCaretRight(arg & 1, (arg >> 1) & 1, (arg >> 2) & 1);
                break;
            case 16:
                switch (arg % 8) {
                    case 6:
                        root.MoveCaretHome((arg >> 3) & 1, (arg >> 4) & 1, (arg >> 5) & 1);
                        break;
                    case 7:
                        root.MoveCaretEnd((arg >> 3) & 1, (arg >> 4) & 1, (arg >> 5) & 1);
                        break;
                    case 0:
                        root.MoveCaretToParagraphStart();
                        break;
                    case 1:
                        root.MoveCaretToParagraphEnd();
                        break;
                    case 2:
                        root.SetCaretToStart();
                        break;
                    case 3:
                        root.SetCaretToEnd();
                        break;
                    case 4:
                        root.MoveToStart((arg >> 3) & 1);
                        break;
                    default:
                        root.MoveToEnd((arg >> 3) & 1);
                        break;
                }
                break;
            case 17:
                switch (arg % 6) {
                    case 0:
                        edits.SelectAll();
                        break;
                    case 1:
                        root.CollapseSelection();
                        break;
                    case 2:
                        root.JoinSelectionAcrossBlocks();
                        break;
                    case 3:
                        root.SwapCaretAndAnchor();
                        break;
                    case 4:
                        // A double click: the object at the caret selected.
                        root.SelectObjectAtCaret();
                        break;
                    default:
                        root.MoveCaretToEnd((arg >> 3) & 1);
                        break;
                }
                break;
            case 18:
                root.Recalc(&dc, 0, 0, arg & 1);
                break;
            case 19:
                if (!full) {
                    root.TypeCharWithColor(kTyped[arg % std::size(kTyped)], (arg >> 5) & 1, 0,
                                           static_cast<COLORREF>(arg) * 0x030201u, nullptr,
                                           nullptr);
                    reopen(0);
                }
                break;
            case 21:
                switch (arg % 3) {
                    case 0:
                        root.StepToPreviousElement();
                        break;
                    case 1:
                        root.StepToNextElement();
                        break;
                    default:
                        root.FindNextFormula((arg >> 2) & 1, (arg >> 3) & 1);
                        break;
                }
                break;
            case 22: {
                static constexpr int kLanguages[] = {
                    KeyboardService::kEnglish, KeyboardService::kHebrew, KeyboardService::kArabic,
                    KeyboardService::kThai};
                keyboard.SetPrimaryLanguage(kLanguages[arg % 4]);
                break;
            }
            case 23: {
                // A picture, as the picture command inserts it once the file has been read: a
                // selection is deleted first, and the record holds a copy of the picture.
                if (full || !Offered(root, kInsertImage)) break;
                const bool boundary = (arg >> 7) & 1;
                if (root.HasSelection(1)) {
                    edits.DeleteRange(boundary);
                } else if (boundary) {
                    edits.PushUndoBoundary();
                }
                auto record = std::make_unique<CreateObjectOperation>(Editor::kImageObject, u"",
                                                                      u"", u"", 0, 0);
                const documenttest::ProbeObject picture(Editor::kImageObject, 4 + (arg & 0x3F),
                                                        15, 5);
                record->SetObject(&picture, 0);
                record->CaptureCursorBefore(&root);
                root.InsertObject(picture.Clone(nullptr), record.get());
                edits.Record(std::move(record));
                break;
            }
            case 24: {
                // A paint of the document, whole or cut short by the budget.
                Layout::DrawProgress progress;
                const int budget = (arg & 1) ? 1 << 30 : 1 + arg;
                root.Draw(&dc, root.GetX(), root.GetY(), budget, (arg & 2) ? 1 << 30 : 200,
                          (arg >> 2) & 1, 0, 0, &progress, 0, nullptr);
                break;
            }
            case 25: {
                // A click, or a drag to a point with extend.
                int handled = 0;
                const int x = script.Next() * 4 - 40;
                const int y = script.Next() * 8 - 40;
                root.HitTest(&dc, x, y, arg & 1, (arg >> 1) & 1, &handled);
                break;
            }
            case 26:
                switch (arg % 5) {
                    case 0:
                        root.MoveCaretUp(&dc, (arg >> 3) & 1);
                        break;
                    case 1:
                        root.MoveCaretDown(&dc, (arg >> 3) & 1);
                        break;
                    case 2:
                        root.PageUp(&dc, 1 + (arg >> 3) * 40, (arg >> 2) & 1, 0);
                        break;
                    case 3:
                        root.PageDown(&dc, 1 + (arg >> 3) * 40, (arg >> 2) & 1, 0);
                        break;
                    default:
                        root.MoveCaretToPage(&dc, arg >> 3, (arg >> 2) & 1);
                        break;
                }
                break;
            case 27:
                document->undoRedo.RequestUndo();
                break;
            case 28:
                document->undoRedo.RequestRedo();
                break;
            case 29:
                // Saved and opened again, with or without its layout cache.
                if (!document->Settle()) std::abort();
                reopen(arg & 1);
                break;
            case 30:
                // Without a selection, Shift+Left pressed a few times makes one.
                for (int i = 0; i <= arg % 4 && !root.HasSelection(1); ++i) {
                    root.MoveCaretLeft(1, 0);
                }
                oracle.CutAndPasteBack(*document, step);
                break;
            default:
                // A numbered formula (number right or left), a captioned picture (caption above
                // or below), a caption added to the active picture or removed from it; inside an
                // active captioned object a numbered formula goes into its caption.
                if (full) break;
                switch ((arg >> 1) % 4) {
                    case 0:
                        if (Offered(root, kNumberedFormula)) {
                            document->inserts.InsertFormulaObject(true, arg & 1, true);
                        }
                        break;
                    case 1:
                        if (!Offered(root, kInsertImage)) break;
                        if (root.HasSelection(1)) edits.DeleteRange(false);
                        edits.DoAndRecord(std::make_unique<CreateObjectOperation>(
                            Editor::kScribedImageObject, u"", u"", u"", 0, arg & 1));
                        break;
                    case 2:
                        document->inserts.AddScribeToImage(arg & 1);
                        break;
                    default:
                        document->inserts.RemoveScribeFromImage();
                        break;
                }
                break;
        }
        Check(document->Root(), step, op);
        if (trace) {
            const auto* first = dynamic_cast<const Editor::Text*>(document->Root().GetElement(0));
            std::fprintf(stderr, "step %d op %d arg %d: %s {%s / %s}%s\n", step, op, arg,
                         documenttest::PrintLayout(document->Root()).c_str(),
                         first ? documenttest::PrintRuns(*first).c_str() : "",
                         first ? documenttest::PrintParagraphs(*first).c_str() : "",
                         first && first->HasPendingFormat() ? " pending" : "");
        }
        // The queries the menus and the toolbar ask after every step.
        Query(document->Root(), arg);
        if (!oracle.AfterStep(*document, step)) reopen(0);
    }
    oracle.AtEnd(*document);

    // What is saved reads back, and saves again to the same bytes.
    const std::vector<uint8_t> first = SaveLayout(document->Root(), 0);
    Layout again(nullptr, nullptr, made.rightToLeft, made.switchKeyboardForFormulas);
    if (!LoadLayout(again, first)) std::abort();
    Check(again, kMaxSteps, -1);
    const std::vector<uint8_t> second = SaveLayout(again, 0);
    if (second != first) {
        const auto [at, unused] =
            std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        std::fprintf(stderr, "the document read back saves to other bytes: %zu and %zu, from %td\n",
                     first.size(), second.size(), at - first.begin());
        std::abort();
    }
    return 0;
}
