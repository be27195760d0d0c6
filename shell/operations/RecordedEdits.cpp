/*
 * Carries out typing, deletion and pasting on the layout so that the changes leave records in the
 * undo history and the journal. An edit first finishes pending work, opens a journal batch, may
 * push a group mark, captures the caret, lets the layout change the document, and ends in Record.
 * A paste may be split in two: the layout keeps the insertion back, and keptInsertionBatch_ holds
 * the journal batch open until InsertKeptFragmentStep ends it.
 */
#include "shell/operations/RecordedEdits.h"

#include <utility>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/TypingOperations.h"
#include "shell/operations/UndoRedoSteps.h"

using Editor::ExtObject;
using Editor::FormulaObject;
using Editor::Layout;

namespace {

// The series table: a fragment that holds one may not be pasted into another.
constexpr int kSeriesTableElement = 13;

bool IsFormula(const ExtObject& object) {
    return object.GetType() == Editor::kFormulaObject;
}

}  // namespace

bool IsFormulaActive(Layout& layout) {
    const ExtObject* active = layout.GetActiveObject();
    return active && IsFormula(*active);
}

// A caret index outside the element list answers false, so GetElement is reached only with a valid
// index.
bool IsCaretInTable(const Layout& layout) {
    const int caret = layout.GetCaretElement();
    if (caret < 0 || caret >= layout.GetCount()) return false;
    return layout.GetElement(caret)->GetType() == Editor::kTableBlock;
}

RecordedEdits::RecordedEdits(Layout& layout, OperationHistory& history, EditObserver& observer)
    : layout_(layout), history_(history), observer_(observer) {}

std::unique_ptr<Layout> RecordedEdits::MakeRemovedCell() const {
    return layout_.MakeFragment();
}

// The caret is captured while the record is still owned here, so the history and the journal both
// get it complete. The reference names the object, not the moved pointer, and relies on Add
// keeping that object alive.
void RecordedEdits::Keep(std::unique_ptr<EditorOperation> operation) {
    operation->CaptureCursorAfter(&layout_);
    EditorOperation& recorded = *operation;
    history_.Add(std::move(operation));
    observer_.JournalOperation(recorded);
}

void RecordedEdits::Record(std::unique_ptr<EditorOperation> operation) {
    Keep(std::move(operation));
    // In a split paste the caller's JournalBatch is still open here. Nesting goes from 1 to 2,
    // drops to 1 when the caller returns, and reaches 0 only after the insertion is recorded, so
    // the removal is not written alone.
    if (layout_.HasKeptFragment()) HoldBatchForKeptInsertion();
    observer_.SetModified(true);
    observer_.RequestScrollToCaret();
    observer_.Invalidate();
}

void RecordedEdits::DoAndRecord(std::unique_ptr<EditorOperation> operation) {
    FinishPendingWork();
    // Captured after the pending work, which can itself change the document and move the caret.
    operation->CaptureCursorBefore(&layout_);
    layout_.DoOperation(operation.get());
    Record(std::move(operation));
}

// Pending work comes first so that the mark cannot fall between a removal and its kept-back
// insertion. The mark carries no caret snapshots, which is why it bypasses Keep.
void RecordedEdits::PushUndoBoundary() {
    FinishPendingWork();
    auto boundary = std::make_unique<NoOperation>();
    EditorOperation& recorded = *boundary;
    history_.Add(std::move(boundary));
    observer_.JournalOperation(recorded);
}

void RecordedEdits::TypeChar(char16_t ch, int inv, int specChar, bool boundary) {
    FinishPendingWork();
    JournalBatch batch(observer_);
    if (boundary) PushUndoBoundary();
    // The deletion gets no mark of its own. Typing over a selection with boundary set records the
    // mark, the deletion and the character in that order, and one undo step takes back both
    // changes.
    if (layout_.HasSelection(1)) DeleteRange(false);
    auto typed = std::make_unique<TypeTextOperation>(ch, inv != 0, specChar);
    typed->CaptureCursorBefore(&layout_);
    layout_.TypeChar(ch, inv, specChar, 0, &layout_.GetNotation(), typed.get());
    Record(std::move(typed));
}

bool RecordedEdits::TypeEnter(bool boundary) {
    FinishPendingWork();
    JournalBatch batch(observer_);
    if (boundary) PushUndoBoundary();
    if (layout_.HasSelection(1)) DeleteRange(false);
    auto typed = std::make_unique<TypeTextOperation>(u'\r', false, 0);
    typed->CaptureCursorBefore(&layout_);
    int refused = 0;
    layout_.NewParagraph(&refused, 0, typed.get());
    // The typing record is still owned here and is destroyed on return, so a refused split leaves
    // no paragraph record.
    if (refused) return false;
    Record(std::move(typed));
    return true;
}

