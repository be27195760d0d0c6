#include "formula/frame/MEStackedRows.h"

#include <algorithm>

#include "formula/interface/ElementLimits.h"
#include "formula/row/MESequence.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

// An element of rows lower than this together is this high, its rows at its top.
constexpr int kMinHeight = 40;
// Room right of the rows, and the part of it a click still counts on the element.
constexpr int kRightRoom = 10;
constexpr int kRightZone = 5;
// A click this close to the left edge stands before the element.
constexpr int kLeftZone = 10;

// Whether the caret path from the row runs into a stack of rows (the caret inside one of its
// rows, not before it).
bool StackHoldsCaretBelow(const MESequence& row) {
    const MEObject* at = row.GetAt(row.GetCaret());
    while (const auto* element = dynamic_cast<const MECompound*>(at)) {
        if (element->GetCaret() == 0) return false;
        if (MESequence::IsStackContainerType(element->GetType())) return true;
        const auto* part = dynamic_cast<const MESequence*>(element->GetPart(element->GetCaret()));
        at = part ? part->GetAt(part->GetCaret()) : nullptr;
    }
    return false;
}

}  // namespace

MEStackedRows::MEStackedRows(MEObject* parent, const Compound::CompoundShape& shape, int rows,
                             bool carriesContent)
    : MECellArray(parent, shape), carriesContent_(carriesContent) {
    ResetCells(rows);
}

MEStackedRows::MEStackedRows(const MEStackedRows& other, MEObject* parent)
    : MECellArray(other, parent), carriesContent_(other.carriesContent_) {}

// --- Caret movement.

bool MEStackedRows::MoveRight(bool select) {
    if (MESequence* row = GetCellAt(ActiveIndex())) return row->MoveRight(select);
    if (select || GetCellCount() == 0) return false;
    caret_ = 1;
    Cell(0).CaretToStart();
    return false;
}

bool MEStackedRows::ChildExitLeft(bool select) {
    if (caret_ != 0 && caret_ == GetCellCount()) {
        caret_ = 0;
        if (!select) ResetSelection();
        return false;
    }
    return parent_ ? parent_->ChildExitLeft(select) : true;
}

bool MEStackedRows::ChildExitRight(bool select) {
    if (caret_ != 0 && parent_) parent_->ChildExitRight(select);
    return false;
}

bool MEStackedRows::ChildExitUp(bool select) {
    if (caret_ <= 1) return parent_ ? parent_->ChildExitUp(select) : true;
    --caret_;
    Cell(ActiveIndex()).CaretToEnd();
    return false;
}

bool MEStackedRows::ChildExitDown(bool select) {
    if (caret_ >= GetCellCount()) return parent_ ? parent_->ChildExitDown(select) : true;
    ++caret_;
    Cell(ActiveIndex()).CaretToStart();
    return false;
}

// --- Enter, Backspace and Delete.

// The row hands Enter back to NewLineHere when the caret stands in it (not inside a nested
// element); after a split its caret is at its end, so the move down lands at the start of the
// new row. A stack of rows further in on the caret path takes Enter and moves the caret
// itself.
int MEStackedRows::NewLine(int& handled) {
    handled = 0;
    MESequence* row = GetCellAt(ActiveIndex());
    if (!row) return parent_ ? parent_->NewLineHere(handled) : 0;
    const bool innerStack = StackHoldsCaretBelow(*row);
    const int answer = row->NewLine(handled);
    if (innerStack) return answer;
    return MoveDown(false) ? 1 : 0;
}

int MEStackedRows::NewLineHere(int& handled) {
    const int i = ActiveIndex();
    if (i < 0) return parent_ ? parent_->NewLineHere(handled) : 0;
    if (GetCellCount() >= ElementLimits::kMaxCells) return 0;
    if (carriesContent_) {
        // The children move on as they are: one of them may be the element that handed Enter
        // here.
        std::unique_ptr<MESequence> tail = Cell(i).SplitAt();
        tail->SetColor(color_);
        InsertPart(i + 1, std::move(tail));
    } else {
        InsertCell(i + 1).SetColor(color_);
    }
    return 1;
}

