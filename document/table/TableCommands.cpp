#include <algorithm>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/record/DocumentLimits.h"

// Row and column commands of a table, their enabling rules, and the routing of table commands
// between the table and the paragraph in its caret cell.

namespace Editor {

bool Table::CanAppendRow() {
    return rows_ < kMaxTableSide && GetCellCount() + columns_ <= kMaxTableCells;
}
bool Table::CanAppendColumn() {
    return columns_ < kMaxTableSide && GetCellCount() + rows_ <= kMaxTableCells;
}
bool Table::CanInsertRow() {
    return CanAppendRow();
}
bool Table::CanInsertColumn() {
    return CanAppendColumn();
}
bool Table::CanRemoveRow() {
    return rows_ > 1;
}
bool Table::CanRemoveColumn() {
    return columns_ > 1;
}
bool Table::TableCanAppendRow() {
    return CanAppendRow();
}
bool Table::TableCanAppendColumn() {
    return CanAppendColumn();
}
bool Table::TableCanInsertRow() {
    return CanInsertRow();
}
bool Table::TableCanInsertColumn() {
    return CanInsertColumn();
}
bool Table::TableCanRemoveRow() {
    return CanRemoveRow();
}
bool Table::TableCanRemoveColumn() {
    return CanRemoveColumn();
}

bool Table::IsTableCommandEnabled(int code) {
    switch (code) {
        case kAppendColumnCommand:
        case kInsertColumnCommand:
            return CanAppendColumn();
        case kAppendRowCommand:
        case kInsertRowCommand:
            return CanAppendRow();
        case kRemoveColumnCommand:
            return CanRemoveColumn();
        case kRemoveRowCommand:
            return CanRemoveRow();
        default:
            return true;
    }
}

bool Table::TableIsCommandEnabled(int code) {
    return IsTableCommandEnabled(code);
}
bool Table::CanRunFormulaTableCommand(int) {
    return false;
}

void Table::RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) {
    // A structure command reached from the caret cell's paragraph comes back to this table
    // through EditStructure while that cell is still running: cells removed then are retired,
    // and freed only once the cell's call has returned.
    ++commandDepth_;
    const int rowsBefore = rows_;
    if (caret_ == anchor_) {
        CaretCell()->RunTableCommand(code, op);
    } else {
        EditStructure(code, defaults);
    }
    --commandDepth_;
    if (commandDepth_ == 0) retiredCells_.clear();
    // A row appended to this table moves and changes no other cell, and its new cells have
    // never been laid out: the table's geometry alone is redone. A reader fills a table row by
    // row, and laying out every cell again at each row would cost the square of the table.
    Invalidate(code == kAppendRowCommand && rows_ == rowsBefore + 1 ? 0 : 1);
}

void Table::EditStructure(int code, CellDefaults defaults) {
    if (!IsTableCommandEnabled(code)) return;
    switch (code) {
        case kAppendColumnCommand:
            AppendColumn(defaults);
            break;
        case kAppendRowCommand:
            AppendRow(defaults);
            break;
        case kInsertColumnCommand:
            InsertColumn(defaults);
            break;
        case kInsertRowCommand:
            InsertRow(defaults);
            break;
        case kRemoveColumnCommand:
            RemoveColumn();
            break;
        case kRemoveRowCommand:
            RemoveRow();
            break;
        default:
            if (code >= kAlignLeftCommand && code <= kAlignRightCommand) SetSelectionAlignment(code - kAlignLeftCommand);
            break;
    }
    if (commandDepth_ == 0) retiredCells_.clear();
}

std::unique_ptr<Layout> Table::MakeCommandCell(const CellDefaults& defaults, int width) const {
    std::unique_ptr<Layout> cell = MakeCell();
    cell->Reset(&defaults.textFont, defaults.textColor, &defaults.formulaFont,
                defaults.formulaColor);
    cell->SetWidth(width, 1);
    if (owner_) {
        int h = 0, gap = 0, top = 0, bottom = 0;
        owner_->GetPageMetrics(&h, &gap, &top, &bottom);
        cell->SetPageMetrics(h, gap, top, bottom);
    }
    cell->SetDefaultAlignment(alignment_);
    return cell;
}

