/*
 * Works out how wide the columns are and where rows and cells stand. Recalc is the main way in:
 * while upToDate_ holds it moves the cells with PlaceCells and measures edited rows again, and
 * otherwise it runs LayoutCells, which measures everything and records the result in placed_,
 * rowHeights_ and height_. Cell widths are in document units, while columnWidths_ holds fixed
 * widths in pixels, 0 for none, which reach the cells at the next LayoutCells. Auto-fitting
 * therefore just sets columnWidths_ and invalidates.
 */
#include <algorithm>
#include <climits>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/TablePageFrame.h"

// Column widths, the layout passes of a table (full layout, placing, relayout, step layout) and
// fitting the columns to their content.

namespace Editor {

namespace {

// Sums and products here are formed in 64 bits and brought back through this, so an extreme size
// stops at the limit of int instead of wrapping to the other sign.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The insets at both sides of a cell, in document units.
constexpr int kColumnInsets = 2 * (Table::kCellInsetA + Table::kCellInsetB);

}  // namespace

// --- Widths.

int Table::UnitsToPixels(int units) const {
    // The owner's scale comes first. A table without an owner borrows that of its first cell, and
    // with neither the result is 0.
    if (owner_) return owner_->UnitsToPixels(units);
    return cells_.empty() ? 0 : cells_.front()->UnitsToPixels(units);
}

int Table::PixelsToUnits(int pixels) const {
    int units = 0;
    if (owner_) {
        owner_->PixelsToUnits(pixels, &units);
    } else if (!cells_.empty()) {
        cells_.front()->PixelsToUnits(pixels, &units);
    }
    return units;
}

int Table::CellPixelInsets() const {
    // Uses the pixel insets stored by ComputePixelInsets, so that must have run for the present
    // scale.
    return 2 * (cellInsetAPixels_ + cellInsetBPixels_);
}

int Table::GetColumnWidth(int column) const {
    if (column < 0 || column >= columns_ || cells_.empty()) return 0;
    // The cell in row 0 speaks for its whole column, because widths are set for a column's cells
    // together.
    return GetCell(column, 0)->GetWidth() + 2 * (kCellInsetA + kCellInsetB);
}

int Table::GetColumnPixelWidth(int, int column) const {
    if (column < 0 || column >= columns_ || cells_.empty()) return 0;
    return UnitsToPixels(CellGeometry(column, 0).GetWidth()) + CellPixelInsets();
}

int Table::GetPixelWidth(DeviceContext*) const {
    // Added up from the same rounded column widths that place the vertical grid lines, so the
    // right edge of the table meets the last line.
    int64_t sum = 0;
    for (int column = 0; column < columns_; ++column) sum += GetColumnPixelWidth(0, column);
    return ClampToInt(sum);
}

// Returns 1 when the width was changed. Widths under 10 pixels and the width already set are
// refused with 0. The cells keep their unit widths until LayoutCells converts the new value.
int Table::SetColumnWidth(int column, int pixels) {
    if (column < 0 || column >= columns_) return 0;
    if (pixels < 10 || pixels == columnWidths_[static_cast<size_t>(column)]) return 0;
    columnWidths_[static_cast<size_t>(column)] = pixels;
    Invalidate(0);
    // Just the cells of this column are invalidated deeply; a deep Invalidate of the table would
    // reach the others for nothing.
    for (int row = 0; row < rows_; ++row) GetCell(column, row)->Invalidate(1);
    return 1;
}

// Puts back a known state, so it is less strict than SetColumnWidth: small values pass, and 0
// returns the column to having no fixed width. The cell width comes in units and is set directly,
// which avoids the rounding of a conversion from pixels.
void Table::RestoreColumnWidth(int column, int pixels, int cellWidth) {
    if (column < 0 || column >= columns_ || pixels < 0 || cellWidth < 0) return;
    ForgetCellPasses();
    columnWidths_[static_cast<size_t>(column)] = pixels;
    for (int row = 0; row < rows_; ++row) {
        GetCell(column, row)->SetWidth(cellWidth, 1);
        GetCell(column, row)->Invalidate(1);
    }
    Invalidate(0);
}

void Table::SetWidth(int width) {
    ForgetCellPasses();
    const int old = width_;
    width_ = width;
    bool someWithoutWidth = false;
    for (auto& cell : cells_) {
        const int cellWidth = cell->GetWidth();
        if (cellWidth == 0) {
            someWithoutWidth = true;
        } else if (old != 0) {
            // A column is its cell and the cell's insets: scaled together, the columns add up
            // to the table's new width, as they did to the old one.
            const int64_t column = int64_t{cellWidth} + kColumnInsets;
            // With insets of 20, say, a cell of 480 makes a column of 500. Halving the table from
            // 1000 to 500 gives a column of 250 and a cell of 230, so two such columns add up to
            // 500 again.
            cell->SetWidth(ClampToInt(column * width / old - kColumnInsets), 1);
        } else {
            // No old width to scale from: the columns share the new width.
            someWithoutWidth = true;
        }
    }
    // A single cell without a width is enough to share the width out among the columns anew, which
    // replaces the scaling done above.
    if (someWithoutWidth) {
        EqualizeColumns();
        return;
    }
    // Columns of fixed width scale with the cells: the fixed width decides at the next layout,
    // and a table made narrower for a narrower page would otherwise keep its old columns.
    if (old == 0 || old == width) return;
    // A fixed width of 200 becomes 100 when the table goes from 1000 to 500. An entry of 0 stays
    // 0, so a column without a fixed width does not gain one.
    for (int& fixed : columnWidths_) fixed = ClampToInt(int64_t{fixed} * width / old);
}

int Table::GetContentWidth() {
    return width_;
}

// --- Layout passes.

void Table::ComputePixelInsets() {
    // Has to run before the row bottoms and column widths are computed in pixels, since those read
    // the stored insets.
    cellInsetAPixels_ = UnitsToPixels(kCellInsetA);
    cellInsetBPixels_ = UnitsToPixels(kCellInsetB);
}

int Table::RowBottomOf(int rowTop, int tallest) const {
    // The inset counts above and below the content: a row at 100 whose tallest cell is 30, with an
    // inset of 2, ends at 134.
    return ClampToInt(int64_t{rowTop} + tallest + 2 * cellInsetBPixels_);
}

int Table::TallestCellOfRow(int row) const {
    int tallest = 0;
    for (int column = 0; column < columns_; ++column) {
        tallest = std::max(tallest, CellGeometry(column, row).GetHeight());
    }
    return tallest;
}

// Sets the fixed widths first, then measures row by row, moves a row that would cross the end of a
// page, and stretches its cells to one height. On return *x is the right edge of the cells and *y
// the bottom of the table.
void Table::LayoutCells(DeviceContext* dc, int* x, int* y) {
    // Cells change width and height here.
    ForgetCellPasses();
    editedRows_.Clear();
    ComputePixelInsets();
    int pageHeight = 0, pageGap = 0, topMargin = 0, bottomMargin = 0;
    if (owner_) owner_->GetPageMetrics(&pageHeight, &pageGap, &topMargin, &bottomMargin);
    for (int column = 0; column < columns_; ++column) {
        const int fixed = columnWidths_[static_cast<size_t>(column)];
        if (fixed == 0) continue;
        // A column already as wide as its fixed width keeps its cells' widths: converting the
        // pixels back to units truncates, and a table would narrow on every load and save.
        const bool keepWidths = GetColumnPixelWidth(0, column) == fixed;
        // A fixed width covers the insets, so they come off before the conversion: 112 pixels with
        // 12 pixels of insets leave 100 for the cell.
        const int units = PixelsToUnits(fixed - CellPixelInsets());
        for (int row = 0; row < rows_; ++row) {
            Layout* cell = GetCell(column, row);
            if (!keepWidths) cell->SetWidth(units, 1);
            cell->SetPageMetrics(pageHeight, pageGap, topMargin, bottomMargin);
        }
    }
    // Moves the table to the right edge of its owner. This needs the final column widths, so it
    // comes after the loop above.
    if (rightToLeft_ && owner_) *x += UnitsToPixels(owner_->GetWidth()) - GetPixelWidth(dc);
    x_ = *x;
    y_ = *y;
    // The frame is built from y_, so the position has to be stored before this line.
    TablePageFrame frame = MakePageFrame(GetTopY());
    *y += kTableTopBand;
    const int cellOffset = cellInsetBPixels_ + cellInsetAPixels_;
    int runningX = *x;
    for (int row = 0; row < rows_; ++row) {
        runningX = *x;
        for (int column = 0; column < columns_; ++column) {
            Layout* cell = GetCell(column, row);
            cell->Recalc(dc, runningX + cellOffset, *y + cellInsetBPixels_, 0);
            runningX += GetColumnPixelWidth(0, column);
        }
        int tallest = TallestCellOfRow(row);
        // The row's height is known only after its cells were measured, so the page test follows
        // Recalc, and a row that does not fit is moved as a whole.
        if (frame.Passes(RowBottomOf(*y, tallest))) {
            *y = frame.NextPageRowTop();
            runningX = *x;
            for (int column = 0; column < columns_; ++column) {
                GetCell(column, row)
                    ->SetOrigin(dc, runningX + cellOffset, *y + cellInsetBPixels_, 1);
                runningX += GetColumnPixelWidth(0, column);
            }
            // Read again because a cell's height may differ at its new position.
            tallest = TallestCellOfRow(row);
        }
        for (int column = 0; column < columns_; ++column) {
            Layout* cell = GetCell(column, row);
            // The cells of a row must end with equal heights: RelayOutEditedRows reads the first
            // one as the height of the row.
            if (cell->GetHeight() != tallest) cell->SetHeight(tallest);
        }
        *y = RowBottomOf(*y, tallest);
    }
    int64_t width = 0;
    for (int column = 0; column < columns_; ++column) width += GetColumnWidth(column);
    // The unit width follows from the columns, so changed fixed widths show up in it.
    width_ = ClampToInt(width);
    *x = runningX;
    // Keeps the heights of the contents, apart from the stretched cell heights, because Draw
    // centres a cell by them. *y is the bottom of the table by now, the same for each row.
    rowHeights_.assign(static_cast<size_t>(rows_), 0);
    for (int row = 0; row < rows_; ++row) {
        int tallest = 0;
        for (int column = 0; column < columns_; ++column) {
            tallest = std::max(tallest, GetCell(column, row)->GetTotalHeight(*y));
        }
        rowHeights_[static_cast<size_t>(row)] = tallest;
    }
    upToDate_ = 1;
    // The band above the first row is included, since y_ was stored before it was added.
    height_ = ClampToInt(int64_t{*y} - y_);
    // The cells stand where placing them here would put them.
    placed_ = CellPlacement{true, x_, y_, GetTopY(), cellInsetAPixels_, cellInsetBPixels_};
}

// Moves the cells without measuring them, so widths and row heights must still hold from an
// earlier LayoutCells. y_ has to be set by the caller, because the page frame and the height are
// taken from it.
void Table::PlaceCells(DeviceContext* dc, int x, int y) {
    ComputePixelInsets();
    // Cells already placed there stay where they are, and so does the height.
    const CellPlacement here{true, x, y, GetTopY(), cellInsetAPixels_, cellInsetBPixels_};
    // The top and the insets are compared along with the position: a table at the same x and y can
    // still break its rows elsewhere when one of them changed.
    if (placed_.valid && placed_.x == here.x && placed_.y == here.y && placed_.top == here.top &&
        placed_.insetA == here.insetA && placed_.insetB == here.insetB) {
        return;
    }
    placed_ = here;
    TablePageFrame frame = MakePageFrame(GetTopY());
    const int cellOffset = cellInsetBPixels_ + cellInsetAPixels_;
    int rowTop = y + kTableTopBand;
    for (int row = 0; row < rows_; ++row) {
        const int tallest = TallestCellOfRow(row);
        if (frame.Passes(RowBottomOf(rowTop, tallest))) rowTop = frame.NextPageRowTop();
        int runningX = x;
        for (int column = 0; column < columns_; ++column) {
            // The cell's blocks move with it, so that the caret and hit tests find its lines
            // where they are shown (also in cells the view does not show); the cell keeps the
            // height of its row.
            Layout* cell = GetCell(column, row);
            // Saved before the move, because SetOrigin may leave the cell with its own height
            // instead of that of the row.
            const int rowHeight = cell->GetHeight();
            cell->SetOrigin(dc, runningX + cellOffset, rowTop + cellInsetBPixels_, 1);
            cell->SetHeight(rowHeight);
            runningX += GetColumnPixelWidth(0, column);
        }
        rowTop = RowBottomOf(rowTop, tallest);
    }
    // Can differ from the height before the move, as a row may now be pushed to the next page or
    // no longer need to be.
    height_ = ClampToInt(int64_t{rowTop} - y_);
}

TablePageFrame Table::MakePageFrame(int top) const {
    if (!owner_) return TablePageFrame();
    int pageHeight = 0, pageGap = 0, topMargin = 0, bottomMargin = 0;
    owner_->GetPageMetrics(&pageHeight, &pageGap, &topMargin, &bottomMargin);
    return TablePageFrame(pageHeight, pageGap, topMargin, bottomMargin, top, y_);
}

// Edited rows that still wait for their layout count as not placed, even though their cells have a
// position.
bool Table::IsPlaced() const {
    int first = 0;
    int last = 0;
    return placed_.valid && !editedRows_.Reached(rows_, &first, &last);
}

int Table::Recalc(DeviceContext* dc, int* x, int* y, int rtl, int) {
    // Kept for the case where the short path fails. LayoutCells shifts a right-to-left table
    // itself, so starting it from the shifted *x would apply the shift twice.
    const int startX = *x;
    const int startY = *y;
    if (upToDate_) {
        if (rtl && owner_) *x += UnitsToPixels(owner_->GetWidth()) - GetPixelWidth(dc);
        x_ = *x;
        y_ = *y;
        PlaceCells(dc, *x, *y);
        if (RelayOutEditedRows(dc)) {
            *y = ClampToInt(int64_t{*y} + height_);
            return *y;
        }
        *x = startX;
        *y = startY;
    }
    LayoutCells(dc, x, y);
    return *y;
}

// Measures the noted rows again where they stand. True means the layout is good again, also when
// nothing was edited; false tells Recalc to lay out the whole table.
bool Table::RelayOutEditedRows(DeviceContext* dc) {
    int first = 0;
    int last = 0;
    const bool edited = editedRows_.Reached(rows_, &first, &last);
    editedRows_.Clear();
    // The marks are cleared before this test and stay cleared on failure, because the full layout
    // then covers those rows anyway.
    if (!edited) return true;
    // The heights LayoutCells found for the rows' contents, measured as it measures them.
    const int bottom = ClampToInt(int64_t{y_} + height_);
    for (int row = first; row <= last; ++row) {
        // Every cell of a laid-out row has the row's height.
        const int height = GetCell(0, row)->GetHeight();
        for (int column = 0; column < columns_; ++column) {
            Layout* cell = GetCell(column, row);
            cell->Recalc(dc, cell->GetX(), cell->GetY(), 0);
        }
        const int tallest = TallestCellOfRow(row);
        // A row of another height would move the rows below it and perhaps a page break, which
        // this path does not do. A line typed into a row that has room for it passes.
        if (tallest != height) return false;
        int content = 0;
        for (int column = 0; column < columns_; ++column) {
            Layout* cell = GetCell(column, row);
            if (cell->GetHeight() != tallest) cell->SetHeight(tallest);
            content = std::max(content, cell->GetTotalHeight(bottom));
        }
        rowHeights_[static_cast<size_t>(row)] = content;
    }
    return true;
}

// Walks the cells in row order, gives each its position and calls relayout on it, then takes the
// row height from the results. On return *x and *y have advanced past the table.
template <class Relayout>
void Table::RelayoutRows(int* x, int* y, Relayout relayout) {
    *y += kTableTopBand;
    int runningX = *x;
    for (int row = 0; row < rows_; ++row) {
        runningX = *x;
        int rowHeight = 0;
        for (int column = 0; column < columns_; ++column) {
            Layout* cell = GetCell(column, row);
            const int cellPixels = UnitsToPixels(cell->GetWidth());
            int cellX = runningX + cellInsetBPixels_;
            // In a cell of 200 pixels with content of 120, alignment 1 shifts by 40 and alignment
            // 2 by 80. Other values leave the content at the left.
            if (alignment_ == 1) {
                cellX += (cellPixels - cell->GetContentWidth()) / 2;
            } else if (alignment_ == 2) {
                cellX += cellPixels - cell->GetContentWidth();
            }
            const int cellY = *y + cellInsetBPixels_;
            relayout(*cell, cellX, cellY);
            // Asked after relayout has run, as the pass may have changed the height.
            rowHeight = std::max(rowHeight, cell->GetTotalHeight(cellY));
            runningX += cellPixels + 2 * cellInsetBPixels_;
        }
        *y = RowBottomOf(*y, rowHeight);
    }
    *x = runningX;
}

void Table::RecalcAllWithObjects(DeviceContext* dc, int* x, int* y, int, int keepBreaks) {
    // Every cell would do nothing: the rows stand as the last pass found them.
    if (cellsMeasured_) {
        *x = ClampToInt(int64_t{*x} + measuredAdvanceX_);
        *y = ClampToInt(int64_t{*y} + measuredAdvanceY_);
        return;
    }
    // The distance covered is stored rather than the end position, so it holds for a later call
    // that starts elsewhere: 300 measured from 50 takes a call from 80 to 380.
    const int startX = *x;
    const int startY = *y;
    RelayoutRows(x, y, [&](Layout& cell, int cellX, int cellY) {
        cell.RecalcAllWithObjects(dc, cellX, cellY, keepBreaks);
    });
    measuredAdvanceX_ = ClampToInt(int64_t{*x} - startX);
    measuredAdvanceY_ = ClampToInt(int64_t{*y} - startY);
    // One cell that is not finished is enough to make the next call walk the rows again.
    cellsMeasured_ = std::all_of(cells_.begin(), cells_.end(),
                                 [](const auto& cell) { return cell->AreObjectsMeasured(); });
}

void Table::RecalcAll(DeviceContext* dc, int* x, int* y, int) {
    ForgetCellPasses();
    RelayoutRows(x, y,
                 [&](Layout& cell, int cellX, int cellY) { cell.RecalcAll(dc, cellX, cellY); });
}

// Has to come before the first StepRecalc, as it sets the cell to begin with and prepares the
// cells.
void Table::BeginStepRecalc() {
    ForgetCellPasses();
    stepIndex_ = 0;
    for (auto& cell : cells_) cell->BeginStepRecalc();
}

// Does one step in one cell and returns true while work is left. When a cell is finished the next
// call goes on with the following one, and finishing the last cell returns false.
bool Table::StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position) {
    if (stepIndex_ < 0 || stepIndex_ >= GetCellCount()) return false;
    ForgetCellPasses();
    if (GetCellAt(stepIndex_)->StepRecalc(dc, cursor, position)) return true;
    ++stepIndex_;
    return stepIndex_ < GetCellCount();
}

