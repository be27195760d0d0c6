/*
 * Passes editing calls from the table on to its cells, whose contents are Layouts. caret_ and
 * anchor_ are cell indexes counted row by row: when they are equal the caret cell does the work,
 * when they differ a block of cells is meant. After a change the table notes that layout is due,
 * through CellEdited, which names one row, or through Invalidate, which gives up the whole layout;
 * Table::Recalc reads those marks later. Deleting or copying a block builds a second Table for the
 * receiving Layout, and InsertFragment can put such a table back cell by cell.
 */
#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "formula/glyphs/FontAttributeMask.h"

// What a table does with editing calls: most go to the caret cell's layout, formats and
// deletions reach the cell block, and some calls reach every cell.

namespace Editor {

// --- Routed to the caret cell: typing changes that cell alone, the rest leave the table out of
// date.

void Table::CellEdited() {
    // Cell indexes run row by row, so dividing by the column count gives the row: with 3 columns,
    // caret cell 7 lies in row 2. A table without columns has no row to note and must not reach
    // the division.
    if (columns_ > 0) editedRows_.Include(std::clamp(caret_, 0, LastCell()) / columns_);
    // upToDate_ stays set here, unlike in Invalidate. That lets Recalc keep the layout and measure
    // just the noted rows again after a keystroke.
    NotePassesDue(kLayoutDue);
}

// Hands back the level it was given, not a result of the cell.
int Table::AppendSymbol(char16_t code, int level) {
    CaretCell()->AppendSymbol(code, level);
    Invalidate(0);
    return level;
}

void Table::TypeCharWithColor(char16_t code, int level, int symbolFlag, COLORREF color,
                              const FormulaNotation* notation, EditorOperation* op) {
    CaretCell()->TypeCharWithColor(code, level, symbolFlag, color, notation, op);
    CellEdited();
}

void Table::TypeChar(char16_t code, int level, int symbolFlag, int useLastStyle,
                     const FormulaNotation* notation, EditorOperation* op) {
    CaretCell()->TypeChar(code, level, symbolFlag, useLastStyle, notation, op);
    CellEdited();
}

// A new paragraph can make the row taller. CellEdited is still enough: RelayOutEditedRows reports
// the changed height, and Recalc then lays out the whole table.
void Table::NewParagraph(int* handled, int useLastStyle, EditorOperation* op) {
    CaretCell()->NewParagraph(handled, useLastStyle, op);
    CellEdited();
}

// The operation is undone in whichever cell holds the caret, so caret_ has to name the right cell
// before the call. The same goes for DoOperation.
void Table::UndoOperation(EditorOperation* op) {
    CaretCell()->UndoOperation(op);
    Invalidate(0);
}

void Table::DoOperation(EditorOperation* op) {
    CaretCell()->DoOperation(op);
    Invalidate(0);
}

ExtObject* Table::InsertFormula(int atEnd, EditorOperation* op) {
    ExtObject* object = CaretCell()->InsertFormula(atEnd, op);
    Invalidate(0);
    return object;
}

ExtObject* Table::InsertScribedFormula(int numberSide, int, EditorOperation* op) {
    ExtObject* object = CaretCell()->InsertScribedFormula(numberSide, op);
    Invalidate(0);
    return object;
}

void Table::InsertMEObject(MEObjectParameter request, EditorOperation* op) {
    CaretCell()->InsertMEObject(std::move(request), op);
    Invalidate(0);
}

void Table::InsertImage(const std::u16string* path, std::u16string folder, std::u16string baseName,
                        int isUrl, int ignored) {
    CaretCell()->InsertImage(path, std::move(folder), std::move(baseName), isUrl, ignored);
    Invalidate(0);
}

// Ownership passes through the table to the caret cell; the table keeps no pointer to the object.
void Table::InsertObject(std::unique_ptr<ExtObject> object, EditorOperation* op) {
    CaretCell()->InsertObject(std::move(object), op);
    Invalidate(0);
}

void Table::InsertScribedImage(int, int captionSide, int ignored) {
    CaretCell()->InsertScribedImage(captionSide, ignored);
    Invalidate(0);
}

void Table::InsertObjectPlain(std::unique_ptr<ExtObject> object) {
    CaretCell()->InsertObjectPlain(std::move(object));
    Invalidate(0);
}

void Table::InsertObjectPlain2(std::unique_ptr<ExtObject> object) {
    CaretCell()->InsertObjectPlain2(std::move(object));
    Invalidate(0);
}

// The new table goes inside the caret cell. The grid of this table keeps its columns and rows.
void Table::InsertTable(int columns, int rows, int width, int autoFit,
                        FragmentInsertParams params) {
    CaretCell()->InsertTable(columns, rows, width, autoFit, params);
    Invalidate(0);
}

void Table::InsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                              EditorOperation* op) {
    CaretCell()->InsertTableObject(std::move(table), autoFit, op);
    Invalidate(0);
}

