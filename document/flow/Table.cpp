/*
 * Creates, replaces and hands out the cells of a table block and drops what earlier passes
 * remembered about them. The cells sit in one vector in row-major order, so a column and row
 * become a single index before any lookup. Handing out or replacing a cell records its index in
 * cellReaches_, while a change to the grid, a cell or the page metrics goes through
 * ForgetCellPasses so that later passes visit the cells again.
 */
#include "document/flow/Table.h"

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "platform/LogFont.h"

namespace Editor {

// The flag is stored inverted: a nonzero autoFit leaves autoFitDone_ at 0, so the fit is still
// due.
Table::Table(Layout* owner, const FormulaNotation* notation, int rightToLeft,
             int switchKeyboardForFormulas, int autoFit)
    : LayoutElement(owner),
      rightToLeft_(rightToLeft),
      switchKeyboardForFormulas_(switchKeyboardForFormulas),
      autoFitDone_(autoFit ? 0 : 1) {
    if (notation) notation_ = *notation;
    textFont_ = LOGFONTW();
    // A negative height asks GDI for the character height without internal leading.
    textFont_.lfHeight = -16;
    textFont_.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(textFont_, u"Arial");
    textColor_ = 0x800000;
    formulaFont_ = LOGFONTW();
    formulaFont_.lfHeight = -24;
    formulaFont_.lfItalic = 1;
    formulaFont_.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(formulaFont_, u"Times New Roman");
    formulaColor_ = 0xFF0000;
}

Table::~Table() {
    DeleteCells();
}

std::unique_ptr<Layout> Table::MakeCell() const {
    auto cell = std::make_unique<Layout>(const_cast<Table*>(this), &notation_, rightToLeft_,
                                         switchKeyboardForFormulas_);
    // A cell starts at the owner's current scale; a table without an owner leaves the cell's own.
    if (owner_) cell->SetScale(owner_->GetScale());
    return cell;
}

std::unique_ptr<Layout> Table::MakeDetachedLayout() const {
    return std::make_unique<Layout>(nullptr, &notation_, rightToLeft_, switchKeyboardForFormulas_);
}

void Table::ForgetCellPasses() {
    NotePassesDue(kAllPassesDue);
    cellsMeasured_ = false;
    cellsFitted_ = false;
    drawnRows_.IncludeAll();
    // Only the settle part is widened here; DeleteCells widens the whole of cellReaches_.
    cellReaches_.settle.IncludeAll();
    placed_.valid = false;
}

void Table::DeleteCells() {
    ForgetCellPasses();
    cellReaches_.IncludeAll();
    while (!cells_.empty()) cells_.pop_back();
}

void Table::BuildGrid(int columns, int rows) {
    DeleteCells();
    columns_ = columns;
    rows_ = rows;
    cells_.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int i = 0; i < columns * rows; ++i) cells_.push_back(MakeCell());
    columnWidths_.assign(static_cast<size_t>(columns), 0);
    rowHeights_.assign(static_cast<size_t>(rows), 0);
    // Old indices may lie outside the new grid, so caret and anchor return to the first cell.
    caret_ = 0;
    anchor_ = 0;
}

Layout* Table::GetCell(int column, int row) const {
    return GetCellAt(row * columns_ + column);
}

Layout* Table::GetCellAt(int index) const {
    if (index < 0 || index >= GetCellCount()) return nullptr;
    cellReaches_.Include(index);
    return cells_[static_cast<size_t>(index)].get();
}

void Table::SetCellAt(int index, std::unique_ptr<Layout> cell) {
    // With an index out of range the passed cell is destroyed on return and the table stays as it
    // was.
    if (index < 0 || index >= GetCellCount()) return;
    cellReaches_.Include(index);
    ForgetCellPasses();
    cells_[static_cast<size_t>(index)] = std::move(cell);
}

void Table::SetPageMetrics(int pageHeight, int pageGap, int topMargin, int bottomMargin) {
    pageHeight_ = pageHeight;
    ForgetCellPasses();
    for (auto& cell : cells_) cell->SetPageMetrics(pageHeight, pageGap, topMargin, bottomMargin);
}

bool Table::MatchesCellSelection(const Layout* fragment) const {
    if (!fragment || fragment->GetCount() != 3) return false;
    const LayoutElement* before = fragment->GetElement(0);
    const LayoutElement* middle = fragment->GetElement(1);
    const LayoutElement* after = fragment->GetElement(2);
    // The type check on the middle element is what makes the static_cast below valid.
    if (before->GetType() != kTextBlock || before->GetSymbolCount() != 0 ||
        middle->GetType() != kTableBlock || after->GetType() != kTextBlock ||
        after->GetSymbolCount() != 0) {
        return false;
    }
    if (columns_ <= 0) return false;
    const auto* table = static_cast<const Table*>(middle);
    // With 4 columns, caret 9 and anchor 2 stand in columns 1 and 2 and rows 2 and 0, so the
    // fragment's table must be 2 columns by 3 rows.
    const int columnSpan = std::abs(caret_ % columns_ - anchor_ % columns_) + 1;
    const int rowSpan = std::abs(caret_ / columns_ - anchor_ / columns_) + 1;
    return table->GetColumnCount() == columnSpan && table->GetRowCount() == rowSpan;
}

int Table::GetType() const {
    return kTableBlock;
}

}  // namespace Editor
