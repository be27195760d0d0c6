#include <cstdint>
#include <memory>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/record/DocumentLimits.h"
#include "document/record/RecordLimits.h"

// The undo executor: an operation record applied again (redo, and the replay of a journal) or
// reverted on a layout. Applying refreshes the record's snapshots and replaces the content it
// keeps for its reversal; a record whose snapshot no longer fits the document is refused and
// the document left as it is.

namespace Editor {

namespace {

constexpr char16_t kEnter = 13;
// Option codes: 0 to 5 table structure commands, 6 to 8 paragraph alignments.
constexpr int kLastStructureOption = 5;
constexpr int kLastAlignmentOption = 8;
// A dragged column is never narrower (Table::SetColumnWidth refuses less).
constexpr int kSmallestColumnPixels = 10;

// Inserts a fragment the record keeps (it stays with the record) or hands over (owned).
int InsertFragmentOf(Layout& layout, Layout* fragment, int ownsFragment) {
    FragmentInsertParams params;
    params.fragment = fragment;
    params.ownsFragment = ownsFragment;
    return layout.InsertFragment(params);
}

// The selection as it stands, copied into a fragment that the record keeps for undo.
void SaveSelection(Layout& layout, EditorOperation& op) {
    std::unique_ptr<Layout> fragment = layout.MakeFragment();
    layout.CopySelection(fragment.get(), 0);
    op.SetFragment(std::move(fragment));
}

// What select selects, saved as SaveSelection saves it; the caret then goes back where it stood.
void SaveSelected(Layout& layout, EditorOperation& op, void (*select)(Layout&)) {
    NoOperation caret;
    caret.CaptureCursorBefore(&layout);
    select(layout);
    SaveSelection(layout, op);
    caret.RestoreCursorBefore(&layout);
}

void SelectWholeParagraphs(Layout& layout) {
    layout.MoveCaretToSelectionStart();
    layout.MoveCaretToParagraphStart();
    layout.MoveCaretToSelectionEnd();
    layout.MoveCaretToParagraphEnd();
}

void SelectWholeTable(Layout& layout) {
    layout.SelectToTableStart(1);
    layout.MoveCaretToSelectionEnd();
    layout.SelectToTableEnd(1);
}

// The table that holds the caret and the anchor, when they stand in one table of this layout.
bool IsSelectionInOneTable(const Layout& layout) {
    const int index = layout.GetCaretElement();
    return index == layout.GetAnchorElement() && index >= 0 && index < layout.GetCount() &&
           layout.GetElement(index)->GetType() == kTableBlock;
}

// The table at the caret selected whole, from the end of the paragraph before it to the start of
// the paragraph after it (a table always stands between two): a deletion of this selection
// removes the table, and a copy of it holds the table whole.
void SelectCaretTableWhole(Layout& layout) {
    const int index = layout.GetCaretElement();
    layout.GetElement(index - 1)->MoveToEnd(0);
    layout.GetElement(index + 1)->MoveToStart(0);
    layout.SetAnchor(index - 1);
    layout.SetCaretElement(index + 1);
}

Text* CaretText(Layout& layout) {
    LayoutElement* block = layout.GetElement(layout.GetCaretElement());
    return block->GetType() == kTextBlock ? static_cast<Text*>(block) : nullptr;
}

// --- Applying, by kind. The before-snapshot has been restored and captured again.

void RedoTyping(Layout& layout, EditorOperation& op) {
    if (op.GetChar() == kEnter) {
        int handled = 0;
        layout.NewParagraph(&handled, 0, &op);
        return;
    }
    // With the document's notation, as when the character was first typed into a formula.
    layout.TypeChar(op.GetChar(), op.GetInv(), op.GetSpecChar(), 0, &layout.GetNotation(), &op);
}

void RedoDelete(Layout& layout, EditorOperation& op) {
    std::unique_ptr<Layout> removed = layout.MakeFragment();
    layout.Delete(&op, removed.get());
    op.SetFragment(std::move(removed));
}

void RedoBackspace(Layout& layout, EditorOperation& op) {
    std::unique_ptr<Layout> removed = layout.MakeFragment();
    layout.Backspace(&op, removed.get());
    op.SetFragment(std::move(removed));
}

void RedoCreateObject(Layout& layout, EditorOperation& op) {
    const EditorOperation::CreateObjectParameter p = op.GetCreateParameter();
    switch (p.kind) {
        case kFormulaObject:
            layout.InsertFormula(0, &op);
            break;
        case kImageObject:
            // A copy, so that the record keeps its own picture for the next undo and redo.
            if (const ExtObject* picture = op.GetObject();
                picture && picture->GetType() == kImageObject) {
                layout.InsertObject(picture->Clone(nullptr), &op);
            } else {
                layout.InsertImage(&p.path, p.folder, p.baseName, 0, 0);
            }
            break;
        case kScribedFormulaObject:
            layout.InsertScribedFormula(p.numberSide, &op);
            break;
        case kScribedImageObject:
            layout.InsertScribedImage(p.captionSide, 0);
            break;
        default:
            // Plots and number lines are not made again.
            break;
    }
}

// A character format chosen with no selection while a formula is active formats that formula
// whole, its symbol's run with it: the record saves the formula as a selection of its symbol.
bool FormatsTheActiveFormula(Layout& layout, const EditorOperation& op) {
    if (!op.GetWithFormula() || layout.HasSelection(1)) return false;
    const ExtObject* active = layout.GetActiveObject();
    return active && active->GetType() == kFormulaObject;
}

void RedoChangeFont(Layout& layout, EditorOperation& op) {
    if (IsSelectionInOneTable(layout)) {
        // A font given in a table becomes the default of each cell it reaches, and of every
        // block in those cells, tables inside them too: the record keeps the table whole.
        SaveSelected(layout, op, SelectCaretTableWhole);
    } else if (FormatsTheActiveFormula(layout, op)) {
        SaveSelected(layout, op, [](Layout& l) { l.SelectObjectAtCaret(); });
    } else {
        SaveSelection(layout, op);
    }
    const COLORREF color = op.GetColor();
    // Only the attributes the user chose: the record keeps their mask.
    layout.SetCharFormat(op.GetFont(), &color, op.GetFontMask(), op.GetWithText(),
                         op.GetWithFormula(), &op);
}

void RedoPaste(Layout& layout, EditorOperation& op) {
    InsertFragmentOf(layout, op.GetFragment(), 0);
}

void RedoCreateTable(Layout& layout, EditorOperation& op) {
    FragmentInsertParams params;
    params.deleteBlockSelection = 1;
    layout.InsertTable(op.GetCols(), op.GetRows(), layout.GetWidth(), 0, params);
}

void RedoInsertElement(Layout& layout, EditorOperation& op) {
    layout.InsertMEObject(op.GetElementParameter(), &op);
}

void RedoChangeFormula(Layout& layout, EditorOperation& op) {
    const ExtObject* formula = op.GetObject();
    if (!formula) return;
    std::unique_ptr<Layout> fragment = layout.MakeFragment();
    auto text = std::make_unique<Text>(fragment.get(), &layout.GetNotation(),
                                       layout.GetSwitchKeyboardForFormulas(), 0);
    text->InsertObjectPlain(formula->Clone(nullptr));
    fragment->PushElement(std::move(text));
    // The insertion replaces the selected old formula and frees the fragment.
    InsertFragmentOf(layout, fragment.release(), 1);
}

void RedoChangeParagraphs(Layout& layout, EditorOperation& op) {
    if (!layout.IsActiveObjectScribed()) {
        SelectWholeParagraphs(layout);
        SaveSelection(layout, op);
    }
    layout.SetParagraphFormat(op.GetCoefInterval(), op.GetLeftOffset(), op.GetRightOffset(), &op);
}

void RedoOption(Layout& layout, EditorOperation& op) {
    const int code = op.GetDoOption();
    if (code < 0) return;
    if (code <= kLastAlignmentOption && !layout.CanRunFormulaTableCommand(code)) {
        if (code <= kLastStructureOption) {
            // The whole table is saved; the command then runs at the caret as it was.
            SaveSelected(layout, op, SelectWholeTable);
            layout.CollapseSelection();
        } else {
            SelectWholeParagraphs(layout);
            SaveSelection(layout, op);
        }
    }
    layout.RunTableCommand(code, &op);
}

// A column edge dragged: the table at the caret takes the width, and the record notes what the
// column was.
void RedoColumnWidth(Layout& layout, EditorOperation& op) {
    LayoutElement* block = layout.GetElement(layout.GetCaretElement());
    const EditorOperation::ColumnWidthChange change = op.GetColumnWidthChange();
    if (block->GetType() != kTableBlock) return;
    auto* table = static_cast<Table*>(block);
    if (change.column >= table->GetColumnCount()) return;
    op.NoteColumnBefore(table->GetColumnWidths()[static_cast<size_t>(change.column)],
                        table->GetCell(change.column, 0)->GetWidth());
    table->SetColumnWidth(change.column, change.pixels);
}

// --- Reverting, by kind. The after-snapshot has been restored.

// The caret block reverts what took place inside it; a table hands the record on to the cell
// at its caret, whose layout reverts it in turn.
void RevertInCaretBlock(Layout& layout, EditorOperation& op) {
    layout.GetElement(layout.GetCaretElement())->UndoOperation(&op);
}

// Content removed or replaced comes back from the record's fragment, which stays with the
// record; an action inside an embedded object is reverted from the object's copy.
void RevertFromFragment(Layout& layout, EditorOperation& op) {
    if (op.GetObject()) {
        RevertInCaretBlock(layout, op);
        return;
    }
    InsertFragmentOf(layout, op.GetFragment(), 0);
}

// A deletion inside an active object: when the object itself went (an empty formula under
// Backspace or Delete), no object is active at the caret any more and the object goes back in
// at the caret, from the record's fragment, which holds it in the format its symbol had; the
// caret stands before it. The object that now stands at the caret is another one and keeps its
// content.
void RevertDeletion(Layout& layout, EditorOperation& op) {
    const Text* text = CaretText(layout);
    // A deletion that removed nothing (Delete at the end, Backspace at the start of a document or
    // a cell) keeps the empty paragraph of a fresh fragment: put back, its format would replace
    // the format of the paragraph at the caret.
    const Layout* removed = op.GetFragment();
    if (!op.GetObject() &&
        (!removed || (removed->GetCount() == 1 && removed->GetSymbolCount() == 0 &&
                      removed->GetObjectCount() == 0))) {
        return;
    }
    if (!op.GetObject() || !text || text->GetActiveObjectRaw()) {
        RevertFromFragment(layout, op);
        return;
    }
    const int caret = text->GetCaret();
    InsertFragmentOf(layout, op.GetFragment(), 0);
    // The fragment is the one symbol: the block at the caret holds it after the same symbols.
    if (Text* joined = CaretText(layout)) {
        joined->SetCaret(caret);
        joined->SetAnchor(caret);
    }
}

// Removes the object the record created: an object with a caret (a formula, a numbered
// formula, a captioned picture) stays active before its placeholder, a picture leaves the caret
// after it. Only an object of the kind created goes; whatever else stands there stays, also an
// active formula that a picture was inserted in front of.
void RevertCreateObject(Layout& layout, EditorOperation& op) {
    Text* text = CaretText(layout);
    if (!text) {
        RevertInCaretBlock(layout, op);
        return;
    }
    const int caret = text->GetCaret();
    ExtObject* active = text->GetActiveObjectRaw();
    const int kind = op.GetCreateParameter().kind;
    // Created inside an active captioned object, whose copy the record holds: the copy gives
    // its content back; a picture put into an active captioned picture is undone the same way.
    // A picture whose own copy the record holds (for redo and replay), inserted in front of
    // another captioned object, stands before the caret as any picture does.
    const ExtObject* saved = op.GetObject();
    const bool intoCaptionedPicture =
        kind == kImageObject && active && active->GetType() == kScribedImageObject;
    if (saved && active && active->IsScribed() && (saved->IsScribed() || intoCaptionedPicture)) {
        text->UndoOperation(&op);
        return;
    }
    const int at = kind == kImageObject ? caret - 1 : caret;
    const ExtObject* created = at >= 0 ? text->GetExtObjAt(at) : nullptr;
    if (!created || created->GetType() != kind) return;
    text->ClearActiveObject();
    text->TakeBackInsertedSymbol(at, op);
    text->SetCaret(at);
    text->SetAnchor(at);
}

// A font change in a table: the table the record kept whole replaces the table as it stands.
void RevertChangeFont(Layout& layout, EditorOperation& op) {
    if (IsSelectionInOneTable(layout)) {
        SelectCaretTableWhole(layout);
        InsertFragmentOf(layout, op.GetFragment(), 0);
        return;
    }
    // The saved formula replaces the formula as it now stands.
    if (!op.GetObject() && FormatsTheActiveFormula(layout, op)) layout.SelectObjectAtCaret();
    RevertFromFragment(layout, op);
}

void RevertPaste(Layout& layout, EditorOperation& op) {
    if (layout.IsActiveObjectScribed()) {
        RevertInCaretBlock(layout, op);
        layout.Invalidate(1);
        return;
    }
    // The after-snapshot selected the pasted content.
    layout.Delete(nullptr, nullptr);
}

// The new table is the innermost one on the caret's path (its caret stands in one of its empty
// cells); a table around it is only passed through.
void RevertCreateTable(Layout& layout, EditorOperation& op) {
    const int index = layout.GetCaretElement();
    LayoutElement* block = layout.GetElement(index);
    if (block->GetType() != kTableBlock) return;
    auto* table = static_cast<Table*>(block);
    const Layout* cell = table->GetCellAt(table->GetCaret());
    if (cell->GetCount() > 0 &&
        cell->GetElement(cell->GetCaretElement())->GetType() == kTableBlock) {
        RevertInCaretBlock(layout, op);
        return;
    }
    layout.RemoveElement(index);
    // The paragraphs on either side join with the caret where the table was inserted.
    const int before = index - 1;
    if (before >= 0) {
        layout.SetCaretElement(before);
        layout.SetAnchor(before);
        layout.GetElement(before)->MoveToEnd(0);
    }
    if (index < layout.GetCount()) layout.GetElement(index)->MoveToStart(0);
    layout.ClampCaret();
    layout.Normalize();
}

void RevertColumnWidth(Layout& layout, EditorOperation& op) {
    LayoutElement* block = layout.GetElement(layout.GetCaretElement());
    const EditorOperation::ColumnWidthChange change = op.GetColumnWidthChange();
    if (block->GetType() != kTableBlock) return;
    auto* table = static_cast<Table*>(block);
    if (change.column < 0 || change.column >= table->GetColumnCount()) return;
    table->RestoreColumnWidth(change.column, change.pixelsBefore, change.cellWidthBefore);
}

void RevertOption(Layout& layout, EditorOperation& op) {
    const int code = op.GetDoOption();
    if (!op.GetObject() && code >= 0 && code <= kLastStructureOption) {
        // The saved table replaces the table as it now stands.
        SelectWholeTable(layout);
    }
    RevertFromFragment(layout, op);
}

// --- What each kind does. Kinds without an entry are not applied.

using Step = void (*)(Layout&, EditorOperation&);

struct KindSteps {
    int kind;
    Step apply;
    Step revert;
};

void Nothing(Layout&, EditorOperation&) {}

constexpr KindSteps kKindSteps[] = {
    {kTypeTextOperation, RedoTyping, RevertInCaretBlock},
    {kTypeDeleteOperation, RedoDelete, RevertDeletion},
    {kTypeBackspaceOperation, RedoBackspace, RevertDeletion},
    {kCreateObjectOperation, RedoCreateObject, RevertCreateObject},
    {kChangeFontOperation, RedoChangeFont, RevertChangeFont},
    {kPasteOperation, RedoPaste, RevertPaste},
    {kCreateTableOperation, RedoCreateTable, RevertCreateTable},
    {kInsertMEObjectOperation, RedoInsertElement, RevertInCaretBlock},
    {kChangeFormulaObjectOperation, RedoChangeFormula, RevertInCaretBlock},
    {10, Nothing, RevertInCaretBlock},
    {11, Nothing, RevertInCaretBlock},
    {kChangeParDataOperation, RedoChangeParagraphs, RevertFromFragment},
    {kDoOptionOperation, RedoOption, RevertOption},
    {kUndoMarkOperation, Nothing, RevertInCaretBlock},
    {kRedoMarkOperation, Nothing, RevertInCaretBlock},
    {kColumnWidthOperation, RedoColumnWidth, RevertColumnWidth},
};

const KindSteps* StepsOf(int kind) {
    for (const KindSteps& steps : kKindSteps) {
        if (steps.kind == kind) return &steps;
    }
    return nullptr;
}

bool IsMark(int kind) {
    return kind == kNoOperation || kind == kUndoMarkOperation || kind == kRedoMarkOperation;
}

// A table the document can hold, and a column width its pages can; a record read from a
// journal may ask for any size.
bool FitsTheDocument(const EditorOperation& op) {
    if (op.GetKind() == kColumnWidthOperation) {
        const EditorOperation::ColumnWidthChange change = op.GetColumnWidthChange();
        return change.column >= 0 && change.column < kMaxTableSide &&
               change.pixels >= kSmallestColumnPixels && change.pixels <= kMaxPaperSize;
    }
    if (op.GetKind() != kCreateTableOperation) return true;
    const int64_t columns = op.GetCols();
    const int64_t rows = op.GetRows();
    return columns >= 1 && rows >= 1 && columns <= kMaxTableSide && rows <= kMaxTableSide &&
           columns * rows <= kMaxTableCells;
}

}  // namespace

int Layout::DoOperation(EditorOperation* op) {
    if (!op) return 0;
    if (IsMark(op->GetKind())) return 1;
    const KindSteps* steps = StepsOf(op->GetKind());
    if (!steps || !FitsTheDocument(*op)) return 0;
    // Applied at a caret other than the recorded one, the action would change the wrong place.
    if (!op->RestoreCursorBefore(this)) return 0;
    op->CaptureCursorBefore(this);
    steps->apply(*this, *op);
    op->CaptureCursorAfter(this);
    return 1;
}

int Layout::UndoOperation(EditorOperation* op) {
    if (!op) return 0;
    if (op->GetKind() == kNoOperation) return 1;
    const KindSteps* steps = StepsOf(op->GetKind());
    if (!steps) return 0;
    if (!op->RestoreCursorAfter(this)) return 0;
    steps->revert(*this, *op);
    tableListsValid_ = 0;
    return 1;
}

}  // namespace Editor