int Table::SelectActiveObject() {
    return CaretCell()->SelectActiveObject();
}

// --- Queries of the caret cell.

void Table::SelectObjectAtCaret() {
    CaretCell()->SelectObjectAtCaret();
}
bool Table::IsActiveObjectScribed() {
    return CaretCell()->IsActiveObjectScribed();
}
ExtObject* Table::GetActiveObject() {
    return CaretCell()->GetActiveObject();
}

void Table::GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset,
                               int* rightOffset) {
    CaretCell()->GetParagraphFormat(alignment, lineSpacing, leftOffset, rightOffset);
}

void Table::GetCaretRect(DeviceContext* dc, int* x, int* y, int* height, int* visible, int) {
    CaretCell()->GetCaretRect(dc, x, y, height, visible);
}

void Table::GetCaretLineInfo(int* left, int* top, int* right, int* bottom) {
    CaretCell()->GetCaretLineInfo(left, top, right, bottom);
}

// --- Every cell.

void Table::SetTextFont(const LOGFONTW* font, COLORREF color) {
    // A null font leaves the table's own font as it is, while the colour is taken in either case.
    // The cells get the null pointer too and decide for themselves.
    if (font) textFont_ = *font;
    textColor_ = color;
    for (auto& cell : cells_) cell->SetTextFont(font, color);
}

void Table::SetFormulaFont(const LOGFONTW* font, COLORREF color) {
    if (font) formulaFont_ = *font;
    formulaColor_ = color;
    for (auto& cell : cells_) cell->SetFormulaFont(font, color);
}

void Table::SetDefaultFonts(const LOGFONTW* textFont, COLORREF textColor,
                            const LOGFONTW* formulaFont, COLORREF formulaColor) {
    if (textFont) textFont_ = *textFont;
    textColor_ = textColor;
    if (formulaFont) formulaFont_ = *formulaFont;
    formulaColor_ = formulaColor;
    // The grid lines take the formula colour, not the text colour.
    gridColor_ = formulaColor;
    for (auto& cell : cells_) cell->SetDefaultFonts(textFont, textColor, formulaFont, formulaColor);
}

void Table::SetObjectResizing(int flag) {
    // The call touches each cell, not just those near the caret, so the next UpdateObjectSelection
    // has to reach them all.
    cellReaches_.settle.IncludeAll();
    for (auto& cell : cells_) cell->SetObjectResizing(flag);
}

int Table::SetRecalcEnabled(int enable) {
    ForgetCellPasses();
    for (auto& cell : cells_) cell->SetRecalcEnabled(enable);
    // The result is the opposite of the argument, not the earlier state: 0 after enabling, 1 after
    // disabling.
    return enable ? 0 : 1;
}

void Table::SetNotation(const FormulaNotation* notation) {
    if (notation) notation_ = *notation;
    for (auto& cell : cells_) cell->SetNotation(notation);
}

void Table::UpdateObjectSelection() {
    // The range starts out empty, last before first, so the loop does nothing unless Bounds fills
    // it in. Both ends are inclusive.
    int first = 0;
    int last = -1;
    cellReaches_.settle.Bounds(GetCellCount(), caret_, anchor_, &first, &last);
    for (int i = first; i <= last; ++i) cells_[static_cast<size_t>(i)]->UpdateObjectSelection();
    // Cleared after the loop, so that the cells just settled are not visited again until something
    // marks them anew.
    cellReaches_.settle.Clear();
}

