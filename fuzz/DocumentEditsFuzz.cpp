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
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/UndoRedoSteps.h"
#include "support/ProbeObject.h"

// Plays an edit script over a whole document the way the editing window drives it: each input
// byte picks a step (its operands follow it), and after every step the document must hold the
// model's invariants. Edits go through the window's recorded-edit protocol, so that undo and
// redo can follow them: typing (plain, into an active formula), Enter, Backspace and Delete (at
// paragraph, object, table and selection boundaries alike), character and paragraph formats,
// alignments, formulas and formula elements, pictures, numbered formulas and captioned
// pictures (typed into, given pictures, removed), tables and the table commands, copy and
// paste (kept for the pending-work step over a selection). Edits the window does not record
// (coloured typing, tables made outside the layout) end what undo can reach, as a new document
// does. Further steps: caret moves, selections, clicks, page moves, drawing, a layout pass with
// the fake script engine in a recording context, a keyboard language change, and a save and
// reload. At the end the document is saved, read back and saved again to the same bytes.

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

struct Fonts {
    LOGFONTW text = MakeLogFont(u"Arial", -16);
    LOGFONTW formula = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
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

// The window around the edits: nothing to journal or paint here.
class Window : public EditObserver {
public:
    void JournalOperation(EditorOperation&) override {}
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}
};

// An edit the window does not record: undo can no longer reach back past it.
void Forget(OperationHistory& history) {
    history.ClearDone();
    history.ClearUndone();
}

// A command carried out as the executor carries it out, then recorded.
void DoRecorded(Layout& root, RecordedEdits& edits, std::unique_ptr<EditorOperation> record) {
    record->CaptureCursorBefore(&root);
    root.DoOperation(record.get());
    edits.Record(std::move(record));
}

std::vector<uint8_t> Save(Layout& layout, int withCache) {
    MemoryStream stream;
    RecordWriter writer(stream);
    const Editor::PageSetup page;
    if (!layout.Save(writer, u"fuzz", 14, &page, withCache)) std::abort();
    return stream.TakeData();
}