void Table::InsertRowAt(int row, const CellDefaults& defaults) {
    cellReaches_.Inserted(row * columns_, columns_);
    ForgetCellPasses();
    for (int c = 0; c < columns_; ++c) {
        // Read without handing the cell out: the new row alone is reached.
        const int width = cells_[static_cast<size_t>(c)]->GetWidth();
        cells_.insert(cells_.begin() + row * columns_ + c, MakeCommandCell(defaults, width));
    }
    rowHeights_.insert(rowHeights_.begin() + row, 0);
    ++rows_;
    // The caret stays on its cell.
    if (caret_ >= row * columns_) caret_ += columns_;
    if (anchor_ >= row * columns_) anchor_ += columns_;
}

void Table::InsertColumnAt(int column, const CellDefaults& defaults) {
    cellReaches_.IncludeAll();
    ForgetCellPasses();
    const int width = cells_.front()->GetWidth();
    for (int r = rows_ - 1; r >= 0; --r) {
        cells_.insert(cells_.begin() + r * columns_ + column, MakeCommandCell(defaults, width));
    }
    columnWidths_.insert(columnWidths_.begin() + column, owner_ ? owner_->UnitsToPixels(width) : 0);
    const auto shift = [&](int index) {
        const int r = index / columns_, c = index % columns_;
        return r * (columns_ + 1) + c + (c >= column ? 1 : 0);
    };
    caret_ = shift(caret_);
    anchor_ = shift(anchor_);
    ++columns_;
    EqualizeColumns();
}

void Table::AppendRow(const CellDefaults& defaults) {
    const int caret = caret_, anchor = anchor_;
    InsertRowAt(rows_, defaults);
    caret_ = caret;
    anchor_ = anchor;
}

void Table::InsertRow(const CellDefaults& defaults) {
    InsertRowAt(caret_ / columns_, defaults);
}

void Table::AppendColumn(const CellDefaults& defaults) {
    InsertColumnAt(columns_, defaults);
}

void Table::InsertColumn(const CellDefaults& defaults) {
    InsertColumnAt(caret_ % columns_, defaults);
}

void Table::RemoveRow() {
    if (rows_ <= 1) return;
    ForgetCellPasses();
    cellReaches_.IncludeAll();
    const int row = caret_ / columns_;
    const auto first = cells_.begin() + row * columns_;
    for (auto it = first; it != first + columns_; ++it) retiredCells_.push_back(std::move(*it));
    cells_.erase(first, first + columns_);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rows_;
    if (caret_ > LastCell()) caret_ -= columns_;
    CollapseSelection();
}

void Table::RemoveColumn() {
    if (columns_ <= 1) return;
    ForgetCellPasses();
    cellReaches_.IncludeAll();
    const int column = caret_ % columns_;
    const int row = caret_ / columns_;
    for (int r = rows_ - 1; r >= 0; --r) {
        auto it = cells_.begin() + r * columns_ + column;
        retiredCells_.push_back(std::move(*it));
        cells_.erase(it);
    }
    columnWidths_.erase(columnWidths_.begin() + column);
    --columns_;
    caret_ = row * columns_ + std::min(column, columns_ - 1);
    CollapseSelection();
    EqualizeColumns();
}

void Table::EqualizeColumns() {
    if (width_ == 0 || columns_ <= 0) return;
    const int w = width_ / columns_;
    width_ = columns_ * w;
    for (auto& cell : cells_) cell->SetWidth(w - 2 * (kCellInsetA + kCellInsetB), 1);
    // The cells now carry the shared width; a fixed width of a column from before would win over
    // it at the next layout, and the table would grow past its width with every added column.
    std::fill(columnWidths_.begin(), columnWidths_.end(), 0);
    Invalidate(0);
}

}  // namespace Editor