void Table::ResetCaretCache() {
    // Only drawing marks a cell's caret as placed: the rows drawn since the last reset.
    int first = 0;
    int last = 0;
    if (columns_ > 0 && drawnRows_.Reached(rows_, &first, &last)) {
        // Turns the row range into cell indexes: rows 2 to 4 of a table with 3 columns are cells 6
        // to 14. The cell count is a second limit in case the last row reaches past the cells.
        for (int i = first * columns_; i < (last + 1) * columns_ && i < GetCellCount(); ++i) {
            GetCellAt(i)->ResetCaretCache();
        }
    }
    // Cleared even when no row was reached, so that the next reset starts from the rows drawn
    // after this one.
    drawnRows_.Clear();
}

void Table::ResetObjectCursor() {
    cellReaches_.settle.IncludeAll();
    for (auto& cell : cells_) cell->ResetObjectCursor();
}

void Table::ClearDirtyRanges() {
    upToDate_ = 0;
    NotePassesDue(kLayoutDue);
    ForgetCellPasses();
    for (auto& cell : cells_) cell->ClearDirtyRanges();
}

// Makes the next Recalc run LayoutCells instead of the short path. With deep set the cells are
// invalidated as well; without it they keep their own state and just the table counts as out of
// date.
void Table::Invalidate(int deep) {
    upToDate_ = 0;
    NotePassesDue(kLayoutDue);
    ForgetCellPasses();
    if (!deep) return;
    for (auto& cell : cells_) cell->Invalidate(1);
}

int Table::GetObjectCount() {
    int sum = 0;
    for (const auto& cell : cells_) sum += cell->GetObjectCount();
    return sum;
}

int Table::GetSymbolCount() const {
    int sum = 0;
    for (const auto& cell : cells_) sum += cell->GetSymbolCount();
    return sum;
}

int Table::ComputeHash() {
    // Summed as unsigned because the hashes may overflow: unsigned arithmetic wraps, where signed
    // overflow would be undefined. A sum does not depend on the order of the values added.
    uint32_t sum = 0;
    for (const auto& cell : cells_) sum += static_cast<uint32_t>(cell->ComputeHash());
    return static_cast<int>(sum);
}

int Table::GetMaxFormulaWidth() {
    int widest = 0;
    for (const auto& cell : cells_) widest = std::max(widest, cell->GetMaxFormulaWidth());
    return widest;
}

ExtObject* Table::GetFirstFormulaObject() {
    // The first cell in row order that has a formula wins; the cells after it are not asked.
    for (auto& cell : cells_) {
        if (ExtObject* object = cell->GetFirstFormulaObject()) return object;
    }
    return nullptr;
}

bool Table::ContainsSeparator() const {
    return std::any_of(cells_.begin(), cells_.end(),
                       [](const auto& cell) { return cell->ContainsSeparator(); });
}

// --- The cell block.

ExtObject* Table::GetSelectedFormulaObject() {
    ExtObject* found = nullptr;
    ForEachCellOfBlock([&](Layout& cell, int) {
        // The walk over the block cannot be left early, so once an object is found the remaining
        // cells are visited but not asked.
        if (!found) found = cell.GetSelectedFormulaObject();
    });
    return found;
}

// Selects the whole table first, so an earlier selection of a few cells does not limit the change.
// SetCharFormat is the call that respects the block.
void Table::SetFont(const LOGFONTW* font) {
    SelectAll();
    for (auto& cell : cells_) cell->SetFont(font);
    Invalidate(0);
}

void Table::SetColor(COLORREF color) {
    SelectAll();
    gridColor_ = color;
    for (auto& cell : cells_) cell->SetColor(color);
    Invalidate(0);
}

void Table::SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                          int toFormulas, EditorOperation* op) {
    // The grid counts as part of the table rather than of any cell, so it is recoloured just when
    // the whole table is selected, a colour is given and the change is not meant for text.
    if (!toText && color && IsWholeTableSelected()) gridColor_ = *color;
    ForEachCellOfBlock([&](Layout& cell, int) {
        // A change without a colour keeps each default colour as it is.
        LOGFONTW textFont, formulaFont;
        COLORREF textColor = 0, formulaColor = 0;
        // Read before either setter runs, so that a change of font alone can hand the cell's
        // present colours back to it.
        cell.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
        if (toText) cell.SetTextFont(font, color ? *color : textColor);
        if (toFormulas) cell.SetFormulaFont(font, color ? *color : formulaColor);
        // The defaults of the cell are set first and the existing content after them, so both what
        // is there and what is typed later can follow the change.
        cell.SetCharFormat(font, color, mask, toText, toFormulas, op);
    });
    Invalidate(0);
}