// --- Fitting the columns to their content.

bool Table::AutoFitTable(int flag) {
    bool any = false;
    // Once every table inside is fitted, a pass over the cells finds nothing until they change.
    if (!cellsFitted_) {
        // The call stands before "|| any" so that it runs for each cell; the other way round, the
        // first success would skip the rest.
        for (auto& cell : cells_) any = cell->AutoFitTables(flag) || any;
        // A table inside that widened its columns changed its cell.
        if (any) ForgetCellPasses();
        cellsFitted_ = true;
    }
    // AutoFit is named first for the same reason: it has to run even if a table inside has already
    // changed.
    return AutoFit() || any;
}

// Runs once per table, until autoFitDone_ is cleared. The result says that the fitting ran, not
// that a width changed.
bool Table::AutoFit() {
    if (autoFitDone_) return false;
    std::vector<int> widths;
    const bool allFit = ColumnContentWidths(&widths);
    int64_t sum = 0;
    for (int width : widths) sum += width;
    const int available = owner_ ? UnitsToPixels(owner_->GetWidth()) : 0;
    // Widens just when a formula does not fit and the owner has room. Columns of 100 and 100 with
    // a formula of 150 in the first need 250: an owner of 300 gives 151 and 101, an owner of 200
    // leaves them alone.
    if (!allFit && sum <= available) {
        Invalidate(1);
        if (owner_) owner_->SetTablesValid(0);
        for (int column = 0; column < columns_; ++column) {
            columnWidths_[static_cast<size_t>(column)] = widths[static_cast<size_t>(column)] + 1;
        }
    }
    // Comes second and works from the cells' present widths, as the values set above have not
    // reached the cells yet. A column with room to spare has its new value replaced here.
    FitColumnsToContent();
    autoFitDone_ = 1;
    return true;
}