bool MEStackedRows::MayJoin(int upper) const {
    return !carriesContent_ || Cell(upper).MayGrowBy(Cell(upper + 1).GetCount());
}

void MEStackedRows::Join(int upper) {
    if (carriesContent_) Cell(upper).AppendClonesOf(Cell(upper + 1));
    RemoveCell(upper + 1);
}

// The row above keeps its own caret position.
bool MEStackedRows::BackspaceHere() {
    if (caret_ == 0) {
        if (parent_) parent_->BackspaceHere();
        return true;
    }
    const int i = ActiveIndex();
    if (i < 1 || !MayJoin(i - 1)) return false;
    caret_ = i;
    Join(i - 1);
    return true;
}

bool MEStackedRows::DeleteHere() {
    if (caret_ == 0) {
        if (parent_) parent_->DeleteHere();
        return true;
    }
    const int i = ActiveIndex();
    if (i < 0 || i + 1 >= GetCellCount() || !MayJoin(i)) return false;
    Join(i);
    return false;
}

// --- Layout.

// The baseline lies halfway between the first row's baseline and the last row's.
void MEStackedRows::Measure(DeviceContext& dc, FormulaFontSet& fonts,
                            const FormulaNotation* notation) {
    int64_t widest = 0;
    int64_t total = 0;
    for (int i = 0; i < GetCellCount(); ++i) {
        MESequence& row = Cell(i);
        row.Measure(dc, fonts, notation);
        widest = i == 0 ? row.GetWidth() : std::max<int64_t>(widest, row.GetWidth());
        total += row.GetHeight();
    }
    const int64_t width = widest + kRowIndent + kRightRoom;
    if (total < kMinHeight || GetCellCount() == 0) {
        SetExtent(width, kMinHeight / 2, kMinHeight / 2, width - kRightZone);
        return;
    }
    const int64_t a = Cell(0).GetAscent();
    const int64_t d = Cell(GetCellCount() - 1).GetDescent();
    const int64_t between = total - a - d;
    const int64_t half = between / 2;
    SetExtent(width, a + half, d + (between - half), width - kRightZone);
}

void MEStackedRows::SetPosition(int x, int y) {
    MEObject::SetPosition(x, y);
    int64_t top = y;
    for (int i = 0; i < GetCellCount(); ++i) {
        Place(Cell(i), int64_t{x} + kRowIndent, top);
        top += Cell(i).GetHeight();
    }
}

void MEStackedRows::Draw(DeviceContext& dc, FormulaFontSet& fonts, bool active,
                         bool hideSelection) {
    MEObject::Draw(dc, fonts, active, hideSelection);
    for (int k = 1; k <= GetCellCount(); ++k) DrawPart(k, dc, fonts, active, hideSelection);
    DrawDelimiters(dc);
}

// A click in the right margin leaves from the end of the last row; below the rows the caret
// goes into the last row.
int MEStackedRows::HitTest(int x, int y, bool extend) {
    if (x < x_ + kLeftZone || GetCellCount() == 0) {
        caret_ = 0;
        ResetSelection();
        return 1;
    }
    if (x >= x_ + width_ - kRightZone) return HitPastEnd(GetCellCount(), extend);
    for (int i = 0; i < GetCellCount(); ++i) {
        const MESequence& row = Cell(i);
        if (y <= int64_t{row.GetY()} + row.GetHeight()) {
            return HitPart(i + 1, std::max(x, row.GetX()), y, extend);
        }
    }
    caret_ = GetCellCount();
    return 1;
}

// --- Records.

void MEStackedRows::WriteRowCount(RecordWriter& writer) const {
    writer.I32(GetCellCount());
}

bool MEStackedRows::ReadRowCount(RecordReader& reader, bool layout) {
    const int32_t count = reader.I32();
    if (!reader.Ok() || count < 1 || !CellsFit(reader, count, layout)) {
        reader.Fail();
        return false;
    }
    ResetCells(count);
    return true;
}