void Table::GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                          int withFormulas) {
    const int lo = std::min(caret_, anchor_);
    const int hi = std::max(caret_, anchor_);
    LOGFONTW firstFont;
    COLORREF firstColor = 0;
    int common = 0;
    for (int i = lo; i <= hi && i < GetCellCount(); ++i) {
        LOGFONTW cellFont;
        COLORREF cellColor = 0;
        int cellMask = 0;
        GetCellAt(i)->GetCharFormat(&cellFont, &cellColor, &cellMask, withText, withFormulas);
        // The first cell visited supplies the font and colour that are handed out. The cells after
        // it can just take bits away from the mask.
        if (i == lo) {
            firstFont = cellFont;
            firstColor = cellColor;
            common = cellMask;
            continue;
        }
        common &= cellMask;
        // Keeps a bit of the mask if this cell reports it too and the fonts agree on it. With
        // masks 7 and 5 the AND leaves 5, and the font comparison then works on those bits.
        common = CompareFontAttributes(firstFont, cellFont, common);
        // One differing colour clears the whole mask, not a single bit of it, and later cells
        // cannot bring a bit back because the mask is combined by AND.
        if (cellColor != firstColor) common = 0;
    }
    if (font) *font = firstFont;
    if (color) *color = firstColor;
    if (mask) *mask = common;
}

void Table::SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset,
                               EditorOperation* op) {
    const int lo = std::min(caret_, anchor_);
    const int hi = std::max(caret_, anchor_);
    for (int i = lo; i <= hi && i < GetCellCount(); ++i) {
        GetCellAt(i)->SetParagraphFormat(lineSpacing, leftOffset, rightOffset, op);
    }
    Invalidate(0);
}

void Table::SetDefaultAlignment(int alignment) {
    // Kept in the table as well as in the cells, because RelayoutRows reads alignment_ to shift
    // the cells sideways.
    alignment_ = alignment;
    for (auto& cell : cells_) {
        cell->SetDefaultAlignment(alignment);
        cell->Invalidate(1);
    }
    Invalidate(1);
}

int Table::GetDefaultAlignment() const {
    return alignment_;
}

void Table::SetSelectionAlignment(int alignment) {
    // A one-cell table does not take this branch although caret and anchor are equal there; it
    // goes on to the test for a wholly selected table.
    if (caret_ == anchor_ && GetCellCount() > 1) {
        CaretCell()->SetSelectionAlignment(alignment);
        CaretCell()->Invalidate(1);
    } else if (IsWholeTableSelected()) {
        SetDefaultAlignment(alignment);
    } else {
        // A part of the table gives its cells a new default alignment but leaves alignment_ alone,
        // since that stands for the table as a whole.
        ForEachCellOfBlock([&](Layout& cell, int) {
            cell.SetDefaultAlignment(alignment);
            cell.Invalidate(1);
        });
    }
    Invalidate(1);
}

// --- Deletion.

namespace {

// A cell of a cell block as a copy holds it: whole, with the fonts given to it and its width. A
// cell block is deleted, and put back by its undo, whole cells at a time.
void CopyWholeCell(const Layout& cell, Layout& into) {
    // The width is set last, from the source cell, so that the copy ends with that width whatever
    // the content copy did to it.
    into.CopyFrom(&cell, 0);
    into.CopyDefaultFontsFrom(cell);
    into.SetWidth(cell.GetWidth(), 1);
}

}  // namespace

// With one caret cell the deletion stays inside that cell; with a block it is the same as Delete,
// as there is no direction to a deletion of whole cells.
void Table::Backspace(int, EditorOperation* op, Layout* removed) {
    if (caret_ == anchor_) {
        std::unique_ptr<Layout> scratch;
        if (!removed) {
            // A caller that does not want the removed content still needs a layout to receive it,
            // so a temporary one takes it and is destroyed on return.
            scratch = MakeDetachedLayout();
            removed = scratch.get();
        }
        // The removed content of this deletion only.
        removed->Clear();
        CaretCell()->Backspace(op, removed);
        removed->Normalize();
        CellEdited();
    } else {
        Delete(rightToLeft_, op, removed, 0);
        Invalidate(0);
    }
}