bool Load(Layout& layout, const std::vector<uint8_t>& bytes) {
    MemoryStream stream(bytes.data(), bytes.size());
    RecordReader reader(stream);
    Editor::PageSetup page;
    int flag = 0;
    return layout.Load(reader, u"", &flag, 14, &page) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
    static FixedKeyboardService keyboard;
    static const bool registered = (documenttest::RegisterProbeObjectClasses(), true);
    (void)registered;
    keyboard.SetPrimaryLanguage(KeyboardService::kEnglish);
    SetKeyboardService(&keyboard);

    Script script(data, size);
    const int setup = script.Next();
    const Fonts fonts;
    auto root = std::make_unique<Layout>(nullptr, nullptr, setup & 1, (setup >> 1) & 1);
    root->Reset(&fonts.text, 0, &fonts.formula, 0x800000);
    root->SetScale((setup & 4) ? 1.0 : 26.0);
    root->SetWidth((setup & 8) ? 400 : 16000, 1);
    if (setup & 16) root->SetPageMetrics(300, 10, 20, 20);
    RecordingDeviceContext dc;
    OperationHistory history;
    Window window;
    auto editing = std::make_unique<RecordedEdits>(*root, history, window);
    auto undoRedo = std::make_unique<UndoRedoSteps>(*root, history, window);
    std::unique_ptr<Layout> clipboard;

    for (int step = 0; step < kMaxSteps && !script.AtEnd(); ++step) {
        const int op = script.Pick(32);
        const int arg = script.Next();
        const bool full = root->GetSymbolCount() >= kMaxSymbols;
        RecordedEdits& edits = *editing;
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
                        if (root->GetActiveObject()) edits.DeleteActiveObject();
                        break;
                }
                break;
            case 5: {
                LOGFONTW font =
                    MakeLogFont((arg & 1) ? u"Courier New" : u"Arial", -(4 + (arg >> 1) % 40),
                                (arg & 2) ? FW_BOLD : FW_NORMAL, (arg & 4) != 0);
                const COLORREF color = static_cast<COLORREF>(arg) * 0x010203u;
                const int mask = script.Next() | (script.Next() << 8);
                DoRecorded(*root, edits,
                           std::make_unique<ChangeFontOperation>(font, color, (arg >> 4) & 1,
                                                                 (arg >> 5) & 1, mask));
                break;
            }
            case 6: {
                static constexpr float kSpacings[] = {1.0f, 1.5f, 2.0f, 0.0f, -1.0f, 1e30f};
                const int left = script.Next() * 40 - 400;
                const int right = script.Next() * 40 - 400;
                DoRecorded(*root, edits,
                           std::make_unique<ChangeParDataOperation>(
                               kSpacings[arg % std::size(kSpacings)], left, right));
                break;
            }
            case 7: {
                if (full) break;
                auto record = std::make_unique<CreateObjectOperation>(1, u"", u"", u"", 0, 0);
                record->CaptureCursorBefore(root.get());
                root->InsertFormula(arg & 1, record.get());
                edits.Record(std::move(record));
                break;
            }
            case 8: {
                if (full) break;
                MEObjectParameter element(ElementType::kFirst +
                                          arg % (ElementType::kLast - ElementType::kFirst + 1));
                element.Rows = 1 + script.Pick(3);
                element.Columns = 1 + script.Pick(3);
                auto record = std::make_unique<InsertMEObjectOperation>(element);
                record->CaptureCursorBefore(root.get());
                root->InsertMEObject(element, record.get());
                edits.Record(std::move(record));
                break;
            }
            case 9: {
                const int columns = 1 + arg % 4;
                const int rows = 1 + (arg >> 2) % 4;
                if (full) break;
                switch (arg >> 6) {
                    case 0: {
                        // The insert command: the table's paragraph deletes its own selection.
                        if (root->HasSelection(1)) break;
                        auto record = std::make_unique<CreateTableOperation>(columns, rows);
                        record->CaptureCursorBefore(root.get());
                        Editor::FragmentInsertParams params;
                        params.deleteBlockSelection = 1;
                        root->InsertTable(columns, rows, 4000 * columns, (arg >> 4) & 1, params);
                        edits.Record(std::move(record));
                        break;
                    }
                    case 1:
                        root->SplitAndInsertTable(columns, rows, 4000 * columns, (arg >> 4) & 1,
                                                  {});
                        Forget(history);
                        break;
                    case 2:
                        root->InsertTableObject(MakeTable(*root, columns, rows, arg & 0x10),
                                                (arg >> 4) & 1, nullptr);
                        Forget(history);
                        break;
                    default:
                        root->SplitAndInsertTableObject(MakeTable(*root, columns, rows, arg & 0x10),
                                                        (arg >> 4) & 1, nullptr);
                        Forget(history);
                        break;
                }
                break;
            }
            case 10:
            case 20:
                // Table structure commands (0 to 5) and alignments (6 to 8).
                DoRecorded(*root, edits,
                           std::make_unique<DoOptionOperation>(op == 10 ? arg % 9 : 6 + arg % 3));
                break;
            case 11:
                clipboard = root->MakeFragment();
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
                edits.InsertKeptFragmentStep();
                undoRedo->RunPendingSteps();
                break;
            case 14:
                root->MoveCaretLeft(arg & 1, (arg >> 1) & 1);
                break;
            case 15:
                root->MoveCaretRight(arg & 1, (arg >> 1) & 1, (arg >> 2) & 1);
                break;
            case 16:
                switch (arg % 8) {
                    case 6:
                        root->MoveCaretHome((arg >> 3) & 1, (arg >> 4) & 1, (arg >> 5) & 1);
                        break;
                    case 7:
                        root->MoveCaretEnd((arg >> 3) & 1, (arg >> 4) & 1, (arg >> 5) & 1);
                        break;
                    case 0:
                        root->MoveCaretToParagraphStart();
                        break;
                    case 1:
                        root->MoveCaretToParagraphEnd();
                        break;
                    case 2:
                        root->SetCaretToStart();
                        break;
                    case 3:
                        root->SetCaretToEnd();
                        break;
                    case 4:
                        root->MoveToStart((arg >> 3) & 1);
                        break;
                    default:
                        root->MoveToEnd((arg >> 3) & 1);
                        break;
                }
                break;
            case 17:
                switch (arg % 5) {
                    case 0:
                        edits.SelectAll();
                        break;
                    case 1:
                        root->CollapseSelection();
                        break;
                    case 2:
                        root->JoinSelectionAcrossBlocks();
                        break;
                    case 3:
                        root->SwapCaretAndAnchor();
                        break;
                    default:
                        root->MoveCaretToEnd((arg >> 3) & 1);
                        break;
                }
                break;
            case 18:
                root->Recalc(&dc, 0, 0, arg & 1);
                break;
            case 19:
                if (!full) {
                    root->TypeCharWithColor(kTyped[arg % std::size(kTyped)], (arg >> 5) & 1, 0,
                                            static_cast<COLORREF>(arg) * 0x030201u, nullptr,
                                            nullptr);
                    Forget(history);
                }
                break;
            case 21:
                switch (arg % 3) {
                    case 0:
                        root->StepToPreviousElement();
                        break;
                    case 1:
                        root->StepToNextElement();
                        break;
                    default:
                        root->FindNextFormula((arg >> 2) & 1, (arg >> 3) & 1);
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
                // A picture, inserted from a copy as the picture commands do: a selection is
                // deleted first.
                if (full) break;
                if (root->HasSelection(1)) edits.DeleteRange(false);
                auto record = std::make_unique<CreateObjectOperation>(Editor::kImageObject, u"",
                                                                      u"", u"", 0, 0);
                const documenttest::ProbeObject picture(Editor::kImageObject, 4 + arg, 15, 5);
                record->SetObject(&picture, 0);
                record->CaptureCursorBefore(root.get());
                root->InsertObject(picture.Clone(nullptr), record.get());
                edits.Record(std::move(record));
                break;
            }
            case 24: {
                // A paint of the document, whole or cut short by the budget.
                Layout::DrawProgress progress;
                const int budget = (arg & 1) ? 1 << 30 : 1 + arg;
                root->Draw(&dc, root->GetX(), root->GetY(), budget, (arg & 2) ? 1 << 30 : 200,
                           (arg >> 2) & 1, 0, 0, &progress, 0, nullptr);
                break;
            }
            case 25: {
                // A click, or a drag to a point with extend.
                int handled = 0;
                const int x = script.Next() * 4 - 40;
                const int y = script.Next() * 8 - 40;
                root->HitTest(&dc, x, y, arg & 1, (arg >> 1) & 1, &handled);
                break;
            }
            case 26:
                switch (arg % 5) {
                    case 0:
                        root->MoveCaretUp(&dc, (arg >> 3) & 1);
                        break;
                    case 1:
                        root->MoveCaretDown(&dc, (arg >> 3) & 1);
                        break;
                    case 2:
                        root->PageUp(&dc, 1 + (arg >> 3) * 40, (arg >> 2) & 1, 0);
                        break;
                    case 3:
                        root->PageDown(&dc, 1 + (arg >> 3) * 40, (arg >> 2) & 1, 0);
                        break;
                    default:
                        root->MoveCaretToPage(&dc, arg >> 3, (arg >> 2) & 1);
                        break;
                }
                break;
            case 27:
                undoRedo->RequestUndo();
                break;
            case 28:
                undoRedo->RequestRedo();
                break;
            case 29: {
                // Saved and opened again: a new document, with or without its layout cache.
                const std::vector<uint8_t> bytes = Save(*root, arg & 1);
                auto reopened =
                    std::make_unique<Layout>(nullptr, nullptr, setup & 1, (setup >> 1) & 1);
                if (!Load(*reopened, bytes)) std::abort();
                Forget(history);
                root = std::move(reopened);
                editing = std::make_unique<RecordedEdits>(*root, history, window);
                undoRedo = std::make_unique<UndoRedoSteps>(*root, history, window);
                break;
            }
            case 31: {
                // A numbered formula (number right or left) or a captioned picture (caption
                // above or below), made as the insertion commands make them; inside an active
                // captioned object a numbered formula goes into its caption.
                if (full) break;
                if (root->HasSelection(1)) edits.DeleteRange(false);
                const int kind = (arg & 2) ? Editor::kScribedImageObject
                                           : Editor::kScribedFormulaObject;
                DoRecorded(*root, edits,
                           std::make_unique<CreateObjectOperation>(kind, u"", u"", u"", arg & 1,
                                                                   arg & 1));
                break;
            }
            default: {
                // The queries the menus and the toolbar ask after every step.
                LOGFONTW font;
                COLORREF color = 0;
                int mask = 0, alignment = 0, left = 0, right = 0;
                float spacing = 0;
                root->GetCharFormat(&font, &color, &mask, arg & 1, (arg >> 1) & 1);
                root->GetParagraphFormat(&alignment, &spacing, &left, &right);
                root->HasSelection(arg & 1);
                root->IsTableCommandEnabled(arg % 9);
                root->CanAppendRow();
                root->CanRemoveColumn();
                root->GetObjectCount();
                root->GetMaxFormulaWidth();
                break;
            }
        }
        Check(*root, step, op);
    }

    // What is saved reads back, and saves again to the same bytes.
    const std::vector<uint8_t> first = Save(*root, 0);
    Layout again(nullptr, nullptr, setup & 1, (setup >> 1) & 1);
    if (!Load(again, first)) std::abort();
    Check(again, kMaxSteps, -1);
    const std::vector<uint8_t> second = Save(again, 0);
    if (second != first) {
        const auto [at, unused] =
            std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        std::fprintf(stderr, "the document read back saves to other bytes: %zu and %zu, from %td\n",
                     first.size(), second.size(), at - first.begin());
        std::abort();
    }
    return 0;
}
