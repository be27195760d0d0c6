#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/EditorOperation.h"
#include "document/ExtObject.h"
#include "document/Layout.h"
#include "document/LayoutInvariants.h"
#include "document/Table.h"
#include "document/Text.h"
#include "formula/ElementType.h"
#include "formula/MEObjectParameter.h"
#include "platform/KeyboardService.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"

// Plays an edit script over a whole document through the root layout, the way the editing
// window drives it: each input byte picks a step (its operands follow it), and after every step
// the document must hold the model's invariants. A step is typing (plain, coloured, into an
// active formula), Enter, Backspace and forward Delete (at paragraph, object, table and selection
// boundaries alike), character and paragraph formats, formulas and formula elements, tables and
// the table commands, copy into a clipboard fragment and paste of it (owned, borrowed, kept for
// the pending-work step), caret moves and selections across blocks, a keyboard language change,
// or a layout pass with the fake script engine in a recording context.
//
// Not reached yet, because the model does not build it yet (those calls end the program):
// - save-load-save comparison of the whole document at the end of a script, and undo and redo
//   of the steps: they join the script once the paragraph and table records and the undo
//   executor are complete (every step runs without a recording operation for now);
// - pasting into an active formula (a paste or a table insertion, which pastes the new table,
//   is left out while one is active);
// - captioned formulas and pictures, and deletion of an active captioned object; plain pictures
//   are not inserted either (an insertion reads a picture file).
// Drawing, clicks (hit testing), caret up and down and page moves are built but not played yet:
// they are the next steps to add, with the recording context and the fake engine as here.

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