void Table::Delete(int, EditorOperation* op, Layout* removed, int) {
    if (caret_ == anchor_) {
        if (removed) removed->Clear();
        CaretCell()->Delete(op, removed);
        if (removed) removed->Normalize();
        CellEdited();
        return;
    }
    if (!removed) {
        // Nobody wants the content here, so no copy is built. The cells are emptied but stay in
        // the grid, which keeps its rows and columns.
        ForEachCellOfBlock([&](Layout& cell, int) {
            cell.SelectAll();
            cell.Delete(nullptr, nullptr);
        });
        Invalidate(0);
        return;
    }
    const CellBlock block = GetCellBlock();
    auto copy =
        std::make_unique<Table>(removed, &notation_, rightToLeft_, switchKeyboardForFormulas_, 1);
    // The copy gets the size of the block, not of this table, so its cells are numbered from 0 in
    // the order in which the block is walked.
    copy->BuildGrid(block.Columns(), block.Rows());
    copy->gridColor_ = gridColor_;
    copy->alignment_ = alignment_;
    copy->autoFitDone_ = autoFitDone_;
    // The block's share of the width by number of columns: 2 of 3 columns of a table 600 wide give
    // 400. The column check avoids a division by zero.
    copy->width_ = columns_ > 0 ? width_ * block.Columns() / columns_ : width_;
    int next = 0;
    ForEachCellOfBlock([&](Layout& cell, int) {
        // A cell is emptied whole, so what it loses is a copy of it: an empty cell's paragraph
        // with its formats too, which a deletion into a fresh layout would not hand out.
        std::unique_ptr<Layout> taken = copy->MakeCell();
        // The copy must be taken before the cell is selected and deleted, because afterwards there
        // is nothing left to copy.
        CopyWholeCell(cell, *taken);
        cell.SelectAll();
        cell.Delete(op, nullptr);
        copy->SetCellAt(next++, std::move(taken));
    });
    // The receiving layout becomes the owner of the copy; the local pointer is empty from here on.
    removed->AppendElement(std::move(copy));
    Invalidate(0);
}

// --- Copy and paste of cell blocks.

void Table::CopySelection(Layout* target, int noFormulaPart) {
    // With one caret cell the copy is the cell's selection, also in a one-cell table: a
    // deletion and an insertion there work inside the cell, and an undo that deletes the
    // selection and inserts its copy would otherwise put a table into the cell.
    if (caret_ == anchor_) {
        CaretCell()->CopySelection(target, noFormulaPart);
        return;
    }
    const CellBlock block = GetCellBlock();
    auto copy =
        std::make_unique<Table>(target, &notation_, rightToLeft_, switchKeyboardForFormulas_, 1);
    copy->BuildGrid(block.Columns(), block.Rows());
    copy->gridColor_ = gridColor_;
    copy->alignment_ = alignment_;
    copy->autoFitDone_ = autoFitDone_;
    int width = 0;
    for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
        // A cell's width leaves out its insets, so they are added once per column. Unlike the
        // share taken in Delete, this follows the real widths of the selected columns.
        width += GetCell(column, 0)->GetWidth() + 2 * (kCellInsetA + kCellInsetB);
    }
    copy->width_ = width;
    int next = 0;
    ForEachCellOfBlock([&](Layout& cell, int) {
        // What a symbol typed into the caret cell after the block was selected added too.
        CopyWholeCell(cell, *copy->GetCellAt(next++));
    });
    target->AppendElement(std::move(copy));
}

// Leaves the table untouched for a null source or one that is not a table. Otherwise the grid is
// rebuilt first, so that each index of the source has a cell here to receive it.
void Table::CopyFrom(const LayoutElement* source, int) {
    if (!source || source->GetType() != kTableBlock) return;
    const auto* other = static_cast<const Table*>(source);
    BuildGrid(other->GetColumnCount(), other->GetRowCount());
    width_ = other->GetWidth();
    for (int i = 0; i < GetCellCount(); ++i) {
        Layout* cell = GetCellAt(i);
        cell->CopyFrom(other->GetCellAt(i), 0);
        cell->SetWidth(other->GetCellAt(i)->GetWidth(), 1);
    }
    other->GetDefaultFonts(&textFont_, &textColor_, &formulaFont_, &formulaColor_);
    gridColor_ = other->gridColor_;
    alignment_ = other->alignment_;
    autoFitDone_ = other->autoFitDone_;
    columnWidths_ = other->columnWidths_;
    // Keeps one entry per column even if the source's list was shorter, since the layout indexes
    // it by column. Added entries are 0, which means no fixed width.
    columnWidths_.resize(static_cast<size_t>(columns_), 0);
    // Page metrics belong to the place a table stands in, so they come from this table's owner and
    // not from the source.
    if (owner_) {
        int h = 0, gap = 0, top = 0, bottom = 0;
        owner_->GetPageMetrics(&h, &gap, &top, &bottom);
        SetPageMetrics(h, gap, top, bottom);
    }
}

