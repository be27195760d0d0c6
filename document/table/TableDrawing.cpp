#include <algorithm>
#include <climits>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/TablePageFrame.h"
#include "platform/DeviceContext.h"

// Drawing a table (grid, cells, cell selection) in passes that can stop and resume, hit testing,
// and the caret position.

namespace Editor {

namespace {

// The row to draw next (in `done`) and, per column, the progress of a cell drawn in part.
struct TableDrawState : ElementDrawState {
    std::vector<Layout::DrawProgress> columns;
};

}  // namespace

std::unique_ptr<ElementDrawState> Table::CreateDrawState() {
    auto state = std::make_unique<TableDrawState>();
    state->columns.resize(static_cast<size_t>(std::max(columns_, 0)));
    return state;
}

int Table::RowTop(int row) const {
    return CellGeometry(0, row).GetY() - cellInsetBPixels_;
}

int Table::FirstRowEndingBelow(int y, int dy, int from) const {
    // Rows lie one below the other: their bottoms grow with their index.
    int lo = std::clamp(from, 0, rows_);
    int hi = rows_;
    while (lo < hi) {
        const int row = lo + (hi - lo) / 2;
        if (RowBottomOf(RowTop(row) + dy, TallestCellOfRow(row)) > y) {
            hi = row;
        } else {
            lo = row + 1;
        }
    }
    return lo;
}

int Table::CellSelectionPart(int column, int row, int selectionPart) const {
    if (selectionPart != kSelectionInside) return kSelectionNone;
    const CellBlock block = GetCellBlock();
    if (column < block.firstColumn || column > block.lastColumn || row < block.firstRow ||
        row > block.lastRow) {
        return kSelectionNone;
    }
    // Inside the block: the cell draws its own selection, or is wholly selected.
    return caret_ == anchor_ ? 0 : 2;
}

int Table::Draw(DeviceContext* dc, int* x, int* y, int budget, int limitY, int caretHere,
                int objectDrawValue, int selectionPart, ElementDrawState* state, int,
                int logFlag, CVFile* logFile) {
    if (selectionPart >= kSelectionCaretToEnd) selectionPart = kSelectionAll;
    const int width = GetPixelWidth(dc);
    int left = *x;
    if (rightToLeft_ && owner_) left += UnitsToPixels(owner_->GetWidth()) - width;
    // Rows are drawn where the layout put them, moved as the caller moves the whole table
    // (scrolling).
    const int dy = *y - y_;
    const int startY = *y;
    auto* progress = static_cast<TableDrawState*>(state);
    progress->columns.resize(static_cast<size_t>(std::max(columns_, 0)));
    const int cellOffset = cellInsetBPixels_ + cellInsetAPixels_;

    const Pen grid{PS_SOLID, 1, gridColor_};
    const Pen previousPen = dc->SelectPen(grid);
    if (progress->done == 0) dc->Rectangle(left, *y - 1, left + width + 1, *y + kTableTopBand);

    // The rows above the view are passed over at once: a long table draws its rows in view.
    for (int row = FirstRowEndingBelow(0, dy, progress->done); row < rows_; ++row) {
        const int rowTop = RowTop(row) + dy;
        if (rowTop >= limitY) break;
        const int rowBottom = RowBottomOf(rowTop, TallestCellOfRow(row));
        if (rowBottom > 0) {
            // Drawn cells show their carets.
            drawnRows_.Include(row);
            int runningX = left;
            for (int column = 0; column < columns_; ++column) {
                Layout* cell = GetCell(column, row);
                const int cellTop = rowTop + cellInsetBPixels_;
                const int contentHeight = cell->GetTotalHeight(cellTop);
                const int rowContent = rowHeights_[static_cast<size_t>(row)];
                const int centred =
                    cellTop + (rowContent >= contentHeight ? (rowContent - contentHeight) / 2 : 0);
                const int index = row * columns_ + column;
                Layout::DrawProgress& cellProgress = progress->columns[static_cast<size_t>(column)];
                const int drawn = cell->Draw(
                    dc, runningX + cellOffset, centred, budget - (centred - startY), limitY,
                    caretHere && index == caret_ ? 1 : 0, objectDrawValue,
                    CellSelectionPart(column, row, selectionPart), &cellProgress, logFlag,
                    logFile);
                if (!drawn) {
                    dc->SelectPen(previousPen);
                    progress->done = row;
                    return 0;
                }
                runningX += GetColumnPixelWidth(0, column);
            }
            dc->MoveTo(left, rowBottom);
            dc->LineTo(left + width, rowBottom);
            dc->MoveTo(left, rowTop);
            dc->LineTo(left, rowBottom);
            int edge = left;
            for (int column = 0; column < columns_; ++column) {
                edge += GetColumnPixelWidth(0, column);
                dc->MoveTo(edge, rowTop);
                dc->LineTo(edge, rowBottom);
            }
        }
        for (auto& cellProgress : progress->columns) cellProgress = Layout::DrawProgress();
        progress->done = row + 1;
    }
    dc->SelectPen(previousPen);
    const int bottom = y_ + height_ + dy;
    if (selectionPart == kSelectionAll) dc->InvertRect(RECT{left, startY, left + width, bottom});
    *x = left;
    *y = bottom;
    return 1;
}

void Table::HitTest(DeviceContext* dc, int x, int y, int extend, int, int complexScriptKeyboard,
                    int* handled) {
    if (cells_.empty()) return;
    int row = rows_ - 1;
    for (int r = 0; r < rows_; ++r) {
        const Layout* first = GetCell(0, r);
        if (int64_t{first->GetY()} + first->GetHeight() + cellInsetBPixels_ > y) {
            row = r;
            break;
        }
    }
    // Right of the last cell's left edge is the last column.
    int column = columns_ - 1;
    for (int c = 0; c < columns_; ++c) {
        if (GetCell(c, row)->GetX() > x) {
            column = std::max(c - 1, 0);
            break;
        }
    }
    const int hit = row * columns_ + column;
    if (hit != caret_) caretMoved_ = 1;
    caret_ = hit;
    int scratch = 0;
    if (!handled) handled = &scratch;
    CaretCell()->HitTest(dc, x, y, extend, complexScriptKeyboard, handled);
    if (*handled) Invalidate(0);
    if (!extend) {
        CollapseSelection();
    } else if (caret_ != anchor_) {
        ForEachCellOfBlock([](Layout& cell, int) { cell.SelectAll(); });
    }
}

void Table::GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int reset) {
    CaretCell()->GetCaretPosition(x, y, height, moved, visible, reset);
    if (caretMoved_ && reset) {
        *moved = 1;
        caretMoved_ = 0;
    }
}

}  // namespace Editor
