// The HTML reader's tables: a table of one cell is inserted at its start tag and grows by a row
// at each "tr" after the last row and by a column at each cell after the last column; the caret
// walks the cells in row order as the cells come.
#include "convert/HTMLConverter2.h"
#include "convert/HtmlReaderLimits.h"
#include "document/flow/Layout.h"
#include "document/flow/LayoutElement.h"

namespace {

constexpr int kBuildPass = 0;
constexpr int kAppendColumn = 0;
constexpr int kAppendRow = 1;
// What a "th" cell's text looks like.
constexpr int32_t kHeaderHeight = 14;
constexpr int32_t kHeaderWeight = 700;
// A formula read into a table cell takes this height, so that it fits the cell's text.
constexpr int32_t kTableFormulaHeight = 20;

// One more row or column beside `other` columns or rows keeps the table within its bounds.
bool CanGrow(int32_t count, int32_t most, int32_t other) {
    return count < most && (count + 1) * other <= HtmlReaderLimits::kMaxTableCells;
}

bool CaretInTable(Editor::Layout& layout) {
    const int caret = layout.GetCaretElement();
    if (caret < 0 || caret >= layout.GetCount()) return false;
    const Editor::LayoutElement* block = layout.GetElement(caret);
    return block && block->GetType() == Editor::kTableBlock;
}

}  // namespace

void HTMLConverter2::OnTableTag(int pass) {
    if (pass == kBuildPass) {
        // A table is a block of its own: the paragraph before it ends without a break.
        blockBreakPending_ = false;
        Editor::FragmentInsertParams params;
        params.deleteBlockSelection = 1;
        params.formulaInsertFlag = 1;
        params.conversionFlag = 1;
        layout_->InsertTable(1, 1, layout_->GetWidth(), 1, params);
        // Out of the new table, to the position before it: the first cell enters it.
        layout_->MoveCaretLeft(0, 0);
    }
    table_ = TableState{true, 1, 1, -1, -1};
}

void HTMLConverter2::OnTableRowTag(int pass) {
    if (!table_.inside) return;
    if (table_.row == table_.rowCount - 1) {
        // Rows beyond the largest table go on filling the last row.
        if (!CanGrow(table_.rowCount, HtmlReaderLimits::kMaxTableRows, table_.columnCount)) return;
        if (pass == kBuildPass) layout_->RunTableCommand(kAppendRow, nullptr);
        ++table_.rowCount;
    }
    ++table_.row;
    table_.column = -1;
    insideCell_ = false;
}

void HTMLConverter2::OnTableCellTag(int pass) {
    if (!table_.inside) return;
    if (table_.column == table_.columnCount - 1) {
        // A cell beyond the largest table adds its content to the cell the caret is in.
        if (!CanGrow(table_.columnCount, HtmlReaderLimits::kMaxTableColumns, table_.rowCount)) {
            return;
        }
        if (pass == kBuildPass) layout_->RunTableCommand(kAppendColumn, nullptr);
        ++table_.columnCount;
    }
    if (pass == kBuildPass) {
        layout_->MoveCaretRight(0, 0, 0);
        // A new cell has formats of its own, and begins with a paragraph of its own.
        typingFontKnown_ = false;
        insideCell_ = true;
        atLineStart_ = true;
        blockBreakPending_ = false;
    }
    ++table_.column;
}

void HTMLConverter2::OnTableHeaderTag(int pass) {
    OnTableCellTag(pass);
    if (pass != kBuildPass) return;
    SaveTextFont(true);
    LOGFONTW font = textFont_;
    font.lfHeight = kHeaderHeight;
    font.lfWeight = kHeaderWeight;
    ApplyTextStyle(font, textColor_, false);
}

void HTMLConverter2::EndTable(bool keepCaret) {
    const int64_t cells = int64_t{table_.rowCount} * table_.columnCount;
    table_ = TableState{};
    insideCell_ = false;
    if (keepCaret || !layout_) return;
    typingFontKnown_ = false;
    // The caret goes to the paragraph after the table, which begins there.
    atLineStart_ = true;
    blockBreakPending_ = false;
    // Past the last cell, however many cells the rows left empty: the text after the table
    // goes after it.
    for (int64_t step = 0; step <= cells && CaretInTable(*layout_); ++step) {
        layout_->MoveCaretRight(0, 0, 0);
    }
}

void HTMLConverter2::FitFormulaToTableCell(LOGFONTW* savedFont, COLORREF* savedColor, int fields) {
    layout_->GetSelectionFont(savedFont, 0, 1);
    layout_->GetSelectionColor(savedColor, 0, 1);
    LOGFONTW font = *savedFont;
    font.lfHeight = kTableFormulaHeight;
    layout_->SetCharFormat(&font, savedColor, fields, 0, 1, nullptr);
}