void RecordedEdits::TypeBackspace(bool boundary) {
    FinishPendingWork();
    JournalBatch batch(observer_);
    if (layout_.HasSelection(1)) {
        // The flag is passed on instead of being acted on here, so the mark is pushed once.
        DeleteRange(boundary);
        return;
    }
    if (boundary) PushUndoBoundary();
    RecordRemoval(
        std::make_unique<TypeBackspaceOperation>(),
        [this](EditorOperation* record, Layout* cell) { layout_.Backspace(record, cell); });
}

void RecordedEdits::RecordRemoval(std::unique_ptr<EditorOperation> removal,
                                  const std::function<void(EditorOperation*, Layout*)>& remove) {
    removal->CaptureCursorBefore(&layout_);
    std::unique_ptr<Layout> cell = MakeRemovedCell();
    remove(removal.get(), cell.get());
    // The layout fills the cell through a raw pointer while this method owns it. It must be
    // attached before Record, which hands the removal to the history and the journal.
    removal->SetFragment(std::move(cell));
    Record(std::move(removal));
}

void RecordedEdits::DeleteRange(bool boundary) {
    FinishPendingWork();
    JournalBatch batch(observer_);
    if (boundary) PushUndoBoundary();
    RecordRemoval(std::make_unique<TypeDeleteOperation>(),
                  [this](EditorOperation* record, Layout* cell) { layout_.Delete(record, cell); });
}

void RecordedEdits::DeleteActiveObject() {
    FinishPendingWork();
    // The object becomes the selection first, a caret change that needs no record of its own:
    // the record is then the deletion of a selection, which redo and a journal's replay repeat
    // as it was made (with the object still active they would send it the Delete key).
    if (!layout_.SelectActiveObject()) return;
    // Without a mark the deletion joins the undo group already open; a caller that wants a
    // separate step pushes the mark first.
    DeleteRange(false);
}

void RecordedEdits::DeleteSelection() {
    if (FindFieldActive()) {
        findField_->DeleteInField();
        return;
    }
    DeleteRange(true);
}

void RecordedEdits::SelectAll() {
    layout_.SelectAll();
    observer_.Invalidate();
}

void RecordedEdits::CopySelectionTo(Layout& target) {
    if (FindFieldActive()) {
        findField_->CopyFieldSelection(target);
        return;
    }
    LOGFONTW textFont{};
    LOGFONTW formulaFont{};
    COLORREF textColor = 0;
    COLORREF formulaColor = 0;
    layout_.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    // The target takes on the document's default fonts and colours before the selection is copied
    // into it.
    target.Reset(&textFont, textColor, &formulaFont, formulaColor);
    layout_.CopySelection(&target, 0);
    observer_.Invalidate();
}

bool RecordedEdits::CanInsertFragment(const Layout& fragment, bool strict) {
    // An active find field accepts any fragment, even an empty one, before the document's rules
    // are looked at.
    if (FindFieldActive()) return true;
    if (fragment.GetCount() == 0) return false;
    if (strict || IsFormulaActive(layout_)) {
        // Into a formula goes one paragraph of symbols and formulas only.
        if (fragment.GetCount() != 1) return false;
        const auto* text = dynamic_cast<const Editor::Text*>(fragment.GetElement(0));
        if (!text || text->GetSymbolCount() < 1) return false;
        auto* active = dynamic_cast<FormulaObject*>(layout_.GetActiveObject());
        // With strict set there may be no active formula; this is then false and the series table
        // test below drops out.
        const bool inSeriesTable = active && active->GetActiveOfType(kSeriesTableElement);
        for (ExtObject* object = text->GetFirstObject(); object; object = object->GetNext()) {
            if (!IsFormula(*object)) return false;
            auto* formula = dynamic_cast<FormulaObject*>(object);
            if (inSeriesTable && formula && formula->FindFirstOfType(kSeriesTableElement)) {
                return false;
            }
        }
    }
    // Outside a table any fragment that got this far is accepted. Inside one, a fragment of two
    // paragraphs passes only if it matches the cell selection, while a single element always
    // passes.
    if (!IsCaretInTable(layout_) || layout_.FragmentMatchesCellSelection(&fragment)) return true;
    return fragment.GetCount() == 1;
}

void RecordedEdits::InsertFragment(Editor::FragmentInsertParams params, bool boundary) {
    InsertRecordedFragment(params, nullptr, nullptr, boundary);
}

void RecordedEdits::InsertFragment(std::unique_ptr<Layout> fragment, const FragmentRecordForm& form,
                                   Editor::FragmentInsertParams params, bool boundary) {
    // The raw pointer stays valid after the move below, since only ownership changes hands and the
    // layout stays where it is.
    params.fragment = fragment.get();
    InsertRecordedFragment(params, std::move(fragment), &form, boundary);
}

