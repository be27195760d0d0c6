/*
 * Moves a table's caret and anchor, two cell indices counted row by row: index % columns_ is the
 * column, index / columns_ the row. An arrow step goes first to the caret cell's layout; when that
 * answers nonzero, the table steps to a neighbouring cell, or answers 1 itself if there is none,
 * so its caller can carry on. Unequal indices select a block of whole cells, while equal ones
 * leave the selection to the cell's own layout. Steps between cells end in CellsMoved, which
 * brings the cells' selections in line.
 */
#include <algorithm>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"

// The caret and the cell selection of a table: moves between cells, the setters, and the
// cell block between anchor and caret.

namespace Editor {

Layout* Table::CaretCell() const {
    return GetCellAt(std::clamp(caret_, 0, GetCellCount() - 1));
}

int Table::LastCell() const {
    return std::max(GetCellCount() - 1, 0);
}

// Call it after caret_ has changed. Without extend the anchor joins the caret; with extend the
// anchor stays and the block between them is selected afresh. Extending back into the anchor's
// cell leaves the cells' own selections untouched.
void Table::CellsMoved(int extend) {
    caretMoved_ = 1;
    if (!extend) {
        CollapseSelection();
        return;
    }
    if (caret_ == anchor_) return;
    // A block of several cells selects them whole, so that what is copied, deleted or
    // formatted next is what the user sees selected, with or without a repaint in between.
    CollapseCellSelections();
    ForEachCellOfBlock([](Layout& cell, int) { cell.SelectAllContent(); });
}

// The range starts out empty (0 to -1), so the loop does nothing unless Bounds widens it.
void Table::CollapseCellSelections() {
    int first = 0;
    int last = -1;
    cellReaches_.selection.Bounds(GetCellCount(), caret_, anchor_, &first, &last);
    for (int i = first; i <= last; ++i) cells_[static_cast<size_t>(i)]->CollapseSelection();
    cellReaches_.selection.Clear();
}

// Columns and rows are ordered separately, because the caret may lie below the anchor yet to its
// left. With 4 columns, anchor 6 (row 1, column 2) and caret 9 (row 2, column 1) give rows 1 to 2
// and columns 1 to 2.
Table::CellBlock Table::GetCellBlock() const {
    CellBlock block;
    if (columns_ <= 0) return block;
    block.firstColumn = std::min(caret_ % columns_, anchor_ % columns_);
    block.lastColumn = std::max(caret_ % columns_, anchor_ % columns_);
    block.firstRow = std::min(caret_ / columns_, anchor_ / columns_);
    block.lastRow = std::max(caret_ / columns_, anchor_ / columns_);
    return block;
}

bool Table::IsWholeTableSelected() const {
    return std::min(caret_, anchor_) == 0 && std::max(caret_, anchor_) == LastCell();
}

// Answers 0 when the caret moved inside the table and 1 when it is at the edge and must leave.
int Table::MoveCaretLeft(int extend, int, int ignored) {
    if (!CaretCell()->MoveCaretLeft(extend, ignored)) return 0;
    if (rightToLeft_) {
        if (caret_ == (rows_ - 1) * columns_) return 1;
        // Right to left, moving left out of column 0 continues in the last column of the next row:
        // with 3 columns, cell 0 goes to 0 + 6 - 1 = 5. The bottom row's column 0 was ruled out
        // above, so that row exists.
        caret_ = caret_ % columns_ != 0 ? caret_ - 1 : caret_ + 2 * columns_ - 1;
        CaretCell()->MoveToStart(0);
    } else {
        if (caret_ == 0) return 1;
        --caret_;
        CaretCell()->MoveToEnd(0);
    }
    CellsMoved(extend);
    return 0;
}

int Table::MoveCaretRight(int extend, int, int ignored, int keepObjectSelection) {
    if (!CaretCell()->MoveCaretRight(extend, ignored, keepObjectSelection)) return 0;
    if (rightToLeft_) {
        if (caret_ == columns_ - 1) return 1;
        // The mirror of the step in MoveCaretLeft: with 3 columns, cell 5 becomes -1 here and 0
        // after the increment, the first column of the row above.
        if (caret_ % columns_ == columns_ - 1) caret_ -= 2 * columns_;
        ++caret_;
        CaretCell()->MoveToEnd(0);
    } else {
        if (caret_ >= LastCell()) return 1;
        ++caret_;
        CaretCell()->MoveToStart(0);
    }
    CellsMoved(extend);
    return 0;
}

int Table::MoveCaretUp(DeviceContext* dc, int extend, int) {
    if (!CaretCell()->MoveCaretUp(dc, extend)) return 0;
    if (caret_ < columns_) return 1;
    caret_ -= columns_;
    CaretCell()->MoveToStart(0);
    CellsMoved(extend);
    return 0;
}

int Table::MoveCaretDown(DeviceContext* dc, int extend, int) {
    if (!CaretCell()->MoveCaretDown(dc, extend)) return 0;
    // With 3 columns and 6 cells, cell 3 would go to 6, past the last index 5, so the caret leaves
    // the table.
    if (caret_ + columns_ > LastCell()) return 1;
    caret_ += columns_;
    CaretCell()->MoveToStart(0);
    CellsMoved(extend);
    return 0;
}

// The answer is the reverse of the arrow moves: 1 when the caret moved, 0 at the last cell. The
// position inside the new cell is not set here.
int Table::MoveToNextCell(int extend, int) {
    if (caret_ >= LastCell()) return 0;
    ++caret_;
    CellsMoved(extend);
    return 1;
}

int Table::MoveCaretHome(int extend, int logicalOnly, int, int kbRTL) {
    return CaretCell()->MoveCaretHome(extend, logicalOnly, kbRTL);
}

int Table::MoveCaretEnd(int extend, int logicalOnly, int, int kbRTL) {
    return CaretCell()->MoveCaretEnd(extend, logicalOnly, kbRTL);
}

void Table::MoveCaretToEnd(int extend) {
    CaretCell()->MoveCaretToEnd(extend);
}

// Leaves anchor_ where it is, unlike MoveToStart, so a block of cells may result.
void Table::SetCaretToStart() {
    caret_ = 0;
    caretMoved_ = 1;
    CaretCell()->SetCaretToStart();
}

void Table::SetCaretToEnd() {
    caret_ = LastCell();
    caretMoved_ = 1;
    CaretCell()->SetCaretToEnd();
}

void Table::SetAnchorToStart() {
    anchor_ = 0;
    GetCellAt(anchor_)->SetCaretToStart();
}

void Table::SetAnchorToEnd() {
    anchor_ = LastCell();
    GetCellAt(anchor_)->SetCaretToEnd();
}

void Table::MoveToStart(int all) {
    caret_ = 0;
    anchor_ = 0;
    caretMoved_ = 1;
    if (all) {
        cellReaches_.IncludeAll();
        for (auto& cell : cells_) cell->MoveToStart(all);
    } else {
        CaretCell()->MoveToStart(0);
    }
}

void Table::MoveToEnd(int all) {
    caret_ = LastCell();
    anchor_ = caret_;
    caretMoved_ = 1;
    if (all) {
        cellReaches_.IncludeAll();
        for (auto& cell : cells_) cell->MoveToEnd(all);
    } else {
        CaretCell()->MoveToEnd(0);
    }
}

// Orders by cell index first and asks the cells only when both carets stand in the same one.
// Anything but a table answers -1.
int Table::CompareCaret(const LayoutElement* other) const {
    if (!other || other->GetType() != kTableBlock) return -1;
    const auto* table = static_cast<const Table*>(other);
    if (table->GetCaret() > caret_) return -1;
    if (table->GetCaret() < caret_) return 1;
    const Layout* mine = CaretCell();
    const Layout* theirs = table->GetCellAt(table->GetCaret());
    return mine && theirs ? mine->CompareCaret(theirs) : 0;
}

bool Table::HasSelection(int deep) {
    if (caret_ != anchor_) return true;
    return CaretCell()->HasSelection(deep);
}

// The caret ends up at the first cell and the anchor at the last, so the selection runs backwards.
void Table::SelectAll() {
    caret_ = 0;
    anchor_ = LastCell();
    cellReaches_.IncludeAll();
    for (auto& cell : cells_) cell->SelectAllContent();
}

void Table::SelectAllText() {}

void Table::CollapseSelection() {
    // Must come before the anchor moves, because the range to collapse is worked out from both
    // indices.
    CollapseCellSelections();
    anchor_ = caret_;
}

bool Table::IsCaretAtSelectionEnd() {
    if (caret_ == anchor_) return CaretCell()->IsCaretAtSelectionEnd();
    return caret_ > anchor_;
}

// Swapping the ends keeps the same cells selected and changes only which end the caret is on.
void Table::MoveCaretToSelectionStart() {
    if (caret_ > anchor_) std::swap(caret_, anchor_);
    CaretCell()->MoveCaretToSelectionStart();
}

void Table::MoveCaretToSelectionEnd() {
    if (caret_ < anchor_) std::swap(caret_, anchor_);
    CaretCell()->MoveCaretToSelectionEnd();
}

void Table::SwapCaretAndAnchor() {
    std::swap(caret_, anchor_);
    CaretCell()->SwapCaretAndAnchor();
}

// A table nested in the caret cell gets the first chance. Otherwise the cells from the first
// through the caret's are selected whole, and with leave the owner then steps to the element
// before the table.
bool Table::SelectToTableStart(int leave) {
    if (CaretCell()->SelectToTableStart(1)) return true;
    for (int i = 0; i <= caret_ && i < GetCellCount(); ++i) GetCellAt(i)->SelectAll();
    caret_ = 0;
    if (leave && owner_) owner_->StepToPreviousElement();
    return true;
}

bool Table::SelectToTableEnd(int leave) {
    if (CaretCell()->SelectToTableEnd(1)) return true;
    for (int i = caret_; i < GetCellCount(); ++i) GetCellAt(i)->SelectAll();
    caret_ = LastCell();
    if (leave && owner_) owner_->StepToNextElement();
    return true;
}

void Table::ShiftCaret(int delta) {
    CaretCell()->ShiftCaret(delta);
}

void Table::MoveCaretToParagraphStart() {
    CaretCell()->MoveCaretToParagraphStart();
}

void Table::MoveCaretToParagraphEnd() {
    CaretCell()->MoveCaretToParagraphEnd();
}

}  // namespace Editor
