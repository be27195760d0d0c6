#include <algorithm>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"

// Deletion across blocks, fragments (layouts without a parent) copied out of and pasted into a
// layout, the insertion held back for the editing window's next pending-work step, and tables
// inserted by splitting the paragraph at the caret.

namespace Editor {

std::unique_ptr<Layout> Layout::MakeFragment() const {
    auto fragment =
        std::make_unique<Layout>(nullptr, &notation_, rightToLeft_, switchKeyboardForFormulas_);
    // The default formats go with it: an empty paragraph that its normal form adds carries them
    // back into the document, and a fragment written to the clipboard stores them.
    fragment->Reset(&textFont_, textColor_, &formulaFont_, formulaColor_);
    return fragment;
}

std::unique_ptr<LayoutElement> Layout::MakeBlockLike(const LayoutElement& source) {
    if (source.GetType() == kTableBlock) {
        return std::make_unique<Table>(this, &notation_, rightToLeft_, switchKeyboardForFormulas_,
                                       1);
    }
    return std::make_unique<Text>(this, &notation_, switchKeyboardForFormulas_, 0);
}

// --- Deletion.

void Layout::RemoveWholeBlock(int index, Layout* removed) {
    // The removed content keeps every paragraph, empty ones too, so that undo gives them back.
    if (removed) CopyWholeBlock(*GetElement(index), removed);
    RemoveElement(index);
}

void Layout::Delete(EditorOperation* op, Layout* removedOut) {
    tableListsValid_ = 0;
    if (elements_.empty()) return;
    ClampCaret();
    const int flag = op ? 0 : 1;
    JoinSelectionAcrossBlocks();
    if (caretElement_ == anchorElement_) {
        std::unique_ptr<Layout> scratch;
        Layout* removed = removedOut;
        if (!removed) {
            scratch = MakeFragment();
            removed = scratch.get();
        }
        CaretBlock()->Delete(rightToLeft_, op, removed, flag);
        Normalize();
        ClampCaret();
        // Cells deleted as a block stay selected for a following paste into the same cells.
        if (!FragmentMatchesCellSelection(removed)) CollapseSelection();
        return;
    }

    const int first = std::min(caretElement_, anchorElement_);
    const int last = std::max(caretElement_, anchorElement_);
    caretElement_ = first;
    anchorElement_ = first;
    const bool firstIsText = GetElement(first)->GetType() == kTextBlock;
    const bool lastIsText = GetElement(last)->GetType() == kTextBlock;
    if (firstIsText && GetElement(first)->HasSelection(0)) {
        GetElement(first)->Delete(rightToLeft_, op, removedOut, flag);
    }
    // The blocks removed whole; each next one takes the index of the one before.
    const int removeAt = firstIsText ? first + 1 : first;
    const int removeCount = (lastIsText ? last - 1 : last) - removeAt + 1;
    for (int k = 0; k < removeCount; ++k) RemoveWholeBlock(removeAt, removedOut);
    // Removing a whole block may join its neighbours, so the tail is looked for, not assumed.
    if (lastIsText && removeAt < GetCount()) {
        LayoutElement* tail = GetElement(removeAt);
        if (tail->HasSelection(0)) tail->Delete(rightToLeft_, op, removedOut, 0);
        // The caret stands where the tail begins, so that the join puts it at the junction.
        tail->MoveToStart(0);
    }
    if (firstIsText) {
        caretElement_ = first;
        // The deleted head ends where the selection began.
        GetElement(first)->MoveToEnd(0);
    } else {
        caretElement_ = std::max(first - 1, 0);
        if (caretElement_ < GetCount()) GetElement(caretElement_)->MoveToEnd(0);
    }
    anchorElement_ = caretElement_;
    ClampCaret();
    Normalize();
    CollapseSelection();
}

void Layout::DeletePreviousElement(EditorOperation*, Layout* removed) {
    const int previous = caretElement_ - 1;
    if (previous < 0 || previous >= GetCount()) return;
    RemoveWholeBlock(previous, removed);
    --caretElement_;
    if (anchorElement_ > previous) --anchorElement_;
    // The paragraphs now side by side join with the caret at the junction.
    if (caretElement_ > 0) GetElement(caretElement_ - 1)->MoveToEnd(0);
    caretMoved_ = 1;
}

void Layout::DeleteNextElement(Layout* removed) {
    const int next = caretElement_ + 1;
    if (next >= GetCount()) return;
    RemoveWholeBlock(next, removed);
    if (anchorElement_ > caretElement_) --anchorElement_;
    if (next < GetCount()) GetElement(next)->MoveToStart(0);
}

bool Layout::FragmentMatchesCellSelection(const Layout* fragment) {
    if (caretElement_ != anchorElement_ || caretElement_ < 0 || caretElement_ >= GetCount()) {
        return false;
    }
    const LayoutElement* block = CaretBlock();
    return block->GetType() == kTableBlock &&
           static_cast<const Table*>(block)->MatchesCellSelection(fragment);
}

// --- Copies.

void Layout::CopySelection(Layout* target, int noFormulaPart) {
    // Over several blocks the copy takes what a deletion of the selection removes: the shown
    // part of the paragraph blocks at the ends and every table whole, so that an undo that
    // deletes the selection and pastes its copy gives the document back.
    CopySelectionTo(target, noFormulaPart, /*wholeTables=*/true);
}

void Layout::CopySelectedCells(Layout* target) {
    CopySelectionTo(target, 0, /*wholeTables=*/false);
}

void Layout::CopySelectionTo(Layout* target, int noFormulaPart, bool wholeTables) {
    if (elements_.empty()) return;
    ClampCaret();
    if (caretElement_ == anchorElement_) {
        // The empty paragraph a fresh target holds gives way to a copied paragraph: joined to
        // it, a copied empty paragraph would take its format, and an undo that pastes the copy
        // back would lose the paragraph's own.
        if (CaretBlock()->GetType() == kTextBlock && target->IsEmpty()) target->Clear();
        CaretBlock()->CopySelection(target, noFormulaPart);
        target->Normalize();
        return;
    }
    JoinSelectionAcrossBlocks();
    const int lo = std::min(caretElement_, anchorElement_);
    const int hi = std::max(caretElement_, anchorElement_);
    for (int i = lo; i <= hi; ++i) {
        LayoutElement* block = GetElement(i);
        if (wholeTables && block->GetType() == kTableBlock) {
            CopyWholeBlock(*block, target);
        } else {
            block->CopySelection(target, noFormulaPart);
        }
    }
    target->Normalize();
}

void Layout::CopyWholeBlock(const LayoutElement& block, Layout* target) {
    std::unique_ptr<LayoutElement> copy = target->MakeBlockLike(block);
    copy->CopyFrom(&block, 0);
    target->AppendElement(std::move(copy));
}

void Layout::CopyFrom(const Layout* source, int) {
    Clear();
    for (int i = 0; i < source->GetCount(); ++i) {
        const LayoutElement* original = source->GetElement(i);
        std::unique_ptr<LayoutElement> copy = MakeBlockLike(*original);
        copy->CopyFrom(original, 0);
        PushElement(std::move(copy));
    }
    Normalize();
    ClampCaret();
}

// --- Insertion.

namespace {

// The removed content of a deletion that emptied selected cells which held nothing but one
// empty paragraph each.
bool RemovedEmptyCells(Layout& layout, const Layout& removed) {
    if (!layout.FragmentMatchesCellSelection(&removed)) return false;
    const auto* cells = static_cast<const Table*>(removed.GetElement(1));
    for (int i = 0; i < cells->GetCellCount(); ++i) {
        const Layout* cell = cells->GetCellAt(i);
        if (cell->GetCount() > 1 || cell->GetSymbolCount() > 0 || cell->GetObjectCount() > 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int Layout::InsertFragment(FragmentInsertParams p) {
    // An insertion that owns its fragment frees it when it completes, however it completes.
    std::unique_ptr<Layout> owned(p.ownsFragment ? p.fragment : nullptr);
    p.ownsFragment = 0;
    if (!p.fragment || p.fragment->GetCount() == 0) return 1;
    ClampCaret();

    const bool matchesCells = FragmentMatchesCellSelection(p.fragment);
    NoOperation cellCaret;
    if (matchesCells) cellCaret.CaptureCursorBefore(this);
    bool deleted = false;
    if (HasSelection(1) && !kept_.pending) {
        // Within one block the deletion keeps what it removes in any case; here it is looked at.
        std::unique_ptr<Layout> scratch;
        Layout* removed = p.removedOut;
        if (!removed && caretElement_ == anchorElement_) {
            scratch = MakeFragment();
            removed = scratch.get();
        }
        Delete(p.deleteOperation, removed);
        // Selected cells that held nothing give nothing up: the insertion goes on at once, as
        // it does when its record is applied again over the cells a recorded deletion emptied.
        deleted = !(removed && RemovedEmptyCells(*this, *removed));
    }
    // Pasted cells go into the cells that were selected.
    if (matchesCells) cellCaret.RestoreCursorBefore(this);
    // Only the document's own layout holds the insertion back for the window's next step: a
    // cell is never resumed on its own, and the record it kept would have two owners.
    if (deleted && !IsTableCell()) {
        KeepFragment(p, std::move(owned));
        return 0;
    }

    LayoutElement* block = CaretBlock();
    if (block->GetType() == kTableBlock) {
        block->InsertFragment(p);
    } else if (ExtObject* active = block->GetActiveObject(); active && active->IsEditable()) {
        // Text pasted into an active formula is fed to the formula.
        p.fragment->SelectAll();
        if (p.fragment->GetElement(0)->GetType() == kTextBlock) {
            p.sourceText = static_cast<const Text*>(p.fragment->GetElement(0));
        }
        block->InsertFragment(p);
    } else {
        InsertBlocksAtCaret(*p.fragment, owned && p.takesTables);
    }
    Normalize();
    tableListsValid_ = 0;
    return 1;
}

std::unique_ptr<LayoutElement> Layout::BlockFrom(Layout& fragment, int index, bool takeTables) {
    LayoutElement* source = fragment.GetElement(index);
    if (source->GetType() == kTextBlock) source->SetWidth(width_);
    if (!takeTables || source->GetType() != kTableBlock) {
        std::unique_ptr<LayoutElement> copy = MakeBlockLike(*source);
        copy->CopyFrom(source, 0);
        return copy;
    }
    // The fragment is freed after the insertion: its table comes over as a copy would, in this
    // layout's pages and measured again with the rest at the next layout pass. A large pasted
    // table is then never held twice.
    std::unique_ptr<LayoutElement> table =
        std::move(fragment.elements_[static_cast<size_t>(index)]);
    fragment.elements_[static_cast<size_t>(index)] = MakeBlockLike(*table);
    fragment.tableListsValid_ = 0;
    table->SetOwner(this);
    auto* grid = static_cast<Table*>(table.get());
    AdoptCellsOf(*grid);
    grid->SetPageMetrics(pageHeight_, pageGap_, topMargin_, bottomMargin_);
    table->SetRecalcEnabled(1);
    table->Invalidate(0);
    return table;
}

void Layout::AdoptCellsOf(Table& table) {
    const Layout fresh(nullptr, nullptr, 0, 0);
    const Layout* owner = table.GetOwner();
    for (int i = 0; i < table.GetCellCount(); ++i) {
        Layout* cell = table.GetCellAt(i);
        cell->textFont_ = fresh.textFont_;
        cell->textColor_ = fresh.textColor_;
        cell->formulaFont_ = fresh.formulaFont_;
        cell->formulaColor_ = fresh.formulaColor_;
        cell->scale_ = owner ? owner->scale_ : fresh.scale_;
        for (const auto& block : cell->elements_) {
            if (block->GetType() == kTableBlock) AdoptCellsOf(static_cast<Table&>(*block));
        }
    }
}

void Layout::InsertBlocksAtCaret(Layout& fragment, bool takeTables) {
    auto* text = static_cast<Text*>(CaretBlock());
    std::unique_ptr<Text> rest = text->SplitAt(text->GetCaret());
    if (fragment.GetCount() > 0 && fragment.GetElement(0)->GetType() == kTextBlock) {
        text->TakeJunctionFormatOf(*static_cast<const Text*>(fragment.GetElement(0)));
    }
    elements_.insert(elements_.begin() + caretElement_ + 1, std::move(rest));
    NoteBlocksInserted(caretElement_ + 1, 1);
    const int n = fragment.GetCount();
    anchorElement_ = caretElement_ + n + 1;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<LayoutElement> copy = BlockFrom(fragment, i, takeTables);
        copy->SelectAll();
        copy->SetOwner(this);
        elements_.insert(elements_.begin() + caretElement_ + 1 + i, std::move(copy));
        NoteBlocksInserted(caretElement_ + 1 + i, 1);
    }
    // Normalising joins the head of the split paragraph with the first pasted paragraph and the
    // last pasted paragraph with the tail; by the join rule the pasted content ends up selected
    // from its start (the caret) to its end (the anchor).
}

void Layout::KeepFragment(FragmentInsertParams p, std::unique_ptr<Layout> owned) {
    kept_.pending = 1;
    kept_.caretSnapshot = std::make_unique<NoOperation>();
    kept_.caretSnapshot->CaptureCursorBefore(this);
    // The kept fragment is always the layout's own: a borrowed one (an undo record's) could be
    // freed before the pending step runs.
    kept_.takesTables = owned ? p.takesTables : 0;
    if (owned) {
        kept_.ownedFragment = std::move(owned);
    } else {
        kept_.ownedFragment = MakeFragment();
        kept_.ownedFragment->CopyFrom(p.fragment, 0);
    }
    kept_.fragment = kept_.ownedFragment.get();
    kept_.param8 = p.formulaInsertFlag;
    kept_.ownsFragment = 1;
    kept_.operation.reset(p.operation);
}

bool Layout::HasKeptFragment() const {
    return kept_.pending != 0;
}

int Layout::InsertKeptFragment(std::unique_ptr<EditorOperation>* operation) {
    if (!kept_.pending) {
        if (operation) operation->reset();
        return 1;
    }
    if (kept_.caretSnapshot) kept_.caretSnapshot->RestoreCursorBefore(this);
    FragmentInsertParams p;
    p.fragment = kept_.ownedFragment.release();
    p.ownsFragment = 1;
    p.operation = kept_.operation.get();
    p.formulaInsertFlag = kept_.param8;
    p.takesTables = kept_.takesTables;
    const int result = InsertFragment(p);
    if (operation) {
        *operation = std::move(kept_.operation);
    } else {
        kept_.operation.reset();
    }
    kept_.pending = 0;
    kept_.fragment = nullptr;
    kept_.caretSnapshot.reset();
    return result;
}

// --- Tables.

std::unique_ptr<Layout> Layout::MakeTableFragment() {
    std::unique_ptr<Layout> fragment = MakeFragment();
    fragment->SetWidth(width_, 1);
    return fragment;
}

void Layout::EnterInsertedTable(int blockBefore, int columns) {
    caretElement_ = blockBefore;
    if (rightToLeft_) {
        for (int i = 0; i < columns; ++i) MoveCaretLeft(0, 1);
    } else {
        MoveCaretRight(0, 1, 0);
    }
    CollapseSelection();
}

namespace {

// The paragraphs that a table's fragment brings on either side of the table take the format of
// the paragraph the table goes into: both of its parts keep it, and the undo, which joins them
// again, gives the paragraph back as it was.
void TakeCaretParagraphFormat(const LayoutElement& caretBlock, Layout& fragment) {
    if (caretBlock.GetType() != kTextBlock) return;
    const auto& into = static_cast<const Text&>(caretBlock);
    const int paragraph = into.ParagraphIndexAt(into.GetCaret());
    if (paragraph < 0 || paragraph >= into.GetParagraphCount()) return;
    for (int i = 0; i < fragment.GetCount(); ++i) {
        LayoutElement* block = fragment.GetElement(i);
        if (block->GetType() != kTextBlock) continue;
        static_cast<Text*>(block)->SetParagraph(0, into.GetParagraph(paragraph));
    }
}

}  // namespace

int Layout::SplitAndInsertTable(int columns, int rows, int width, int autoFit,
                                FragmentInsertParams p) {
    std::unique_ptr<Layout> fragment = MakeTableFragment();
    auto table = std::make_unique<Table>(fragment.get(), &notation_, rightToLeft_,
                                         switchKeyboardForFormulas_, autoFit);
    table->BuildGrid(columns, rows);
    // The new cells start in this layout's fonts: their paragraph is then in its text format, as
    // every empty paragraph is, and the undo of what is first put into it gives it back so.
    for (int i = 0; i < table->GetCellCount(); ++i) {
        table->GetCellAt(i)->Reset(&textFont_, textColor_, &formulaFont_, formulaColor_);
    }
    table->SetWidth(width);
    table->SetDefaultAlignment(1);
    table->SetDefaultFonts(&textFont_, textColor_, &formulaFont_, formulaColor_);
    fragment->AppendElement(std::move(table));
    TakeCaretParagraphFormat(*CaretBlock(), *fragment);
    const int blockBefore = caretElement_;
    p.fragment = fragment.release();
    p.ownsFragment = 1;
    if (!InsertFragment(p)) return 0;
    EnterInsertedTable(blockBefore, columns);
    return 1;
}

int Layout::SplitAndInsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                                      EditorOperation* op) {
    if (!table || table->GetType() != kTableBlock) return 1;
    auto* grid = static_cast<Table*>(table.get());
    const int columns = grid->GetColumnCount();
    std::unique_ptr<Layout> fragment = MakeTableFragment();
    table->SetOwner(fragment.get());
    grid->SetAutoFitDone(autoFit ? 0 : 1);
    table->SetDefaultFonts(&textFont_, textColor_, &formulaFont_, formulaColor_);
    fragment->AppendElement(std::move(table));
    TakeCaretParagraphFormat(*CaretBlock(), *fragment);
    FragmentInsertParams p;
    p.fragment = fragment.release();
    p.ownsFragment = 1;
    p.operation = op;
    p.deleteBlockSelection = 1;
    p.formulaInsertFlag = 1;
    const int blockBefore = caretElement_;
    if (!InsertFragment(p)) return 0;
    EnterInsertedTable(blockBefore, columns);
    return 1;
}

}  // namespace Editor