void RecordedEdits::InsertRecordedFragment(Editor::FragmentInsertParams params,
                                           std::unique_ptr<Layout> handed,
                                           const FragmentRecordForm* form, bool boundary) {
    FinishPendingWork();
    JournalBatch batch(observer_);
    if (boundary) PushUndoBoundary();
    if (!params.fragment || !CanInsertFragment(*params.fragment, false)) return;
    // A nonzero reserved10 sends the fragment to the document even while the find field is active.
    if (FindFieldActive() && params.reserved10 == 0) {
        findField_->InsertIntoField(*params.fragment);
        return;
    }
    auto paste = std::make_unique<PasteOperation>();
    paste->CaptureCursorBefore(&layout_);
    auto removal = std::make_unique<TypeDeleteOperation>();
    std::unique_ptr<Layout> cell = MakeRemovedCell();
    removal->CaptureCursorBefore(&layout_);

    // This also changes the selection of a fragment that stays the caller's.
    params.fragment->SelectAll();
    // Three ownership cases follow. If the record keeps its own form of a handed fragment, the
    // layout is released to params. If it cannot, the paste record owns the fragment and params
    // still points at it. A fragment that stays the caller's is copied for the record. The form is
    // read only when handed is set, so the null form of the other overload is not touched.
    if (handed && paste->KeepFragmentRecord(*handed, form->formatVersion, form->context)) {
        params.fragment = handed.release();
        params.ownsFragment = 1;
        params.takesTables = 1;
    } else if (handed) {
        paste->SetFragment(std::move(handed));
    } else {
        std::unique_ptr<Layout> copy = layout_.MakeFragment();
        copy->CopyFrom(params.fragment, 0);
        paste->SetFragment(std::move(copy));
    }

    params.removedOut = cell.get();
    params.operation = paste.get();
    params.deleteOperation = removal.get();
    if (layout_.InsertFragment(params)) {
        // Recorded before the caret moves, so the after-snapshot shows the state the insertion
        // left. The unused removal and cell are destroyed on return.
        Record(std::move(paste));
        if (params.formulaInsertFlag) {
            layout_.MoveCaretToSelectionEnd();
        } else {
            layout_.MoveCaretToSelectionStart();
        }
        layout_.CollapseSelection();
        return;
    }
    // The layout removed the selection and keeps the insertion, with the paste record, for the
    // next pending-work step; the removal is undone on its own.
    EditorOperation* kept = paste.release();
    // The earlier snapshot was taken with the selection still in place; the insertion now starts
    // from the caret left after the removal.
    kept->CaptureCursorBefore(&layout_);
    removal->SetFragment(std::move(cell));
    Record(std::move(removal));
}

void RecordedEdits::InsertKeptFragmentStep() {
    if (!layout_.HasKeptFragment()) {
        // Closes a batch still held when there is no insertion left to wait for.
        EndKeptInsertionBatch();
        return;
    }
    // Read before the insertion, while the layout still has the kept fragment.
    const int caretToEnd = layout_.GetKeptCaretToEnd();
    std::unique_ptr<EditorOperation> handedBack;
    layout_.InsertKeptFragment(&handedBack);
    const bool tableCreated = handedBack && handedBack->GetKind() == kCreateTableOperation;
    if (tableCreated) {
        // For a new table the caret moves before Keep, so the after-snapshot includes the move.
        // Right to left it takes one step per column, three for three columns; otherwise a single
        // step right.
        if (layout_.IsRightToLeft()) {
            for (int i = 0; i < handedBack->GetCols(); ++i) layout_.MoveCaretLeft(0, 1);
        } else {
            layout_.MoveCaretRight(0, 1, 0);
        }
    }
    // The layout may hand nothing back; no record is kept then, but the batch is still ended
    // below.
    if (handedBack) Keep(std::move(handedBack));
    if (!tableCreated) {
        if (caretToEnd) {
            layout_.MoveCaretToSelectionEnd();
        } else {
            layout_.MoveCaretToSelectionStart();
        }
    }
    layout_.CollapseSelection();
    EndKeptInsertionBatch();
    observer_.SetModified(true);
    observer_.RequestScrollToCaret();
    observer_.Invalidate();
}

// Nested edits, such as TypeChar reaching DeleteRange, call this again and pass straight through
// when nothing waits. Without undo steps set, only the kept insertion is handled.
void RecordedEdits::FinishPendingWork() {
    // As the window's ticks would: the kept-back insertion first, then every step of the undo
    // or redo sequence, each of which moves one record and so comes to an end.
    if (layout_.HasKeptFragment()) InsertKeptFragmentStep();
    while (undoSteps_ && (undoSteps_->IsUndoPending() || undoSteps_->IsRedoPending())) {
        undoSteps_->RunPendingSteps();
    }
}

// The flag allows one held batch at a time, so several records made while an insertion waits open
// it once.
void RecordedEdits::HoldBatchForKeptInsertion() {
    if (keptInsertionBatch_) return;
    observer_.BeginJournalBatch();
    keptInsertionBatch_ = true;
}

// Does nothing unless a batch is held, which keeps begin and end calls paired.
void RecordedEdits::EndKeptInsertionBatch() {
    if (!keptInsertionBatch_) return;
    keptInsertionBatch_ = false;
    observer_.EndJournalBatch();
}