// Gives each column the larger of its present width and its widest formula, in pixels. The result
// is false as soon as one formula is wider than its column.
bool Table::ColumnContentWidths(std::vector<int>* widths) const {
    bool allFit = true;
    widths->assign(static_cast<size_t>(columns_), 0);
    for (int column = 0; column < columns_; ++column) {
        int widestFormula = 0;
        for (int row = 0; row < rows_; ++row) {
            widestFormula = std::max(widestFormula, GetCell(column, row)->GetMaxFormulaWidth());
        }
        const int pixels = UnitsToPixels(rows_ > 0 ? GetCell(column, 0)->GetWidth() : 0);
        if (widestFormula > pixels) allFit = false;
        (*widths)[static_cast<size_t>(column)] = std::max(widestFormula, pixels);
    }
    return allFit;
}

void Table::FitColumnsToContent() {
    for (int column = 0; column < columns_; ++column) {
        int widestContent = 0;
        for (int row = 0; row < rows_; ++row) {
            widestContent = std::max(widestContent, GetCell(column, row)->GetContentWidth());
        }
        // This step narrows and does not widen: a column that its content fills or exceeds is left
        // alone.
        if (rows_ == 0 || UnitsToPixels(GetCell(column, 0)->GetWidth()) <= widestContent) continue;
        // A column of 200 whose widest content is 80 gets 83.
        columnWidths_[static_cast<size_t>(column)] = widestContent + 3;
        Invalidate(1);
        if (owner_) owner_->SetTablesValid(0);
    }
}

}  // namespace Editor