namespace {

// Looks at the elements of the fragment itself, not inside them.
bool HoldsTable(const Layout& fragment) {
    for (int i = 0; i < fragment.GetCount(); ++i) {
        if (fragment.GetElement(i)->GetType() == kTableBlock) return true;
    }
    return false;
}

}  // namespace

// Works in one of three ways: a fragment that matches the selected block is pasted cell by cell;
// otherwise it goes into the caret cell; and a fragment with a table that does not match the block
// is not inserted at all. The result is 1 in each case.
int Table::InsertFragment(FragmentInsertParams params) {
    if (caret_ != anchor_ && MatchesCellSelection(params.fragment)) {
        // The cast relies on MatchesCellSelection having accepted the fragment. Its cells are then
        // taken in the order of the block walk, as Delete and CopySelection stored them.
        const auto* source = static_cast<const Table*>(params.fragment->GetElement(1));
        int next = 0;
        ForEachCellOfBlock([&](Layout& cell, int) {
            cell.CopyFrom(source->GetCellAt(next++), 0);
            // The pasted cell's caret may name blocks the copy does not have.
            cell.ClampCaret();
        });
    } else if (caret_ == anchor_ || (params.fragment && !HoldsTable(*params.fragment))) {
        // Text pasted over selected cells goes into the caret cell, once they were emptied; a
        // block of cells of another size has no place there.
        CollapseSelection();
        // Changed in the local copy of the parameters, so the caller's own structure keeps its
        // value.
        params.ownsFragment = 0;
        CaretCell()->InsertFragment(params);
    }
    Invalidate(0);
    return 1;
}

// --- Search and comparison.

bool Table::Find(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
                 const std::string& locale) {
    const int count = GetCellCount();
    if (count == 0) return false;
    // Without fromCaret the search starts at the first cell going forward and at the last going
    // back. The clamp guards against a caret index outside the cells.
    const int start = fromCaret ? std::clamp(caret_, 0, count - 1) : (forward ? 0 : count - 1);
    // The search does not wrap around: forward from cell 4 of 6 it tries cells 4 and 5 and then
    // gives up.
    for (int i = start; i >= 0 && i < count; i += forward ? 1 : -1) {
        Layout* cell = GetCellAt(i);
        // Each further cell is entered from the side the search comes from, at its start going
        // forward and at its end going back. The first cell searched keeps its caret.
        if (i != start) {
            if (forward) {
                cell->MoveToStart(0);
            } else {
                cell->MoveToEnd(0);
            }
        }
        if (cell->Find(pattern, forward, matchCase, select, i == caret_ ? 1 : 0, locale)) {
            // Setting both to the cell found drops any block, so the match is a selection inside
            // one cell.
            caret_ = i;
            anchor_ = i;
            return true;
        }
    }
    return false;
}

bool Table::IsEqualTo(const LayoutElement* other, int caseFlag) const {
    if (!other || other->GetType() != kTableBlock) return false;
    const auto* table = static_cast<const Table*>(other);
    if (table->GetCellCount() != GetCellCount()) return false;
    for (int i = 0; i < GetCellCount(); ++i) {
        if (!GetCellAt(i)->IsEqualTo(table->GetCellAt(i), caseFlag)) return false;
    }
    return true;
}

ExtObject* Table::FindNextFormula(int keepAnchor, int after) {
    // Starts in the caret cell itself. With no formula from there to the last cell the result is
    // null and neither caret_ nor anchor_ has moved.
    for (int i = std::max(caret_, 0); i < GetCellCount(); ++i) {
        if (ExtObject* object = GetCellAt(i)->FindNextFormula(keepAnchor, after)) {
            caret_ = i;
            // With keepAnchor the anchor stays in its old cell, so moving the caret to another
            // cell leaves a block selected between the two.
            if (!keepAnchor) anchor_ = i;
            return object;
        }
    }
    return nullptr;
}

}  // namespace Editor