// Pasting into an active formula is not built yet: the paragraph block at the caret, in the
// innermost cell, must have no active object that would take a paste.
bool PastesIntoFormula(const Layout& root) {
    const Layout* layout = &root;
    for (;;) {
        const LayoutElement* block = layout->GetElement(layout->GetCaretElement());
        if (block->GetType() == Editor::kTableBlock) {
            const auto* table = static_cast<const Table*>(block);
            layout = table->GetCellAt(table->GetCaret());
            continue;
        }
        Editor::ExtObject* active = const_cast<LayoutElement*>(block)->GetActiveObject();
        return active && active->IsEditable();
    }
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
    static FixedKeyboardService keyboard;
    keyboard.SetPrimaryLanguage(KeyboardService::kEnglish);
    SetKeyboardService(&keyboard);

    Script script(data, size);
    const int setup = script.Next();
    const Fonts fonts;
    auto root = std::make_unique<Layout>(nullptr, nullptr, setup & 1, (setup >> 1) & 1);
    root->Reset(&fonts.text, 0, &fonts.formula, 0x800000);
    root->SetScale((setup & 4) ? 1.0 : 26.0);
    root->SetWidth((setup & 8) ? 400 : 16000, 1);
    RecordingDeviceContext dc;
    std::unique_ptr<Layout> clipboard;
    std::unique_ptr<Layout> removed = root->MakeFragment();

    for (int step = 0; step < kMaxSteps && !script.AtEnd(); ++step) {
        const int op = script.Pick(24);
        const int arg = script.Next();
        switch (op) {
            case 0:
            case 1:
                if (root->GetSymbolCount() < kMaxSymbols) {
                    root->TypeChar(kTyped[arg % std::size(kTyped)], (arg >> 5) & 1, 0,
                                   (arg >> 6) & 1, nullptr, nullptr);
                }
                break;
            case 2: {
                int handled = 0;
                if (root->GetSymbolCount() < kMaxSymbols)
                    root->NewParagraph(&handled, arg & 1, nullptr);
                break;
            }
            case 3:
                root->Backspace(nullptr, (arg & 1) ? removed.get() : nullptr);
                break;
            case 4:
                root->Delete(nullptr, (arg & 1) ? removed.get() : nullptr);
                break;
            case 5: {
                LOGFONTW font =
                    MakeLogFont((arg & 1) ? u"Courier New" : u"Arial", -(4 + (arg >> 1) % 40),
                                (arg & 2) ? FW_BOLD : FW_NORMAL, (arg & 4) != 0);
                const COLORREF color = static_cast<COLORREF>(arg) * 0x010203u;
                const int mask = script.Next() | (script.Next() << 8);
                root->SetCharFormat(&font, (arg & 8) ? &color : nullptr, mask, (arg >> 4) & 1,
                                    (arg >> 5) & 1, nullptr);
                break;
            }
            case 6: {
                static constexpr float kSpacings[] = {1.0f, 1.5f, 2.0f, 0.0f, -1.0f, 1e30f};
                const int left = script.Next() * 40 - 400;
                const int right = script.Next() * 40 - 400;
                root->SetParagraphFormat(kSpacings[arg % std::size(kSpacings)], left, right,
                                         nullptr);
                break;
            }
            case 7:
                if (root->GetSymbolCount() < kMaxSymbols) root->InsertFormula(arg & 1, nullptr);
                break;
            case 8: {
                MEObjectParameter element(ElementType::kFirst +
                                          arg % (ElementType::kLast - ElementType::kFirst + 1));
                element.Rows = 1 + script.Pick(3);
                element.Columns = 1 + script.Pick(3);
                if (root->GetSymbolCount() < kMaxSymbols) root->InsertMEObject(element, nullptr);
                break;
            }
            case 9: {
                const int columns = 1 + arg % 4;
                const int rows = 1 + (arg >> 2) % 4;
                if (root->GetSymbolCount() >= kMaxSymbols || PastesIntoFormula(*root)) break;
                switch (arg >> 6) {
                    case 0:
                        root->InsertTable(columns, rows, 4000 * columns, (arg >> 4) & 1, {});
                        break;
                    case 1:
                        root->SplitAndInsertTable(columns, rows, 4000 * columns, (arg >> 4) & 1,
                                                  {});
                        break;
                    case 2:
                        root->InsertTableObject(MakeTable(*root, columns, rows, arg & 0x10),
                                                (arg >> 4) & 1, nullptr);
                        break;
                    default:
                        root->SplitAndInsertTableObject(MakeTable(*root, columns, rows, arg & 0x10),
                                                        (arg >> 4) & 1, nullptr);
                        break;
                }
                break;
            }
            case 10:
                root->RunTableCommand(arg % 9, nullptr);
                break;
            case 11:
                clipboard = root->MakeFragment();
                root->CopySelection(clipboard.get(), arg & 1);
                break;
            case 12: {
                if (!clipboard || root->GetSymbolCount() >= kMaxSymbols) break;
                if (PastesIntoFormula(*root)) break;
                Editor::FragmentInsertParams paste;
                paste.removedOut = (arg & 2) ? removed.get() : nullptr;
                paste.deleteBlockSelection = (arg >> 2) & 1;
                paste.formulaInsertFlag = (arg >> 3) & 1;
                if (arg & 1) {
                    std::unique_ptr<Layout> copy = root->MakeFragment();
                    copy->CopyFrom(clipboard.get(), 0);
                    paste.fragment = copy.release();
                    paste.ownsFragment = 1;
                } else {
                    paste.fragment = clipboard.get();
                }
                root->InsertFragment(paste);
                break;
            }
            case 13: {
                if (root->HasKeptFragment() && PastesIntoFormula(*root)) break;
                std::unique_ptr<EditorOperation> handedBack;
                root->InsertKeptFragment((arg & 1) ? &handedBack : nullptr);
                break;
            }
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
                        root->SelectAll();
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
                if (root->GetSymbolCount() < kMaxSymbols) {
                    root->TypeCharWithColor(kTyped[arg % std::size(kTyped)], (arg >> 5) & 1, 0,
                                            static_cast<COLORREF>(arg) * 0x030201u, nullptr,
                                            nullptr);
                }
                break;
            case 20:
                root->SetSelectionAlignment(arg % 3);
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
    return 0;
}
